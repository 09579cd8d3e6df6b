#pragma once

// A card's set checked as the radio will read it: everything that would make it show an error
// instead of a picture, each as a finding with a text for the user. Reading and checking change
// nothing.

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
  std::string text;            // names the file and says what the radio will do
  int record = 0;              // the record (1, 2, ...) it belongs to; 0 for none
  std::string entry;           // the entry of the set it is about, e.g. "PHOTO/x.jpg"
  bool mendable = false;       // backing up and removing the entry mends it
  bool byHand = false;         // only the user can mend it: PICTRA cannot back the entry up
  std::filesystem::path path;  // where the entry stands, for the mend
  // What the text sums up, one line each, at most a screenful: the fields that differ from the
  // layout, or the entries it is about.
  std::vector<std::string> details;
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
  std::string Summary() const;
  // The entries the mend backs up and removes.
  std::vector<SetEntry> Mendable() const;
  // Whether a finding remains that only a new set, or new log files, mend.
  bool NeedsNewSet() const;
};

// Reads and checks the set at root (a card's root or a start directory). Pictures are checked
// with damage, which by default looks at the JPEG's structure; the window adds a full decode.
// With a reporter, it hears the entries' progress, and a stop it asks for ends the reading of
// PHOTO: what was read is checked, and set.stopped says that the check is incomplete.
CardCheck CheckCardSet(const std::filesystem::path& root, const PictureDamage& damage = {},
                       Reporter* reporter = nullptr);

// What a mend did.
struct CardMend {
  std::filesystem::path backup;    // empty when nothing was backed up
  std::vector<std::string> moved;  // the entries moved, e.g. "PHOTO/x.jpg"
  // The entries left in place, each "entry: why" (one that cannot be backed up, or removed).
  std::vector<std::string> skipped;
};

// Moves entries of the set at root (those of CardCheck::Mendable) into a new directory
// startDirectory/Karte-Sicherung-JJJJMMTT-hhmmss dated now: copied, flushed, compared, and only
// then removed from root. An entry that cannot be backed up (a special file, a file that cannot
// be read, a directory holding one) or removed is skipped and said in CardMend::skipped; the
// others are moved. Throws PictraError when PHOTO or QSOLOG is a link, or when the backup itself
// fails (nothing is removed then); a message after the backup says where it stands. With a
// reporter, it hears the backup's progress, and a stop it asks for during the backup removes the
// backup, leaves root as it was and throws WorkStopped.
CardMend MendCardEntries(const std::filesystem::path& root,
                         const std::filesystem::path& startDirectory, const std::tm& now,
                         const std::vector<SetEntry>& entries, Reporter* reporter = nullptr);

// Checks the set at root again and moves what makes the radio fail and no new set is needed for
// (files that are certainly not part of the set, directories, links and leftover temporaries),
// as MendCardEntries does.
CardMend MendCardSet(const std::filesystem::path& root, const std::filesystem::path& startDirectory,
                     const std::tm& now, const PictureDamage& damage = {});

// Writes new log files into root/QSOLOG for the pictures PictureName(1) to PictureName(count) in
// PHOTO, as a run writes them (WriteLogSet) with callSign and today. First, what stands at the
// three log files' places (and QSOLOG itself when it is no directory) is backed up into a new
// directory startDirectory/Karte-Sicherung-JJJJMMTT-hhmmss dated now and verified; the pictures
// stay as they are. Throws PictraError for a call sign the records cannot hold (before anything
// changes), a QSOLOG that is a link, a backup that fails (nothing changes) or a write that fails
// (the message says where the backup stands). Returns the backup, empty when nothing stood there.
std::filesystem::path RewriteLogFiles(const std::filesystem::path& root,
                                      const std::filesystem::path& startDirectory,
                                      const std::tm& now, std::string_view callSign, int count);

}  // namespace pictra
