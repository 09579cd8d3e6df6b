#include "app/CardChoice.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>
#include <chrono>
#include <map>

#include "app/QtText.h"
#include "app/UserMessages.h"
#include "disk/DiskFiles.h"
#include "platform/Platform.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

constexpr int kRootRole = Qt::UserRole;       // the card root as UTF-8; none on the chooser
constexpr int kNameRole = Qt::UserRole + 1;   // the part of the entry that may be shortened
constexpr int kBriefRole = Qt::UserRole + 2;  // the rest in brief, for a closed list that needs it
// How long a drive may take to answer before the list says it does not.
constexpr std::chrono::milliseconds kSilence(2000);

// The last entry, for any directory.
QString Chooser() {
  return CardChoice::tr("Verzeichnis wählen …");
}

// "268 MB", "31,9 GB": the free space in as few characters as tell it.
QString BriefFreeSpace(std::uintmax_t bytes) {
  const double mb = static_cast<double>(bytes) / 1e6;
  return mb >= 1000 ? CardChoice::tr("%1 GB").arg(QLocale().toString(mb / 1000, 'f', 1))
                    : CardChoice::tr("%1 MB").arg(QLocale().toString(mb, 'f', 0));
}

QString FreeSpace(std::uintmax_t bytes) {
  const double mb = static_cast<double>(bytes) / 1e6;
  return mb >= 1000 ? CardChoice::tr("%1 GB frei").arg(QLocale().toString(mb / 1000, 'f', 1))
                    : CardChoice::tr("%1 MB frei").arg(QLocale().toString(mb, 'f', 1));
}

// A root as its spelling names it, without asking the drive: "E:/" is "E:\", "/media/K/" is
// "/media/K".
fs::path Spelling(const fs::path& root) {
  fs::path form = fs::path(root).make_preferred().lexically_normal();
  if (!form.has_filename() && form.has_relative_path()) form = form.parent_path();
  return form;
}

bool SameRoot(const fs::path& a, const fs::path& b) {
  return platform::SameSpelling(a, b);
}

// The name a drive goes by: its label, else its mount folder's name, else its path ("E:\").
QString NameOf(const fs::path& root, const std::optional<platform::Volume>& volume) {
  if (volume && !volume->label.empty()) return Text(volume->label);
  const fs::path spelt = Spelling(root);
  return Text(PathText(spelt.has_filename() ? spelt.filename() : spelt));
}

// What tells a drive apart from others of the same name: the shortest end of its path that no
// other of them shares ("karte1/mnt", "karte2/mnt"); for a label that is no folder's name, the
// label and the path ("FUNKKARTE (E:\)").
QString Distinguished(const QString& name, const fs::path& root,
                      const std::vector<fs::path>& alike) {
  const fs::path spelt = Spelling(root);
  if (Text(PathText(spelt.filename())) != name) {
    return QString("%1 (%2)").arg(name, Text(PathText(spelt)));
  }
  auto tail = [](const fs::path& path, int parts) {
    std::vector<fs::path> names(path.begin(), path.end());
    fs::path end;
    for (std::size_t i = names.size() - std::min<std::size_t>(parts, names.size());
         i < names.size(); ++i) {
      end /= names[i];
    }
    return end;
  };
  const int most = static_cast<int>(std::distance(spelt.begin(), spelt.end()));
  for (int parts = 2; parts < most; ++parts) {
    const fs::path own = tail(spelt, parts);
    const bool unique = std::none_of(alike.begin(), alike.end(), [&](const fs::path& other) {
      return Spelling(other) != spelt && tail(Spelling(other), parts) == own;
    });
    if (unique) return Text(PathText(own));
  }
  return Text(PathText(spelt));
}

}  // namespace

void CardList::showPopup() {
  emit Opening();
  int widest = view()->sizeHintForColumn(0) + 2 * view()->frameWidth();
  if (count() > maxVisibleItems()) widest += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  if (const QScreen* own = screen()) widest = std::min(widest, own->availableGeometry().width());
  view()->setMinimumWidth(widest);
  QComboBox::showPopup();
}

QString CardList::ClosedText() const {
  const QString whole = currentText();
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The styles draw the label within the edit field, a pixel in from each side.
  const int room =
      style()
          ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
          .width() -
      4;
  const QFontMetrics metrics = fontMetrics();
  if (metrics.horizontalAdvance(whole) <= room) return whole;
  const QString name = currentData(kNameRole).toString();
  if (name.isEmpty() || !whole.startsWith(name)) {
    return metrics.elidedText(whole, Qt::ElideMiddle, room);
  }
  // The name shortened in the middle and the free space whole: as written in the open list while
  // the name keeps a few of its characters, else in brief while it keeps one at either end.
  const QChar ellipsis(0x2026);
  const QString brief = currentData(kBriefRole).toString();
  const struct {
    QString rest;
    int least;
  } forms[] = {{whole.mid(name.size()), metrics.horizontalAdvance(name.left(4) + ellipsis)},
               {brief, metrics.horizontalAdvance(name.left(1) + ellipsis + name.right(1))}};
  for (const auto& form : forms) {
    const int nameRoom = room - metrics.horizontalAdvance(form.rest);
    if (nameRoom >= form.least || metrics.horizontalAdvance(name) <= nameRoom) {
      return metrics.elidedText(name, Qt::ElideMiddle, nameRoom) + form.rest;
    }
  }
  // Too narrow for the name: the free space alone, as far as it goes.
  return metrics.elidedText(ellipsis + brief, Qt::ElideRight, room);
}

void CardList::paintEvent(QPaintEvent*) {
  // As QComboBox draws itself, with the text as ClosedText shortens it.
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  option.currentText = ClosedText();
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

CardChoice::CardChoice(QCheckBox& check, CardList& list, UserMessages& messages,
                       CardRefusal refusal, CardRefusal absence, VolumeSource volumes)
    : check_(check),
      list_(list),
      messages_(messages),
      refusal_(std::move(refusal)),
      absence_(std::move(absence)),
      listDrives_(std::move(volumes.list)),
      asker_(new DriveAsker(std::move(volumes.ask), this)) {
  silence_.setSingleShot(true);
  connect(&silence_, &QTimer::timeout, this, &CardChoice::Silence);
  connect(asker_, &DriveAsker::Answered, this, &CardChoice::Answered);
  connect(&check_, &QCheckBox::clicked, this, [this] { changed_ = true; });
  connect(&list_, &QComboBox::activated, this, &CardChoice::Activated);
  connect(&list_, &CardList::Opening, this, &CardChoice::ReadAgain);
}

void CardChoice::Load(const std::string& keptCard) {
  if (!keptCard.empty()) chosen_ = PathFromUtf8(keptCard);
  check_.setChecked(!keptCard.empty());
  Fill();
}

void CardChoice::ReadAgain() {
  Fill();
}

// Lists the drives, keeping what each said last, and asks each anew.
void CardChoice::Fill() {
  std::vector<Drive> drives;
  const auto now = std::chrono::steady_clock::now();
  for (const fs::path& root : listDrives_()) {
    Drive drive;
    drive.root = root;
    const auto before = std::find_if(drives_.begin(), drives_.end(),
                                     [&](const Drive& old) { return SameRoot(old.root, root); });
    if (before != drives_.end()) {
      drive.volume = before->volume;
      drive.holdsSet = before->holdsSet;
      drive.absent = before->awaited ? before->absent : !before->volume;
    }
    asker_->Ask(root);
    const auto asked = asker_->AskedSince(root);
    drive.silent =
        asked && ((before != drives_.end() && before->silent) || now - *asked >= kSilence);
    drives.push_back(std::move(drive));
  }
  drives_ = std::move(drives);
  silence_.start(kSilence);
  Render();
}

void CardChoice::Answered(const fs::path& root, const DriveAnswer& answer) {
  for (Drive& drive : drives_) {
    if (!SameRoot(drive.root, root)) continue;
    drive.volume = answer.volume;
    drive.holdsSet = answer.holdsSet;
    drive.awaited = drive.silent = false;
  }
  // Answers that come together are shown together, once the window's thread is free.
  if (!renderPending_) {
    renderPending_ = true;
    QTimer::singleShot(0, this, [this] {
      renderPending_ = false;
      Render();
      emit Changed();
    });
  }
}

// The drives asked for about two seconds without an answer read as not answering.
void CardChoice::Silence() {
  const auto now = std::chrono::steady_clock::now();
  auto next = kSilence;
  bool more = false;
  for (Drive& drive : drives_) {
    if (!drive.awaited || drive.silent) continue;
    const auto asked = asker_->AskedSince(drive.root);
    const auto waited =
        asked ? std::chrono::duration_cast<std::chrono::milliseconds>(now - *asked) : kSilence;
    if (waited >= kSilence - std::chrono::milliseconds(50)) {
      drive.silent = true;
    } else {
      next = std::min(next, kSilence - waited);
      more = true;
    }
  }
  if (more) silence_.start(next);
  Render();
  emit Changed();
}

bool CardChoice::Waiting() const {
  return renderPending_ || std::any_of(drives_.begin(), drives_.end(), [](const Drive& drive) {
           return drive.awaited && !drive.silent;
         });
}

// Writes the entries as the drives stand: those holding a set first, then the card chosen when
// it is none of them, then "Verzeichnis wählen …". A drive without a medium is not shown, nor
// is one asked again that had none.
void CardChoice::Render() {
  struct Row {
    fs::path root;
    QString name, text, brief;  // brief: what follows the name, in brief
    bool choosable = true;
    bool pending = false;  // not answered yet, and not yet taken for not answering
  };
  std::vector<const Drive*> shown;
  for (const Drive& drive : drives_) {
    if (drive.awaited ? !drive.absent : drive.volume.has_value()) shown.push_back(&drive);
  }
  std::stable_partition(shown.begin(), shown.end(),
                        [](const Drive* drive) { return drive->holdsSet; });
  std::multimap<QString, fs::path> byName;
  for (const Drive* drive : shown) byName.emplace(NameOf(drive->root, drive->volume), drive->root);

  std::vector<Row> rows;
  for (const Drive* drive : shown) {
    QString name = NameOf(drive->root, drive->volume);
    if (byName.count(name) > 1) {
      std::vector<fs::path> alike;
      for (auto [it, end] = byName.equal_range(name); it != end; ++it) alike.push_back(it->second);
      name = Distinguished(name, drive->root, alike);
    }
    Row row{drive->root, name, name, {}, false, drive->awaited && !drive->silent};
    if (drive->silent) {
      row.text = tr("%1 – antwortet nicht").arg(name);
      row.brief = row.text.mid(name.size());
    } else if (!drive->awaited) {
      row.text = QString("%1 (%2)").arg(name, FreeSpace(drive->volume->available));
      row.brief = QString(" (%1)").arg(BriefFreeSpace(drive->volume->available));
      row.choosable = true;
    }
    rows.push_back(row);
  }
  if (chosen_ && std::none_of(rows.begin(), rows.end(),
                              [&](const Row& row) { return SameRoot(row.root, *chosen_); })) {
    const QString path = Text(PathText(*chosen_));
    rows.push_back({*chosen_, path, path, {}, true});
  }

  if (list_.count() != static_cast<int>(rows.size()) + 1) {
    list_.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) list_.addItem(QString());
    list_.addItem(Chooser());
  }
  auto* model = qobject_cast<QStandardItemModel*>(list_.model());
  for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
    const Row& row = rows[static_cast<std::size_t>(index)];
    const QString path = Text(PathText(row.root));
    // Only what changed, so that the list measures itself anew no more often than it must.
    auto set = [&](const QVariant& value, int role) {
      if (list_.itemData(index, role) != value) list_.setItemData(index, value, role);
    };
    set(row.text, Qt::DisplayRole);
    set(path, kRootRole);
    set(row.name, kNameRole);
    set(row.brief, kBriefRole);
    set(path, Qt::ToolTipRole);
    if (model && model->item(index)->isEnabled() != row.choosable) {
      model->item(index)->setEnabled(row.choosable);
    }
  }

  // With none chosen, the first card, as at the start, once it and those above it have answered;
  // one that does not answer is passed over.
  for (const Row& row : rows) {
    if (chosen_ || row.pending) break;
    if (row.choosable) chosen_ = row.root;
  }
  const int current = chosen_ ? IndexOf(*chosen_) : -1;
  list_.setCurrentIndex(current);
  // The closed list shows what its narrow box can of the entry; its tooltip, all of it.
  list_.setToolTip(current < 0 ? QString()
                               : list_.itemText(current) + "\n" +
                                     list_.itemData(current, Qt::ToolTipRole).toString());
}

void CardChoice::Choose(const fs::path& root) {
  chosen_ = root;
  Render();
  check_.setChecked(true);  // choosing a card means writing to it
  changed_ = true;
}

std::optional<fs::path> CardChoice::Card() const {
  if (!check_.isChecked()) return std::nullopt;
  return ChosenCard();
}

std::optional<fs::path> CardChoice::ChosenCard() const {
  return chosen_;
}

std::optional<std::string> CardChoice::ChangedSetting() const {
  if (!changed_) return std::nullopt;
  const auto card = Card();
  return card ? PathText(*card) : std::string();
}

// The entry of the card at root, compared by spelling (a drive that Qt's dialog spells "E:/" is
// the listed "E:\"); -1 when none.
int CardChoice::IndexOf(const fs::path& root) const {
  for (int index = 0; index < list_.count(); ++index) {
    const QVariant entry = list_.itemData(index, kRootRole);
    if (entry.isValid() && SameRoot(PathFromUtf8(entry.toString().toStdString()), root)) {
      return index;
    }
  }
  return -1;
}

void CardChoice::Activated(int index) {
  const int current = chosen_ ? IndexOf(*chosen_) : -1;
  if (list_.itemData(index, kRootRole).isValid()) {
    const auto* model = qobject_cast<const QStandardItemModel*>(list_.model());
    const fs::path root = PathFromUtf8(list_.itemData(index, kRootRole).toString().toStdString());
    // A drive that has not answered is left out of the choice until it does.
    if ((model && !model->item(index)->isEnabled()) || Refused(root, refusal_)) {
      list_.setCurrentIndex(current);
      return;
    }
    Choose(root);
    return;
  }
  const QString directory = messages_.ChooseDirectory(tr("SD-Karte wählen"));
  if (directory.isEmpty()) {
    list_.setCurrentIndex(current);
    return;
  }
  // In the system's spelling, which the settings file keeps: "E:\" rather than Qt's "E:/".
  const fs::path root = PathFromUtf8(directory.toStdString()).make_preferred();
  if (Refused(root, refusal_) || Refused(root, absence_)) {
    list_.setCurrentIndex(current);
    return;
  }
  // A listed card is its entry, spelt as listed.
  const int listed = IndexOf(root);
  Choose(listed < 0 ? root
                    : PathFromUtf8(list_.itemData(listed, kRootRole).toString().toStdString()));
}

// A card that rule refuses is refused at once, with a box that says why.
bool CardChoice::Refused(const fs::path& root, const CardRefusal& rule) {
  const auto refusal = rule(root);
  if (refusal) messages_.ShowError(Text(*refusal));
  return refusal.has_value();
}

}  // namespace pictra
