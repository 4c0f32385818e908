// Files on Windows. Paths go to the system as UTF-16; errors carry the system's message text and
// the kind that the error code gives: ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND not found,
// ERROR_ACCESS_DENIED access denied, ERROR_SHARING_VIOLATION and ERROR_LOCK_VIOLATION sharing
// violation, ERROR_DISK_FULL and ERROR_HANDLE_DISK_FULL disk full.
//
// The atomic replacement writes "<target>.k805-<pid>-<counter>.tmp" beside the target, so that the
// final MoveFileExW stays on one volume and the host never sees half a file:
//   create (CREATE_NEW) -> write blocks -> FlushFileBuffers -> close -> move over the target.
// Any failing step removes the temporary file and leaves the target as it was.
#include <windows.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileAttempts.h"
#include "platform/rtl/FileSystem.h"

namespace rtl {

const char16_t PathDelim = u'\\';

namespace {

constexpr const char* InjectedFault = "injected fault";
constexpr const char* UnfinishedContent = "the content stopped before its end";

const wchar_t* Wide(const std::u16string& path) {
  return reinterpret_cast<const wchar_t*>(path.c_str());
}

// A name the system can take: not empty and without a NUL, which would silently cut it short.
bool UsableName(const std::u16string& path) {
  return !path.empty() && path.find(u'\0') == std::u16string::npos;
}

// The system's message for an error code, without its closing period and line break.
std::string ErrorText(DWORD error) {
  wchar_t buffer[512] = {};
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD length = FormatMessageW(flags, nullptr, error, 0, buffer, 512, nullptr);
  while (length > 0 && (buffer[length - 1] == L'\r' || buffer[length - 1] == L'\n' ||
                        buffer[length - 1] == L' ' || buffer[length - 1] == L'.')) {
    --length;
  }
  if (length == 0) return "error " + std::to_string(error);
  return EncodeUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(buffer), length));
}

FileErrorKind KindOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return FileErrorKind::NotFound;
    case ERROR_ACCESS_DENIED:
      return FileErrorKind::AccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileErrorKind::SharingViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileErrorKind::DiskFull;
    default:
      return FileErrorKind::Other;
  }
}

FileError FailureOf(FileOperation operation, const std::u16string& path, DWORD error) {
  return FailureOf(operation, path, KindOf(error), ErrorText(error), error);
}

// The attributes of the file a name leads to; a link is followed to its target.
bool AttributesOf(const std::u16string& path, DWORD& attributes) {
  if (!UsableName(path)) return false;
  attributes = GetFileAttributesW(Wide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
  // FILE_FLAG_BACKUP_SEMANTICS lets the handle be a folder too; without
  // FILE_FLAG_OPEN_REPARSE_POINT the link is followed.
  HANDLE file = CreateFileW(Wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info = {};
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  attributes = info.dwFileAttributes;
  return known;
}

// Reads what file holds up to its end into bytes; size is what the system promised.
bool ReadAll(HANDLE file, size_t size, std::string& bytes) {
  constexpr DWORD MaxRead = DWORD{1} << 30;
  // One byte more than promised, so that the end shows without growing the buffer.
  bytes.resize(size + 1);
  size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const size_t room = bytes.size() - used;
    const DWORD ask = room < MaxRead ? static_cast<DWORD>(room) : MaxRead;
    DWORD got = 0;
    if (!ReadFile(file, bytes.data() + used, ask, &got, nullptr)) return false;
    if (got == 0) break;
    used += got;
  }
  bytes.resize(used);
  return true;
}

// Writes all of block, going on after a partial write.
bool WriteAll(HANDLE file, std::string_view block) {
  while (!block.empty()) {
    DWORD written = 0;
    if (!WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr)) {
      return false;
    }
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    block.remove_prefix(written);
  }
  return true;
}

std::u16string TemporaryNameFor(const std::u16string& target) {
  static std::atomic<unsigned> counter{0};
  const std::string suffix =
      ".k805-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++) + ".tmp";
  return target + std::u16string(suffix.begin(), suffix.end());
}

// One replacement of a file, step by step.
class Replacement {
 public:
  Replacement(const std::u16string& target, FileError& error) : target_(target), error_(error) {}
  ~Replacement() { Discard(); }
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  bool Run(const FileContent& content) {
    if (!UsableName(target_)) return Fail(ERROR_INVALID_NAME);
    // The system itself says "access denied" when asked to move a file over a folder; waiting
    // does not change that, so it is no "access denied" that another program could end.
    if (IsFolder()) return FailWith(ErrorText(ERROR_ACCESS_DENIED));
    return Create() && Write(content) && Flush() && Close() && Rename();
  }

 private:
  bool Fail(DWORD error) {
    error_ = FailureOf(FileOperation::Replace, target_, error);
    return false;
  }
  bool FailWith(const std::string& reason) {
    error_ = FailureOf(FileOperation::Replace, target_, FileErrorKind::Other, reason);
    return false;
  }

  // An empty folder could be moved over; a folder is never what the caller means to replace.
  bool IsFolder() const {
    DWORD attributes = 0;
    return AttributesOf(target_, attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  bool Create() {
    if (WriteFaultInjected(WriteStep::Create, 0)) return FailWith(InjectedFault);
    // A name left by an earlier run that died keeps its file: take the next name.
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::u16string name = TemporaryNameFor(target_);
      file_ = CreateFileW(Wide(name), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
      if (file_ != INVALID_HANDLE_VALUE) {
        temp_ = name;
        return true;
      }
      if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return Fail(GetLastError());
  }

  // What content hands over goes out in writes of at most WriteBlockSize bytes (WriteInPieces).
  bool Write(const FileContent& content) {
    switch (WriteInPieces(
        content, [&](std::string_view piece) { return WriteAll(file_, piece) || Fail(GetLastError()); },
        [&] { return FailWith(InjectedFault); })) {
      case PiecesWritten::All:
        return true;
      case PiecesWritten::Failed:
        return false;
      case PiecesWritten::Unfinished:
        break;
    }
    return FailWith(UnfinishedContent);
  }

  bool Flush() {
    if (WriteFaultInjected(WriteStep::Flush, 0)) return FailWith(InjectedFault);
    return FlushFileBuffers(file_) || Fail(GetLastError());
  }

  bool Close() {
    if (WriteFaultInjected(WriteStep::Close, 0)) return FailWith(InjectedFault);
    HANDLE file = file_;
    file_ = INVALID_HANDLE_VALUE;
    return CloseHandle(file) || Fail(GetLastError());
  }

  // A target that another program holds open refuses the move: real Windows says "sharing
  // violation", Wine "access denied". Both pass when the other program closes the file.
  bool Rename() {
    if (WriteFaultInjected(WriteStep::Rename, 0)) return FailWith(InjectedFault);
    const auto attempt = [this](FileError& failure) {
      const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
      if (MoveFileExW(Wide(temp_), Wide(target_), flags)) return true;
      failure = FailureOf(FileOperation::Replace, target_, GetLastError());
      return false;
    };
    if (!RetryWhileHeld(FileOperation::Replace, target_, error_, attempt)) return false;
    temp_.clear();  // it is the target now
    return true;
  }

  // Whatever is left of a failed replacement goes away; the target was never touched.
  void Discard() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    if (!temp_.empty()) DeleteFileW(Wide(temp_));
    temp_.clear();
  }

  std::u16string target_;
  std::u16string temp_;  // set while a temporary file of ours exists
  HANDLE file_ = INVALID_HANDLE_VALUE;
  FileError& error_;
};

}  // namespace

bool FileExists(const std::u16string& path) {
  DWORD attributes = 0;
  return AttributesOf(path, attributes) && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::u16string& path) {
  DWORD attributes = 0;
  return AttributesOf(path, attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DeleteFileAt(const std::u16string& path) {
  return UsableName(path) && DeleteFileW(Wide(path)) != 0;
}

bool ReadFileBytesOnce(const std::u16string& path, std::string& bytes, FileError& error) {
  bytes.clear();
  const auto fail = [&](DWORD code) {
    error = FailureOf(FileOperation::Read, path, code);
    bytes.clear();
    return false;
  };
  if (!UsableName(path)) return fail(ERROR_INVALID_NAME);
  HANDLE file = CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return fail(GetLastError());
  LARGE_INTEGER size = {};
  DWORD failure = ERROR_SUCCESS;
  if (!GetFileSizeEx(file, &size)) {
    failure = GetLastError();
  } else {
    try {
      if (!ReadAll(file, static_cast<size_t>(size.QuadPart), bytes)) failure = GetLastError();
    } catch (const std::bad_alloc&) {
      failure = ERROR_NOT_ENOUGH_MEMORY;
    } catch (const std::length_error&) {
      failure = ERROR_FILE_TOO_LARGE;
    }
  }
  CloseHandle(file);
  return failure == ERROR_SUCCESS || fail(failure);
}

namespace {

HANDLE HandleOf(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

bool FileReader::OpenOnce(FileError& error) {
  if (!UsableName(path_)) {
    error = FailureOf(FileOperation::Read, path_, ERROR_INVALID_NAME);
    return false;
  }
  HANDLE file = CreateFileW(Wide(path_), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = FailureOf(FileOperation::Read, path_, GetLastError());
    return false;
  }
  handle_ = reinterpret_cast<intptr_t>(file);
  return true;
}

bool FileReader::ReadOnce(char* buffer, size_t size, size_t& got, FileError& error) {
  constexpr size_t MaxRead = size_t{1} << 30;
  got = 0;
  DWORD read = 0;
  const auto ask = static_cast<DWORD>(size < MaxRead ? size : MaxRead);
  if (handle_ == -1 || !ReadFile(HandleOf(handle_), buffer, ask, &read, nullptr)) {
    error = FailureOf(FileOperation::Read, path_,
                      handle_ == -1 ? DWORD{ERROR_INVALID_HANDLE} : GetLastError());
    return false;
  }
  got = read;
  return true;
}

bool FileReader::Rewind(FileError& error) {
  LARGE_INTEGER start = {};
  if (handle_ != -1 && SetFilePointerEx(HandleOf(handle_), start, nullptr, FILE_BEGIN)) return true;
  error = FailureOf(FileOperation::Read, path_,
                    handle_ == -1 ? DWORD{ERROR_INVALID_HANDLE} : GetLastError());
  return false;
}

void FileReader::Close() {
  if (handle_ != -1) CloseHandle(HandleOf(handle_));
  handle_ = -1;
}

bool ReplaceFileOnce(const std::u16string& path, const FileContent& content, FileError& error) {
  try {
    Replacement replacement(path, error);
    return replacement.Run(content);
  } catch (const std::bad_alloc&) {
    error = FailureOf(FileOperation::Replace, path, ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
}

bool HasReadOnlyAttribute(const std::u16string& path) {
  DWORD attributes = 0;
  return AttributesOf(path, attributes) && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_READONLY);
}

// The small file is written a byte, so that a full disk shows too; the system removes it as the
// handle closes.
bool FolderWritable(const std::u16string& folder, FileError* why) {
  const auto fail = [&](DWORD code) {
    if (why != nullptr) {
      *why = FileError{KindOf(code),
                       "cannot write in folder " + PathToNative(folder) + ": " + ErrorText(code),
                       folder, code};
    }
    return false;
  };
  if (!UsableName(folder)) return fail(ERROR_INVALID_NAME);
  const std::u16string base =
      folder + (folder.back() == u'\\' || folder.back() == u'/' ? u"k805" : u"\\k805");
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    file = CreateFileW(Wide(TemporaryNameFor(base)), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) return fail(GetLastError());
  const DWORD written = WriteAll(file, "k") ? ERROR_SUCCESS : GetLastError();
  const DWORD closed = CloseHandle(file) ? ERROR_SUCCESS : GetLastError();
  if (written != ERROR_SUCCESS) return fail(written);
  if (closed != ERROR_SUCCESS) return fail(closed);
  if (why != nullptr) *why = FileError{};
  return true;
}

std::u16string ExecutableFullName() {
  // GetModuleFileNameW cuts a long name to the buffer and says so only by filling it: grow and ask
  // again, up to the longest name the system allows.
  constexpr DWORD MaxName = 32768;
  std::u16string name(MAX_PATH, u'\0');
  while (name.size() <= MaxName) {
    const DWORD size = static_cast<DWORD>(name.size());
    const DWORD length = GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(name.data()), size);
    if (length == 0) return {};
    if (length < size) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
  return {};
}

}  // namespace rtl
