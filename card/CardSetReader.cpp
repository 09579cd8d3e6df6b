/*
 * Reads a card's PHOTO and QSOLOG into a FoundSet and decodes the log files by the layout tables,
 * noting deviations as messages. ReadCardSet drives it: ReadPhoto lists and classifies the
 * entries, ReadLog loads the bytes of the log files, and the decoders then walk those bytes field
 * by field. DecodeRecord passes fields to the Compare functions, which collect the differences,
 * and to Received, which looks for signs that the radio received the record. A missing log file
 * leaves its bytes empty and so yields no index entries or records.
 */
#include "card/CardSetReader.h"

#include <algorithm>
#include <string_view>

#include "base/ByteOrder.h"
#include "card/CardSet.h"
#include "disk/DiskFiles.h"
#include "disk/EntryItself.h"
#include "logset/LogFields.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "platform/Platform.h"
#include "text/Messages.h"
#include "text/TextCodecs.h"
#include "text/Translation.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

using M = MessageId;

Message Quoted(std::string_view bytes) {
  return Say(M::kQuoted, {ShownWindows1252(bytes)});
}

// "Bytes 4–15 (name): what differs".
Message FieldDiffers(std::size_t at, std::size_t size, std::string_view name, Message what) {
  // The range shown includes its last byte, hence the minus one: offset 4 with size 12 ends at
  // byte 15.
  return Say(M::kFieldLabel, {at, at + size - 1, Translated(std::string(name)), what});
}

Message FieldDiffers(const LogField& field, Message what) {
  return FieldDiffers(field.offset, field.size, field.name, what);
}

// The bytes a fixed or filled field holds by the layout.
std::string LaidOutBytes(const LogField& field) {
  return field.kind == FieldKind::kFill ? std::string(field.size, static_cast<char>(field.fill))
                                        : std::string(field.fixed);
}

// A field whose bytes the layout fixes: found, as far as the file goes, against expected, shown
// as the field says.
void CompareField(const LogField& field, std::string_view found, std::string_view expected,
                  std::vector<Message>& differences) {
  // A file may end inside the field, so expected is cut to the bytes that are there. With 3 of 8
  // bytes found, those 3 are compared; with none found, both sides are empty and no difference is
  // reported.
  expected = expected.substr(0, found.size());
  if (found == expected) return;
  std::optional<Message> shown;
  switch (field.shown) {
    case FieldShown::kText:
      shown = Say(M::kFieldInstead, {Quoted(found), Quoted(expected)});
      break;
    case FieldShown::kHex:
      shown = Say(M::kFieldInstead, {HexOf(found), HexOf(expected)});
      break;
    case FieldShown::kRepeated:
      // A long fill is described by one byte and the field's size instead of being written out in
      // full.
      shown = Say(M::kFieldRepeatedInstead,
                  {HexOf(found), field.size, HexOf(std::string(1, static_cast<char>(field.fill)))});
      break;
  }
  if (shown) differences.push_back(FieldDiffers(field, *shown));
}

// Each half of the byte is one decimal digit: 0x47 gives 4 * 10 + 7 = 47. A half above 9, as in
// 0x4A, gives -1, which fails the range checks in DecodeStamp.
int FromBcd(unsigned char byte) {
  const int high = byte >> 4, low = byte & 0xF;
  return high > 9 || low > 9 ? -1 : high * 10 + low;
}

// The stamp's date and time, or nullopt when it is no valid packed-BCD date.
struct StampValue {
  // The year is the two-digit one of the stamp, 0 to 99; whoever needs a full year has to supply
  // the century.
  int year, month, day, hour, minute;
};
std::optional<StampValue> DecodeStamp(std::string_view stamp) {
  // Guards the indexing below, since a stamp cut off by the end of the file arrives shorter.
  if (stamp.size() != kBcdStampSize) return std::nullopt;
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(stamp[i]); };
  StampValue value{FromBcd(at(0)), FromBcd(at(1)), FromBcd(at(2)), FromBcd(at(3)), FromBcd(at(4))};
  // The bytes 24 12 31 23 59 00 (hex) give year 24, month 12, day 31, 23:59. The lower bounds of 0
  // also reject the -1 of FromBcd, and the byte after the minute has to be 0x00.
  const bool valid = value.year >= 0 && value.month >= 1 && value.month <= 12 && value.day >= 1 &&
                     value.day <= 31 && value.hour >= 0 && value.hour <= 23 && value.minute >= 0 &&
                     value.minute <= 59 && at(5) == 0x00;
  return valid ? std::optional(value) : std::nullopt;
}

// Holds for 0 to 99, which DecodeStamp ensures for its values: 7 becomes "07". A larger value
// would run past the digit characters.
std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// The stamps of a record: the first one's value when it is a valid date; the stamps differing
// from the layout go to differences.
std::optional<StampValue> CompareStamps(const LogField& field, std::string_view stamps,
                                        std::vector<Message>& differences) {
  const std::string_view first = stamps.substr(0, kBcdStampSize);
  const auto stamp = DecodeStamp(first);
  if (!stamp) {
    differences.push_back(FieldDiffers(field.offset, kBcdStampSize, field.name,
                                       Say(M::kStampNoDate, {HexOf(first)})));
  }
  // The field repeats one stamp over its whole size, so the first serves as the reference for the
  // others. A field cut short counts as unequal without comparing, and the loop ends at the first
  // copy that differs. The first stamp is still returned then, so the time text can be checked
  // against it.
  bool same = stamps.size() == field.size;
  for (std::size_t at = kBcdStampSize; same && at < stamps.size(); at += kBcdStampSize) {
    same = stamps.substr(at, kBcdStampSize) == first;
  }
  if (!same) {
    differences.push_back(FieldDiffers(field, Say(M::kStampsNotEqual, {HexOf(stamps)})));
  }
  return stamp;
}

void CompareTimeText(const LogField& field, std::string_view text, const StampValue& stamp,
                     std::string_view firstStamp, std::vector<Message>& differences) {
  // A text cut off by the end of the file is not judged.
  if (text.size() != field.size) return;
  // The century is not in the stamp: the text's first two digits are taken as found.
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const bool centuryDigits = digit(text[0]) && digit(text[1]);
  // The expected text is rebuilt from the stamp, with two blanks at its end: a stamp of 24 12 31
  // 23 59 and a text starting with "20" give "2024/12/31 23:59  ". Because the century is copied
  // from the text, centuryDigits has to be checked separately; otherwise "xx24/12/31 23:59  "
  // would match itself.
  const std::string expected = std::string(text.substr(0, 2)) + TwoDigits(stamp.year) + "/" +
                               TwoDigits(stamp.month) + "/" + TwoDigits(stamp.day) + " " +
                               TwoDigits(stamp.hour) + ":" + TwoDigits(stamp.minute) + "  ";
  if (!centuryDigits || text != expected) {
    differences.push_back(
        FieldDiffers(field, Say(M::kTimeTextMismatch, {Quoted(text), HexOf(firstStamp)})));
  }
}

// The call sign field up to its first 0xFF.
std::string_view CallSignIn(std::string_view field) {
  // Without a 0xFF, find gives npos and min turns that into the whole field.
  return field.substr(0, std::min(field.find('\xFF'), field.size()));
}

void CompareCallSignField(const LogField& field, std::string_view bytes,
                          std::vector<Message>& differences) {
  const std::string_view callSign = CallSignIn(bytes);
  if (!std::all_of(callSign.begin(), callSign.end(),
                   [](char c) { return PrintableInWindows1252(static_cast<unsigned char>(c)); })) {
    differences.push_back(FieldDiffers(field, Say(M::kCallSignNotCharacters, {Quoted(callSign)})));
  }
  // rest starts at the first 0xFF, so a byte of another value in it means data after the padding
  // began: "ABC" FF FF 41 is reported, "ABC" FF FF FF is not. This check and the one above are
  // independent, and one field can yield both messages.
  const std::string_view rest = bytes.substr(callSign.size());
  if (rest.find_first_not_of('\xFF') != std::string_view::npos) {
    differences.push_back(FieldDiffers(field, Say(M::kCallSignAfterFirstFF, {HexOf(bytes)})));
  }
}

// text without the blanks around it.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The name field up to its trailing blanks, 0x00 or 0xFF bytes.
std::string_view NameIn(std::string_view field) {
  // The length 3 is given because the set contains a zero byte; built from the literal alone, the
  // view would end at that byte and hold just the blank.
  const std::size_t last = field.find_last_not_of(std::string_view(" \0\xFF", 3));
  return last == std::string_view::npos ? std::string_view() : field.substr(0, last + 1);
}

// The time text's date and time when it reads "JJJJ/MM/TT hh:mm" with a valid date.
std::optional<RecordTime> TimeOfText(std::string_view text) {
  // In the shape a '0' stands for any digit, and the other characters have to match exactly. What
  // follows the 16 characters, such as the padding blanks, is ignored.
  constexpr std::string_view kShape = "0000/00/00 00:00";
  if (text.size() < kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto number = [&](std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const RecordTime time{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2)};
  // number reads digits already checked by the shape, so no value is negative and hour and minute
  // need no lower bound.
  const bool valid = time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= 31 &&
                     time.hour <= 23 && time.minute <= 59;
  return valid ? std::optional(time) : std::nullopt;
}

// A field that differs from what PICTRA writes there makes a record one the radio received.
bool Received(const LogField& field, std::string_view bytes) {
  // Fields not marked perPicture say nothing about the sender. A difference in them is still
  // reported by CompareField, but does not make the record a received one.
  if (!field.perPicture) return false;
  switch (field.kind) {
    case FieldKind::kFixed:
      // "ALL" and the radio id are read without their blanks: a radio may set them otherwise.
      return field.offset == kAddresseeOffset || field.offset == kRadioIdOffset
                 ? Trimmed(bytes) != Trimmed(field.fixed)
                 : bytes != field.fixed;
    case FieldKind::kFill:
      return bytes.find_first_not_of(static_cast<char>(field.fill)) != std::string_view::npos;
    default:
      return false;  // call sign and time vary in PICTRA's own records
  }
}

// Walks the fields once, in table order. The stamp field sets stamp and firstStamp, which the time
// text field then uses, so the table has to list the stamps before the text; the other way round,
// the text would go unchecked and a missing time would not be filled in. number is the record's
// place in the file, counted from 1, and decides which picture name is expected.
LogRecordFound DecodeRecord(std::string_view record, std::size_t offset, int number) {
  LogRecordFound found;
  found.offset = offset;
  found.bytes = std::string(record);
  auto& differences = found.differences;
  std::string_view firstStamp;
  std::optional<StampValue> stamp;
  for (const LogField& field : kPictureLogRecordFields) {
    const std::string_view bytes = FieldIn(record, field);
    // One deviating field is enough, and later fields cannot take the result back.
    found.received = found.received || Received(field, bytes);
    switch (field.kind) {
      case FieldKind::kFixed:
      case FieldKind::kFill:
        if (field.offset == kAddresseeOffset) found.addressee = ShownWindows1252(Trimmed(bytes));
        if (field.offset == kRadioIdOffset) found.radioId = ShownWindows1252(Trimmed(bytes));
        CompareField(field, bytes, LaidOutBytes(field), differences);
        break;
      case FieldKind::kCallSign:
        found.callSign = ShownWindows1252(CallSignIn(bytes));
        CompareCallSignField(field, bytes, differences);
        break;
      case FieldKind::kBcdStamps:
        firstStamp = bytes.substr(0, kBcdStampSize);
        stamp = CompareStamps(field, bytes, differences);
        break;
      case FieldKind::kTimeText:
        // For a text of blanks alone, find_last_not_of gives npos; adding 1 wraps to 0, and the
        // text shown is empty.
        found.dateAndTime = ShownWindows1252(bytes.substr(0, bytes.find_last_not_of(' ') + 1));
        found.time = TimeOfText(bytes);
        // The text is preferred because it carries a full year. The stamp steps in when the text
        // cannot be read, and its year is placed in the 2000s: 24 becomes 2024.
        if (!found.time && stamp) {
          found.time =
              RecordTime{2000 + stamp->year, stamp->month, stamp->day, stamp->hour, stamp->minute};
        }
        if (stamp) CompareTimeText(field, bytes, *stamp, firstStamp, differences);
        break;
      case FieldKind::kPictureName:
        found.pictureName = ShownWindows1252(NameIn(bytes));
        // Beyond kMaxPictures there is no expected name to compare with, but the name found is
        // kept all the same.
        if (number <= kMaxPictures) CompareField(field, bytes, PictureName(number), differences);
        break;
      case FieldKind::kCount:
      case FieldKind::kCountPlusOne:
      case FieldKind::kFlag:
      case FieldKind::kRecordOffset:
        break;  // not in a record
    }
  }
  return found;
}

ManagementFound DecodeManagement(std::string_view bytes) {
  ManagementFound found;
  for (const LogField& field : kManagementFields) {
    // A number that cannot be read, for instance because the file is missing or too short, leaves
    // its member of found untouched. The fixed fields are still compared as far as the bytes go.
    const auto number = BigEndianAt(bytes, field.offset, field.size);
    switch (field.kind) {
      case FieldKind::kFixed:
      case FieldKind::kFill:
        CompareField(field, FieldIn(bytes, field), LaidOutBytes(field), found.differences);
        break;
      case FieldKind::kCount:
        if (number) found.count = static_cast<int>(*number);
        break;
      case FieldKind::kCountPlusOne:
        if (number) found.nextNumber = static_cast<int>(*number);
        break;
      case FieldKind::kFlag:
      case FieldKind::kRecordOffset:
      case FieldKind::kCallSign:
      case FieldKind::kBcdStamps:
      case FieldKind::kTimeText:
      case FieldKind::kPictureName:
        break;  // not in the management record
    }
  }
  return found;
}

IndexEntryFound DecodeIndexEntry(std::string_view entry) {
  IndexEntryFound found;
  for (const LogField& field : kPictureIndexEntryFields) {
    const auto number = BigEndianAt(entry, field.offset, field.size);
    // Skips a field without a readable number, so its member keeps its initial value. Unlike the
    // other two decoders, this one collects no differences; it hands on just the flag and the
    // offset.
    if (!number) continue;
    if (field.kind == FieldKind::kFlag) found.flag = static_cast<int>(*number);
    if (field.kind == FieldKind::kRecordOffset) found.offset = *number;
  }
  return found;
}

// Reads at most limit bytes of file; an error with the cause when it cannot be read.
std::optional<Message> ReadPrefix(const fs::path& file, std::uintmax_t limit, std::string& bytes) {
  const std::error_code cause = platform::ReadStart(file, limit, bytes);
  if (!cause) return std::nullopt;
  return FileError(MessageId::kCannotOpenFile, file, cause);
}

PhotoEntryFound EntryOf(const fs::directory_entry& entry) {
  PhotoEntryFound found;
  found.name = PathText(entry.path().filename());
  found.path = entry.path();
  std::error_code error;
  // The status is taken without following a link, so a link is listed as a link. If the status
  // cannot be read, KindOf turns it into kOther and the entry still appears in the list.
  found.kind = KindOf(entry.symlink_status(error));
  if (found.kind == EntryKind::kFile) {
    found.size = entry.file_size(error);
    // On an error file_size returns the largest possible number, which must not be shown as a
    // size.
    if (error) found.size = 0;
  }
  return found;
}

// Whether the system's error in looking at a path is more than "nothing stands there".
bool LookFailed(const std::error_code& error, const fs::file_status& status) {
  // symlink_status may set error for a missing path too, so the error alone does not tell a
  // failure from an empty place; the type not_found does.
  return error && status.type() != fs::file_type::not_found;
}

// What stands at path when it is no directory, nor a link to one; nullopt when nothing does, or
// when the system cannot tell: then lookError says why.
std::optional<PhotoEntryFound> NoDirectoryAt(const fs::path& path,
                                             std::optional<Message>& lookError) {
  std::error_code error;
  // is_directory follows links, so a link to a directory returns here and is left to the caller's
  // IsLink check. A link whose target is missing passes on and is returned as an entry of kind
  // kLink.
  if (fs::is_directory(path, error)) return std::nullopt;
  const fs::file_status status = fs::symlink_status(path, error);
  if (LookFailed(error, status)) {
    lookError = FileError(MessageId::kCannotReadDirectory, path, error);
    return std::nullopt;
  }
  if (!fs::exists(status)) return std::nullopt;
  return EntryOf(fs::directory_entry(path, error));
}

void ReadPhoto(const fs::path& root, FoundSet& set, Reporter* reporter) {
  const fs::path photo = EntryNamed(root, kPictureDirectory);
  std::error_code error;
  set.photoPresent = fs::is_directory(photo, error);
  set.photoInstead = NoDirectoryAt(photo, set.photoReadError);
  // The link is noted, but the directory behind it is still listed below, so the entries in
  // set.photo may stand outside the card.
  if (set.photoPresent && EntryItself(photo).IsLink()) set.photoLink = photo;
  if (!set.photoPresent) return;
  // Listed first, so that the progress knows how many there are.
  std::vector<fs::directory_entry> listed;
  for (fs::directory_iterator it(photo, error), end; !error && it != end; it.increment(error)) {
    listed.push_back(*it);
  }
  // The entries listed before the error are kept and classified below, so set.photo can be
  // incomplete while photoReadError is set.
  if (error) set.photoReadError = FileError(MessageId::kCannotReadDirectory, photo, error);
  // Counts what was listed, not what was classified: after a stop, set.photo holds fewer entries
  // than this.
  set.photoListed = listed.size();
  for (std::size_t i = 0; i < listed.size(); ++i) {
    // Asked at entry 0, 64, 128 and so on, which keeps the cost of reporting low. A stop can
    // therefore come before the first entry is classified. Without a reporter the loop runs to the
    // end.
    if (reporter && i % 64 == 0) {
      if (reporter->StopRequested()) {
        set.stopped = true;
        break;
      }
      reporter->ReportProgress({Work::kCheckingEntries, i, listed.size(), 0, 0, true});
    }
    set.photo.push_back(EntryOf(listed[i]));
  }
  std::sort(set.photo.begin(), set.photo.end(),
            [](const PhotoEntryFound& a, const PhotoEntryFound& b) { return a.name < b.name; });
}

void ReadLog(const fs::path& root, FoundSet& set) {
  const fs::path log = EntryNamed(root, kLogDirectory);
  std::error_code error;
  set.logPresent = fs::is_directory(log, error);
  set.logInstead = NoDirectoryAt(log, set.logReadError);
  if (set.logPresent && EntryItself(log).IsLink()) set.logLink = log;
  for (std::size_t i = 0; i < kLogFiles.size(); ++i) {
    LogFileFound& file = set.logFiles[i];
    file.name = std::string(kLogFiles[i]);
    // Name and path are filled in even without a QSOLOG, where EntryNamed falls back to the plain
    // joined path, so a message can still name the file.
    file.path = EntryNamed(log, kLogFiles[i]);
    if (!set.logPresent) continue;
    const fs::file_status status = fs::symlink_status(file.path, error);
    if (LookFailed(error, status)) {
      file.readError = FileError(MessageId::kCannotOpenFile, file.path, error);
      // The failure belongs to this one file; the remaining log files are still read.
      continue;
    }
    if (!fs::exists(status)) continue;
    // The status does not follow links, so a link in place of a log file is noted by its kind and
    // its target is not read.
    if (!fs::is_regular_file(status)) {
      file.instead = KindOf(status);
      continue;
    }
    file.present = true;
    file.size = fs::file_size(file.path, error);
    if (error) file.size = 0;
    // At most kMostLogBytesRead bytes are loaded while size holds the length on disk, so bytes may
    // be shorter than size says. The decoders see just the loaded part.
    file.readError = ReadPrefix(file.path, kMostLogBytesRead, file.bytes);
  }
  if (!set.logPresent) return;
  // A second pass over QSOLOG looks for leftover temporaries and drops other entries. An error
  // here sets logReadError but leaves the log files read above as they are.
  for (fs::directory_iterator it(log, error), end; !error && it != end; it.increment(error)) {
    PhotoEntryFound entry = EntryOf(*it);
    if (IsLeftoverTemporary(entry)) set.logTemporaries.push_back(std::move(entry));
  }
  if (error) set.logReadError = FileError(MessageId::kCannotReadDirectory, log, error);
}

}  // namespace

Message KindName(EntryKind kind) {
  switch (kind) {
    case EntryKind::kFile:
      return Say(MessageId::kAFile);
    case EntryKind::kDirectory:
      return Say(MessageId::kADirectory);
    case EntryKind::kLink:
      return Say(MessageId::kALink);
    case EntryKind::kFifo:
      return Say(MessageId::kAFifo);
    // Leaves the switch for the message below it, which also serves a value outside the
    // enumeration.
    case EntryKind::kOther:
      break;
  }
  return Say(MessageId::kASpecialFile);
}

EntryKind KindOf(const fs::file_status& status) {
  switch (status.type()) {
    case fs::file_type::regular:
      return EntryKind::kFile;
    case fs::file_type::directory:
      return EntryKind::kDirectory;
    case fs::file_type::symlink:
      return EntryKind::kLink;
    case fs::file_type::fifo:
      return EntryKind::kFifo;
    // Devices and sockets end up here, but so do a missing path and a status that could not be
    // read. Callers that must tell these apart have to test for existence first, as ReadLog does.
    default:
      return EntryKind::kOther;
  }
}

bool IsLeftoverTemporary(const PhotoEntryFound& entry) {
  // A directory or link with a temporary's name does not count, whatever it is called.
  return entry.kind == PhotoEntryFound::Kind::kFile && IsTemporaryName(entry.name);
}

// root is read in two steps and decoded afterwards from memory. A stop during ReadPhoto does not
// end the call: the log files are still read and decoded, and the caller has to look at
// set.stopped.
FoundSet ReadCardSet(const fs::path& root, Reporter* reporter) {
  FoundSet set;
  ReadPhoto(root, set, reporter);
  ReadLog(root, set);

  // The positions 0, 1 and 2 follow the order of kLogFiles, by which ReadLog filled logFiles:
  // management record, index, picture records. Changing that order would send the bytes to the
  // wrong decoder.
  set.management = DecodeManagement(set.logFiles[0].bytes);
  const std::string_view index = set.logFiles[1].bytes;
  // Takes whole entries and ignores a remainder at the end: a file of two and a half entries gives
  // two. Entry i in set.index thus starts at byte i * kPictureIndexEntrySize.
  for (std::size_t at = 0; at + kPictureIndexEntrySize <= index.size();
       at += kPictureIndexEntrySize) {
    set.index.push_back(DecodeIndexEntry(index.substr(at, kPictureIndexEntrySize)));
  }
  const std::string_view log = set.logFiles[2].bytes;
  for (std::size_t at = 0; at + kPictureLogRecordSize <= log.size(); at += kPictureLogRecordSize) {
    // Computed before the push, so the record at offset 0 gets number 1 and the next one number 2.
    const int number = static_cast<int>(set.records.size()) + 1;
    set.records.push_back(DecodeRecord(log.substr(at, kPictureLogRecordSize), at, number));
  }
  return set;
}

}  // namespace pictra
