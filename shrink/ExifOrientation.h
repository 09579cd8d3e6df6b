#pragma once

#include <QImageIOHandler>
#include <string_view>

namespace pictra {

// The turn that the orientation tag of an EXIF block (the APP1 segment's data, from "Exif") asks
// for; none when there is no tag or the block cannot be read.
QImageIOHandler::Transformations ExifOrientation(std::string_view app1);

}  // namespace pictra
