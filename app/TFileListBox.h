#pragma once

#include <QListView>
#include <QString>
#include <QStringListModel>
#include <filesystem>
#include <string>

namespace pictra {

// The picture list: the bare names of the plain, visible files of a directory that match a
// mask (without regard to case), sorted without regard to case. Entries are marked with the
// left mouse button (click, Ctrl+click, Shift+click, dragging) or the keyboard; the right and
// middle buttons never change the marks. An entry's tooltip shows a small preview of the picture,
// read only when the tooltip is asked for.
class TFileListBox : public QListView {
  Q_OBJECT

 public:
  explicit TFileListBox(QWidget* parent = nullptr);

  // Each change refills the list.
  void SetDirectory(const std::filesystem::path& directory);
  void SetMask(const QString& mask);
  void SetMultiSelect(bool on);

  int Count() const;
  int SelectedCount() const;
  // An entry's name, UTF-8.
  std::string Name(int index) const;
  bool Selected(int index) const;

 signals:
  // A mouse button was released over the list.
  void MouseUp(Qt::MouseButton button);
  // The set of marked entries changed, by mouse or keyboard.
  void MarksChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void Fill();

  QStringListModel model_;
  std::filesystem::path directory_;
  QString mask_ = QStringLiteral("*");  // case-folded
};

}  // namespace pictra
