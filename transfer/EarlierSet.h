#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Message.h"
#include "base/Reporter.h"

namespace pictra {

// The number k when startDirectory/PHOTO holds exactly the pictures PictureName(1) to
// PictureName(k) (1 <= k <= 30), regular files, and nothing else; 0 for anything else.
int NumberedPicturesIn(const std::filesystem::path& startDirectory);

// The number k when startDirectory/PHOTO holds exactly the pictures PictureName(1) to
// PictureName(k) (1 <= k <= 30) and nothing else, while QSOLOG does not describe exactly that set
// (no log set, or one for another count): the trace of a run that failed or was cut off, which
// the next run may continue. 0 for anything else: an empty or missing PHOTO, a complete set, any
// other file or directory in PHOTO.
int UnfinishedSetIn(const std::filesystem::path& startDirectory);

// The files an earlier session, or a run that crashed, left in PHOTO, and where they went; and
// where what QSOLOG held (the log files the new log set will replace among it) was saved.
struct SetAside {
  int files = 0;
  std::filesystem::path directory;     // empty when PHOTO held nothing to set aside
  int logFiles = 0;                    // the entries of QSOLOG saved
  std::filesystem::path logDirectory;  // empty when QSOLOG held nothing
  // Backups an earlier set-aside left unfinished, completed first (FinishUnfinishedBackups).
  std::vector<std::filesystem::path> completed;
};

// Makes room for the set of this PICTRA process: copies every entry of startDirectory/PHOTO
// (files, links, directories with all in them; names kept) into a new directory
// startDirectory/PHOTO-Sicherung-JJJJMMTT-hhmmss dated now, and every entry of QSOLOG, whose log
// files the next log set replaces, into startDirectory/QSOLOG-Sicherung-JJJJMMTT-hhmmss, also when
// PHOTO is empty or missing; flushes the copies, compares them with their originals, and only then
// removes the entries from PHOTO (QSOLOG's stay for the log set writer to replace). Each backup is
// written under its unfinished name (CreateBackupDirectory): QSOLOG's gets its final name once
// verified, PHOTO's once verified and noted for the removal, so that a process cut off anywhere
// leaves either final backups or a name that tells the next start what to finish
// (FinishUnfinishedBackups). A copy, not a rename: on FAT a rename across directories is two
// writes that a power cut can split. Nothing happens when PHOTO and QSOLOG are missing or empty. A
// link standing as PHOTO or QSOLOG is refused (EntryItself) before anything happens. Throws
// PictraError: before the removal, the new directories are removed again and PHOTO is as it was;
// during it, what is left in PHOTO has its verified copy in the new directory. With a reporter, it
// hears the copies' progress, and a stop it asks for before PHOTO is emptied removes both new
// directories, leaves PHOTO and QSOLOG as they were and throws WorkStopped.
SetAside SetAsideEarlierSet(const std::filesystem::path& startDirectory, const std::tm& now,
                            Reporter* reporter = nullptr);

// An unfinished backup that stays so, and why.
struct BackupLeft {
  std::filesystem::path directory;
  Message cause;
  // PHOTO's or QSOLOG's, not completed for a failure: they may still hold part of what it backs
  // up, so no new set-aside may start.
  bool holdsPhoto = false;
};

// What FinishUnfinishedBackups did.
struct BackupsLeft {
  std::vector<std::filesystem::path> completed;  // their final paths
  std::vector<BackupLeft> left;
};

// Finishes what a process cut off while it set an earlier set aside left in startDirectory: an
// unfinished PHOTO-Sicherung-… or QSOLOG-Sicherung-… (kUnfinishedSuffix) is completed from PHOTO
// or QSOLOG, which still hold what it was copied from (a set-aside empties PHOTO only after the
// copies are verified, and nothing else is written before it ends): copies that are missing or
// differ are made again and every one is compared; then PHOTO's entries are removed, as the
// set-aside was doing, and the backup gets its final name. An unfinished Karte-Sicherung-…
// stays: a card write or mend changes the card only once its backup is final, so the card still
// holds it all. One whose source no longer holds what it holds already (gone, or another set) is
// renamed to end in "-unvollstaendig-verwaist", so that no later start completes it from
// something else; one whose final name is taken stays as it is; each with the cause.
BackupsLeft FinishUnfinishedBackups(const std::filesystem::path& startDirectory);

// What the start says of a backup that FinishUnfinishedBackups completed: PHOTO's was emptied as
// planned; QSOLOG's log files stay where they are until the new set's replace them.
Message BackupCompletedMessage(const std::filesystem::path& backup);

}  // namespace pictra
