#pragma once

// The picture log record of the layout's worked example, byte for byte, and its siblings.

#include <string>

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

// The record of picture n (1..30) of the same set, timed 00:n: the stamps' minute, the time
// text's minute and the picture name's number are n.
inline std::string WorkedRecordFor(int n) {
  std::string record = kWorkedRecord;
  const char bcd = static_cast<char>((n / 10) * 16 + n % 10);
  for (std::size_t stamp : {46, 52, 58}) record[stamp + 4] = bcd;
  record[78] = record[94] = static_cast<char>('0' + n / 10);
  record[79] = record[95] = static_cast<char>('0' + n % 10);
  return record;
}

}  // namespace pictra::testing
