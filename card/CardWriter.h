#pragma once

#include <ctime>
#include <filesystem>
#include <vector>

#include "base/Reporter.h"

namespace pictra {

// What a write to the card did.
struct CardReport {
  int pictures = 0;  // pictures written into the card's PHOTO
  int logFiles = 0;  // files written into the card's QSOLOG
  // Where what the card held before this process touched it went, oldest first; empty when it
  // held nothing.
  std::vector<std::filesystem::path> backups;
};

// Puts the set of startDirectory (PHOTO's pictures 1..pictureCount and QSOLOG's three files)
// onto the card whose root is cardRoot, as the radio reads it:
//   1. refuses a card that overlaps the start directory (CardConflict), one that is no writable
//      directory, and one without room for the set;
//   2. sorts what the card's PHOTO and QSOLOG hold of a set: leftover temporaries and files with
//      the bytes of the set to write (an earlier try's own copies) are not backed up; everything
//      else, files and folders alike, is copied into a new directory
//      startDirectory/Karte-Sicherung-JJJJMMTT-hhmmss dated now, flushed and compared with the
//      card. A backup that fails is removed again, and the card is unchanged;
//   3. removes all that from the card (other files and directories of the card stay);
//   4. writes the new set (temporary name, flush, rename) and reads every file back.
// Names on the card match without regard to case, as FAT has it. Nothing is removed from the card
// before its backup is verified; nothing in startDirectory is removed at all. reporter hears a
// progress line with the card path of each file as it is written.
// report.backups comes in with the backups earlier tries made of this card and gains the one this
// try makes, also when it then fails. Throws PictraError naming the file and the cause, and what
// became of the card.
void WriteSetToCard(const std::filesystem::path& startDirectory,
                    const std::filesystem::path& cardRoot, int pictureCount, const std::tm& now,
                    Reporter& reporter, CardReport& report);

}  // namespace pictra
