#pragma once

// The language PICTRA speaks: German wherever the system's interface language is German, English
// everywhere else. Chosen once at start for the whole process; nothing of it is stored.

#include <QStringList>

class QCoreApplication;

namespace pictra {

enum class Language { kGerman, kEnglish };

// The first of the preferred interface languages that PICTRA speaks: German for "de", "de-AT",
// "de_CH" …, English for "en", "en-GB" …; English when none is either.
Language LanguageOf(const QStringList& uiLanguages);
// The language of the system's interface languages (QLocale::system().uiLanguages()).
Language SystemLanguage();

// The messages of the steps below the window in language; needs no application, so that
// pictra --help can speak it. False when a translation built into the program cannot be loaded.
bool UseLanguage(Language language);
// The same, and the window's own texts, Qt's own (the boxes' buttons, the folder dialog, the edit
// fields' menus) and the numbers' format, installed on application. A second call replaces what
// the first installed.
bool InstallLanguage(QCoreApplication& application, Language language);

}  // namespace pictra
