#pragma once

// A card's set checked as the radio will read it: everything that would make it show an error
// instead of a picture, each as a finding with a German text. Reading and checking change nothing.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "card/CardSet.h"
#include "card/CardSetReader.h"
#include "pictures/PictureCheck.h"

namespace pictra {

struct Finding {
  std::string text;       // German: names the file and says what the radio will do
  int record = 0;         // the record (1, 2, ...) it belongs to; 0 for none
  std::string entry;      // the entry of the set it is about, e.g. "PHOTO/x.jpg"
  bool mendable = false;  // backing up and removing the entry mends it
};

struct CardCheck {
  FoundSet set;
  // For each record, the index in set.photo of the file it names; nullopt when PHOTO holds none.
  std::vector<std::optional<std::size_t>> pictureOfRecord;
  // The indexes in set.photo of the entries that no record names, in name order.
  std::vector<std::size_t> unnamed;
  std::vector<Finding> findings;

  int Pictures() const;  // files in PHOTO
  int LogFiles() const;  // of the three
  // "12 Bilder, 3 Logdateien, 2 Befunde".
  std::string Summary() const;
  // The entries the mend backs up and removes.
  std::vector<SetEntry> Mendable() const;
  // Whether a finding remains that only a new set written onto the card mends.
  bool NeedsNewSet() const;
};

// Reads and checks the set at root (a card's root or a start directory). Pictures are checked
// with damage, which by default looks at the JPEG's structure; the window adds a full decode.
CardCheck CheckCardSet(const std::filesystem::path& root, const PictureDamage& damage = {});

// What a mend did.
struct CardMend {
  std::filesystem::path backup;    // empty when there was nothing to mend
  std::vector<std::string> moved;  // the entries moved, e.g. "PHOTO/x.jpg"
};

// Checks the set at root again and moves what makes the radio fail and no new set is needed for
// (files no record names, directories and leftover temporaries) into a new directory
// startDirectory/Karte-Sicherung-JJJJMMTT-hhmmss dated now: copied, flushed, compared, and only
// then removed from root. Throws PictraError naming the file and the cause; nothing is removed
// whose backup is not verified, and the message says where the backup stands.
CardMend MendCardSet(const std::filesystem::path& root, const std::filesystem::path& startDirectory,
                     const std::tm& now, const PictureDamage& damage = {});

}  // namespace pictra
