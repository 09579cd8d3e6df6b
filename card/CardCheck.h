#pragma once

// A card's set checked as the radio will read it: everything that would make it show an error
// instead of a picture, each as a finding with a text for the user. Reading and checking change
// nothing; the mend is card/CardMend.h.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Message.h"
#include "card/CardSet.h"
#include "card/CardSetReader.h"
#include "pictures/PictureCheck.h"

namespace pictra {

struct Finding {
  Message text;                // names the file and says what the radio will do
  int record = 0;              // the record (1, 2, ...) it belongs to; 0 for none
  std::string entry;           // the entry of the set it is about, e.g. "PHOTO/x.jpg"
  bool mendable = false;       // backing up and removing the entry mends it
  bool byHand = false;         // only the user can mend it: PICTRA cannot back the entry up
  std::filesystem::path path;  // where the entry stands, for the mend
  // What the text sums up, one line each, at most a screenful: the fields that differ from the
  // layout, or the entries it is about.
  std::vector<Message> details;
  // The further entries it is about, when there are several (e.g. "PHOTO/x.jpg").
  std::vector<std::string> entries;
};

struct CardCheck {
  FoundSet set;
  // For each record, the index in set.photo of the file it names; nullopt when PHOTO holds none.
  std::vector<std::optional<std::size_t>> pictureOfRecord;
  // The indexes in set.photo of the entries that no record names, in name order.
  std::vector<std::size_t> unnamed;
  std::vector<Finding> findings;
  // Whether the log files are exactly what the radio writes for a set: then the pictures they
  // name are the set, and any other file in PHOTO is certainly not part of it.
  bool logFilesSound = false;
  // k when PHOTO holds the pictures PictureName(1) to PictureName(k) (1 <= k <= 30), each one the
  // radio can show, and the log files do not describe exactly them: new log files for these k
  // pictures mend the set (RewriteLogFiles). 0 otherwise.
  int rewritable = 0;

  int Pictures() const;  // files in PHOTO
  int LogFiles() const;  // of the three
  // "12 Bilder, 3 Logdateien, 2 Befunde".
  Message Summary() const;
  // The entries the mend backs up and removes.
  std::vector<SetEntry> Mendable() const;
  // Whether a finding remains that only a new set, or new log files, mend.
  bool NeedsNewSet() const;
};

// Reads and checks the set at root (a card's root or a start directory). Pictures are checked
// with damage, which by default looks at the JPEG's structure; the window adds a full decode.
CardCheck CheckCardSet(const std::filesystem::path& root, const PictureDamage& damage = {});

}  // namespace pictra
