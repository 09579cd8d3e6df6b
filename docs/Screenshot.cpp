// Draws the main window with a sample picture list, or the check window with a sample card, into
// a PNG file, for the README.
// Usage: pictra_screenshot OUTPUT.png [de|en] [check]   (run under QT_QPA_PLATFORM=offscreen)

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/CardCheckDialog.h"
#include "app/FormReporter.h"
#include "app/Language.h"
#include "app/TFileListBox.h"
#include "app/Unit1.h"
#include "app/UserMessages.h"
#include "logset/LogSetWriter.h"
#include "logset/PictureName.h"
#include "platform/Platform.h"
#include "session/CheckSession.h"
#include "session/RunSession.h"
#include "shrink/DecodeCheck.h"
#include "text/Translation.h"

namespace {

std::tm SampleDay() {
  std::tm day{};
  day.tm_year = 2026 - 1900;
  day.tm_mon = 11;
  day.tm_mday = 14;
  day.tm_hour = 18;
  day.tm_min = 30;
  return day;
}

// A card of three pictures, of which the log files name four, and a picture copied by hand.
void LaySampleCard(const std::filesystem::path& card) {
  std::filesystem::create_directories(card / "PHOTO");
  const QColor colours[] = {QColor(40, 90, 160), QColor(200, 120, 40), QColor(60, 140, 70)};
  for (int n = 1; n <= 3; ++n) {
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(colours[n - 1]);
    picture.save(QString::fromStdString((card / "PHOTO" / pictra::PictureName(n)).string()), "JPEG",
                 80);
  }
  std::ofstream(card / "PHOTO/IMG_0815.jpg") << "JPEG";
  pictra::WriteLogSet(card, "DL1ABC", 4, {2026, 12, 14});
}

// The sample card is a folder, which stands for a mounted drive here.
std::optional<pictra::platform::VolumeId> SampleDrive(const std::filesystem::path& root) {
  pictra::platform::FileStamp stamp;
  if (pictra::platform::StampOf(root, stamp)) return std::nullopt;
  return pictra::platform::VolumeId{stamp.volume, stamp.file, 0, {}};
}

int DrawCheckWindow(const char* output) {
  QTemporaryDir start, card;
  LaySampleCard(card.path().toStdString());
  pictra::SilentMessages messages;
  pictra::FormReporter reporter(messages);
  pictra::RunSession runs(start.path().toStdString(), reporter, nullptr, SampleDay,
                          pictra::DecodeDamage, SampleDrive);
  pictra::CardCheckSession checks(runs, reporter, pictra::DecodeDamage, SampleDay);
  // The card, checked as the Prüfen button checks it, under the name a mounted card has.
  pictra::CardCheckDialog cardDialog(
      pictra::CheckedPlace{pictra::CheckedPlace::Kind::kCard, card.path().toStdString(),
                           pictra::Say(pictra::MessageId::kCheckedCard, {"/media/SDKARTE"})},
      checks, "DL1ABC");
  cardDialog.show();
  if (!QTest::qWaitForWindowExposed(&cardDialog)) return 1;
  while (cardDialog.Working()) QTest::qWait(5);  // the check, off the window's thread
  cardDialog.WaitForPreviews();
  return cardDialog.grab().save(output) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2 || argc > 4) return 2;
  QApplication application(argc, argv);
  const bool english = argc >= 3 && std::strcmp(argv[2], "en") == 0;
  pictra::InstallLanguage(application,
                          english ? pictra::Language::kEnglish : pictra::Language::kGerman);
  if (argc == 4 && std::strcmp(argv[3], "check") == 0) return DrawCheckWindow(argv[1]);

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
