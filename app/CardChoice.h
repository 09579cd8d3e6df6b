#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;

namespace pictra {

class UserMessages;

// Why a card may not be chosen; nullopt when it may.
using CardRefusal = std::function<std::optional<std::string>(const std::filesystem::path& root)>;

// The row that chooses the SD card to write the set to: a check box and a list of the removable
// volumes, each with its label and free space and its path as tooltip (those holding PHOTO or
// QSOLOG first), a card kept from an earlier session, and "Verzeichnis wählen …" for any
// directory.
class CardChoice : public QObject {
  Q_OBJECT

 public:
  // A card that refusal refuses is refused as it is chosen, with a box that says why.
  CardChoice(QCheckBox& check, QComboBox& list, UserMessages& messages, CardRefusal refusal);

  // Fills the list and chooses keptCard, the card root kept in the settings file (UTF-8);
  // empty: writing to a card is off.
  void Load(const std::string& keptCard);

  // The chosen card's root; nullopt when writing to a card is off or no card is chosen.
  std::optional<std::filesystem::path> Card() const;

  // The card chosen in the list, also when writing to it is off; nullopt when none is chosen.
  std::optional<std::filesystem::path> ChosenCard() const;

  // What the settings file keeps, when the user changed the choice in this session: the card's
  // root (UTF-8), or empty for off.
  std::optional<std::string> ChangedSetting() const;

 private:
  void Add(const std::filesystem::path& root, const QString& text);
  int IndexOf(const std::filesystem::path& root) const;
  void Activated(int index);
  bool Refused(const std::filesystem::path& root);

  QCheckBox& check_;
  QComboBox& list_;
  UserMessages& messages_;
  CardRefusal refusal_;
  // The last card entry chosen, to return to when the directory choice is cancelled.
  int chosen_ = -1;
  bool changed_ = false;
};

}  // namespace pictra
