#pragma once

#include <QComboBox>
#include <QObject>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Message.h"
#include "platform/Platform.h"

class QCheckBox;

namespace pictra {

class UserMessages;

// Why a card may not be chosen; nullopt when it may.
using CardRefusal = std::function<std::optional<Message>(const std::filesystem::path& root)>;

// The removable volumes as they are now.
using VolumeSource = std::function<std::vector<platform::Volume>()>;

// The list of cards: a combo box that says when it is about to open, and opens as wide as its
// widest entry (within the screen), however narrow it is itself.
class CardList : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
  void showPopup() override;

 signals:
  void Opening();
};

// The row that chooses the SD card to write the set to: a check box and a list of the removable
// volumes, each with its label and free space and its path as tooltip (those holding PHOTO or
// QSOLOG first), a card kept from an earlier session, and "Verzeichnis wählen …" for any
// directory. The volumes are read again each time the list opens, so that a card pushed in later
// is offered and the free space is current; the choice stays.
class CardChoice : public QObject {
  Q_OBJECT

 public:
  // A card that refusal refuses is refused as it is chosen, with a box that says why; so is a
  // folder chosen in the folder dialog that absence finds to be no card (the listed cards are
  // drives). volumes gives the removable volumes.
  CardChoice(QCheckBox& check, CardList& list, UserMessages& messages, CardRefusal refusal,
             CardRefusal absence, VolumeSource volumes = platform::RemovableVolumes);

  // Fills the list and chooses keptCard, the card root kept in the settings file (UTF-8);
  // empty: writing to a card is off.
  void Load(const std::string& keptCard);

  // Reads the volumes again and fills the list anew, keeping the card chosen: also when it is
  // no longer among them, under its path. With none chosen, the first card, as at the start.
  void ReadAgain();

  // The chosen card's root; nullopt when writing to a card is off or no card is chosen.
  std::optional<std::filesystem::path> Card() const;

  // The card chosen in the list, also when writing to it is off; nullopt when none is chosen.
  std::optional<std::filesystem::path> ChosenCard() const;

  // What the settings file keeps, when the user changed the choice in this session: the card's
  // root (UTF-8), or empty for off.
  std::optional<std::string> ChangedSetting() const;

 private:
  // Fills the list with the volumes, then keep unless it is among them.
  void Fill(const std::optional<std::filesystem::path>& keep);
  void Choose(int index);
  void Add(const std::filesystem::path& root, const QString& text);
  int IndexOf(const std::filesystem::path& root) const;
  void Activated(int index);
  bool Refused(const std::filesystem::path& root, const CardRefusal& rule);

  QCheckBox& check_;
  CardList& list_;
  UserMessages& messages_;
  CardRefusal refusal_;
  CardRefusal absence_;
  VolumeSource volumes_;
  // The last card entry chosen, to return to when the directory choice is cancelled.
  int chosen_ = -1;
  bool changed_ = false;
};

}  // namespace pictra
