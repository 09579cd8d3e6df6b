#pragma once

#include <QString>

namespace pictra {

// A box's text with each path in it ("C:\Bilder\PHOTO", "/media/karte/QSOLOG") kept whole on its
// line where it fits one: a word joiner at each place inside the path where a line could
// otherwise break (after "C:", a hyphen, a full stop). Paths longer than a box's line may break
// as before. The text reads and sounds the same.
QString PathsKeptWhole(const QString& text);

}  // namespace pictra
