#include "TFileListBox.h"

#include <QHelpEvent>
#include <QMouseEvent>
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

// Whether name matches mask: '*' stands for any run of characters, '?' for one. Both are
// case-folded already.
bool Matches(QStringView name, QStringView mask) {
  qsizetype n = 0, m = 0;
  qsizetype starAt = -1, resumeAt = 0;  // the last '*' seen, and where its run ends so far
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == u'?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == u'*') {
      starAt = m++;
      resumeAt = n;
    } else if (starAt >= 0) {
      m = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == u'*') ++m;
  return m == mask.size();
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
  mask_ = (mask.isEmpty() ? QStringLiteral("*") : mask).toCaseFolded();
  Fill();
}

void TFileListBox::SetMultiSelect(bool on) {
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TFileListBox::Fill() {
  // Each name with its case-folded form, the sort key.
  std::vector<std::pair<QString, QString>> keyed;
  if (!directory_.empty()) {
    std::error_code error;
    for (fs::directory_iterator it(directory_, error), end; !error && it != end;
         it.increment(error)) {
      std::error_code ignored;
      if (!it->is_regular_file(ignored) || platform::IsHiddenOrSystem(it->path())) continue;
      QString name = NameOf(it->path());
      QString folded = name.toCaseFolded();
      if (Matches(folded, mask_)) keyed.emplace_back(std::move(folded), std::move(name));
    }
    std::sort(keyed.begin(), keyed.end());
  }
  QStringList names;
  names.reserve(static_cast<qsizetype>(keyed.size()));
  for (auto& [key, name] : keyed) names.push_back(std::move(name));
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
