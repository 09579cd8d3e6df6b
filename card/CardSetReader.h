#pragma once

// A set read back from a card as the radio reads it: the three log files of QSOLOG decoded field
// by field, and what PHOTO holds. Tolerant: whatever the files hold is decoded as far as it goes
// and shown as found, with what differs from the layout; nothing here throws for a card's content.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Message.h"
#include "base/Reporter.h"

namespace pictra {

// What an entry of the card is, found without following a link.
enum class EntryKind {
  kFile,       // a regular file
  kDirectory,  // a directory
  kLink,       // a symbolic link, wherever it points
  kFifo,       // a named pipe
  kOther,      // any other special file: a device, a socket
};

// One of the three log files.
struct LogFileFound {
  std::string name;            // as the layout names it, e.g. "QSOMNG.dat"
  std::filesystem::path path;  // where it stands, in whatever case; where it would stand
  bool present = false;        // a regular file stands there
  std::uintmax_t size = 0;
  std::string bytes;  // its content, at most kMostLogBytesRead of it
  // Why it cannot be read, when it stands, or why the system cannot tell what stands there.
  std::optional<Message> readError;
  // What stands there instead of a regular file; nullopt when nothing does.
  std::optional<EntryKind> instead;
};

// QSOMNG.dat's two numbers and what else differs from its layout.
struct ManagementFound {
  std::optional<int> count;       // bytes 16-17: the picture count
  std::optional<int> nextNumber;  // bytes 18-19: the count + 1
  std::vector<Message> differences;
};

// One 4-byte entry of QSOPCTFAT.dat.
struct IndexEntryFound {
  int flag = 0;              // 0x40 by the layout
  std::uint32_t offset = 0;  // of its record in QSOPCTDIR.dat
};

// A record's date and time, as its time text (or, failing that, its first stamp) gives it.
struct RecordTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  bool operator==(const RecordTime&) const = default;
};

// One 128-byte record of QSOPCTDIR.dat. Texts are UTF-8 of the bytes found (ShownWindows1252).
// A radio that receives pictures fills the fields that vary per picture (addressee, radio id,
// call sign, stamps, time text, bytes 100-127) as it sees fit: they are read and shown, never
// judged.
struct LogRecordFound {
  std::size_t offset = 0;   // in QSOPCTDIR.dat
  std::string bytes;        // the record's 128 bytes as found
  std::string addressee;    // bytes 4-15 without the blanks around it; "ALL" in PICTRA's records
  std::string radioId;      // bytes 16-29 without the blanks around it; kRadioId in PICTRA's
  std::string callSign;     // the call sign field up to its first 0xFF
  std::string dateAndTime;  // the time text, without its trailing blanks
  std::optional<RecordTime> time;  // nullopt when neither the text nor the stamp is a date
  std::string pictureName;         // as the record names it, without trailing blanks, 0x00 or 0xFF
  // The addressee is not "ALL", the radio id not PICTRA's, or bytes 100-127 hold what PICTRA
  // does not write: the radio received the picture from another station.
  bool received = false;
  // Each field that differs from what PICTRA writes, in words, e.g. "Bytes 84–99 (Bildname): …".
  // Shown, never a fault: a radio writes its own records so.
  std::vector<Message> differences;
};

// One entry of PHOTO.
struct PhotoEntryFound {
  using Kind = EntryKind;
  std::string name;  // UTF-8
  std::filesystem::path path;
  Kind kind = Kind::kFile;
  std::uintmax_t size = 0;  // of a file
};

// What the entry of status is.
EntryKind KindOf(const std::filesystem::file_status& status);

// The kind in words, as findings name it: "eine Datei", "ein Verzeichnis" and so on.
Message KindName(EntryKind kind);

// Whether entry is a temporary file that a write stopped part-way left behind.
bool IsLeftoverTemporary(const PhotoEntryFound& entry);

struct FoundSet {
  bool photoPresent = false;  // PHOTO is a directory
  bool logPresent = false;    // QSOLOG is a directory
  // Why PHOTO (QSOLOG), standing, cannot be read through, or why the system cannot tell what
  // stands there.
  std::optional<Message> photoReadError;
  std::optional<Message> logReadError;
  // What stands where PHOTO or QSOLOG belongs when it is no directory (nor a link to one).
  std::optional<PhotoEntryFound> photoInstead;
  std::optional<PhotoEntryFound> logInstead;
  // PHOTO or QSOLOG is a link to a directory elsewhere (EntryItself): read through, but nothing
  // is written, removed or moved through it. Where it stands, or empty.
  std::filesystem::path photoLink;
  std::filesystem::path logLink;
  std::array<LogFileFound, 3> logFiles;  // in the order of kLogFiles
  ManagementFound management;
  std::vector<IndexEntryFound> index;           // the whole entries of QSOPCTFAT.dat
  std::vector<LogRecordFound> records;          // the whole records of QSOPCTDIR.dat
  std::vector<PhotoEntryFound> photo;           // sorted by name
  std::vector<PhotoEntryFound> logTemporaries;  // leftover temporaries of QSOLOG
  // The entries PHOTO lists; more than photo holds when the user stopped the reading.
  std::size_t photoListed = 0;
  bool stopped = false;  // the reading of PHOTO stopped at the user's request
};

// Log files larger than this are decoded as far as this goes: a set of 30 takes 3840 bytes.
inline constexpr std::uintmax_t kMostLogBytesRead = 1 << 20;

// Reads the set at root: a card's root, or any directory holding PHOTO and QSOLOG. Names match
// without regard to case, as FAT has them. With a reporter, it hears PHOTO's entries counted as
// they are read (Work::kCheckingEntries), and a stop it asks for ends the reading there, with
// stopped set.
FoundSet ReadCardSet(const std::filesystem::path& root, Reporter* reporter = nullptr);

}  // namespace pictra
