// Draws the main window with a sample picture list into a PNG file, for the README.
// Usage: pictra_screenshot OUTPUT.png   (run under QT_QPA_PLATFORM=offscreen)

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/TFileListBox.h"
#include "app/Unit1.h"
#include "app/UserMessages.h"

int main(int argc, char* argv[]) {
  if (argc != 2) return 2;
  QApplication application(argc, argv);
  QTemporaryDir directory;
  const std::filesystem::path start = directory.path().toStdString();
  for (const char* name : {"Antenne_Dach.jpg", "Contest_2015.jpg", "DL-Treffen.jpg",
                           "Fieldday_Zelt.jpg", "Funkraum.jpg", "QSL_Karte.jpg", "Relais_Berg.jpg",
                           "Sonnenuntergang.jpg", "Station_mobil.jpg", "Urlaub_Ostsee.jpg"}) {
    std::ofstream(start / name) << "JPEG";
  }
  std::ofstream(start / "PICTRABilder.ini") << "[Call]\r\nCALL=DL1ABC\r\n";

  pictra::SilentMessages messages;
  pictra::TForm1 form(messages, start);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  auto* list = form.pictureList;
  for (int row : {1, 4, 5}) {
    const QRect item = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, item.center());
  }
  return form.grab().save(argv[1]) ? 0 : 1;
}
