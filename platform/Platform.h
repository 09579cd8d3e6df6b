#pragma once

// The few calls that differ between Windows and POSIX systems: declared once here, defined in
// PlatformWindows.cpp and PlatformPosix.cpp, of which CMake builds the one for the target. The
// mount table rule (MountRule.cpp) is built on both.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace pictra::platform {

// Creates path, which must not exist yet (never through a link standing there), writes bytes,
// flushes them to the disk and closes the file. With permissionsOf, an existing file whose
// permission bits the new file takes (POSIX; nothing on Windows).
std::error_code CreateAndFlush(const std::filesystem::path& path, std::string_view bytes,
                               const std::filesystem::path* permissionsOf = nullptr);

// Removes the file or link standing at path, never what a link points to. Nothing when path is
// absent; an error for a directory.
std::error_code RemoveFileOrLink(const std::filesystem::path& path);

// Reads the whole file into bytes.
std::error_code ReadAll(const std::filesystem::path& path, std::string& bytes);

// A file read from its start, piece by piece, and closed with the reader: the shrinker decodes a
// camera picture as it comes, without holding the whole file.
class FileReader {
 public:
  FileReader() = default;
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  std::error_code Open(const std::filesystem::path& path);
  // Reads up to room bytes into buffer; got is 0 at the file's end.
  std::error_code Read(char* buffer, std::size_t room, std::size_t& got);

 private:
  std::intptr_t handle_ = -1;  // a file descriptor, or a HANDLE on Windows; -1: none
};

// Reads at most limit bytes from the start of the file into bytes. The file is opened without
// blocking, so that a FIFO standing at path never hangs.
std::error_code ReadStart(const std::filesystem::path& path, std::uintmax_t limit,
                          std::string& bytes);

// Which file, and which version of it: device and inode (volume serial and file index on
// Windows), size and last write time.
struct FileStamp {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  std::uintmax_t size = 0;
  std::int64_t modified = 0;
  bool operator==(const FileStamp&) const = default;
};

// What one open of a file tells: whether it is a regular file, its stamp, and its content when
// it is a regular file of at most readUpTo bytes.
struct FileSnapshot {
  bool regular = false;  // false for a directory, FIFO, device or socket
  FileStamp stamp;
  std::optional<std::string> bytes;
};

// Opens path (following links) without blocking, so that a FIFO never hangs, and takes its
// snapshot from the open file.
std::error_code Snapshot(const std::filesystem::path& path, std::uintmax_t readUpTo,
                         FileSnapshot& snapshot);

// The stamp of the file at path (following links).
std::error_code StampOf(const std::filesystem::path& path, FileStamp& stamp);

// True for an error that says the file is not there.
bool IsMissing(const std::error_code& error);

// Whether what stands at path is itself a link to somewhere else: a symbolic link (POSIX); a
// symbolic link, junction or other reparse point (Windows). False for anything else and for a path
// where nothing stands.
bool IsLinkItself(const std::filesystem::path& path);

// True for a file nobody may change: no write permission bit (POSIX; root included, as rm
// treats it) or the read-only attribute (Windows); on POSIX also for a file whose owner and
// permission bits let this user not write it, as rm asks about it. A link is never
// write-protected itself.
bool IsWriteProtected(const std::filesystem::path& path);

// Renames from to to, replacing an existing file to. The rename reaches the disk with the next
// FlushDirectory of the directory (on Windows at once).
std::error_code MoveOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the renames and deletions inside directory reach the disk. A file system that cannot
// flush a directory counts as done.
std::error_code FlushDirectory(const std::filesystem::path& directory);

// The roots of the mounted drives the user may take away (SD cards in a reader, as a rule), at
// once and without a call on any drive, so that one that does not answer holds nothing up: the
// drives of type removable (Windows: the drive letters and their types); the mount table's lines
// that IsCardMount takes (elsewhere: /proc/self/mounts, read as it stands).
std::vector<std::filesystem::path> CardMounts();

// What a drive says of itself: its label (UTF-8) and its free space.
struct Volume {
  std::filesystem::path root;
  std::string label;  // the volume label on Windows; elsewhere the mount folder's name
  std::uintmax_t available = 0;
};

// Asks the drive at root for its label and free space (statvfs; on Windows GetVolumeInformation
// and GetDiskFreeSpaceEx). Blocks for as long as the drive does not answer (a stopped FUSE file
// system, a network drive gone, a dying card reader): never call it on the window's thread.
// nullopt when no medium is in the drive or it cannot be read.
std::optional<Volume> AskVolume(const std::filesystem::path& root);

// Whether a mount table line, by its mount point and file system type as the table holds them,
// is a removable card: mounted below /media or /run/media, or with a FAT or exFAT file system
// (FUSE's fusefat included).
bool IsCardMount(std::string_view mountPoint, std::string_view type);

// Which file system a drive holds, to tell a card from another pushed in at the same place: on
// POSIX the device, the file system id (statvfs f_fsid), its size in blocks and the file system's
// UUID where the system lists one (/dev/disk/by-uuid, the FAT volume serial); on Windows the
// volume serial number.
struct VolumeId {
  std::uint64_t device = 0;
  std::uint64_t fileSystem = 0;
  std::uint64_t blocks = 0;
  std::string serial;
  bool operator==(const VolumeId&) const = default;
};

// The file system of the drive whose root is path: on POSIX a mount point (its device differs
// from its parent's, or it is "/"), on Windows a drive root or a volume mount point with a medium
// in it. nullopt for any other directory (the empty folder a pulled card was mounted on among
// them) and for a path that cannot be reached.
std::optional<VolumeId> DriveAt(const std::filesystem::path& path);

// Whether a and b name the same place: the same directory where both can be reached, else the
// same path in the system's canonical form (on Windows regardless of case and of "/" or "\").
bool SamePlace(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether a and b are spelt as the same path, told from the paths alone without asking any drive:
// "." and "..", doubled and trailing separators aside (on Windows also case and "/" or "\").
bool SameSpelling(const std::filesystem::path& a, const std::filesystem::path& b);

// The allocation unit of the volume holding path, in bytes; 32 KiB when it cannot be told.
std::uintmax_t ClusterSize(const std::filesystem::path& path);

// The operating system's text for an error, UTF-8.
std::string ErrorText(const std::error_code& error);

// Calls visit with the bare name of every regular file in directory (links followed) that the
// user normally sees: on Windows none with the hidden or system attribute, elsewhere no dot file.
// Names are UTF-8 on Windows and the name's own bytes elsewhere.
std::error_code ForEachVisibleFile(const std::filesystem::path& directory,
                                   const std::function<void(std::string_view name)>& visit);

// The calendar time in the local time zone.
std::tm LocalTime(std::time_t time);

}  // namespace pictra::platform
