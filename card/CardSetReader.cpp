#include "card/CardSetReader.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "card/CardSet.h"
#include "disk/DiskFiles.h"
#include "logset/BigEndian.h"
#include "logset/LogLayouts.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "text/Messages.h"
#include "text/TextCodecs.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

unsigned char At(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

std::string Quoted(std::string_view bytes) {
  return "„" + ShownWindows1252(bytes) + "“";
}

// "Bytes 4–15 (name): " before what differs.
std::string FieldLabel(std::size_t at, std::size_t size, std::string_view name) {
  return "Bytes " + std::to_string(at) + "–" + std::to_string(at + size - 1) + " (" +
         std::string(name) + "): ";
}

// A field whose bytes the layout fixes: found against expected, as text or as hexadecimal bytes.
void CompareField(std::string_view record, std::size_t at, std::string_view name,
                  std::string_view expected, bool text, std::vector<std::string>& differences) {
  const std::string_view found = record.substr(at, expected.size());
  if (found == expected) return;
  differences.push_back(FieldLabel(at, expected.size(), name) +
                        (text ? Quoted(found) + " statt " + Quoted(expected)
                              : HexOf(found) + " statt " + HexOf(expected)));
}

int FromBcd(unsigned char byte) {
  const int high = byte >> 4, low = byte & 0xF;
  return high > 9 || low > 9 ? -1 : high * 10 + low;
}

// The stamp's date and time, or nullopt when it is no valid packed-BCD date.
struct StampValue {
  int year, month, day, hour, minute;
};
std::optional<StampValue> DecodeStamp(std::string_view stamp) {
  StampValue value{FromBcd(At(stamp, 0)), FromBcd(At(stamp, 1)), FromBcd(At(stamp, 2)),
                   FromBcd(At(stamp, 3)), FromBcd(At(stamp, 4))};
  const bool valid = value.year >= 0 && value.month >= 1 && value.month <= 12 && value.day >= 1 &&
                     value.day <= 31 && value.hour >= 0 && value.hour <= 23 && value.minute >= 0 &&
                     value.minute <= 59 && At(stamp, 5) == 0x00;
  return valid ? std::optional(value) : std::nullopt;
}

std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

void CompareStampsAndText(std::string_view record, std::vector<std::string>& differences) {
  constexpr std::size_t kStamps = 46, kStampSize = 6, kText = 64, kTextSize = 18;
  const std::string_view first = record.substr(kStamps, kStampSize);
  const std::string_view all = record.substr(kStamps, 3 * kStampSize);
  const std::string_view text = record.substr(kText, kTextSize);
  const auto stamp = DecodeStamp(first);
  if (!stamp) {
    differences.push_back(FieldLabel(kStamps, kStampSize, "Zeitstempel") + HexOf(first) +
                          " ist kein gültiges Datum");
  }
  if (all.substr(kStampSize, kStampSize) != first || all.substr(2 * kStampSize) != first) {
    differences.push_back(FieldLabel(kStamps, 3 * kStampSize, "Zeitstempel") + HexOf(all) +
                          ", die drei Stempel sind nicht gleich");
  }
  if (!stamp) return;
  // The century is not in the stamp: the text's first two digits are taken as found.
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const bool centuryDigits = digit(text[0]) && digit(text[1]);
  const std::string expected = std::string(text.substr(0, 2)) + TwoDigits(stamp->year) + "/" +
                               TwoDigits(stamp->month) + "/" + TwoDigits(stamp->day) + " " +
                               TwoDigits(stamp->hour) + ":" + TwoDigits(stamp->minute) + "  ";
  if (!centuryDigits || text != expected) {
    differences.push_back(FieldLabel(kText, kTextSize, "Zeittext") + Quoted(text) +
                          " passt nicht zum Zeitstempel " + HexOf(first));
  }
}

void CompareCallSignField(std::string_view field, std::vector<std::string>& differences) {
  const std::size_t end = std::min(field.find('\xFF'), field.size());
  const std::string_view callSign = field.substr(0, end);
  if (!std::all_of(callSign.begin(), callSign.end(),
                   [](char c) { return PrintableInWindows1252(static_cast<unsigned char>(c)); })) {
    differences.push_back(FieldLabel(30, kMaxCallSignLength, "Rufzeichen") + Quoted(callSign) +
                          " enthält Bytes, die kein Zeichen sind");
  }
  const std::string_view rest = field.substr(end);
  if (rest.find_first_not_of('\xFF') != std::string_view::npos) {
    differences.push_back(FieldLabel(30, kMaxCallSignLength, "Rufzeichen") + HexOf(field) +
                          ", nach dem ersten FF folgen andere Bytes");
  }
}

LogRecordFound DecodeRecord(std::string_view record, std::size_t offset, int number) {
  LogRecordFound found;
  found.offset = offset;
  const std::string_view callSignField = record.substr(30, kMaxCallSignLength);
  found.callSign = ShownWindows1252(
      callSignField.substr(0, std::min(callSignField.find('\xFF'), callSignField.size())));
  std::string_view text = record.substr(64, 18);
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  found.dateAndTime = ShownWindows1252(text);
  found.pictureName = ShownWindows1252(record.substr(84, 16));

  auto& differences = found.differences;
  using namespace std::string_view_literals;
  CompareField(record, 0, "Vorspann", "\0\0\0\0"sv, false, differences);
  CompareField(record, 4, "Feld ALL", "     ALL    ", true, differences);
  CompareField(record, 16, "Gerätekennung", "         " + std::string(kRadioId), true, differences);
  CompareCallSignField(callSignField, differences);
  CompareField(record, 40, "Leerzeichen", "      ", true, differences);
  CompareStampsAndText(record, differences);
  CompareField(record, 82, "Kennbytes", "\x2A\xD7", false, differences);
  if (number <= kMaxPictures) {
    CompareField(record, 84, "Bildname", PictureName(number), true, differences);
  }
  CompareField(record, 100, "Füllbytes", std::string(20, '\xFF'), false, differences);
  CompareField(record, 120, "Schlussfeld", "0       ", true, differences);
  return found;
}

ManagementFound DecodeManagement(std::string_view bytes) {
  ManagementFound found;
  if (bytes.size() >= 18) found.count = static_cast<int>(BigEndianAt(bytes, 16, 2));
  if (bytes.size() >= 20) found.nextNumber = static_cast<int>(BigEndianAt(bytes, 18, 2));
  const std::string_view head = bytes.substr(0, std::min<std::size_t>(bytes.size(), 16));
  if (head.find_first_not_of('\xFF') != std::string_view::npos) {
    found.differences.push_back(FieldLabel(0, 16, "Vorspann") + HexOf(head) + " statt 16 × FF");
  }
  if (bytes.size() > 20) {
    const std::string_view tail = bytes.substr(20, std::min<std::size_t>(bytes.size() - 20, 12));
    if (tail.find_first_not_of('\xFF') != std::string_view::npos) {
      found.differences.push_back(FieldLabel(20, 12, "Schluss") + HexOf(tail) + " statt 12 × FF");
    }
  }
  return found;
}

// Reads at most limit bytes of file; a German error text when it cannot be read.
std::string ReadPrefix(const fs::path& file, std::uintmax_t limit, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (in) {
    bytes.resize(static_cast<std::size_t>(limit));
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (!in.bad()) return {};
  }
  bytes.clear();
  return FileErrorText(msg::kCannotOpenFile, file, std::make_error_code(std::errc::io_error));
}

PhotoEntryFound EntryOf(const fs::directory_entry& entry) {
  PhotoEntryFound found;
  found.name = PathText(entry.path().filename());
  found.path = entry.path();
  std::error_code error;
  const fs::file_status status = entry.symlink_status(error);
  if (fs::is_regular_file(status)) {
    found.kind = PhotoEntryFound::Kind::kFile;
    found.size = entry.file_size(error);
    if (error) found.size = 0;
  } else {
    found.kind = fs::is_directory(status) ? PhotoEntryFound::Kind::kDirectory
                                          : PhotoEntryFound::Kind::kOther;
  }
  return found;
}

void ReadPhoto(const fs::path& root, FoundSet& set) {
  const fs::path photo = EntryNamed(root, kPictureDirectory);
  std::error_code error;
  set.photoPresent = fs::is_directory(photo, error);
  if (!set.photoPresent) return;
  for (fs::directory_iterator it(photo, error), end; !error && it != end; it.increment(error)) {
    set.photo.push_back(EntryOf(*it));
  }
  if (error) set.photoReadError = FileErrorText(msg::kCannotReadDirectory, photo, error);
  std::sort(set.photo.begin(), set.photo.end(),
            [](const PhotoEntryFound& a, const PhotoEntryFound& b) { return a.name < b.name; });
}

void ReadLog(const fs::path& root, FoundSet& set) {
  const fs::path log = EntryNamed(root, kLogDirectory);
  std::error_code error;
  set.logPresent = fs::is_directory(log, error);
  for (std::size_t i = 0; i < kLogFiles.size(); ++i) {
    LogFileFound& file = set.logFiles[i];
    file.name = std::string(kLogFiles[i]);
    file.path = EntryNamed(log, kLogFiles[i]);
    if (!set.logPresent || !fs::is_regular_file(fs::symlink_status(file.path, error))) continue;
    file.present = true;
    file.size = fs::file_size(file.path, error);
    if (error) file.size = 0;
    file.readError = ReadPrefix(file.path, kMostLogBytesRead, file.bytes);
  }
  if (!set.logPresent) return;
  for (fs::directory_iterator it(log, error), end; !error && it != end; it.increment(error)) {
    PhotoEntryFound entry = EntryOf(*it);
    if (IsLeftoverTemporary(entry)) set.logTemporaries.push_back(std::move(entry));
  }
}

}  // namespace

bool IsLeftoverTemporary(const PhotoEntryFound& entry) {
  return entry.kind == PhotoEntryFound::Kind::kFile && entry.name.starts_with(".") &&
         entry.name.ends_with(kTemporarySuffix);
}

FoundSet ReadCardSet(const fs::path& root) {
  FoundSet set;
  ReadPhoto(root, set);
  ReadLog(root, set);

  set.management = DecodeManagement(set.logFiles[0].bytes);
  const std::string_view index = set.logFiles[1].bytes;
  for (std::size_t at = 0; at + kPictureIndexEntrySize <= index.size();
       at += kPictureIndexEntrySize) {
    set.index.push_back({At(index, at), BigEndianAt(index, at + 1, 3)});
  }
  const std::string_view log = set.logFiles[2].bytes;
  for (std::size_t at = 0; at + kPictureLogRecordSize <= log.size(); at += kPictureLogRecordSize) {
    const int number = static_cast<int>(set.records.size()) + 1;
    set.records.push_back(DecodeRecord(log.substr(at, kPictureLogRecordSize), at, number));
  }
  return set;
}

}  // namespace pictra
