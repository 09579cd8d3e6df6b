/*
 * Builds the bytes of the three index files by walking the field tables, so that order, offsets
 * and sizes come from LogFields.h alone. For each record or entry the values go into a
 * FieldValues, and Encoded appends the table's fields in order through AppendField, which checks
 * where each one ends. PictureIndex and PictureLog repeat this per picture and must stay in step,
 * as each index entry points at the record in the same place.
 */
#include "logset/LogLayouts.h"

#include <cstdio>
#include <stdexcept>

#include "base/ByteOrder.h"
#include "logset/PictureName.h"

namespace pictra {

namespace {

// Holds for 0 to 99 only, one decimal digit per half byte: 59 gives 5 * 16 + 9 = 0x59.
unsigned char Bcd(int value) {
  return static_cast<unsigned char>((value / 10) * 16 + value % 10);
}

// What the fields of one record or entry hold besides their fixed bytes.
struct FieldValues {
  int count = 0;
  std::uint32_t recordOffset = 0;
  int number = 0;
  Date date{};
  ClockTime time{};
  // Borrowed, and must be set for a table with a kCallSign field, where AppendField dereferences
  // it unchecked.
  const CallSignFieldBytes* callSignField = nullptr;
};

void AppendField(std::string& out, const LogField& field, const FieldValues& values) {
  switch (field.kind) {
    case FieldKind::kFixed:
      out += field.fixed;
      break;
    case FieldKind::kFill:
      out.append(field.size, static_cast<char>(field.fill));
      break;
    case FieldKind::kCount:
      AppendBigEndian(out, static_cast<std::uint32_t>(values.count), field.size);
      break;
    case FieldKind::kCountPlusOne:
      AppendBigEndian(out, static_cast<std::uint32_t>(values.count + 1), field.size);
      break;
    case FieldKind::kFlag:
      out += static_cast<char>(kPictureIndexFlag);
      break;
    case FieldKind::kRecordOffset:
      AppendBigEndian(out, values.recordOffset, field.size);
      break;
    case FieldKind::kCallSign:
      out.append(values.callSignField->begin(), values.callSignField->end());
      break;
    case FieldKind::kBcdStamps: {
      const auto stamp = BcdStamp(values.date, values.time);
      for (std::size_t copy = 0; copy < field.size / kBcdStampSize; ++copy) {
        out.append(stamp.begin(), stamp.end());
      }
      break;
    }
    case FieldKind::kTimeText: {
      char text[32];
      // The two blanks at the end bring the 16 characters up to kTimeTextSize, 18. A year of five
      // digits would make 19 and fail the size check below.
      std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d  ", values.date.year,
                    values.date.month, values.date.day, values.time.hour, values.time.minute);
      out += text;
      break;
    }
    case FieldKind::kPictureName:
      out += PictureName(values.number);
      break;
  }
  // Compares with the end offset within the record, so out must hold this record alone, from its
  // byte 0.
  if (out.size() != field.offset + field.size) {
    throw std::logic_error("field " + std::string(field.name) + " does not fill its bytes");
  }
}

template <std::size_t N>
std::string Encoded(const std::array<LogField, N>& fields, const FieldValues& values) {
  std::string out;
  for (const LogField& field : fields) AppendField(out, field, values);
  return out;
}

}  // namespace

std::array<unsigned char, kBcdStampSize> BcdStamp(Date date, ClockTime time) {
  return {Bcd(date.year % 100), Bcd(date.month),  Bcd(date.day),
          Bcd(time.hour),       Bcd(time.minute), 0x00};
}

ClockTime NextMinute(ClockTime time) {
  if (++time.minute > 59) {
    time.minute = 0;
    if (++time.hour > 23) time.hour = 0;
  }
  return time;
}

std::string ManagementRecord(int n) {
  return Encoded(kManagementFields, {.count = n});
}

std::string PictureIndex(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    // Picture 3 has i = 2 and offset 256, so its entry is 40 00 01 00.
    const auto offset = static_cast<std::uint32_t>(i * kPictureLogRecordSize);
    out += Encoded(kPictureIndexEntryFields, {.recordOffset = offset});
  }
  return out;
}

std::string PictureLogRecord(int number, Date date, ClockTime time,
                             const CallSignFieldBytes& callSignField) {
  return Encoded(kPictureLogRecordFields,
                 {.number = number, .date = date, .time = time, .callSignField = &callSignField});
}

std::string PictureLog(int n, Date date, const CallSignFieldBytes& callSignField) {
  return PictureLog(n, date, callSignField, {});
}

std::string PictureLog(int n, Date date, const CallSignFieldBytes& callSignField,
                       const KeptRecords& kept) {
  std::string out;
  ClockTime time{0, 0};
  for (int number = 1; number <= n; ++number) {
    // The clock also moves on for a kept record, so a new record's time depends on its number
    // alone: picture 3 gets 00:03 even if 1 and 2 are kept.
    time = NextMinute(time);
    const auto at = static_cast<std::size_t>(number - 1);
    // kept may be shorter than n or empty; pictures past its end get new records.
    if (at < kept.size() && kept[at]) {
      // Another length would shift every later record away from the offset PictureIndex gives for
      // it.
      if (kept[at]->size() != kPictureLogRecordSize) throw std::logic_error("kept record's size");
      out += *kept[at];
    } else {
      out += PictureLogRecord(number, date, time, callSignField);
    }
  }
  return out;
}

}  // namespace pictra
