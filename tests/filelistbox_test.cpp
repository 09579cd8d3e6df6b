// The picture list as a widget: marks kept by name, the tooltip's preview.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QToolTip>
#include <algorithm>
#include <string>
#include <vector>

#include "app/TFileListBox.h"
#include "tests/TempDir.h"
#include "tests/TestPictures.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteFile;

// Exercises the picture list as a live widget over a real directory: which names the mask lets
// through, which marks outlive a refresh, and what a tooltip event puts on the screen. Rows are
// read back by name through this helper, so expectations do not depend on row numbers. Widgets
// need a QApplication, which is why the file brings its own main.
std::vector<std::string> Names(const TFileListBox& list, bool markedOnly) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) {
    if (!markedOnly || list.Selected(i)) names.push_back(list.Name(i));
  }
  return names;
}

TEST(FileListBoxTest, RefreshKeepsTheMarksOfTheNamesStillThere) {
  TempDir dir;
  for (const char* name : {"_.jpg", "a.jpg", "a1.jpg", "b.jpg", "ä.jpg", "notes.txt"}) {
    WriteFile(dir / name, "x");
  }
  TFileListBox list;
  list.SetMask("*.jpg");
  list.SetMultiSelect(true);
  list.SetDirectory(dir.path());
  EXPECT_EQ(Names(list, false),
            (std::vector<std::string>{"_.jpg", "a.jpg", "a1.jpg", "b.jpg", "ä.jpg"}));
  const std::vector<std::string> marks = {"a1.jpg", "ä.jpg"};
  for (int i = 0; i < list.Count(); ++i) {
    if (std::count(marks.begin(), marks.end(), list.Name(i))) {
      // Select adds to the selection without clearing it, so the second mark does not drop the
      // first.
      list.selectionModel()->select(list.model()->index(i, 0), QItemSelectionModel::Select);
    }
  }
  EXPECT_EQ(list.SelectedCount(), 2);
  // Both removed files stand above the marks: a1.jpg moves from row 2 to 0 and ä.jpg from 4 to 2.
  // Marks kept by row would end up on the wrong names.
  fs::remove(dir / "_.jpg");
  fs::remove(dir / "a.jpg");
  list.Refresh();
  EXPECT_EQ(Names(list, true), marks);
  EXPECT_EQ(list.Count(), 3);
}

TEST(FileListBoxTest, TooltipShowsASmallPreview) {
  TempDir dir;
  testing::SaveJpeg(testing::PhotoLike(800, 600), dir / "photo.jpg");
  TFileListBox list;
  list.SetMask("*.jpg");
  list.SetDirectory(dir.path());
  list.resize(281, 177);
  list.show();
  const QPoint at = list.visualRect(list.model()->index(0, 0)).center();
  QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
  QApplication::sendEvent(list.viewport(), &help);

  const QString tip = QToolTip::text();
  const auto match = QRegularExpression("data:image/png;base64,([A-Za-z0-9+/=]+)").match(tip);
  ASSERT_TRUE(match.hasMatch()) << tip.left(200).toStdString();
  const QImage preview = QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()));
  // 800 x 600 scaled down by five, with the proportions kept.
  EXPECT_EQ(preview.size(), QSize(160, 120));
  EXPECT_TRUE(tip.endsWith("photo.jpg"));
}

}  // namespace
}  // namespace pictra

int main(int argc, char** argv) {
  // Must precede the QApplication, which picks its platform when constructed. A platform set by
  // the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
