#include "app/TFileListBox.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "app/PicturePreview.h"
#include "disk/DiskFiles.h"

namespace pictra {

namespace fs = std::filesystem;

void FileNamesModel::Reset(NameList names) {
  beginResetModel();
  names_ = std::move(names);
  endResetModel();
}

int FileNamesModel::rowCount(const QModelIndex& parent) const {
  // A flat list: entries have no rows below them.
  return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant FileNamesModel::data(const QModelIndex& index, int role) const {
  const bool accessible = role == Qt::AccessibleTextRole;
  if ((role != Qt::DisplayRole && !accessible) || !index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  const std::string_view name = names_[static_cast<std::size_t>(index.row())];
  const QString shown = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  // A screen reader reads an entry with its mark.
  if (accessible && marks_ != nullptr && marks_->isSelected(index)) {
    return TFileListBox::tr("%1, markiert").arg(shown);
  }
  return shown;
}

TFileListBox::TFileListBox(QWidget* parent) : QListView(parent) {
  setModel(&model_);
  model_.SetMarks(selectionModel());
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TFileListBox::MarksChangedOnce);
  connect(&model_, &QAbstractItemModel::modelReset, this, &TFileListBox::MarksChanged);
}

void TFileListBox::SetDirectory(const fs::path& directory) {
  directory_ = directory;
  Fill();
}

void TFileListBox::SetMask(const QString& mask) {
  mask_ = mask.toStdString();
  Fill();
}

void TFileListBox::SetMultiSelect(bool on) {
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TFileListBox::Fill() {
  // Before a directory is set the list stays empty, so a mask set first reads nothing from disk.
  model_.Reset(directory_.empty() ? NameList() : ReadPictureList(directory_, mask_));
}

void TFileListBox::Refresh() {
  // Marks are remembered by name because rows shift: when "a.jpg" goes, a marked "b.jpg" moves
  // from row 1 to row 0.
  std::vector<std::string> marked;
  for (int i = 0; i < Count(); ++i) {
    if (Selected(i)) marked.push_back(Name(i));
  }
  Fill();
  QItemSelection selection;
  for (const std::string& name : marked) {
    const std::size_t at = model_.Names().Find(name);
    if (at == NameList::kNotFound) continue;
    const QModelIndex index = model_.index(static_cast<int>(at));
    selection.select(index, index);
  }
  // One select call for all entries reports the restored marks once, not once for each name.
  selectionModel()->select(selection, QItemSelectionModel::Select);
}

int TFileListBox::Count() const {
  return model_.rowCount();
}

int TFileListBox::SelectedCount() const {
  return static_cast<int>(selectionModel()->selectedRows().size());
}

std::string TFileListBox::Name(int index) const {
  // An index outside the list, negative ones included, ends in the exception of at().
  return std::string(model_.Names()[static_cast<std::size_t>(index)]);
}

bool TFileListBox::Selected(int index) const {
  return selectionModel()->isSelected(model_.index(index));
}

void TFileListBox::MarksChangedOnce() {
  if (dragging_) {
    marksChanged_ = true;
  } else {
    emit MarksChanged();
  }
}

void TFileListBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = true;
    QListView::mousePressEvent(event);
  } else {
    event->accept();
  }
}

void TFileListBox::mouseMoveEvent(QMouseEvent* event) {
  // A move event names no single button, so the held buttons are tested.
  if (event->buttons() & Qt::LeftButton) {
    QListView::mouseMoveEvent(event);
  } else {
    event->accept();
  }
}

void TFileListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    QListView::mouseReleaseEvent(event);
    dragging_ = false;
    if (std::exchange(marksChanged_, false)) emit MarksChanged();
  }
  event->accept();
  // A button pressed over the list and released elsewhere still reports here: only a release
  // over the list counts.
  if (viewport()->rect().contains(event->position().toPoint())) emit MouseUp(event->button());
}

void TFileListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    QListView::mouseDoubleClickEvent(event);
  } else {
    event->accept();
  }
}

void TFileListBox::keyPressEvent(QKeyEvent* event) {
  // Shift+F10 reaches the list as a key only where the system does not turn it into a context
  // menu event (X11); the context-menu key always comes as a context menu event as well.
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    event->accept();
    emit ContextKey();
    return;
  }
  QListView::keyPressEvent(event);
}

void TFileListBox::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  // A right click already reports through MouseUp; passing it on here too would make a listener to
  // both signals act twice.
  if (event->reason() != QContextMenuEvent::Mouse) emit ContextKey();
}

bool TFileListBox::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QListView::viewportEvent(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = indexAt(help->pos());
  if (!index.isValid()) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  const QString name = index.data().toString();
  // The path comes from the stored name, not the shown one, which may hold replacement characters.
  // The entry's rectangle makes the tooltip vanish once the pointer leaves the entry.
  QToolTip::showText(help->globalPos(),
                     PreviewToolTip(directory_ / PathFromUtf8(Name(index.row())), name), viewport(),
                     visualRect(index));
  return true;
}

// Qt tells a screen reader of the first entry marked and the first unmarked; the others are told
// here, so that marking all or a range is heard whole.
void TFileListBox::selectionChanged(const QItemSelection& selected,
                                    const QItemSelection& deselected) {
  QListView::selectionChanged(selected, deselected);
  if (!QAccessible::isActive()) return;
  auto tell = [this](const QModelIndexList& entries, QAccessible::Event type) {
    for (qsizetype i = 1; i < entries.size(); ++i) {
      QAccessibleEvent event(this, type);
      event.setChild(entries[i].row());
      QAccessible::updateAccessibility(&event);
    }
  };
  tell(selected.indexes(), QAccessible::SelectionAdd);
  tell(deselected.indexes(), QAccessible::SelectionRemove);
}

// Qt tells a screen reader that the list has focus after it told of the entry: the current entry
// is told last, so that it is the one read.
void TFileListBox::focusInEvent(QFocusEvent* event) {
  QListView::focusInEvent(event);
  // An entry is current whenever the keyboard brings focus to the list, so that Ctrl+Space marks
  // it at once (Qt leaves none after some ways in; a click makes its own).
  if (event->reason() != Qt::MouseFocusReason && !currentIndex().isValid() && Count() > 0) {
    selectionModel()->setCurrentIndex(model_.index(0), QItemSelectionModel::NoUpdate);
  }
  if (!QAccessible::isActive()) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!hasFocus() || !currentIndex().isValid()) return;
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(currentIndex().row());
        QAccessible::updateAccessibility(&focus);
      },
      Qt::QueuedConnection);
}

}  // namespace pictra
