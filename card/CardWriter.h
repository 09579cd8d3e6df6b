#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/Reporter.h"
#include "card/CardPresence.h"
#include "card/CardSet.h"
#include "platform/Platform.h"

namespace pictra {

// Throws PictraError when nothing can be written onto the card at cardRoot (a card locked or
// mounted read-only, a root without write permission); creates and removes a probe file.
void CheckCardWritable(const std::filesystem::path& cardRoot);

// Throws the refusal of EntryItself when a link stands as the card's PHOTO or QSOLOG: nothing is
// written, removed or moved through it.
void RefuseLinkedPlaces(const std::filesystem::path& cardRoot);

// The bytes a backup of entries takes in startDirectory, its directories included.
std::uintmax_t BackupSize(const std::filesystem::path& startDirectory,
                          const std::vector<SetEntry>& entries);

// What this process did to one card, over all its tries.
struct CardReport {
  int pictures = 0;  // pictures written into the card's PHOTO
  int logFiles = 0;  // files written into the card's QSOLOG
  // The card's file system, set by the first try; a later try refuses another card standing at
  // the card's path.
  std::optional<platform::VolumeId> volume;
  // Where what the card held before this process touched it went, oldest first; empty when it
  // held nothing.
  std::vector<std::filesystem::path> backups;
  // Each file this process wrote onto the card, with its stamp right after the write.
  std::vector<WrittenFile> written;
};

// Puts the set of startDirectory (PHOTO's pictures 1..pictureCount and QSOLOG's three files)
// onto the card whose root is cardRoot, as the radio reads it:
//   1. refuses a card that overlaps the start directory (CardConflict), a cardRoot that volumes
//      finds no drive at, another card than report.volume, a card whose PHOTO or QSOLOG is a link
//      (RefuseLinkedPlaces), a card that cannot be written, one without room for the set, and a
//      start directory without room for the backup;
//   2. backs up everything the card's PHOTO and QSOLOG hold of a set, files and folders alike,
//      and what stands in their places when that is no directory (CardSetOf),
//      except the files this process wrote there (report.written) and that are unchanged since:
//      they are copied into a new directory startDirectory/Karte-Sicherung-JJJJMMTT-hhmmss dated
//      now, flushed and compared with the card. A backup that fails is removed again, and the
//      card is unchanged;
//   3. removes all that from the card (other files and directories of the card stay);
//   4. writes the new set (temporary name, flush, rename) and reads every file back.
// Names on the card match without regard to case, as FAT has it. Nothing is removed from the card
// before its backup is verified; nothing in startDirectory is removed at all. reporter hears a
// progress line with the card path of each file as it is written, and the progress of the backup
// (where a stop it asks for removes the backup, leaves the card unchanged and throws WorkStopped)
// and of the write (which, once begun, cannot be stopped).
// report comes in with what earlier tries did to this card; it gains the card's volume, the
// backup this try makes and each file as it is written, also when the try then fails. Throws
// PictraError naming the file and the cause, and what became of the card.
void WriteSetToCard(const std::filesystem::path& startDirectory,
                    const std::filesystem::path& cardRoot, int pictureCount, const std::tm& now,
                    Reporter& reporter, CardReport& report, const CardVolumes& volumes);

}  // namespace pictra
