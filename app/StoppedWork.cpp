/*
 * Turns the record of a stopped run into the text that tells the user what was left behind and how
 * to go on. WhatTheStopLeft hands the record to a static function, which picks the text by the
 * step that was under way and, for moving and fetching, by how many pictures were already placed.
 * Nothing is stored or changed here. The German wording is the source text, shown as it stands
 * unless an installed translator supplies another.
 */
#include "app/StoppedWork.h"

#include <QCoreApplication>

namespace pictra {

namespace {

class StoppedWork {
  // Gives tr() to a class that is no QObject. Translations are looked up under this context
  // string, so changing it without the translation file brings back the German text.
  Q_DECLARE_TR_FUNCTIONS(pictra::StoppedWork)

 public:
  static QString Left(const WorkStopped& stop) {
    switch (stop.work()) {
      case Work::kReadingPictures:
      case Work::kMovingPictures:
        if (stop.placed() == 0) {
          return tr("Angehalten, bevor ein Bild verschoben wurde. Die markierten Bilder stehen "
                    "unverändert im Bildverzeichnis; die rechte Maustaste startet den Lauf neu.");
        }
        // Here placed() counts this run's pictures and pictures() those in the set: 2 and 12 give
        // "2 Bilder" and "12 von höchstens 30". Both parts use %1, so each gets its number before
        // they are joined; one arg() on the joined text would fill both markers.
        return (stop.placed() == 1 ? tr("Angehalten: 1 Bild dieses Laufs steht in PHOTO.")
                                   : tr("Angehalten: %1 Bilder dieses Laufs stehen in PHOTO.")
                                         .arg(stop.placed())) +
               '\n' +
               tr("Der Satz dort ist noch unfertig (%1 von höchstens 30 Bildern, noch ohne "
                  "Logdateien); der nächste Lauf setzt ihn fort, auch nach einem Neustart von "
                  "PICTRA. Die übrigen markierten Bilder sind unverändert.")
                   .arg(stop.pictures());
      case Work::kBackingUpCard:
      case Work::kComparingBackup:
        return tr("Angehalten: Die Karte ist unverändert; eine begonnene Sicherung wurde "
                  "wieder entfernt.") +
               '\n' +
               tr("Der Satz in PHOTO und QSOLOG ist vollständig; die rechte Maustaste schreibt "
                  "ihn auf die Karte.");
      case Work::kBackingUpEntries:
        return tr("Angehalten: Die unvollständige Sicherung wurde entfernt; nichts wurde "
                  "verschoben.");
      case Work::kCheckingEntries:
        return tr("Angehalten, bevor etwas geändert wurde.");
      case Work::kSettingAsideEarlierSet:
        return tr("Angehalten, bevor ein Bild verschoben wurde: Die begonnene Sicherung des "
                  "früheren Satzes wurde wieder entfernt; PHOTO und QSOLOG sind unverändert.") +
               '\n' +
               tr("Die markierten Bilder stehen unverändert im Bildverzeichnis; die rechte "
                  "Maustaste startet den Lauf neu und legt den früheren Satz dann beiseite.");
      case Work::kFetchingPictures:
        if (stop.placed() == 0) {
          return tr("Angehalten, bevor ein Bild geholt wurde. Die Karte ist unverändert.");
        }
        // Here pictures() is the total to fetch. The order of the arg() calls matters: the first
        // fills %1, the second %2, so 3 and 10 read "3 von 10".
        return tr("Angehalten: %1 von %2 Bildern wurden geholt, verglichen und stehen im Ordner "
                  "Karte-Bilder-… des Startverzeichnisses, mit Bilder.csv. Die Karte ist "
                  "unverändert; ein weiteres „Bilder holen“ holt die übrigen.")
            .arg(stop.placed())
            .arg(stop.pictures());
      case Work::kBackingUpLogFiles:
        return tr("Angehalten: Die unvollständige Sicherung wurde entfernt; nichts wurde "
                  "ersetzt. Die Logdateien der Karte sind unverändert.");
      // These steps have no text of their own and fall to the general one after the switch.
      case Work::kWritingCard:
      case Work::kWritingCardLogs:
      case Work::kReadingCardBack:
        break;  // runs to its end
    }
    return tr("Angehalten.");
  }
};

}  // namespace

QString WhatTheStopLeft(const WorkStopped& stop) {
  return StoppedWork::Left(stop);
}

}  // namespace pictra
