#pragma once

// File operations that never leave a half-written file where a good one stood.
// Every failure is a PictraError that names the file and ends in ": <cause>", the operating
// system's text for the error it gave, or for the error that fits what was found where it refuses
// on its own (a directory or a write-protected file to be replaced, a name taken, a file of a
// kind it does not copy). Only the removal of leftover temporary files passes over errors.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/MessageId.h"
#include "text/PathText.h"

namespace pictra {

// Creates directory (one level) unless it exists already; a new one's entry is flushed into its
// parent. Throws "Verzeichnis <path> kann nicht erstellt werden: <cause>", and the refusal of
// EntryItself when a link stands at its name.
void EnsureDirectory(const std::filesystem::path& directory);

// Reads a whole file. Throws "Datei <path> kann nicht geöffnet werden: <cause>".
std::string ReadWholeFile(const std::filesystem::path& path);

// The ending of the temporary files of StagedFile: ".NAME.pictra-tmp" beside the target NAME.
inline constexpr std::string_view kTemporarySuffix = ".pictra-tmp";

// The temporary file beside target that StagedFile writes first.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);

// Whether name (a bare file name) is one that TemporaryPathFor gives: ".NAME.pictra-tmp" with a
// NAME of at least one character, spelt exactly so.
bool IsTemporaryName(std::string_view name);

// New content for a file, written and flushed to a temporary file beside the target at
// construction and put in the target's place by Commit(). Until then the target is untouched; a
// StagedFile destroyed without Commit() removes its temporary file. A target that is a directory
// or write-protected is refused; a replaced file keeps its permission bits. The new name reaches
// the disk with FlushDirectoryOf, once for all files committed in a directory.
// failureText names the message with the target's path for its %1, e.g.
// MessageId::kCannotCreateFile.
class StagedFile {
 public:
  StagedFile(std::filesystem::path target, std::string_view bytes, MessageId failureText);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  void Commit();

 private:
  [[noreturn]] void Fail(const std::error_code& cause);

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  MessageId failureText_;
  bool pending_ = true;
};

// The ending of a backup directory's name while it is written: it gets its final name, without
// the ending, only once every file in it is verified (FinishBackupDirectory). The same in every
// language, as the backups' names are, and plain ASCII for FAT.
inline constexpr std::string_view kUnfinishedSuffix = "-unvollstaendig";

// Creates a new backup directory in parent: prefix + "-JJJJMMTT-hhmmss" after time, or with "-2",
// "-3", ... added when that name is taken, and kUnfinishedSuffix; neither the final name nor the
// unfinished one was taken. Its entry is flushed into parent. Returns the unfinished directory.
// Throws "Verzeichnis <path> kann nicht erstellt werden: <cause>".
std::filesystem::path CreateBackupDirectory(const std::filesystem::path& parent,
                                            std::string_view prefix, const std::tm& time);

// The same for a directory that is no backup, under its final name at once.
std::filesystem::path CreateDatedDirectory(const std::filesystem::path& parent,
                                           std::string_view prefix, const std::tm& time);

// The final name of the unfinished backup directory unfinished (the name without
// kUnfinishedSuffix); empty when its name does not end so.
std::filesystem::path FinishedBackupPath(const std::filesystem::path& unfinished);

// Gives the unfinished backup directory its final name, once everything in it is on the disk and
// verified; the rename is flushed into the parent, and what the directory holds is listed again
// under its new name. Returns the final path. Throws "Verzeichnis <path> kann nicht erstellt
// werden: <cause>" for the final path, also when it is taken, and "Kopie <path> weicht ab" when
// the listing differs after the rename.
std::filesystem::path FinishBackupDirectory(const std::filesystem::path& unfinished);

// The bytes the entry at path takes on a volume of clusters of cluster bytes, everything below a
// directory included (a directory itself: one cluster); links and special files take none.
std::uintmax_t SizeOnDisk(const std::filesystem::path& path, std::uintmax_t cluster);

// Throws "Im Bildverzeichnis <path> ist zu wenig Platz für die Sicherung: <n> Bytes werden
// gebraucht, <m> sind frei." when the volume of startDirectory has fewer than needed bytes free.
// Nothing when the free space cannot be told.
void CheckRoomForBackup(const std::filesystem::path& startDirectory, std::uintmax_t needed);

// Copies source into directory under its own name: a file through StagedFile, a link as a link, a
// directory with everything in it, each directory flushed, so that the copy is on the disk when
// this returns. directory must not hold that name yet. Throws PictraError naming the file; what
// was copied before stays.
void CopyInto(const std::filesystem::path& source, const std::filesystem::path& directory);

// The same under the name target.
void CopyAs(const std::filesystem::path& source, const std::filesystem::path& target);

// Whether a and b hold the same: files with the same bytes, links to the same place, directories
// with the same names in them, each the same. Throws "Datei <path> kann nicht geöffnet werden:
// <cause>" (or "Verzeichnis <path> kann nicht gelesen werden: <cause>") when a or b, or anything
// in them, is missing or cannot be read: a read error is never taken for a difference.
bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b);

// Removes the file, link (never what it points to) or directory with everything in it at path.
// Throws "Datei <path> kann nicht gelöscht werden: <cause>".
void RemoveEntry(const std::filesystem::path& path);

// The file a temporary file of StagedFile is for: NAME beside ".NAME.pictra-tmp".
std::filesystem::path FinalPathOf(const std::filesystem::path& temporary);

// Whether the leftover temporary file at path holds the same bytes as the regular file beside it
// that it was for. Where a rename is not one step (FAT writes the new entry, then removes the
// old one), a cut between the two leaves both names on the same clusters: removing the leftover
// then frees the clusters of the file that stays. False when either cannot be read.
bool LeftoverEqualsFinal(const std::filesystem::path& temporary);

// Removes the temporary files that StagedFile left in directory when the program was stopped
// before a Commit(): regular files named ".NAME.pictra-tmp" only, and never one that holds the
// same bytes as its file beside it (LeftoverEqualsFinal): those are returned, for the caller to
// move away without freeing anything. Errors are ignored.
std::vector<std::filesystem::path> RemoveLeftoverTemporaries(
    const std::filesystem::path& directory);

// The same for the one temporary file of target, without reading its directory: the leftover,
// when it is kept as equal to target.
std::optional<std::filesystem::path> RemoveLeftoverTemporaryOf(const std::filesystem::path& target);

// Makes the commits and deletions in directory reach the disk.
// Throws "Verzeichnis <path> kann nicht geschrieben werden: <cause>".
void FlushDirectoryOf(const std::filesystem::path& directory);

// Replaces target with bytes in one step: StagedFile, Commit() and FlushDirectoryOf.
void ReplaceFileWith(const std::filesystem::path& target, std::string_view bytes,
                     MessageId failureText);

}  // namespace pictra
