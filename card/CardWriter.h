#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "Reporter.h"

namespace pictra {

// What a write to the card did.
struct CardReport {
  int pictures = 0;              // pictures written into the card's PHOTO
  int logFiles = 0;              // files written into the card's QSOLOG
  std::filesystem::path backup;  // where the card's earlier set went; empty when it had none
};

// Puts the set of startDirectory (PHOTO's pictures 1..pictureCount and QSOLOG's three files)
// onto the card whose root is cardRoot, as the radio reads it:
//   1. checks that the card's root is a writable directory with room for the set;
//   2. copies the files of the card's PHOTO and its three log files into a new directory
//      startDirectory/Karte-Sicherung-JJJJMMTT-hhmmss dated now, flushed and compared byte for
//      byte with the card;
//   3. removes those files from the card (other files and directories stay);
//   4. writes the new set (temporary name, flush, rename) and reads every file back.
// Names on the card match without regard to case, as FAT has it. Nothing is removed from the card
// before its backup is verified; nothing in startDirectory is removed at all. reporter hears a
// progress line with the card path of each file as it is written.
// Throws PictraError naming the file and the cause, and the backup directory once there is one.
CardReport WriteSetToCard(const std::filesystem::path& startDirectory,
                          const std::filesystem::path& cardRoot, int pictureCount,
                          const std::tm& now, Reporter& reporter);

}  // namespace pictra
