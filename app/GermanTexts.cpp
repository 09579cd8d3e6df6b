/*
 * Loads a translator from the program's resources and installs it.
 */
#include "app/GermanTexts.h"

#include <QCoreApplication>
#include <QTranslator>

namespace pictra {

bool InstallGermanQtTexts(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral(":/translations/qtbase_de.qm"))) {
    // Otherwise it would live as long as its parent, the application.
    delete translator;
    return false;
  }
  return application.installTranslator(translator);
}

}  // namespace pictra
