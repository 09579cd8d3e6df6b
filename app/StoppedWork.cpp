#include "app/StoppedWork.h"

#include <QCoreApplication>

namespace pictra {

namespace {

QString Say(const char* text, int n = -1) {
  return QCoreApplication::translate("pictra::StoppedWork", text, nullptr, n);
}

}  // namespace

QString WhatTheStopLeft(const WorkStopped& stop) {
  switch (stop.work()) {
    case Work::kReadingPictures:
    case Work::kMovingPictures:
      if (stop.placed() == 0) {
        return Say("Angehalten, bevor ein Bild verschoben wurde. Die markierten Bilder stehen "
                   "unverändert im Bildverzeichnis; die rechte Maustaste startet den Lauf neu.");
      }
      return Say("Angehalten: %n Bild(er) dieses Laufs stehen in PHOTO.", stop.placed()) +
             '\n' +
             Say("Der Satz ist noch unfertig (%n Bild(er), noch ohne Logdateien); der nächste "
                 "Lauf setzt ihn fort, auch nach einem Neustart von PICTRA. Die übrigen "
                 "markierten Bilder sind unverändert.",
                 stop.pictures());
    case Work::kBackingUpCard:
    case Work::kComparingBackup:
      return Say("Angehalten: Die unvollständige Sicherung wurde entfernt, die Karte ist "
                 "unverändert.") +
             '\n' +
             Say("Der Satz in PHOTO und QSOLOG ist vollständig; die rechte Maustaste schreibt "
                 "ihn auf die Karte.");
    case Work::kBackingUpEntries:
      return Say("Angehalten: Die unvollständige Sicherung wurde entfernt; nichts wurde "
                 "verschoben.");
    case Work::kCheckingEntries:
      return Say("Angehalten, bevor etwas geändert wurde.");
    case Work::kWritingCard:
    case Work::kWritingCardLogs:
    case Work::kReadingCardBack:
      break;  // runs to its end
  }
  return Say("Angehalten.");
}

}  // namespace pictra
