#pragma once

#include <QComboBox>
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/DriveAsker.h"
#include "base/Message.h"
#include "platform/Platform.h"

class QCheckBox;

namespace pictra {

class UserMessages;

// Why a card may not be chosen; nullopt when it may.
using CardRefusal = std::function<std::optional<Message>(const std::filesystem::path& root)>;

// How the card list learns of the drives: list names the removable drives' roots at once,
// touching none of them; ask reads one drive's label and free space, on a worker, and may block
// for as long as the drive does not answer.
struct VolumeSource {
  std::function<std::vector<std::filesystem::path>()> list = platform::CardMounts;
  VolumeQuestion ask = platform::AskVolume;
};

// The list of cards: a combo box that says when it is about to open, and opens as wide as its
// widest entry (within the screen), however narrow it is itself. Closed, it shows an entry that
// does not fit with its name shortened in the middle, never its free space.
class CardList : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
  void showPopup() override;

  // The closed list's text as drawn: the current entry, whole where it fits.
  QString ClosedText() const;

 signals:
  void Opening();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The row that chooses the SD card to write the set to: a check box and a list of the removable
// drives, each with its label and free space and its path as tooltip (those holding PHOTO or
// QSOLOG first), a card kept from an earlier session, and "Verzeichnis wählen …" for any
// directory. The drives are listed again each time the list opens and after a run, so that a card
// pushed in later is offered, a card pulled is no longer, and the free space is current; the
// choice stays.
//
// The window's thread only lists the drives; each drive is asked for its label and free space on
// a worker, and the list shows its answer as it comes. A drive not yet answered shows its name
// alone; one that has not answered for about two seconds reads "… – antwortet nicht". Neither
// can be chosen until it answers, so that no choice of the user makes the window wait on it.
class CardChoice : public QObject {
  Q_OBJECT

 public:
  // A card that refusal refuses is refused as it is chosen, with a box that says why; so is a
  // folder chosen in the folder dialog that absence finds to be no card (the listed cards are
  // drives). volumes lists and asks the removable drives.
  CardChoice(QCheckBox& check, CardList& list, UserMessages& messages, CardRefusal refusal,
             CardRefusal absence, VolumeSource volumes = {});

  // Fills the list and chooses keptCard, the card root kept in the settings file (UTF-8);
  // empty: writing to a card is off.
  void Load(const std::string& keptCard);

  // Lists the drives again and fills the list anew, keeping the card chosen: also when it is no
  // longer among them, under its path. With none chosen, the first card to answer, as at the
  // start.
  void ReadAgain();

  // The chosen card's root; nullopt when writing to a card is off or no card is chosen.
  std::optional<std::filesystem::path> Card() const;

  // The card chosen in the list, also when writing to it is off; nullopt when none is chosen.
  std::optional<std::filesystem::path> ChosenCard() const;

  // What the settings file keeps, when the user changed the choice in this session: the card's
  // root (UTF-8), or empty for off.
  std::optional<std::string> ChangedSetting() const;

  // Whether a drive listed is still being asked and not yet taken for one that does not answer,
  // or has answered and the list does not show it yet.
  bool Waiting() const;

 signals:
  // A drive answered, or was taken for one that does not answer; the list shows it.
  void Changed();

 private:
  struct Drive {
    std::filesystem::path root;
    std::optional<platform::Volume> volume;  // its last answer
    bool holdsSet = false;
    bool awaited = true;  // asked since the drives were listed, and not answered yet
    bool silent = false;  // awaited for about two seconds
    bool absent = false;  // had no medium when last asked
  };

  void Fill();
  void Render();
  void Answered(const std::filesystem::path& root, const DriveAnswer& answer);
  void Silence();
  void Choose(const std::filesystem::path& root);
  int IndexOf(const std::filesystem::path& root) const;
  void Activated(int index);
  bool Refused(const std::filesystem::path& root, const CardRefusal& rule);

  QCheckBox& check_;
  CardList& list_;
  UserMessages& messages_;
  CardRefusal refusal_;
  CardRefusal absence_;
  std::function<std::vector<std::filesystem::path>()> listDrives_;
  DriveAsker* asker_;
  QTimer silence_;
  std::vector<Drive> drives_;  // as the system lists them
  std::optional<std::filesystem::path> chosen_;
  bool changed_ = false;
  bool renderPending_ = false;  // answers in that the list does not show yet
};

}  // namespace pictra
