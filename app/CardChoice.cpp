#include "app/CardChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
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
const QString kChooser = QStringLiteral("Verzeichnis wählen …");

QString FreeSpace(std::uintmax_t bytes) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const double mb = static_cast<double>(bytes) / 1e6;
  return mb >= 1000 ? german.toString(mb / 1000, 'f', 1) + " GB frei"
                    : german.toString(mb, 'f', 1) + " MB frei";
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

CardChoice::CardChoice(QCheckBox& check, QComboBox& list, UserMessages& messages,
                       CardRefusal refusal)
    : check_(check), list_(list), messages_(messages), refusal_(std::move(refusal)) {
  connect(&check_, &QCheckBox::clicked, this, [this] { changed_ = true; });
  connect(&list_, &QComboBox::activated, this, &CardChoice::Activated);
}

void CardChoice::Load(const std::string& keptCard) {
  list_.clear();
  std::vector<platform::Volume> volumes = platform::RemovableVolumes();
  std::stable_partition(volumes.begin(), volumes.end(),
                        [](const platform::Volume& volume) { return HoldsASet(volume.root); });
  // What tells cards apart comes first, so that the narrow list shows it: the label and the free
  // space; the full path is the entry's tooltip.
  for (const platform::Volume& volume : volumes) {
    const QString name = Text(volume.label.empty() ? PathText(volume.root) : volume.label);
    Add(volume.root, QString("%1 (%2)").arg(name, FreeSpace(volume.available)));
  }
  const fs::path kept = PathFromUtf8(keptCard);
  if (!keptCard.empty() && IndexOf(kept) < 0) Add(kept, Text(keptCard));
  list_.addItem(kChooser);
  check_.setChecked(!keptCard.empty());
  chosen_ = keptCard.empty() ? (list_.count() > 1 ? 0 : -1) : IndexOf(kept);
  list_.setCurrentIndex(chosen_);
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
  const int chooser = list_.findText(kChooser);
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
    if (Refused(PathFromUtf8(list_.itemData(index, kRootRole).toString().toStdString()))) {
      list_.setCurrentIndex(chosen_);
      return;
    }
    chosen_ = index;
    check_.setChecked(true);  // choosing a card means writing to it
    changed_ = true;
    return;
  }
  const QString directory = messages_.ChooseDirectory(QStringLiteral("SD-Karte wählen"));
  if (directory.isEmpty()) {
    list_.setCurrentIndex(chosen_);
    return;
  }
  // In the system's spelling, which the settings file keeps: "E:\" rather than Qt's "E:/".
  const fs::path root = PathFromUtf8(directory.toStdString()).make_preferred();
  if (Refused(root)) {
    list_.setCurrentIndex(chosen_);
    return;
  }
  if (IndexOf(root) < 0) Add(root, Text(PathText(root)));
  chosen_ = IndexOf(root);
  list_.setCurrentIndex(chosen_);
  check_.setChecked(true);
  changed_ = true;
}

// A card that overlaps the start directory is refused at once, with a box that says why.
bool CardChoice::Refused(const fs::path& root) {
  const auto refusal = refusal_(root);
  if (refusal) messages_.ShowError(Text(*refusal));
  return refusal.has_value();
}

}  // namespace pictra
