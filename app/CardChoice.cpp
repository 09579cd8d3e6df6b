#include "app/CardChoice.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "app/QtText.h"
#include "app/UserMessages.h"
#include "disk/DiskFiles.h"
#include "logset/SetNames.h"
#include "platform/Platform.h"
#include "text/IgnoringCase.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

constexpr int kRootRole = Qt::UserRole;  // the card root as UTF-8; none on the chooser
// The last entry, for any directory.
QString Chooser() {
  return CardChoice::tr("Verzeichnis wählen …");
}

QString FreeSpace(std::uintmax_t bytes) {
  const double mb = static_cast<double>(bytes) / 1e6;
  return mb >= 1000 ? CardChoice::tr("%1 GB frei").arg(QLocale().toString(mb / 1000, 'f', 1))
                    : CardChoice::tr("%1 MB frei").arg(QLocale().toString(mb, 'f', 1));
}

bool HoldsASet(const fs::path& root) {
  std::error_code error;
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    const std::string name = PathText(it->path().filename());
    if (SameIgnoringCase(name, kPictureDirectory) || SameIgnoringCase(name, kLogDirectory)) {
      return true;
    }
  }
  return false;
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

CardChoice::CardChoice(QCheckBox& check, CardList& list, UserMessages& messages,
                       CardRefusal refusal, CardRefusal absence, VolumeSource volumes)
    : check_(check),
      list_(list),
      messages_(messages),
      refusal_(std::move(refusal)),
      absence_(std::move(absence)),
      volumes_(std::move(volumes)) {
  connect(&check_, &QCheckBox::clicked, this, [this] { changed_ = true; });
  connect(&list_, &QComboBox::activated, this, &CardChoice::Activated);
  connect(&list_, &CardList::Opening, this, &CardChoice::ReadAgain);
}

void CardChoice::Load(const std::string& keptCard) {
  const fs::path kept = PathFromUtf8(keptCard);
  Fill(keptCard.empty() ? std::nullopt : std::optional<fs::path>(kept));
  check_.setChecked(!keptCard.empty());
  Choose(keptCard.empty() ? (list_.count() > 1 ? 0 : -1) : IndexOf(kept));
}

void CardChoice::ReadAgain() {
  const std::optional<fs::path> chosen = ChosenCard();
  Fill(chosen);
  Choose(chosen ? IndexOf(*chosen) : (list_.count() > 1 ? 0 : -1));
}

void CardChoice::Fill(const std::optional<fs::path>& keep) {
  list_.clear();
  std::vector<platform::Volume> volumes = volumes_();
  std::stable_partition(volumes.begin(), volumes.end(),
                        [](const platform::Volume& volume) { return HoldsASet(volume.root); });
  // What tells cards apart comes first, so that the narrow list shows it: the label and the free
  // space; the full path is the entry's tooltip.
  for (const platform::Volume& volume : volumes) {
    const QString name = Text(volume.label.empty() ? PathText(volume.root) : volume.label);
    Add(volume.root, QString("%1 (%2)").arg(name, FreeSpace(volume.available)));
  }
  if (keep && IndexOf(*keep) < 0) Add(*keep, Text(PathText(*keep)));
  list_.addItem(Chooser());
}

// The closed list shows what its narrow box can of the entry; its tooltip, all of it.
void CardChoice::Choose(int index) {
  chosen_ = index;
  list_.setCurrentIndex(index);
  list_.setToolTip(index < 0 ? QString()
                             : list_.itemText(index) + "\n" +
                                   list_.itemData(index, Qt::ToolTipRole).toString());
}

std::optional<fs::path> CardChoice::Card() const {
  if (!check_.isChecked()) return std::nullopt;
  return ChosenCard();
}

std::optional<fs::path> CardChoice::ChosenCard() const {
  if (chosen_ < 0) return std::nullopt;
  return PathFromUtf8(list_.itemData(chosen_, kRootRole).toString().toStdString());
}

std::optional<std::string> CardChoice::ChangedSetting() const {
  if (!changed_) return std::nullopt;
  const auto card = Card();
  return card ? PathText(*card) : std::string();
}

void CardChoice::Add(const fs::path& root, const QString& text) {
  // Before "Verzeichnis wählen …", which stays last.
  const int chooser = list_.findText(Chooser());
  const int at = chooser < 0 ? list_.count() : chooser;
  list_.insertItem(at, text, Text(PathText(root)));
  list_.setItemData(at, Text(PathText(root)), Qt::ToolTipRole);
}

// The entry of the card at root, compared as the system does (a drive that Qt's dialog spells
// "E:/" is the listed "E:\"); -1 when none.
int CardChoice::IndexOf(const fs::path& root) const {
  for (int index = 0; index < list_.count(); ++index) {
    const QVariant entry = list_.itemData(index, kRootRole);
    if (entry.isValid() &&
        platform::SamePlace(PathFromUtf8(entry.toString().toStdString()), root)) {
      return index;
    }
  }
  return -1;
}

void CardChoice::Activated(int index) {
  if (list_.itemData(index, kRootRole).isValid()) {
    if (Refused(PathFromUtf8(list_.itemData(index, kRootRole).toString().toStdString()),
                refusal_)) {
      list_.setCurrentIndex(chosen_);
      return;
    }
    Choose(index);
    check_.setChecked(true);  // choosing a card means writing to it
    changed_ = true;
    return;
  }
  const QString directory = messages_.ChooseDirectory(tr("SD-Karte wählen"));
  if (directory.isEmpty()) {
    list_.setCurrentIndex(chosen_);
    return;
  }
  // In the system's spelling, which the settings file keeps: "E:\" rather than Qt's "E:/".
  const fs::path root = PathFromUtf8(directory.toStdString()).make_preferred();
  if (Refused(root, refusal_) || Refused(root, absence_)) {
    list_.setCurrentIndex(chosen_);
    return;
  }
  if (IndexOf(root) < 0) Add(root, Text(PathText(root)));
  Choose(IndexOf(root));
  check_.setChecked(true);
  changed_ = true;
}

// A card that rule refuses is refused at once, with a box that says why.
bool CardChoice::Refused(const fs::path& root, const CardRefusal& rule) {
  const auto refusal = rule(root);
  if (refusal) messages_.ShowError(Text(*refusal));
  return refusal.has_value();
}

}  // namespace pictra
