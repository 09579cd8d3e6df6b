// The platform calls on Windows: wide-character paths, handles, and the system's own texts.
#include "platform/Platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <cwchar>

namespace pictra::platform {

namespace {

// Has to run straight after the call that failed: the next Windows call on this thread may
// overwrite the code it reads.
std::error_code LastError() {
  return {static_cast<int>(GetLastError()), std::system_category()};
}

// Appends what file holds from here, up to limit bytes, to bytes.
std::error_code ReadToEnd(HANDLE file, std::string& bytes, std::uintmax_t limit = UINTMAX_MAX) {
  char buffer[65536];
  while (limit > 0) {
    // With a long enough file, a limit of 100000 is read as 65536 and then 34464 bytes, after
    // which limit is 0 and the loop ends. Bytes read before an error stay in bytes.
    const DWORD wanted = static_cast<DWORD>(std::min<std::uintmax_t>(limit, sizeof buffer));
    DWORD got = 0;
    if (!ReadFile(file, buffer, wanted, &got, nullptr)) return LastError();
    if (got == 0) return {};
    bytes.append(buffer, got);
    limit -= got;
  }
  return {};
}

// Takes over file and closes it whatever happens. The first error is the one returned: a failed
// close counts only when the write and the flush went well.
std::error_code WriteAndClose(HANDLE file, std::string_view bytes) {
  std::error_code result;
  DWORD written = 0;
  if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
    result = LastError();
  } else if (written != bytes.size()) {
    result = std::make_error_code(std::errc::io_error);
  } else if (!FlushFileBuffers(file)) {
    result = LastError();
  }
  if (!CloseHandle(file) && !result) result = LastError();
  return result;
}

// The full path of path with "\\" separators and a trailing "\\", as GetVolumePathNameW gives a
// drive; empty when it cannot be told.
std::wstring FullPathWithSeparator(const std::filesystem::path& path) {
  std::wstring wide = path.wstring();
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  if (wide.empty()) return {};
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return {};
  full.resize(length);
  if (full.back() != L'\\') full.push_back(L'\\');
  return full;
}

// Whether a and b are the same path as Windows compares names: regardless of case.
bool SameIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

// Share mode 0 keeps other programs from opening the file until it is written and closed. When the
// write fails, the new file stays at path, and another call there fails until it is removed.
std::error_code CreateAndFlush(const std::filesystem::path& path, std::string_view bytes,
                               const std::filesystem::path*) {
  // CREATE_NEW fails on anything standing at path, a link included.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  return WriteAndClose(file, bytes);
}

std::error_code RemoveFileOrLink(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {};
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    return std::make_error_code(std::errc::is_a_directory);
  }
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    // DeleteFileW refuses a read-only file, so the attribute goes first. If it cannot be cleared,
    // the delete below reports the error.
    SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  }
  if (!DeleteFileW(path.c_str())) return LastError();  // a link itself, not its target
  return {};
}

// When the file cannot be opened, bytes keeps its old content; a failed read leaves the part read
// so far. FILE_SHARE_READ alone makes the open fail while another program has the file open for
// writing.
std::error_code ReadAll(const std::filesystem::path& path, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  bytes.clear();
  const std::error_code result = ReadToEnd(file, bytes);
  CloseHandle(file);
  return result;
}

FileReader::~FileReader() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

// An earlier handle is not closed here, so a reader is opened once. After a failure handle_ is
// unchanged and there is nothing to Read.
std::error_code FileReader::Open(const std::filesystem::path& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  handle_ = reinterpret_cast<std::intptr_t>(file);
  return {};
}

std::error_code FileReader::Read(char* buffer, std::size_t room, std::size_t& got) {
  DWORD read = 0;
  got = 0;
  // Keeps the size within a DWORD. Cast alone, a room of 4 GiB would become 0, and the empty read
  // would look like the end of the file.
  const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(room, 1u << 30));
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, wanted, &read, nullptr)) {
    return LastError();
  }
  got = read;
  return {};
}

// Unlike ReadAll, this leaves bytes empty on failure, so that a part of the start is not taken for
// all of it.
std::error_code ReadStart(const std::filesystem::path& path, std::uintmax_t limit,
                          std::string& bytes) {
  bytes.clear();
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  const std::error_code result = ReadToEnd(file, bytes, limit);
  CloseHandle(file);
  if (result) bytes.clear();
  return result;
}

std::error_code Snapshot(const std::filesystem::path& path, std::uintmax_t readUpTo,
                         FileSnapshot& snapshot) {
  snapshot = {};
  // Sharing for writing lets a file be stamped while another program has it open to write.
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a directory, which SamePlace needs to
  // compare folders.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  std::error_code result;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) {
    result = LastError();
  } else {
    snapshot.regular = GetFileType(file) == FILE_TYPE_DISK &&
                       (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // Volume serial and file index together name the file itself, whatever path led to it. The
    // 64-bit values come in halves: a size with a high half of 1 and a low half of 5 is
    // 4294967301.
    snapshot.stamp = {
        info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
        (std::uintmax_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
        static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                  info.ftLastWriteTime.dwLowDateTime)};
  }
  // A larger file, or a directory, is stamped without its bytes, and that is no error. The read
  // uses the handle the stamp came from, so both speak of the same file.
  if (!result && snapshot.regular && snapshot.stamp.size <= readUpTo) {
    std::string bytes;
    result = ReadToEnd(file, bytes);
    if (!result) snapshot.bytes = std::move(bytes);
  }
  CloseHandle(file);
  return result;
}

std::error_code StampOf(const std::filesystem::path& path, FileStamp& stamp) {
  FileSnapshot snapshot;
  // With a limit of 0 Snapshot reads no content but that of an empty file. When path cannot be
  // opened, stamp becomes that of an empty snapshot.
  std::error_code result = Snapshot(path, 0, snapshot);
  stamp = snapshot.stamp;
  return result;
}

bool IsMissing(const std::error_code& error) {
  // The numbers mean this in the system category alone: 3 is ERROR_PATH_NOT_FOUND there, which a
  // missing parent folder gives, but ESRCH as an errno value.
  return error.category() == std::system_category() &&
         (error.value() == ERROR_FILE_NOT_FOUND || error.value() == ERROR_PATH_NOT_FOUND);
}

bool IsLinkItself(const std::filesystem::path& path) {
  // A junction or a mount point is a directory to the path functions; only its attribute tells.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool IsWriteProtected(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // On a directory the read-only attribute does not stop files being written into it, so
  // directories do not count.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
}

std::error_code MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Without MOVEFILE_COPY_ALLOWED a move to another volume fails rather than turning into a copy
  // and a delete. MOVEFILE_WRITE_THROUGH holds the call until the move is on the disk, which
  // FlushDirectory relies on.
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return LastError();
  }
  return {};
}

std::error_code FlushDirectory(const std::filesystem::path&) {
  return {};  // MOVEFILE_WRITE_THROUGH has written the rename already
}

std::vector<std::filesystem::path> CardMounts() {
  // The drive letters and their types only: neither asks the medium in the drive.
  std::vector<std::filesystem::path> roots;
  const DWORD drives = GetLogicalDrives();
  for (int letter = 0; letter < 26; ++letter) {
    if (!(drives & (1u << letter))) continue;
    const std::wstring root = {static_cast<wchar_t>(L'A' + letter), L':', L'\\'};
    if (GetDriveTypeW(root.c_str()) == DRIVE_REMOVABLE) roots.emplace_back(root);
  }
  return roots;
}

std::optional<Volume> AskVolume(const std::filesystem::path& root) {
  // An empty drive answers with an error, not with the system's "insert a disk" box.
  DWORD previousMode = 0;
  // The mode belongs to the thread and outlasts this call; a return before it is put back below
  // would leave it changed.
  SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previousMode);
  wchar_t label[MAX_PATH + 1] = L"";
  std::optional<Volume> volume;
  if (GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr,
                            0)) {
    ULARGE_INTEGER available{};
    GetDiskFreeSpaceExW(root.c_str(), &available, nullptr, nullptr);
    const std::filesystem::path name(label);
    volume = Volume{root, std::string(reinterpret_cast<const char*>(name.u8string().c_str())),
                    available.QuadPart};
  }
  SetThreadErrorMode(previousMode, nullptr);
  return volume;
}

std::optional<VolumeId> DriveAt(const std::filesystem::path& path) {
  const std::wstring full = FullPathWithSeparator(path);
  if (full.empty()) return std::nullopt;
  std::wstring volume(full.size() + MAX_PATH + 1, L'\0');
  if (!GetVolumePathNameW(full.c_str(), volume.data(), static_cast<DWORD>(volume.size()))) {
    return std::nullopt;
  }
  // The comparison goes by size(), so the NULs that fill the rest of the buffer have to go first.
  volume.resize(std::wcslen(volume.c_str()));
  if (volume.empty() || volume.back() != L'\\') volume.push_back(L'\\');
  if (!SameIgnoringCase(volume, full)) return std::nullopt;  // a folder on a drive
  DWORD serial = 0;
  if (!GetVolumeInformationW(volume.c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0)) {
    return std::nullopt;  // no medium in the drive
  }
  return VolumeId{serial, 0, 0, {}};
}

bool SamePlace(const std::filesystem::path& a, const std::filesystem::path& b) {
  FileStamp first, second;
  // File identity comes first, as it sees through links and other spellings, but it needs both
  // paths to open. When either does not, the texts of the paths are left to compare.
  if (!StampOf(a, first) && !StampOf(b, second)) {
    return first.volume == second.volume && first.file == second.file;
  }
  const std::wstring fullA = FullPathWithSeparator(a);
  // An empty text is a path that could not be resolved; without this test two such paths would
  // count as the same.
  return !fullA.empty() && SameIgnoringCase(fullA, FullPathWithSeparator(b));
}

bool SameSpelling(const std::filesystem::path& a, const std::filesystem::path& b) {
  // GetFullPathNameW works on the text alone.
  const std::wstring fullA = FullPathWithSeparator(a);
  // Needs no file to exist at either path. A link and its target differ here, though SamePlace
  // takes them for one.
  return !fullA.empty() && SameIgnoringCase(fullA, FullPathWithSeparator(b));
}

std::uintmax_t ClusterSize(const std::filesystem::path& path) {
  wchar_t root[MAX_PATH + 1];
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
  // 8 sectors of 512 bytes to a cluster give 4096. A failed call or a zero product gives 32768, so
  // the result is never 0.
  if (!GetVolumePathNameW(path.c_str(), root, MAX_PATH + 1) ||
      !GetDiskFreeSpaceW(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters) ||
      sectorsPerCluster * bytesPerSector == 0) {
    return 32768;
  }
  return std::uintmax_t{sectorsPerCluster} * bytesPerSector;
}

namespace {

// The system's own error for an errno value that the C runtime and the standard library (which
// speak English) report in its place; 0 where there is none.
DWORD SystemErrorFor(int value) {
  // The first match wins, so an errno value belongs here once; system codes may repeat, as for
  // EACCES and EPERM. For a value not listed, ErrorText falls back to the standard library's
  // message.
  static constexpr struct {
    int errnoValue;
    DWORD system;
  } kErrors[] = {
      {ENOENT, ERROR_FILE_NOT_FOUND},       {EACCES, ERROR_ACCESS_DENIED},
      {EPERM, ERROR_ACCESS_DENIED},         {EEXIST, ERROR_ALREADY_EXISTS},
      {ENOSPC, ERROR_DISK_FULL},            {ENOTDIR, ERROR_DIRECTORY},
      {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},     {EROFS, ERROR_WRITE_PROTECT},
      {EIO, ERROR_IO_DEVICE},               {EBUSY, ERROR_BUSY},
      {EXDEV, ERROR_NOT_SAME_DEVICE},       {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
      {EINVAL, ERROR_INVALID_PARAMETER},    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
      {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},    {ELOOP, ERROR_CANT_RESOLVE_FILENAME},
      {ENXIO, ERROR_FILE_NOT_FOUND},        {ENODEV, ERROR_DEV_NOT_EXIST},
      {EAGAIN, ERROR_SHARING_VIOLATION},    {EFBIG, ERROR_FILE_TOO_LARGE},
      {ENOEXEC, ERROR_BAD_FORMAT},          {EBADF, ERROR_INVALID_HANDLE},
  };
  for (const auto& error : kErrors) {
    if (error.errnoValue == value) return error.system;
  }
  return 0;
}

// The system's message for code in the language of its user's interface, else in whatever
// language it has; empty when it has none.
std::wstring SystemMessage(DWORD code) {
  for (const DWORD language : {static_cast<DWORD>(GetUserDefaultUILanguage()), DWORD{0}}) {
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER Windows allocates the buffer and stores its address in
    // text, hence the cast and the LocalFree. FORMAT_MESSAGE_IGNORE_INSERTS leaves placeholders
    // such as %1 standing, as there are no arguments to fill them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr) continue;
    std::wstring wide(text, length);
    LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) {
      wide.pop_back();
    }
    return wide;
  }
  return {};
}

}  // namespace

std::string ErrorText(const std::error_code& error) {
  // The system's own text in its user's language, as UTF-8 rather than in the ANSI code page,
  // for its own codes and for the errno values that stand for them.
  DWORD code = 0;
  if (error.category() == std::system_category()) {
    code = static_cast<DWORD>(error.value());
  } else if (error.category() == std::generic_category()) {
    code = SystemErrorFor(error.value());
  }
  // Code 0 would fetch the system's text for success, so it takes error.message() instead, as does
  // a code without a text.
  const std::wstring wide = code == 0 ? std::wstring() : SystemMessage(code);
  if (wide.empty()) return error.message();
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

std::error_code ForEachVisibleFile(const std::filesystem::path& directory,
                                   const std::function<void(std::string_view name)>& visit) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileExW((directory / L"*").c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // The root of a volume without files lacks even the . and .. entries, so finding nothing is an
    // empty listing, not an error.
    return error == ERROR_FILE_NOT_FOUND ? std::error_code() : LastError();
  }
  constexpr DWORD kNotListed =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  std::string name;
  do {
    // In a do-while loop continue goes to the condition, so FindNextFileW still moves on to the
    // next entry.
    if (found.dwFileAttributes & kNotListed) continue;
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, found.cFileName, -1, nullptr, 0, nullptr, nullptr);
    // With -1 the length counts the closing NUL: a.jpg gives 6, and visit gets 5 characters. 0 is
    // a failed conversion and 1 an empty name.
    if (length <= 1) continue;
    name.resize(static_cast<std::size_t>(length));
    WideCharToMultiByte(CP_UTF8, 0, found.cFileName, -1, name.data(), length, nullptr, nullptr);
    // The view points into name, which the next entry overwrites: visit has to copy what it wants
    // to keep.
    visit(std::string_view(name.data(), name.size() - 1));
  } while (FindNextFileW(search, &found));
  // Read before FindClose, which may overwrite it. Another code than ERROR_NO_MORE_FILES means the
  // listing broke off after visit had the names up to there.
  const DWORD error = GetLastError();
  FindClose(search);
  return error == ERROR_NO_MORE_FILES
             ? std::error_code()
             : std::error_code(static_cast<int>(error), std::system_category());
}

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  // Microsoft's localtime_s takes the result first and the time second, the reverse of the C
  // standard's.
  localtime_s(&local, &time);
  return local;
}

}  // namespace pictra::platform
