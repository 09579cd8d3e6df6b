#include "TFileListBox.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QToolTip>
#include <algorithm>

#include "DiskFiles.h"
#include "PicturePreview.h"
#include "Platform.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

QString NameOf(const fs::path& path) {
  const std::u8string name = path.filename().u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(name.data()),
                           static_cast<qsizetype>(name.size()));
}

}  // namespace

TFileListBox::TFileListBox(QWidget* parent) : QListView(parent) {
  setModel(&model_);
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TFileListBox::MarksChanged);
  connect(&model_, &QAbstractItemModel::modelReset, this, &TFileListBox::MarksChanged);
}

void TFileListBox::SetDirectory(const fs::path& directory) {
  directory_ = directory;
  Fill();
}

void TFileListBox::SetMask(const QString& mask) {
  mask_ = mask;
  Fill();
}

void TFileListBox::SetMultiSelect(bool on) {
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TFileListBox::Fill() {
  QStringList names;
  if (!directory_.empty()) {
    const QRegularExpression pattern(
        QRegularExpression::wildcardToRegularExpression(mask_.isEmpty() ? "*" : mask_),
        QRegularExpression::CaseInsensitiveOption);
    std::error_code error;
    for (fs::directory_iterator it(directory_, error), end; !error && it != end;
         it.increment(error)) {
      std::error_code ignored;
      if (!it->is_regular_file(ignored) || platform::IsHiddenOrSystem(it->path())) continue;
      QString name = NameOf(it->path());
      if (pattern.match(name).hasMatch()) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
      const int order = QString::compare(a, b, Qt::CaseInsensitive);
      return order != 0 ? order < 0 : a < b;
    });
  }
  model_.setStringList(names);
}

int TFileListBox::Count() const {
  return model_.rowCount();
}

int TFileListBox::SelectedCount() const {
  return static_cast<int>(selectionModel()->selectedRows().size());
}

std::string TFileListBox::Name(int index) const {
  return model_.index(index).data().toString().toStdString();
}

bool TFileListBox::Selected(int index) const {
  return selectionModel()->isSelected(model_.index(index));
}

void TFileListBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    QListView::mousePressEvent(event);
  } else {
    event->accept();
  }
}

void TFileListBox::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) {
    QListView::mouseMoveEvent(event);
  } else {
    event->accept();
  }
}

void TFileListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) QListView::mouseReleaseEvent(event);
  event->accept();
  emit MouseUp(event->button());
}

void TFileListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    QListView::mouseDoubleClickEvent(event);
  } else {
    event->accept();
  }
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
  QToolTip::showText(help->globalPos(),
                     PreviewToolTip(directory_ / PathFromUtf8(name.toStdString()), name),
                     viewport(), visualRect(index));
  return true;
}

}  // namespace pictra
