#pragma once

// Ways to make a file operation fail as it fails on a user's machine: a full disk, a file nobody
// may change or delete, a write-protected file, a file nobody may read. As root, permission bits
// stop no read or write unless PermissionBitsHold; a directory that cannot be created is made by
// a plain file standing at its name, a file that cannot be written by a directory standing at its
// name.

#include <filesystem>
#include <stdexcept>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/resource.h>

#include <csignal>
#endif
#ifdef __linux__
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace pictra::testing {

// Takes every write permission from path: the read-only attribute on Windows.
inline void MakeWriteProtected(const std::filesystem::path& path) {
#ifdef _WIN32
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
#else
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
#endif
}

#ifndef _WIN32
// While it lives, a write that would make a file larger than bytes fails as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0) throw std::runtime_error("no file size limit");
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
};
#endif

#ifdef __linux__
// While it lives, the file cannot be deleted or changed, by root neither: the file system's
// immutable attribute. held() is false where the file system or the process cannot set it.
class Undeletable {
 public:
  explicit Undeletable(const std::filesystem::path& path) : path_(path) { held_ = Set(true); }
  ~Undeletable() { Release(); }
  Undeletable(const Undeletable&) = delete;
  Undeletable& operator=(const Undeletable&) = delete;

  bool held() const { return held_; }
  void Release() {
    if (held_) Set(false);
    held_ = false;
  }

 private:
  bool Set(bool on) {
    int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  std::filesystem::path path_;
  bool held_ = false;
};

// While it lives, permission bits stop this thread as they stop any user: a file without read
// permission cannot be read, a directory without write permission gains no entry. As root the
// capabilities that pass over them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) leave the effective
// set and come back at the end. held() is false where they cannot be taken.
class PermissionBitsHold {
 public:
  PermissionBitsHold() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct without[2] = {saved_[0], saved_[1]};
    without[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    held_ = ::syscall(SYS_capset, &header_, without) == 0;
  }
  ~PermissionBitsHold() {
    if (held_) ::syscall(SYS_capset, &header_, saved_);
  }
  PermissionBitsHold(const PermissionBitsHold&) = delete;
  PermissionBitsHold& operator=(const PermissionBitsHold&) = delete;

  bool held() const { return held_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
  bool held_ = false;
};
#endif

}  // namespace pictra::testing
