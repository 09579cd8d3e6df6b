#pragma once

// The record of the set in progress: which source became which picture of PHOTO. It stands beside
// PHOTO in the start directory (never inside, which goes to the card), is written before a run's
// pictures land, and goes when the log set is written. After a crash it tells the next start,
// which continues the set, which marked files are in it already.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace pictra {

// One picture of the set as the record keeps it.
struct RecordedPicture {
  int number = 0;               // PictureName(number) in PHOTO
  std::string name;             // the source's name in the start directory (UTF-8 on Windows)
  platform::FileStamp stamp;    // the source as it was read
  bool shrunk = false;          // a shrunk copy: the original stays
  std::uintmax_t copySize = 0;  // what went into PHOTO
  std::uint64_t copyHash = 0;   // CopyHash of it
  bool operator==(const RecordedPicture&) const = default;
};

// A 64-bit FNV-1a hash of a picture's bytes: tells whether PHOTO still holds what was recorded.
std::uint64_t CopyHash(std::string_view bytes);

// The record as text: a first line "PICTRA-Satz 1", a line per picture (number, "0" or "1" for
// shrunk, the stamp's volume, file, size and time, the copy's size and hash in hexadecimal, and the
// name's bytes in hexadecimal, separated by blanks), and a last line "Ende N" with the number of
// picture lines.
std::string SetRecordText(const std::vector<RecordedPicture>& pictures);

// The pictures of a record's text; nullopt when it is not one whole record.
std::optional<std::vector<RecordedPicture>> ParseSetRecord(std::string_view text);

// Replaces the record in startDirectory (staged, committed, flushed). Throws PictraError.
void WriteSetRecord(const std::filesystem::path& startDirectory,
                    const std::vector<RecordedPicture>& pictures);

// Removes the record. A failure is passed over: a record is read only to continue an unfinished
// set, and a new set's record replaces it before its first picture lands.
void RemoveSetRecord(const std::filesystem::path& startDirectory);

// The pictures 1..count of the record in startDirectory that PHOTO holds as recorded: each
// recorded picture numbered up to count must stand in PHOTO with the recorded size and hash, and
// no number may come twice; pictures numbered above count (written into the record, cut off before
// they landed) are dropped. Empty when there is no record, or one that is damaged or does not
// match PHOTO.
std::vector<RecordedPicture> RecordMatchingPhoto(const std::filesystem::path& startDirectory,
                                                 int count);

}  // namespace pictra
