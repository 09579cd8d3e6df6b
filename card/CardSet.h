#pragma once

// What a card holds of a set, found as the radio finds it: names without regard to case, as FAT
// has them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace pictra {

// The entry of directory called name without regard to case; directory / name when there is
// none.
std::filesystem::path EntryNamed(const std::filesystem::path& directory, std::string_view name);

// One entry of a set: where it stands, and its path inside the set ("PHOTO/...", "QSOLOG/...").
struct SetEntry {
  std::filesystem::path path;
  std::string inSet;
};

// A file's path inside a set: "PHOTO/name" or "QSOLOG/name".
std::string InSet(std::string_view directory, std::string_view name);

// What the card at cardRoot holds of a set: every entry of its PHOTO (files, directories and
// whatever else stands there), those of the three log files its QSOLOG holds, and what stands in
// the place of PHOTO or QSOLOG when that is no directory (a file named PHOTO: inSet "PHOTO"). A
// link standing as PHOTO or QSOLOG leads off the card: nothing of it is listed (EntryItself; the
// writer refuses it). Throws PictraError when PHOTO cannot be read.
std::vector<SetEntry> CardSetOf(const std::filesystem::path& cardRoot);

// Whether entry of CardSetOf stands in the place of PHOTO or QSOLOG itself.
bool InPlaceOfDirectory(const SetEntry& entry);

// The set PICTRA made in startDirectory: pictures 1..pictureCount and the three log files.
std::vector<SetEntry> LocalSetOf(const std::filesystem::path& startDirectory, int pictureCount);

// A file this process wrote onto a card, with its stamp right after the write.
struct WrittenFile {
  std::filesystem::path path;
  platform::FileStamp stamp;
};

// Whether entry is a file this process wrote (one of written, same name regardless of case) that
// is unchanged since: a regular file that still has the stamp it had right after the write.
bool WrittenHere(const SetEntry& entry, const std::vector<WrittenFile>& written);

// How much of a set a card holds, for the question before it is replaced.
struct CardHolding {
  int pictures = 0;  // regular files in PHOTO
  int others = 0;    // anything else in PHOTO: directories, links
  int logFiles = 0;  // of the three in QSOLOG
  int inPlace = 0;   // what stands where PHOTO or QSOLOG belongs, no directory
  bool Empty() const { return pictures + others + logFiles + inPlace == 0; }
};

// What the card at cardRoot holds of a set, leaving out the files this process wrote there and
// that are unchanged since (WrittenHere).
CardHolding CardHoldingOf(const std::filesystem::path& cardRoot,
                          const std::vector<WrittenFile>& writtenHere = {});

// One entry of a card's PHOTO or QSOLOG, or either place itself, as the question before a write
// describes the card: its path in the set, its kind, size and last write time.
struct ListedEntry {
  std::string inSet;
  std::filesystem::file_type type = std::filesystem::file_type::none;
  std::uintmax_t size = 0;
  std::int64_t modified = 0;
  bool operator==(const ListedEntry&) const = default;
};

// What the card at cardRoot holds in PHOTO and QSOLOG (every entry, one level), and what stands
// in their places, sorted by path: a card swapped for another of the same size, or written to
// since, lists differently.
std::vector<ListedEntry> CardListing(const std::filesystem::path& cardRoot);

}  // namespace pictra
