#pragma once

#include <ctime>
#include <filesystem>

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
};

// Makes room for the set of this PICTRA process: copies every entry of startDirectory/PHOTO
// (files, links, directories with all in them; names kept) into a new directory
// startDirectory/PHOTO-Sicherung-JJJJMMTT-hhmmss dated now, and every entry of QSOLOG, whose log
// files the next log set replaces, into startDirectory/QSOLOG-Sicherung-JJJJMMTT-hhmmss, also when
// PHOTO is empty or missing; flushes the copies, compares them with their originals, and only then
// removes the entries from PHOTO (QSOLOG's stay for the log set writer to replace). A copy, not a
// rename: on FAT a rename across directories is two writes that a power cut can split. Nothing
// happens when PHOTO and QSOLOG are missing or empty. A link standing as PHOTO or QSOLOG is
// refused (EntryItself) before anything happens. Throws PictraError: before the removal, the new
// directories are removed again and PHOTO is as it was; during it, what is left in PHOTO has its
// verified copy in the new directory.
SetAside SetAsideEarlierSet(const std::filesystem::path& startDirectory, const std::tm& now);

}  // namespace pictra
