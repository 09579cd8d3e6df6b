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
  // CopyHash of the source's bytes as they were read: with its name and size, what tells the
  // source again, also where a copy of the folder or a new mount gave it a new file id and time.
  // None in a record of an earlier version, and for a shrunk original that changed while it was
  // read; there the stamp tells it.
  std::optional<std::uint64_t> sourceHash;
  bool operator==(const RecordedPicture&) const = default;
};

// A 64-bit FNV-1a hash of a picture's bytes: tells whether PHOTO still holds what was recorded,
// and which source a picture was made of.
std::uint64_t CopyHash(std::string_view bytes);

// The same hash, taken in pieces.
class ContentHash {
 public:
  void Take(std::string_view bytes);
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// CopyHash of the bytes of the file at path (read in pieces, opened without blocking), when it
// holds exactly size bytes; nullopt when it cannot be read or holds another number.
std::optional<std::uint64_t> FileHash(const std::filesystem::path& path, std::uintmax_t size);

// Whether the file at path is the recorded picture's source: the same size and, where the record
// holds one, the same sourceHash, whatever its file id and time say; the same stamp for a record
// without it. now is the file's stamp as found.
bool IsRecordedSource(const RecordedPicture& picture, const std::filesystem::path& path,
                      platform::FileStamp& now);

// The record as text: a first line "PICTRA-Satz 2", a line per picture (number, "0" or "1" for
// shrunk, the stamp's volume, file, size and time, the copy's size and hash and the source's hash
// ("-" for none) in hexadecimal, and the name's bytes in hexadecimal, separated by blanks), and a
// last line "Ende N" with the number of picture lines.
std::string SetRecordText(const std::vector<RecordedPicture>& pictures);

// The pictures of a record's text; nullopt when it is not one whole record. A record of the
// earlier version, "PICTRA-Satz 1" without the sources' hashes, still reads.
std::optional<std::vector<RecordedPicture>> ParseSetRecord(std::string_view text);

// Replaces the record in startDirectory (staged, committed, flushed). Throws PictraError.
void WriteSetRecord(const std::filesystem::path& startDirectory,
                    const std::vector<RecordedPicture>& pictures);

// Removes the record. A failure is passed over: a record is read only to continue an unfinished
// set, and a new set's record replaces it before its first picture lands.
void RemoveSetRecord(const std::filesystem::path& startDirectory);

// Gives each picture of the record its final name in PHOTO where a process was cut off after its
// temporary file was whole and before the rename reached the disk: PHOTO holds no picture of that
// name, and the temporary file (TemporaryPathFor) holds exactly the recorded size and hash. Its
// bytes are whole, and its source may be gone already. Returns how many it completed; failures
// are passed over, as the leftover's removal then takes it.
int CompleteRecordedPictures(const std::filesystem::path& startDirectory);

// The pictures 1..count of the record in startDirectory that PHOTO holds as recorded: each
// recorded picture numbered up to count must stand in PHOTO with the recorded size and hash, and
// no number may come twice; pictures numbered above count (written into the record, cut off before
// they landed) are dropped. Empty when there is no record, or one that is damaged or does not
// match PHOTO.
std::vector<RecordedPicture> RecordMatchingPhoto(const std::filesystem::path& startDirectory,
                                                 int count);

}  // namespace pictra
