#pragma once

// The fields of the three log files in QSOLOG, each written once: offset, size, German name and
// what the field holds. The writer makes the files from these tables and the card reader reads
// them back by the same tables.

#include <array>
#include <cstddef>
#include <string_view>

#include "logset/CallSign.h"
#include "logset/PictureName.h"

// The names are marked for lupdate; the card reader shows them translated.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace pictra {

inline constexpr std::size_t kManagementRecordSize = 32;
inline constexpr std::size_t kPictureIndexEntrySize = 4;
inline constexpr unsigned char kPictureIndexFlag = 0x40;  // first byte of every index entry
inline constexpr std::size_t kPictureLogRecordSize = 128;

// Year (last two digits), month, day, hour, minute in packed BCD, then 0x00.
inline constexpr std::size_t kBcdStampSize = 6;
inline constexpr std::size_t kBcdStampMinute = 4;  // the minute's byte in a stamp
// "2015/01/02 00:01" and two blanks.
inline constexpr std::size_t kTimeTextSize = 18;
// "MT7HWQ000001.jpg".
inline constexpr std::size_t kPictureNameSize = 1 + kRadioId.size() + 6 + 4;

enum class FieldKind : unsigned char {
  kFixed,         // the bytes of LogField::fixed
  kFill,          // LogField::fill in every byte
  kCount,         // the picture count n, big-endian
  kCountPlusOne,  // n + 1, big-endian
  kFlag,          // kPictureIndexFlag
  kRecordOffset,  // the offset of the entry's record in QSOPCTDIR.dat, big-endian
  kCallSign,      // the call sign field: the call sign's bytes, then 0xFF
  kBcdStamps,     // the same BCD stamp, three times
  kTimeText,      // the stamp's date and time as text, four-digit year
  kPictureName,   // the picture's name in PHOTO
};

// How the card reader shows a field that differs from the bytes it should hold: as text, as
// hexadecimal bytes, or as the count of its fill byte ("16 × FF").
enum class FieldShown : unsigned char { kText, kHex, kRepeated };

struct LogField {
  std::size_t offset;
  std::size_t size;
  std::string_view name;  // German; the card reader shows it translated
  FieldKind kind;
  std::string_view fixed = {};  // kFixed
  unsigned char fill = 0;       // kFill
  FieldShown shown = FieldShown::kHex;
  // A radio that receives pictures fills the field for each picture as it sees fit: the card
  // reader shows what it holds and never judges it.
  bool perPicture = false;
};

namespace fields {

constexpr LogField Fixed(std::size_t offset, std::string_view name, std::string_view bytes,
                         FieldShown shown) {
  return {offset, bytes.size(), name, FieldKind::kFixed, bytes, 0, shown};
}

constexpr LogField Fill(std::size_t offset, std::size_t size, std::string_view name,
                        unsigned char byte, FieldShown shown) {
  return {offset, size, name, FieldKind::kFill, {}, byte, shown};
}

constexpr LogField Of(std::size_t offset, std::size_t size, std::string_view name, FieldKind kind,
                      FieldShown shown = FieldShown::kHex) {
  return {offset, size, name, kind, {}, 0, shown};
}

// field, filled per picture by a radio that receives pictures.
constexpr LogField PerPicture(LogField field) {
  field.perPicture = true;
  return field;
}

}  // namespace fields

// QSOMNG.dat: 32 bytes holding the picture count n and n + 1.
inline constexpr std::array<LogField, 4> kManagementFields = {
    fields::Fill(0, 16, QT_TRANSLATE_NOOP("PICTRA", "Vorspann"), 0xFF, FieldShown::kRepeated),
    fields::Of(16, 2, QT_TRANSLATE_NOOP("PICTRA", "Bildzahl"), FieldKind::kCount),
    fields::Of(18, 2, QT_TRANSLATE_NOOP("PICTRA", "nächste Nummer"), FieldKind::kCountPlusOne),
    fields::Fill(20, 12, QT_TRANSLATE_NOOP("PICTRA", "Schluss"), 0xFF, FieldShown::kRepeated),
};

// One entry of QSOPCTFAT.dat for each picture.
inline constexpr std::array<LogField, 2> kPictureIndexEntryFields = {
    fields::Of(0, 1, QT_TRANSLATE_NOOP("PICTRA", "Kennbyte"), FieldKind::kFlag),
    fields::Of(1, 3, QT_TRANSLATE_NOOP("PICTRA", "Versatz"), FieldKind::kRecordOffset),
};

// The radio's ID right-aligned in fourteen bytes.
inline constexpr std::string_view kRadioIdField = "         T7HWQ";
static_assert(kRadioIdField.ends_with(kRadioId));

// Where a record holds its addressee ("ALL" between blanks in PICTRA's) and the sending radio's
// id (kRadioIdField in PICTRA's), both text that a radio may align as it likes.
inline constexpr std::size_t kAddresseeOffset = 4;
inline constexpr std::size_t kRadioIdOffset = 16;

// One record of QSOPCTDIR.dat for each picture. A record the radio writes for a picture it
// received holds the sender's call sign, the addressee, the sender's radio id, the time received
// and further bytes of its own in the fields marked PerPicture.
inline constexpr std::array<LogField, 11> kPictureLogRecordFields = {
    fields::Fixed(0, QT_TRANSLATE_NOOP("PICTRA", "Vorspann"), {"\0\0\0\0", 4}, FieldShown::kHex),
    fields::PerPicture(fields::Fixed(kAddresseeOffset, QT_TRANSLATE_NOOP("PICTRA", "Feld ALL"),
                                     "     ALL    ", FieldShown::kText)),
    fields::PerPicture(fields::Fixed(kRadioIdOffset, QT_TRANSLATE_NOOP("PICTRA", "Gerätekennung"),
                                     kRadioIdField, FieldShown::kText)),
    fields::PerPicture(fields::Of(30, kMaxCallSignLength, QT_TRANSLATE_NOOP("PICTRA", "Rufzeichen"),
                                  FieldKind::kCallSign)),
    fields::Fixed(40, QT_TRANSLATE_NOOP("PICTRA", "Leerzeichen"), "      ", FieldShown::kText),
    fields::PerPicture(fields::Of(46, 3 * kBcdStampSize, QT_TRANSLATE_NOOP("PICTRA", "Zeitstempel"),
                                  FieldKind::kBcdStamps)),
    fields::PerPicture(fields::Of(64, kTimeTextSize, QT_TRANSLATE_NOOP("PICTRA", "Zeittext"),
                                  FieldKind::kTimeText)),
    fields::Fixed(82, QT_TRANSLATE_NOOP("PICTRA", "Kennbytes"), "\x2A\xD7", FieldShown::kHex),
    fields::Of(84, kPictureNameSize, QT_TRANSLATE_NOOP("PICTRA", "Bildname"),
               FieldKind::kPictureName, FieldShown::kText),
    fields::PerPicture(
        fields::Fill(100, 20, QT_TRANSLATE_NOOP("PICTRA", "Füllbytes"), 0xFF, FieldShown::kHex)),
    fields::PerPicture(fields::Fixed(120, QT_TRANSLATE_NOOP("PICTRA", "Schlussfeld"), "0       ",
                                     FieldShown::kText)),
};

// The size a field of kind must have; 0 where any size from 1 to 4 bytes goes.
constexpr std::size_t SizeOfKind(FieldKind kind) {
  switch (kind) {
    case FieldKind::kFlag:
      return 1;
    case FieldKind::kRecordOffset:
      return 3;
    case FieldKind::kCallSign:
      return kMaxCallSignLength;
    case FieldKind::kBcdStamps:
      return 3 * kBcdStampSize;
    case FieldKind::kTimeText:
      return kTimeTextSize;
    case FieldKind::kPictureName:
      return kPictureNameSize;
    default:
      return 0;
  }
}

// Whether fields, in order, cover bytes 0 to size - 1 without gap or overlap, each with a name
// and a size that fits its kind.
template <std::size_t N>
constexpr bool CoversWithoutGapOrOverlap(const std::array<LogField, N>& fields, std::size_t size) {
  std::size_t at = 0;
  for (const LogField& field : fields) {
    if (field.offset != at || field.size == 0 || field.name.empty()) return false;
    const std::size_t wanted = SizeOfKind(field.kind);
    if (wanted != 0 && field.size != wanted) return false;
    if (field.kind == FieldKind::kFixed && field.fixed.size() != field.size) return false;
    if ((field.kind == FieldKind::kCount || field.kind == FieldKind::kCountPlusOne) &&
        field.size > 4) {
      return false;
    }
    at += field.size;
  }
  return at == size;
}

static_assert(CoversWithoutGapOrOverlap(kManagementFields, kManagementRecordSize));
static_assert(CoversWithoutGapOrOverlap(kPictureIndexEntryFields, kPictureIndexEntrySize));
static_assert(CoversWithoutGapOrOverlap(kPictureLogRecordFields, kPictureLogRecordSize));

// The bytes of field in bytes, as far as bytes go: shorter than the field, or empty, when bytes
// end before it does.
inline std::string_view FieldIn(std::string_view bytes, const LogField& field) {
  if (field.offset >= bytes.size()) return {};
  return bytes.substr(field.offset, field.size);
}

}  // namespace pictra
