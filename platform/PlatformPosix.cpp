// The platform calls on POSIX systems: file descriptors, fsync, and the mount table.
#include <dirent.h>
#include <fcntl.h>
#include <mntent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

#include "platform/Platform.h"

namespace pictra::platform {

namespace {

// Call it straight after the failing call: a later one, ::close included, may overwrite errno.
std::error_code LastError() {
  return {errno, std::generic_category()};
}

// Appends what fd holds from here, up to limit bytes, to bytes.
std::error_code ReadToEnd(int fd, std::string& bytes, std::uintmax_t limit = UINTMAX_MAX) {
  char buffer[65536];
  // With full reads a limit of 100000 asks for 65536 bytes, then 34464, and stops without looking
  // for the file's end.
  while (limit > 0) {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uintmax_t>(limit, sizeof buffer));
    ssize_t got = ::read(fd, buffer, wanted);
    if (got < 0) {
      // The signal came before any byte was read, so nothing is lost by asking again.
      if (errno == EINTR) continue;
      return LastError();
    }
    if (got == 0) return {};
    bytes.append(buffer, static_cast<std::size_t>(got));
    limit -= static_cast<std::uintmax_t>(got);
  }
  return {};
}

// The name in /dev/disk/by-uuid of the block device device: the file system's UUID (a FAT volume's
// serial number); empty when the system lists none, as for FUSE file systems.
std::string UuidOf(dev_t device) {
  DIR* stream = ::opendir("/dev/disk/by-uuid");
  if (stream == nullptr) return {};
  std::string uuid;
  while (const dirent* entry = ::readdir(stream)) {
    struct stat status;
    // Flags of 0 follow the entry's link to the device node. st_rdev is the device that node
    // stands for; st_dev would be the file system the node lies on.
    if (entry->d_name[0] != '.' && ::fstatat(::dirfd(stream), entry->d_name, &status, 0) == 0 &&
        S_ISBLK(status.st_mode) && status.st_rdev == device) {
      // Copied here, since entry belongs to the stream and must not be used after closedir.
      uuid = entry->d_name;
      break;
    }
  }
  ::closedir(stream);
  return uuid;
}

// The path without "." and "..", links resolved as far as it exists, and no trailing "/".
std::filesystem::path CanonicalForm(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path form = std::filesystem::weakly_canonical(path, error);
  if (error) form = std::filesystem::absolute(path, error).lexically_normal();
  // "/media/card/" has an empty file name, and its parent_path is "/media/card". The root "/" has
  // no relative part and stays as it is.
  if (!form.has_filename() && form.has_relative_path()) form = form.parent_path();
  return form;
}

// The time is kept in nanoseconds, so that two writes within a second can differ where the file
// system records it: 5 s and 20 ns give 5000000020.
FileStamp StampOfStat(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::uintmax_t>(status.st_size),
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

}  // namespace

std::error_code CreateAndFlush(const std::filesystem::path& path, std::string_view bytes,
                               const std::filesystem::path* permissionsOf) {
  // O_EXCL makes open fail with EEXIST when anything stands at path, a dangling link included. The
  // umask narrows 0666, but not the mode that fchmod sets below.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return LastError();
  // Best effort: FAT and other file systems without permission bits refuse it.
  struct stat like;
  if (permissionsOf && ::stat(permissionsOf->c_str(), &like) == 0) {
    (void)::fchmod(fd, like.st_mode & 07777);
  }
  std::error_code result;
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  // A write may take only part of the bytes, so next and left move by what was written. The first
  // real error ends the loop; the file begun stays at path.
  while (left > 0 && !result) {
    ssize_t written = ::write(fd, next, left);
    if (written < 0) {
      if (errno != EINTR) result = LastError();
      continue;
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  // Close alone does not force the data to the disk. The new directory entry is a separate matter,
  // for FlushDirectory.
  if (!result && ::fsync(fd) != 0) result = LastError();
  // The close stands first in the condition so that it runs after an error too, while the earlier
  // error is the one reported.
  if (::close(fd) != 0 && !result) result = LastError();
  return result;
}

std::error_code RemoveFileOrLink(const std::filesystem::path& path) {
  // An absent file counts as removed, so a repeated call succeeds.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
  return LastError();  // EISDIR or EPERM for a directory
}

std::error_code ReadAll(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return LastError();
  // After an error bytes may hold the part read so far, whereas ReadStart empties it.
  std::error_code result = ReadToEnd(fd, bytes);
  ::close(fd);
  return result;
}

FileReader::~FileReader() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

std::error_code FileReader::Open(const std::filesystem::path& path) {
  // Without blocking, so that a FIFO put in a picture's place never hangs.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return LastError();
  // From here the reader owns the descriptor, and its destructor closes it.
  handle_ = fd;
  return {};
}

std::error_code FileReader::Read(char* buffer, std::size_t room, std::size_t& got) {
  got = 0;
  for (;;) {
    // Fewer bytes than room do not mean the end; only a got of 0 without an error does, given a
    // room above 0.
    const ssize_t read = ::read(static_cast<int>(handle_), buffer, room);
    if (read >= 0) {
      got = static_cast<std::size_t>(read);
      return {};
    }
    if (errno != EINTR) return LastError();
  }
}

std::error_code ReadStart(const std::filesystem::path& path, std::uintmax_t limit,
                          std::string& bytes) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code result = ReadToEnd(fd, bytes, limit);
  ::close(fd);
  // A caller must not take a part read before the error for the file's start.
  if (result) bytes.clear();
  return result;
}

std::error_code Snapshot(const std::filesystem::path& path, std::uintmax_t readUpTo,
                         FileSnapshot& snapshot) {
  // Nothing from an earlier call may survive in the snapshot when the open fails.
  snapshot = {};
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code result;
  struct stat status;
  // Asked of the descriptor, not the path, so that stamp and bytes belong to the same file even if
  // another is renamed over path meanwhile.
  if (::fstat(fd, &status) != 0) {
    result = LastError();
  } else {
    snapshot.regular = S_ISREG(status.st_mode);
    snapshot.stamp = StampOfStat(status);
    // A larger file is no error: the call succeeds with its stamp and without bytes. With readUpTo
    // 0 only an empty file gets bytes, an empty string.
    if (snapshot.regular && snapshot.stamp.size <= readUpTo) {
      std::string bytes;
      bytes.reserve(static_cast<std::size_t>(status.st_size));
      result = ReadToEnd(fd, bytes);
      if (!result) snapshot.bytes = std::move(bytes);
    }
  }
  ::close(fd);
  return result;
}

std::error_code StampOf(const std::filesystem::path& path, FileStamp& stamp) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return LastError();
  stamp = StampOfStat(status);
  return {};
}

bool IsMissing(const std::error_code& error) {
  // Only ENOENT counts. A path that leads through a plain file fails with ENOTDIR and is not
  // missing in this sense.
  return error == std::errc::no_such_file_or_directory;
}

bool IsLinkItself(const std::filesystem::path& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool IsWriteProtected(const std::filesystem::path& path) {
  struct stat status;
  // lstat looks at the link itself, not its target. Directories and paths that cannot be examined
  // also answer false.
  if (::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode) || S_ISDIR(status.st_mode)) {
    return false;
  }
  // No write bit at all, which root heeds too; or none that lets this user write.
  return (status.st_mode & 0222) == 0 ||
         (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES);
}

std::error_code MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The replacement is one step, so to names either the old file or the new one. Between two file
  // systems it fails with EXDEV.
  if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
  return {};
}

std::error_code FlushDirectory(const std::filesystem::path& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code result;
  // A file system that cannot flush a directory (FAT on some systems) has written it already.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != ENOSYS) {
    result = LastError();
  }
  ::close(fd);
  return result;
}

std::vector<std::filesystem::path> CardMounts() {
  // The mount table as the kernel keeps it: reading it asks no file system anything.
  std::vector<std::filesystem::path> roots;
  FILE* mounts = ::setmntent("/proc/self/mounts", "r");
  if (mounts == nullptr) return roots;
  while (const mntent* mount = ::getmntent(mounts)) {
    // getmntent undoes the table's escapes, so a space written as \040 arrives as a space. Its
    // result is reused by the next call, hence the copy into roots.
    if (IsCardMount(mount->mnt_dir, mount->mnt_type)) roots.emplace_back(mount->mnt_dir);
  }
  ::endmntent(mounts);
  return roots;
}

std::optional<Volume> AskVolume(const std::filesystem::path& root) {
  struct statvfs volume;
  if (::statvfs(root.c_str(), &volume) != 0) return std::nullopt;
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
  // bytes give 4096000. The label of "/media/card" is "card".
  return Volume{root, root.filename().string(),
                static_cast<std::uintmax_t>(volume.f_bavail) * volume.f_frsize};
}

std::optional<VolumeId> DriveAt(const std::filesystem::path& path) {
  struct stat self, parent;
  if (path.empty() || ::stat(path.c_str(), &self) != 0 || !S_ISDIR(self.st_mode) ||
      ::stat((path / "..").c_str(), &parent) != 0) {
    return std::nullopt;
  }
  // Only at "/" does ".." lead back to the same directory, so equal device and inode mark the
  // root, which is a drive although its device equals its parent's.
  const bool root = self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
  if (self.st_dev == parent.st_dev && !root) return std::nullopt;  // a folder on its parent's drive
  struct statvfs volume;
  if (::statvfs(path.c_str(), &volume) != 0) return std::nullopt;
  return VolumeId{static_cast<std::uint64_t>(self.st_dev),
                  static_cast<std::uint64_t>(volume.f_fsid),
                  static_cast<std::uint64_t>(volume.f_blocks), UuidOf(self.st_dev)};
}

bool SamePlace(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat first, second;
  // Inode numbers are unique only within one device, so both must agree. If either path cannot be
  // reached, the spelling decides.
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
  return CanonicalForm(a) == CanonicalForm(b);
}

bool SameSpelling(const std::filesystem::path& a, const std::filesystem::path& b) {
  auto spelling = [](const std::filesystem::path& path) {
    // Works on the text alone: "/media/./card/" becomes "/media/card/" and then, without its
    // trailing separator, "/media/card". Links are not resolved.
    std::filesystem::path form = path.lexically_normal();
    if (!form.has_filename() && form.has_relative_path()) form = form.parent_path();
    return form;
  };
  return spelling(a) == spelling(b);
}

std::uintmax_t ClusterSize(const std::filesystem::path& path) {
  struct statvfs volume;
  // A unit of 0 would be useless to a caller that divides by it, so it gets the fallback too.
  if (::statvfs(path.c_str(), &volume) != 0 || volume.f_frsize == 0) return 32768;
  return volume.f_frsize;
}

std::string ErrorText(const std::error_code& error) {
  return error.message();
}

std::error_code ForEachVisibleFile(const std::filesystem::path& directory,
                                   const std::function<void(std::string_view name)>& visit) {
  DIR* stream = ::opendir(directory.c_str());
  if (stream == nullptr) return LastError();
  std::error_code result;
  for (;;) {
    // readdir returns null both at the end and on failure, and only errno tells them apart. It is
    // cleared each turn because fstatat or visit may have set it.
    errno = 0;
    const dirent* entry = ::readdir(stream);
    if (entry == nullptr) {
      if (errno != 0) result = LastError();
      break;
    }
    if (entry->d_name[0] == '.') continue;
    bool regular = entry->d_type == DT_REG;
    // d_type spares a stat for most entries. Links, and entries whose type the file system does
    // not report, need one that follows links; a dangling link fails it and is skipped.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat status;
      regular =
          ::fstatat(::dirfd(stream), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
    }
    // The name lies in the stream's buffer, so visit must copy it to keep it. Names visited before
    // a read error are not taken back.
    if (regular) visit(entry->d_name);
  }
  ::closedir(stream);
  return result;
}

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  // Fills the caller's own struct, where localtime would share one static result between threads.
  localtime_r(&time, &local);
  return local;
}

}  // namespace pictra::platform
