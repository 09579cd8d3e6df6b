#include "app/Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <utility>

#include "text/MessageTable.h"
#include "text/Translation.h"

namespace pictra {

namespace {

// The core's messages through a Qt translation file.
class QtTranslation : public Translation {
 public:
  explicit QtTranslation(const QTranslator& translator) : translator_(translator) {}
  std::string Translate(const char* source, int count) const override {
    const QString text = translator_.translate(kMessageContext, source, nullptr, count);
    return text.isEmpty() ? std::string(source) : text.toStdString();
  }

 private:
  const QTranslator& translator_;
};

// What is installed now; kept for the whole process.
struct Installed {
  QTranslator program;  // PICTRA's own texts in a language other than German
  QTranslator qt;       // Qt's own texts in German
  std::unique_ptr<QtTranslation> messages;
  bool programLoaded = false;
  bool qtLoaded = false;
};

Installed& Texts() {
  static Installed installed;
  return installed;
}

}  // namespace

Language LanguageOf(const QStringList& uiLanguages) {
  // The first of the preferred languages that PICTRA speaks: "fr-FR, de-DE" is German.
  for (const QString& language : uiLanguages) {
    for (const auto& [code, spoken] :
         {std::pair{"de", Language::kGerman}, {"en", Language::kEnglish}}) {
      const QLatin1String prefix(code);
      if (language == prefix || language.startsWith(prefix + '-') ||
          language.startsWith(prefix + '_')) {
        return spoken;
      }
    }
  }
  return Language::kEnglish;
}

Language SystemLanguage() {
  return LanguageOf(QLocale::system().uiLanguages());
}

bool UseLanguage(Language language) {
  Installed& texts = Texts();
  UseTranslation(nullptr);
  if (language == Language::kGerman) return true;
  if (!texts.programLoaded) {
    texts.programLoaded = texts.program.load(QStringLiteral(":/translations/pictra_en.qm"));
    if (!texts.programLoaded) return false;
  }
  if (!texts.messages) texts.messages = std::make_unique<QtTranslation>(texts.program);
  UseTranslation(texts.messages.get());
  return true;
}

bool InstallLanguage(QCoreApplication& application, Language language) {
  Installed& texts = Texts();
  bool loaded = UseLanguage(language);
  application.removeTranslator(&texts.program);
  application.removeTranslator(&texts.qt);
  if (language == Language::kGerman) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!texts.qtLoaded)
      texts.qtLoaded = texts.qt.load(QStringLiteral(":/translations/qtbase_de.qm"));
    loaded = texts.qtLoaded && application.installTranslator(&texts.qt);
  } else {
    // Qt's own texts are English as they come.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    loaded = loaded && application.installTranslator(&texts.program);
  }
  return loaded;
}

}  // namespace pictra
