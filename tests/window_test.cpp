#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GermanTexts.h"
#include "PictureName.h"
#include "TFileListBox.h"
#include "TempDir.h"
#include "TestPictures.h"
#include "Unit1.h"
#include "UserMessages.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::Hex;
using testing::PictureBytes;
using testing::ReadFile;
using testing::TempDir;
using testing::Tree;
using testing::WriteFile;

// Records the boxes instead of showing them, as "title: text".
class RecordedMessages : public UserMessages {
 public:
  void ShowError(const QString& text) override { Add("Fehler", text); }
  void ShowInformation(const QString& text) override { Add("Information", text); }
  void ShowFailure(const QString& text) override { Add("PICTRA", text); }
  QString ChooseDirectory(const QString& title) override {
    boxes.push_back("Verzeichnis: " + title.toStdString());
    return chosenDirectory;
  }
  std::vector<std::string> boxes;
  QString chosenDirectory;  // what the user picks in the directory dialog

 private:
  void Add(const char* title, const QString& text) {
    boxes.push_back(std::string(title) + ": " + text.toStdString());
  }
};

class WindowTest : public ::testing::Test {
 protected:
  void Start() {
    form_ = std::make_unique<TForm1>(messages_, dir_.path());
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  TFileListBox* List() const { return form_->FileListBox1; }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (int i = 0; i < List()->Count(); ++i) names.push_back(List()->Name(i));
    return names;
  }

  std::vector<int> Marked() const {
    std::vector<int> rows;
    for (int i = 0; i < List()->Count(); ++i) {
      if (List()->Selected(i)) rows.push_back(i);
    }
    return rows;
  }

  QPoint Centre(int row) const {
    const QModelIndex index = List()->model()->index(row, 0);
    List()->scrollTo(index);
    return List()->visualRect(index).center();
  }

  void Click(int row, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(List()->viewport(), button, modifiers, Centre(row));
  }

  // Releasing the right button over the list starts a run.
  void RightClick() { QTest::mouseClick(List()->viewport(), Qt::RightButton, {}, QPoint(5, 5)); }

  std::vector<std::string> Boxes() const {
    std::vector<std::string> boxes(messages_.boxes.begin() + 1, messages_.boxes.end());
    return boxes;  // without the start-up notice
  }

  TempDir dir_;
  RecordedMessages messages_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(WindowTest, StartUpFillsTheWindow) {
  for (const char* name :
       {"b.jpg", "A.JPG", "c.Jpg", "ä.jpg", ".hidden.jpg", "notes.txt", "x.jpeg", "y.jpg.txt"}) {
    WriteFile(dir_ / name, "picture");
  }
  fs::create_directory(dir_ / "folder.jpg");
  Start();

  EXPECT_EQ(form_->windowTitle(), "PICTRA 20150102");
  ASSERT_EQ(messages_.boxes.size(), 1u);
  EXPECT_EQ(messages_.boxes[0].rfind("Information: ", 0), 0u);
  EXPECT_NE(messages_.boxes[0].find("Freeware"), std::string::npos);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.JPG", "b.jpg", "c.Jpg", "ä.jpg"}));
  EXPECT_EQ(form_->Memo1->toPlainText().toStdString(),
            "Vor Programmstart die in Frage kommenden Bilder mit PICTRA.exe in ein gemeinsames "
            "Verzeichnis\n"
            "kopieren. Das Verzeichnis PHOTO auf der SD-Karte sollte leer sein.\n"
            "Beim Programmstart kann das Rufzeichen geändert werden. Alle Bilder mit Maus "
            "markieren, dann im gleichen\n"
            "Fenster rechte Maustaste drücken. Die Bilder werden mit neuem Namen nach \"PHOTO\" "
            "verschoben,\n"
            "QSOLOG-Dateien nach QSOLOG. Nach Drücken auf \"Start\" tut PICTRA seine Arbeit und "
            "beendet sich.\n"
            "Die Verzeichnisse PHOTO und QSOLOG müssen in das Rootverzeichnis auf der SD-karte "
            "kopiert werden.\n"
            "3 vorhandene Dateien müssen überschrieben werden.\n"
            "Bitte keine Altdateien auf der SD-karte lassen. PICTRA versucht auch diese zu lesen "
            "und bringt nur eine Fehlermeldung.");
  EXPECT_EQ(form_->Edit1->text(), "QQ7ZX");
  EXPECT_EQ(ReadFile(dir_ / "PICTRABilder.ini"), "[Call]\r\nCALL=QQ7ZX\r\n");
  EXPECT_EQ(form_->Edit2->text(), "4 Bilder, davon 0 Markiert");
}

TEST(FileListBoxTest, MasksMatchWithoutRegardToCase) {
  TempDir dir;
  for (const char* name :
       {"a.jpg", "B.JPG", "ab.jpg", "MT7HWQ000001.jpg", "x.jpg.txt", "jpg", "Ä.Jpg", "a.jpgx"}) {
    WriteFile(dir / name, "x");
  }
  struct Case {
    const char* mask;
    std::vector<std::string> names;
  };
  for (const Case& c : std::vector<Case>{
           {"*.jpg", {"a.jpg", "ab.jpg", "B.JPG", "MT7HWQ000001.jpg", "Ä.Jpg"}},
           {"?.JPG", {"a.jpg", "B.JPG", "Ä.Jpg"}},
           {"m*1.jpg", {"MT7HWQ000001.jpg"}},
           {"*jpg*",
            {"a.jpg", "a.jpgx", "ab.jpg", "B.JPG", "jpg", "MT7HWQ000001.jpg", "x.jpg.txt",
             "Ä.Jpg"}},
           {"a*", {"a.jpg", "a.jpgx", "ab.jpg"}},
       }) {
    TFileListBox list;
    list.SetMask(c.mask);
    list.SetDirectory(dir.path());
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list.Name(i));
    EXPECT_EQ(names, c.names) << c.mask;
  }
}

TEST(FileListBoxTest, OrderIgnoresCaseThenFollowsTheBytesAndRefreshKeepsMarksByName) {
  TempDir dir;
  std::vector<std::string> files = {"b.jpg", "a.jpg", "Z.jpg", "ä.jpg", "a1.jpg", "_.jpg"};
  std::vector<std::string> order = {"_.jpg", "a.jpg", "a1.jpg", "b.jpg", "Z.jpg", "ä.jpg"};
  std::vector<std::string> marks = {"a1.jpg", "ä.jpg"};
#ifndef _WIN32
  // Names equal but for case, where the file system keeps them apart: in byte order.
  files.insert(files.end(), {"A.jpg", "a.JPG"});
  order.insert(order.begin() + 1, {"A.jpg", "a.JPG"});
  marks.insert(marks.begin(), "a.JPG");
#endif
  for (const std::string& name : files) WriteFile(dir / name, "x");
  TFileListBox list;
  list.SetMask("*.jpg");
  list.SetMultiSelect(true);
  list.SetDirectory(dir.path());
  auto names = [&](bool markedOnly) {
    std::vector<std::string> listed;
    for (int i = 0; i < list.Count(); ++i) {
      if (!markedOnly || list.Selected(i)) listed.push_back(list.Name(i));
    }
    return listed;
  };
  EXPECT_EQ(names(false), order);

  // Marks follow their names when entries before them go.
  for (int i = 0; i < list.Count(); ++i) {
    if (std::count(marks.begin(), marks.end(), list.Name(i))) {
      list.selectionModel()->select(list.model()->index(i, 0), QItemSelectionModel::Select);
    }
  }
  fs::remove(dir / "_.jpg");
  fs::remove(dir / "a.jpg");
  list.Refresh();
  EXPECT_EQ(names(true), marks);
}

TEST_F(WindowTest, LayoutAsDesigned) {
  Start();
  struct Control {
    const char* name;
    QRect geometry;
  };
  for (const Control& c :
       {Control{"Edit1", {8, 8, 121, 21}}, Control{"Edit2", {136, 8, 153, 21}},
        Control{"FileListBox1", {8, 32, 281, 177}}, Control{"Memo1", {8, 232, 281, 185}},
        Control{"CheckBox2", {8, 423, 152, 21}}, Control{"ComboBox1", {162, 423, 127, 21}}}) {
    auto* widget = form_->findChild<QWidget*>(c.name);
    ASSERT_NE(widget, nullptr) << c.name;
    EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
  }
  EXPECT_EQ(form_->frameGeometry().size(), QSize(300, 465 + 25)) << "taller by the card row";
  EXPECT_EQ(form_->CheckBox2->text(), "Auf SD-Karte schreiben:");
  EXPECT_FALSE(form_->CheckBox2->isChecked());
  EXPECT_EQ(form_->ComboBox1->itemText(form_->ComboBox1->count() - 1), "Verzeichnis wählen …");
  EXPECT_EQ(form_->Edit1->maxLength(), 10);
  EXPECT_EQ(form_->CheckBox1->text(), "Zu große Bilder verkleinern");
  EXPECT_FALSE(form_->CheckBox1->isChecked());
  EXPECT_EQ(form_->font().pointSize(), 8);
}

TEST_F(WindowTest, TabMovesThroughTheControlsInOrder) {
  Start();
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  form_->Memo1->setFocus();
  std::vector<std::string> order = {QApplication::focusWidget()->objectName().toStdString()};
  for (int i = 0; i < 7; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Memo1", "FileListBox1", "Edit1", "Edit2", "CheckBox1",
                                             "CheckBox2", "ComboBox1", "Memo1"}));
}

TEST_F(WindowTest, CallSignFromAnExistingSettingsFile) {
  WriteFile(dir_ / "PICTRABilder.ini", "[CALL]\r\ncall=QQ9AA\r\n");
  Start();
  EXPECT_EQ(form_->Edit1->text(), "QQ9AA");
  EXPECT_EQ(ReadFile(dir_ / "PICTRABilder.ini"), "[CALL]\r\ncall=QQ9AA\r\n");
}

TEST_F(WindowTest, StartUpErrorLeavesTheRestUndone) {
  fs::create_directory(dir_ / "PICTRABilder.ini");
  Start();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("PICTRA: nach " + (dir_ / "PICTRABilder.ini").string() +
                                 " kann nicht geschrieben werden",
                             0),
            0u)
      << Boxes()[0];
  EXPECT_EQ(form_->Edit1->text(), "QQ7ZX");
  EXPECT_EQ(form_->Edit2->text(), "Edit2");
  EXPECT_TRUE(form_->isVisible());
}

TEST_F(WindowTest, MarkingByMouseAndKeyboardKeepsTheStatusLineCurrent) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) WriteFile(dir_ / name, "x");
  Start();
  Click(0);
  Click(2, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(Marked(), (std::vector<int>{0, 2}));
  EXPECT_EQ(form_->Edit2->text(), "4 Bilder, davon 2 Markiert");

  Click(1);
  Click(3, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(Marked(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(form_->Edit2->text(), "4 Bilder, davon 3 Markiert");

  QTest::keyClick(List(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Marked(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(form_->Edit2->text(), "4 Bilder, davon 4 Markiert");
}

TEST_F(WindowTest, MiddleButtonChangesNothing) {
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, "x");
  Start();
  Click(0);
  const auto before = Tree(dir_.path());
  Click(1, Qt::MiddleButton);
  EXPECT_EQ(Marked(), std::vector<int>{0});
  EXPECT_EQ(Tree(dir_.path()), before);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(WindowTest, RightButtonKeepsTheMarksAndRunsOnThem) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) WriteFile(dir_ / name, name);
  Start();
  Click(0);
  Click(2, Qt::LeftButton, Qt::ControlModifier);
  QTest::mousePress(List()->viewport(), Qt::RightButton, {}, Centre(1));
  EXPECT_EQ(Marked(), (std::vector<int>{0, 2}));
  QTest::mouseRelease(List()->viewport(), Qt::RightButton, {}, Centre(1));

  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), "a.jpg");
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000002.jpg"), "c.jpg");
  EXPECT_EQ(ReadFile(dir_ / "b.jpg"), "b.jpg");
}

TEST_F(WindowTest, TypicalRun) {
  for (int i = 1; i <= 12; ++i) {
    const std::string name = "bild" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".jpg";
    WriteFile(dir_ / name, PictureBytes(name, i == 5 ? 60000 : 1000 + i));
  }
  Start();
  Click(2);
  Click(4, Qt::LeftButton, Qt::ControlModifier);
  Click(9, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(form_->Edit2->text(), "12 Bilder, davon 3 Markiert");
  RightClick();

  EXPECT_EQ(Boxes(), std::vector<std::string>{"Fehler: Bild bild05.jpg zu groß"});
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(form_->Memo1->toPlainText(), "MT7HWQ000001.jpg\nMT7HWQ000002.jpg");
  EXPECT_EQ(form_->Placed.pictureCount, 2);
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), PictureBytes("bild03.jpg", 1003));
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000002.jpg"), PictureBytes("bild10.jpg", 1010));
  EXPECT_FALSE(fs::exists(dir_ / "bild03.jpg"));
  EXPECT_TRUE(fs::exists(dir_ / "bild05.jpg"));

  const std::string management = ReadFile(dir_ / "QSOLOG" / "QSOMNG.dat");
  EXPECT_EQ(management.size(), 32u);
  EXPECT_EQ(management.substr(16, 4), Hex("00 02 00 03"));
  EXPECT_EQ(ReadFile(dir_ / "QSOLOG" / "QSOPCTFAT.dat"), Hex("40 00 00 00 40 00 00 80"));
  const std::string log = ReadFile(dir_ / "QSOLOG" / "QSOPCTDIR.dat");
  ASSERT_EQ(log.size(), 256u);
  EXPECT_EQ(log.substr(75, 5), "00:01");
  EXPECT_EQ(log.substr(128 + 75, 5), "00:02");
  EXPECT_EQ(log.substr(30, 10), Hex("51 51 37 5A 58 FF FF FF FF FF"));
}

TEST_F(WindowTest, ThirtyOneMarkedStopsBeforeAnything) {
  for (int i = 0; i < 31; ++i) WriteFile(dir_ / ("p" + std::to_string(100 + i) + ".jpg"), "x");
  Start();
  List()->selectAll();
  const auto before = Tree(dir_.path());
  RightClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Fehler: Mehr als 30 Bilder markiert, Abbruch"});
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(Tree(dir_.path()), before);
}

TEST_F(WindowTest, EmptyListWritesAnEmptyLogSet) {
  Start();
  RightClick();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_FALSE(fs::exists(dir_ / "PHOTO"));
  EXPECT_EQ(ReadFile(dir_ / "QSOLOG" / "QSOMNG.dat").substr(16, 4), Hex("00 00 00 01"));
  EXPECT_EQ(ReadFile(dir_ / "QSOLOG" / "QSOPCTDIR.dat"), "");
}

TEST_F(WindowTest, NothingMarkedGivesAnEmptyPhotoAndAnEmptyLogSet) {
  WriteFile(dir_ / "a.jpg", "x");
  Start();
  RightClick();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(fs::is_empty(dir_ / "PHOTO"));
  EXPECT_EQ(ReadFile(dir_ / "a.jpg"), "x");
  EXPECT_EQ(ReadFile(dir_ / "QSOLOG" / "QSOMNG.dat").substr(16, 4), Hex("00 00 00 01"));
}

TEST_F(WindowTest, EditedCallSignIsSavedAndWrittenIntoEveryRecord) {
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, name);
  Start();
  List()->selectAll();
  form_->Edit1->setText("DL2ÄB");
  RightClick();
  // The untouched shrink option leaves the file alone.
  EXPECT_EQ(ReadFile(dir_ / "PICTRABilder.ini"),
            "[Call]\r\nCALL=DL2\xC4"
            "B\r\n");
  const std::string log = ReadFile(dir_ / "QSOLOG" / "QSOPCTDIR.dat");
  ASSERT_EQ(log.size(), 256u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(log.substr(i * 128 + 30, 10), Hex("44 4C 32 C4 42 FF FF FF FF FF")) << i;
  }
}

TEST_F(WindowTest, RefusedCallSignMovesNothing) {
  WriteFile(dir_ / "a.jpg", "a");
  Start();
  List()->selectAll();
  form_->Edit1->setText("QQ\t7ZX");
  const auto before = Tree(dir_.path());
  RightClick();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("PICTRA: Das Rufzeichen", 0), 0u) << Boxes()[0];
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(Tree(dir_.path()), before);
}

TEST_F(WindowTest, FailedRunKeepsTheWindowOpenAndASecondRunCompletes) {
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, name);
  WriteFile(dir_ / "QSOLOG", "in the way");
  Start();
  List()->selectAll();
  RightClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"PICTRA: Verzeichnis " + (dir_ / "QSOLOG").string() +
                                              " kann nicht erstellt werden"});
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000002.jpg"), "b.jpg");

  // The list is read again: the moved pictures left it.
  EXPECT_EQ(List()->Count(), 0);
  EXPECT_EQ(form_->Edit2->text(), "0 Bilder, davon 0 Markiert");

  fs::remove(dir_ / "QSOLOG");
  messages_.boxes.resize(1);
  RightClick();
  // No false "nicht gefunden" boxes; the log set describes the pictures of the first run.
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(ReadFile(dir_ / "QSOLOG" / "QSOMNG.dat").substr(16, 4), Hex("00 02 00 03"));
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), "a.jpg");
}

// Eight pictures, picture 4 too large for the disk: the run fails part-way, the window stays open
// and reads the list again; the retry places the rest after the first three.
TEST_F(WindowTest, RetryAfterAFullDiskPlacesTheRestAfterTheFirstPictures) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no file size limit to make a write fail as a full disk does";
#else
  std::vector<std::string> pictures;
  for (int i = 1; i <= 8; ++i) {
    const std::string name = "p" + std::to_string(i) + ".jpg";
    pictures.push_back(PictureBytes(name, i == 4 ? 30000 : 12000));
    WriteFile(dir_ / name, pictures.back());
  }
  Start();
  List()->selectAll();
  {
    testing::FileSizeLimit limit(20000);
    RightClick();
  }
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("PICTRA: Datei " + (dir_ / "PHOTO" / "MT7HWQ000004.jpg").string() +
                                 " kann nicht erstellt werden: ",
                             0),
            0u)
      << Boxes()[0];
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(form_->Placed.pictureCount, 3);
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"p4.jpg", "p5.jpg", "p6.jpg", "p7.jpg", "p8.jpg"}));
  EXPECT_EQ(Marked(), (std::vector<int>{0, 1, 2, 3, 4})) << "the marks stay";
  EXPECT_EQ(form_->Edit2->text(), "5 Bilder, davon 5 Markiert");

  messages_.boxes.resize(1);
  RightClick();
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  EXPECT_FALSE(form_->isVisible());
  testing::Files expected = {{"PHOTO/", ""}, {"QSOLOG/", ""}, {"PICTRABilder.ini", ""}};
  for (int n = 1; n <= 8; ++n) expected["PHOTO/" + PictureName(n)] = pictures[n - 1];
  testing::Files tree = Tree(dir_.path());
  for (const char* file :
       {"PICTRABilder.ini", "QSOLOG/QSOMNG.dat", "QSOLOG/QSOPCTFAT.dat", "QSOLOG/QSOPCTDIR.dat"}) {
    expected[file] = tree[file];
  }
  EXPECT_EQ(tree, expected);
  EXPECT_EQ(tree["QSOLOG/QSOMNG.dat"].substr(16, 4), Hex("00 08 00 09"));
  EXPECT_EQ(tree["QSOLOG/QSOPCTDIR.dat"].size(), 8u * 128);
#endif
}

// A second PICTRA in a directory whose PHOTO holds an earlier set: the earlier files go whole into
// a backup directory, and PHOTO holds only the new set.
TEST_F(WindowTest, AnEarlierSetInPhotoIsSetAsideByTheFirstRun) {
  fs::create_directory(dir_ / "PHOTO");
  for (int n = 1; n <= 3; ++n)
    WriteFile(dir_ / "PHOTO" / PictureName(n), "earlier " + PictureName(n));
  WriteFile(dir_ / "PHOTO" / "notes.txt", "earlier notes");
  WriteFile(dir_ / "new.jpg", "new picture");
  Start();
  List()->selectAll();
  RightClick();

  ASSERT_EQ(Boxes().size(), 1u);
  const std::string prefix =
      "Information: In PHOTO standen 4 Dateien einer früheren "
      "Zusammenstellung; sie wurden nach " +
      (dir_ / "PHOTO-Sicherung-").string();
  EXPECT_EQ(Boxes()[0].rfind(prefix, 0), 0u) << Boxes()[0];
  std::string backup;
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("PHOTO-Sicherung-")) backup = name;
  }
  EXPECT_TRUE(QRegularExpression("^PHOTO-Sicherung-\\d{8}-\\d{6}$")
                  .match(QString::fromStdString(backup))
                  .hasMatch())
      << backup;
  testing::Files tree = Tree(dir_.path());
  EXPECT_EQ(tree["PHOTO/MT7HWQ000001.jpg"], "new picture");
  EXPECT_EQ(Tree(dir_ / "PHOTO"), (testing::Files{{"MT7HWQ000001.jpg", "new picture"}}));
  EXPECT_EQ(Tree(dir_ / backup), (testing::Files{{"MT7HWQ000001.jpg", "earlier MT7HWQ000001.jpg"},
                                                 {"MT7HWQ000002.jpg", "earlier MT7HWQ000002.jpg"},
                                                 {"MT7HWQ000003.jpg", "earlier MT7HWQ000003.jpg"},
                                                 {"notes.txt", "earlier notes"}}));
  EXPECT_EQ(tree["QSOLOG/QSOMNG.dat"].substr(16, 4), Hex("00 01 00 02"));
}

TEST_F(WindowTest, MoreThanTheSetHasRoomForIsRefusedAndTheWindowStaysOpen) {
  for (int i = 0; i < 5; ++i) WriteFile(dir_ / ("p" + std::to_string(i) + ".jpg"), "picture");
  Start();
  form_->Placed.pictureCount = 27;
  List()->selectAll();
  const auto before = Tree(dir_.path());
  RightClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Fehler: In PHOTO stehen schon 27 Bilder dieses "
                                              "Satzes; es dürfen nur noch 3 weitere markiert "
                                              "werden."});
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(Tree(dir_.path()), before);
}

TEST_F(WindowTest, LeftoversOfACrashAreRemovedAtStartUp) {
  fs::create_directory(dir_ / "PHOTO");
  fs::create_directory(dir_ / "QSOLOG");
  WriteFile(dir_ / "a.jpg", "a");
  WriteFile(dir_ / ".PICTRABilder.ini.pictra-tmp", "half");
  WriteFile(dir_ / "PHOTO" / ".MT7HWQ000001.jpg.pictra-tmp", "half a picture");
  WriteFile(dir_ / "QSOLOG" / ".QSOMNG.dat.pictra-tmp", "half");
  WriteFile(dir_ / "QSOLOG" / "other.dat", "kept");
  Start();
  EXPECT_EQ(Tree(dir_.path()), (testing::Files{{"PHOTO/", ""},
                                               {"QSOLOG/", ""},
                                               {"QSOLOG/other.dat", "kept"},
                                               {"PICTRABilder.ini", "[Call]\r\nCALL=QQ7ZX\r\n"},
                                               {"a.jpg", "a"}}));
}

TEST_F(WindowTest, ANameThatIsNotUtf8IsListedAndMoved) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows names are always Unicode";
#else
  WriteFile(dir_.path() / fs::path("Bild \xFF.jpg"), "picture");
  Start();
  ASSERT_EQ(List()->Count(), 1);
  EXPECT_EQ(List()->model()->index(0, 0).data().toString(), QString::fromUtf8("Bild \uFFFD.jpg"));
  List()->selectAll();
  RightClick();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), "picture");
  EXPECT_FALSE(fs::exists(dir_.path() / fs::path("Bild \xFF.jpg")));
#endif
}

TEST_F(WindowTest, AnOverlongCallSignIsShownWholeAndRefusedByTheRun) {
  WriteFile(dir_ / "PICTRABilder.ini", "[Call]\r\nCALL=ABCDEFGHIJKL\r\n");
  WriteFile(dir_ / "a.jpg", "a");
  Start();
  EXPECT_EQ(form_->Edit1->text(), "ABCDEFGHIJKL");
  List()->selectAll();
  const auto before = Tree(dir_.path());
  RightClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"PICTRA: Das Rufzeichen „ABCDEFGHIJKL“ ist zu lang: "
                                              "höchstens 10 Zeichen sind erlaubt."});
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(Tree(dir_.path()), before);
}

TEST_F(WindowTest, TheStatusLineShowsItsFirstCharacter) {
  for (int i = 0; i < 30; ++i) WriteFile(dir_ / ("p" + std::to_string(i) + ".jpg"), "x");
  Start();
  List()->selectAll();
  EXPECT_EQ(form_->Edit2->text(), "30 Bilder, davon 30 Markiert");
  EXPECT_EQ(form_->Edit2->cursorPosition(), 0);
  form_->UpdateStatusLine();
  EXPECT_EQ(form_->Edit2->cursorPosition(), 0);
}

TEST_F(WindowTest, EditMenusSpeakGerman) {
  Start();
  std::unique_ptr<QMenu> menu(form_->Edit1->createStandardContextMenu());
  QStringList texts;  // without the shortcut after the tab
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text().section('\t', 0, 0);
  }
  EXPECT_EQ(texts, (QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                                "Einf&ügen", "Löschen", "Alles auswählen"}))
      << texts.join(" | ").toStdString();
}

TEST_F(WindowTest, ARightPressReleasedOutsideTheListStartsNothing) {
  WriteFile(dir_ / "a.jpg", "a");
  Start();
  List()->selectAll();
  const auto before = Tree(dir_.path());
  QWidget* viewport = List()->viewport();
  QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(5, 5));
  // The list keeps the mouse while the button is down: the release over Memo1 reaches it.
  const QPoint overMemo = viewport->mapFrom(form_.get(), form_->Memo1->geometry().center());
  QTest::mouseRelease(viewport, Qt::RightButton, {}, overMemo);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(Tree(dir_.path()), before);
}

TEST_F(WindowTest, TheKeyboardsRightClickStartsARun) {
  struct Case {
    const char* title;
    std::function<void(TFileListBox*)> press;
  };
  for (const Case& c : std::vector<Case>{
           {"context-menu key",
            [](TFileListBox* list) {
              // How X11 and Windows deliver the context-menu key to the focused list.
              QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                      list->mapToGlobal(QPoint(5, 5)));
              QApplication::sendEvent(list, &event);
            }},
           {"Shift+F10",
            [](TFileListBox* list) { QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier); }},
       }) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    WriteFile(dir / "a.jpg", "a");
    RecordedMessages messages;
    TForm1 form(messages, dir.path());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.FileListBox1->setFocus();
    form.FileListBox1->selectAll();
    c.press(form.FileListBox1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadFile(dir / "PHOTO" / "MT7HWQ000001.jpg"), "a");
    EXPECT_EQ(ReadFile(dir / "QSOLOG" / "QSOMNG.dat").substr(16, 4), Hex("00 01 00 02"));
  }
}

TEST_F(WindowTest, AMouseContextMenuEventStartsNothing) {
  WriteFile(dir_ / "a.jpg", "a");
  Start();
  List()->selectAll();
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          List()->viewport()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(List()->viewport(), &event);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_FALSE(fs::exists(dir_ / "PHOTO"));
}

TEST_F(WindowTest, AfterAStartUpErrorTheStatusLineFollowsTheMarks) {
  fs::create_directory(dir_ / "PICTRABilder.ini");
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, name);
  Start();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(form_->Edit2->text(), "Edit2");
  Click(1);
  EXPECT_EQ(form_->Edit2->text(), "2 Bilder, davon 1 Markiert");
  List()->selectAll();
  EXPECT_EQ(form_->Edit2->text(), "2 Bilder, davon 2 Markiert");
}

// The card row: a directory chosen as the card is kept in the settings file and written to after
// the log set; a failure keeps the window open, and the next run repeats only the card.
TEST_F(WindowTest, TheSetGoesOntoTheChosenCardAndTheChoiceIsKept) {
  TempDir card;
  fs::create_directories(card / "PHOTO");
  WriteFile(card / "PHOTO" / "MT7HWQ000009.jpg", "old picture on the card");
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, name);
  messages_.chosenDirectory = QString::fromStdString(card.path().string());
  Start();
  const int chooser = form_->ComboBox1->count() - 1;
  form_->ComboBox1->setCurrentIndex(chooser);
  emit form_->ComboBox1->activated(chooser);  // the user picks "Verzeichnis wählen …"
  EXPECT_TRUE(form_->CheckBox2->isChecked());
  EXPECT_EQ(form_->ComboBox1->currentText().toStdString(), card.path().string());
  List()->selectAll();
  RightClick();

  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0], "Verzeichnis: SD-Karte wählen");
  EXPECT_EQ(Boxes()[1].rfind("Information: 2 Bilder und 3 Logdateien wurden auf die Karte " +
                                 card.path().string() +
                                 " geschrieben und geprüft.\nWas die Karte "
                                 "vorher hielt, liegt in " +
                                 (dir_ / "Karte-Sicherung-").string(),
                             0),
            0u)
      << Boxes()[1];
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(ReadFile(card / "PHOTO" / "MT7HWQ000001.jpg"), "a.jpg");
  EXPECT_EQ(ReadFile(card / "QSOLOG" / "QSOMNG.dat"), ReadFile(dir_ / "QSOLOG" / "QSOMNG.dat"));
  EXPECT_FALSE(fs::exists(card / "PHOTO" / "MT7HWQ000009.jpg"));
  EXPECT_NE(ReadFile(dir_ / "PICTRABilder.ini").find("Karte=" + card.path().string() + "\r\n"),
            std::string::npos);

  // The next start offers and chooses the kept card again.
  Start();
  EXPECT_TRUE(form_->CheckBox2->isChecked());
  EXPECT_EQ(form_->ComboBox1->currentText().toStdString(), card.path().string());
}

TEST_F(WindowTest, ACardThatFailsKeepsTheWindowOpenAndTheRetryWritesOnlyTheCard) {
  TempDir parent;
  const fs::path card = parent / "card";  // not there yet: the card is not in its reader
  WriteFile(dir_ / "PICTRABilder.ini",
            "[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\nKarte=" + card.string() + "\r\n");
  WriteFile(dir_ / "a.jpg", "a");
  const std::string ini = ReadFile(dir_ / "PICTRABilder.ini");
  Start();
  EXPECT_TRUE(form_->CheckBox2->isChecked());
  List()->selectAll();
  RightClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"PICTRA: Die Karte " + card.string() +
                                              " ist nicht erreichbar."});
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), "a");
  EXPECT_EQ(ReadFile(dir_ / "PICTRABilder.ini"), ini) << "the kept card is not written again";

  fs::create_directory(card);  // the card is back
  messages_.boxes.resize(1);
  RightClick();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("Information: 1 Bild und 3 Logdateien", 0), 0u) << Boxes()[0];
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(ReadFile(card / "PHOTO" / "MT7HWQ000001.jpg"), "a");
  EXPECT_EQ(Tree(dir_ / "PHOTO").size(), 1u);
}

TEST_F(WindowTest, WithoutACardTheSettingsFileKeepsNoCard) {
  WriteFile(dir_ / "a.jpg", "a");
  Start();
  EXPECT_FALSE(form_->CheckBox2->isChecked());
  List()->selectAll();
  RightClick();
  EXPECT_EQ(ReadFile(dir_ / "PICTRABilder.ini"), "[Call]\r\nCALL=QQ7ZX\r\n");
}

TEST_F(WindowTest, ShrinkingKeepsTheOriginalAndIsRememberedAcrossRestarts) {
  testing::SaveJpeg(testing::PhotoLike(3000, 2000), dir_ / "photo.jpg");
  const std::string original = ReadFile(dir_ / "photo.jpg");
  Start();
  QTest::mouseClick(form_->CheckBox1, Qt::LeftButton, {}, QPoint(5, 8));
  ASSERT_TRUE(form_->CheckBox1->isChecked());
  List()->selectAll();
  RightClick();

  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(ReadFile(dir_ / "photo.jpg"), original);
  EXPECT_LE(fs::file_size(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), 40500u);
  EXPECT_EQ(ReadFile(dir_ / "QSOLOG" / "QSOMNG.dat").substr(16, 4), Hex("00 01 00 02"));
  EXPECT_NE(ReadFile(dir_ / "PICTRABilder.ini").find("[Optionen]\r\nVerkleinern=1\r\n"),
            std::string::npos);

  Start();
  EXPECT_TRUE(form_->CheckBox1->isChecked());
}

// Three pictures too large, one fitting: shrunk on worker threads with progress in Memo1, numbered
// in list order as always.
TEST_F(WindowTest, ShrinkingShowsProgressAndKeepsTheListOrder) {
  for (const char* name : {"a.jpg", "c.jpg", "d.jpg"}) {
    testing::SaveJpeg(testing::PhotoLike(2400, 1600), dir_ / name);
  }
  WriteFile(dir_ / "b.jpg", "small picture");
  Start();
  QTest::mouseClick(form_->CheckBox1, Qt::LeftButton, {}, QPoint(5, 8));
  List()->selectAll();
  RightClick();
  EXPECT_TRUE(Boxes().empty());
  const QStringList lines = form_->Memo1->toPlainText().split('\n');
  EXPECT_EQ(lines, (QStringList{"Verkleinere 1 von 3: a.jpg", "Verkleinere 2 von 3: c.jpg",
                                "Verkleinere 3 von 3: d.jpg", "MT7HWQ000001.jpg",
                                "MT7HWQ000002.jpg", "MT7HWQ000003.jpg", "MT7HWQ000004.jpg"}));
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000002.jpg"), "small picture");
  for (int n : {1, 3, 4}) EXPECT_LE(fs::file_size(dir_ / "PHOTO" / PictureName(n)), 40500u);
}

TEST_F(WindowTest, TooltipShowsASmallPreview) {
  testing::SaveJpeg(testing::PhotoLike(800, 600), dir_ / "photo.jpg");
  Start();
  const QPoint at = Centre(0);
  QHelpEvent help(QEvent::ToolTip, at, List()->viewport()->mapToGlobal(at));
  QApplication::sendEvent(List()->viewport(), &help);

  const QString tip = QToolTip::text();
  const auto match = QRegularExpression("data:image/png;base64,([A-Za-z0-9+/=]+)").match(tip);
  ASSERT_TRUE(match.hasMatch()) << tip.left(200).toStdString();
  const QImage preview = QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()));
  EXPECT_EQ(preview.size(), QSize(160, 120));
  EXPECT_TRUE(tip.endsWith("photo.jpg"));
}

}  // namespace
}  // namespace pictra

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (!pictra::InstallGermanQtTexts(application)) return 2;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
