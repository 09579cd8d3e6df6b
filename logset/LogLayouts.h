#pragma once

// The transceiver's three picture index files in QSOLOG, made field by field from the tables of
// LogFields.h. Raw bytes, big-endian numbers, one byte per character.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "logset/CallSign.h"
#include "logset/Date.h"
#include "logset/LogFields.h"

namespace pictra {

using CallSignFieldBytes = std::array<unsigned char, kMaxCallSignLength>;

// Six packed-BCD bytes: year (last two digits), month, day, hour, minute, 0x00.
std::array<unsigned char, kBcdStampSize> BcdStamp(Date date, ClockTime time);

// The time of the next picture log record: one minute later, wrapping at 24:00.
ClockTime NextMinute(ClockTime time);

// QSOMNG.dat: 32 bytes holding the picture count n and n + 1.
std::string ManagementRecord(int n);

// QSOPCTFAT.dat: one 4-byte entry per picture, each the offset of its record in QSOPCTDIR.dat.
std::string PictureIndex(int n);

// One 128-byte record of QSOPCTDIR.dat for picture number (1..30).
std::string PictureLogRecord(int number, Date date, ClockTime time,
                             const CallSignFieldBytes& callSignField);

// QSOPCTDIR.dat: records for pictures 1..n, timed 00:01, 00:02, ... on date.
std::string PictureLog(int n, Date date, const CallSignFieldBytes& callSignField);

// For each picture of a set (kept[0] for picture 1), the record it keeps byte for byte, or nullopt
// for one that gets a new record.
using KeptRecords = std::vector<std::optional<std::string>>;

// QSOPCTDIR.dat as PictureLog makes it, but with the record of each picture that kept holds one
// for: a radio's own records keep who sent the picture, to whom and when.
std::string PictureLog(int n, Date date, const CallSignFieldBytes& callSignField,
                       const KeptRecords& kept);

}  // namespace pictra
