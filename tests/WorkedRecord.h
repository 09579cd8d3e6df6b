#pragma once

// The picture log record of the layout's worked example, byte for byte, and its siblings.

#include <stdexcept>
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

// The record of picture n (1..30) of the same set, timed 00:n: the worked record with n as the
// minute of its three stamps (offsets 50, 56 and 62, in BCD), as the minute of its time text
// (offsets 78 and 79) and as the last two digits of its picture name (offsets 94 and 95).
inline std::string WorkedRecordFor(int n) {
  if (n < 1 || n > 30) throw std::out_of_range("a set holds pictures 1 to 30");
  const char tens = static_cast<char>('0' + n / 10);
  const char ones = static_cast<char>('0' + n % 10);
  const char bcd = static_cast<char>((n / 10) * 16 + n % 10);
  std::string record = kWorkedRecord;
  for (const std::size_t minute : {50, 56, 62}) record[minute] = bcd;
  record[78] = tens;
  record[79] = ones;
  record[94] = tens;
  record[95] = ones;
  return record;
}

}  // namespace pictra::testing
