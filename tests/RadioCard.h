#pragma once

// A card as a radio that receives pictures leaves it: records of QSOPCTDIR.dat with an addressee,
// another radio's id, the senders' call signs and times, and bytes 100-119 of their own, beside
// one record as PICTRA writes it. Literal bytes, laid out field by field.

#include <filesystem>
#include <map>
#include <string>

#include "tests/TempDir.h"
#include "tests/WorkedRecord.h"

namespace pictra::testing {

// Picture 1, from DL1ABC/P to DK2XY, sent with radio "A1B2C3" on 24 December 2026 at 18:05.
inline const std::string kReceivedRecord1 =
    Hex("00 00 00 00") + "     DK2XY  " + "        A1B2C3" + "DL1ABC/P" + Hex("FF FF") + "      " +
    Hex("26 12 24 18 05 00 26 12 24 18 05 00 26 12 24 18 05 00") + "2026/12/24 18:05  " +
    Hex("2A D7") + "MT7HWQ000001.jpg" +
    Hex("50 44 39 30 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F") + "0       ";

// Picture 2, from OE3XYZ to all, radio "QQ9ZZZ", 25 December 2026 at 09:30, bytes 100-119 zero.
inline const std::string kReceivedRecord2 =
    Hex("00 00 00 00") + "     ALL    " + "        QQ9ZZZ" + "OE3XYZ" + Hex("FF FF FF FF") +
    "      " + Hex("26 12 25 09 30 00 26 12 25 09 30 00 26 12 25 09 30 00") + "2026/12/25 09:30  " +
    Hex("2A D7") + "MT7HWQ000002.jpg" + std::string(20, '\0') + "0       ";

// Picture 4: DL1ABC/P again, in the same minute as picture 1.
inline const std::string kReceivedRecord4 =
    Hex("00 00 00 00") + "     DK2XY  " + "        A1B2C3" + "DL1ABC/P" + Hex("FF FF") + "      " +
    Hex("26 12 24 18 05 00 26 12 24 18 05 00 26 12 24 18 05 00") + "2026/12/24 18:05  " +
    Hex("2A D7") + "MT7HWQ000004.jpg" +
    Hex("50 44 39 30 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F") + "0       ";

// The card's files by their place in the set: pictures 1 to 4 (3 as PICTRA writes its record),
// each a picture the radio can show, and the three log files.
inline std::map<std::string, std::string> RadioWrittenCard() {
  std::map<std::string, std::string> card;
  for (int n = 1; n <= 4; ++n) {
    card["PHOTO/MT7HWQ00000" + std::to_string(n) + ".jpg"] =
        TinyJpeg("picture " + std::to_string(n) + std::string(n * 10, '.'));
  }
  card["QSOLOG/QSOMNG.dat"] =
      std::string(16, '\xFF') + Hex("00 04 00 05") + std::string(12, '\xFF');
  card["QSOLOG/QSOPCTFAT.dat"] = Hex("40 00 00 00 40 00 00 80 40 00 01 00 40 00 01 80");
  card["QSOLOG/QSOPCTDIR.dat"] =
      kReceivedRecord1 + kReceivedRecord2 + WorkedRecordFor(3) + kReceivedRecord4;
  return card;
}

inline void LayCard(const std::filesystem::path& root,
                    const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) {
    if (name.ends_with("/")) {
      std::filesystem::create_directories(root / name);
      continue;
    }
    std::filesystem::create_directories((root / name).parent_path());
    WriteFile(root / name, bytes);
  }
}

}  // namespace pictra::testing
