#pragma once

// The picture log record of the layout's worked example, byte for byte, and its siblings.

#include <stdexcept>
#include <string>

#include "logset/LogFields.h"
#include "tests/TempDir.h"

namespace pictra::testing {

// Record 0 of a set written on 2 January 2015 for "QQ7ZX" at 00:01, as the radio reads it.
inline const std::string kWorkedRecord =
    Hex("00 00 00 00 20 20 20 20 20 41 4C 4C 20 20 20 20"
        "20 20 20 20 20 20 20 20 20 54 37 48 57 51 51 51"
        "37 5A 58 FF FF FF FF FF 20 20 20 20 20 20 15 01"
        "02 00 01 00 15 01 02 00 01 00 15 01 02 00 01 00"
        "32 30 31 35 2F 30 31 2F 30 32 20 30 30 3A 30 31"
        "20 20 2A D7 4D 54 37 48 57 51 30 30 30 30 30 31"
        "2E 6A 70 67 FF FF FF FF FF FF FF FF FF FF FF FF"
        "FF FF FF FF FF FF FF FF 30 20 20 20 20 20 20 20");

// The record of picture n (1..30) of the same set, timed 00:n, laid out by the record's field
// table: the stamps' minute, the time text's minute and the picture name's number are n. Record 1
// is kWorkedRecord, which a test checks.
inline std::string WorkedRecordFor(int n) {
  const std::string digits = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  const char bcd = static_cast<char>((n / 10) * 16 + n % 10);
  std::string record;
  for (const LogField& field : kPictureLogRecordFields) {
    switch (field.kind) {
      case FieldKind::kFixed:
        record += field.fixed;
        break;
      case FieldKind::kFill:
        record.append(field.size, static_cast<char>(field.fill));
        break;
      case FieldKind::kCallSign:
        record += Hex("51 51 37 5A 58 FF FF FF FF FF");
        break;
      case FieldKind::kBcdStamps:
        for (int copy = 0; copy < 3; ++copy) record += Hex("15 01 02 00") + bcd + '\0';
        break;
      case FieldKind::kTimeText:
        record += "2015/01/02 00:" + digits + "  ";
        break;
      case FieldKind::kPictureName:
        record += "MT7HWQ0000" + digits + ".jpg";
        break;
      default:
        throw std::logic_error("a field no picture log record has");
    }
    if (record.size() != field.offset + field.size) throw std::logic_error("field out of place");
  }
  return record;
}

}  // namespace pictra::testing
