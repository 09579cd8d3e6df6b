#pragma once

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QListView>
#include <QString>
#include <filesystem>
#include <string>

#include "pictures/PictureList.h"

namespace pictra {

// The entries of the picture list: each file's name as the file system spells it, so that a name
// that is not valid UTF-8 still leads to its file; shown with the replacement character.
class FileNamesModel : public QAbstractListModel {
 public:
  void Reset(NameList names);
  const NameList& Names() const { return names_; }
  // The list's marks, for the entries' accessible texts.
  void SetMarks(const QItemSelectionModel* marks) { marks_ = marks; }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  NameList names_;
  const QItemSelectionModel* marks_ = nullptr;
};

// The picture list (ReadPictureList): the bare names of the plain, visible files of a directory
// that match a mask (without regard to case), sorted without regard to case. Entries are marked
// with the left mouse button (click, Ctrl+click, Shift+click, dragging) or the keyboard; the
// right and middle buttons never change the marks, and no context menu opens. An entry's tooltip
// shows a small preview of the picture, read only when the tooltip is asked for. A screen reader
// hears every entry whose mark changed, and the current entry as focus enters the list.
class TFileListBox : public QListView {
  Q_OBJECT

 public:
  explicit TFileListBox(QWidget* parent = nullptr);

  // Each change refills the list.
  void SetDirectory(const std::filesystem::path& directory);
  void SetMask(const QString& mask);
  void SetMultiSelect(bool on);
  // Reads the directory again; entries still there keep their marks.
  void Refresh();

  int Count() const;
  int SelectedCount() const;
  // An entry's file name: UTF-8 on Windows, the name's own bytes elsewhere (UTF-8 as a rule).
  std::string Name(int index) const;
  bool Selected(int index) const;

 signals:
  // A mouse button was released over the list (pressed there or elsewhere).
  void MouseUp(Qt::MouseButton button);
  // The keyboard's right click on the list: the context-menu key or Shift+F10.
  void ContextKey();
  // The set of marked entries changed, by mouse or keyboard: once a step, so a drag with the
  // left button reports once, as it ends.
  void MarksChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void selectionChanged(const QItemSelection& selected,
                        const QItemSelection& deselected) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void Fill();
  void MarksChangedOnce();

  FileNamesModel model_;
  std::filesystem::path directory_;
  std::string mask_ = "*";  // UTF-8
  bool dragging_ = false;      // the left button is held down over the list
  bool marksChanged_ = false;  // during the drag
};

}  // namespace pictra
