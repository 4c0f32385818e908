// Files on Windows: the system calls behind the portable file functions. Paths go to the system as
// UTF-16; errors carry the system's message text and the kind that the error code gives:
// ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND not found, ERROR_ACCESS_DENIED access denied,
// ERROR_SHARING_VIOLATION and ERROR_LOCK_VIOLATION sharing violation, ERROR_DISK_FULL and
// ERROR_HANDLE_DISK_FULL disk full.
//
// For the replacement (FileReplacement.cpp): create is CreateFileW with CREATE_NEW, flush is
// FlushFileBuffers, the move is MoveFileExW with MOVEFILE_WRITE_THROUGH, durable as it returns.
#include <windows.h>

#include <string>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileAttempts.h"
#include "platform/rtl/FileSystem.h"

namespace rtl {

const char16_t PathDelim = u'\\';

namespace {

const wchar_t* Wide(const std::u16string& path) {
  return reinterpret_cast<const wchar_t*>(path.c_str());
}

HANDLE HandleOf(const SystemFile& file) { return reinterpret_cast<HANDLE>(file.Get()); }

SystemFile Owned(HANDLE handle) { return SystemFile(reinterpret_cast<intptr_t>(handle)); }

// The attributes of the file a name leads to; a link is followed to its target.
bool AttributesOf(const std::u16string& path, DWORD& attributes) {
  if (!UsableName(path)) return false;
  attributes = GetFileAttributesW(Wide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
  // FILE_FLAG_BACKUP_SEMANTICS lets the handle be a folder too; without
  // FILE_FLAG_OPEN_REPARSE_POINT the link is followed.
  const SystemFile file =
      Owned(CreateFileW(Wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.IsOpen()) return false;
  BY_HANDLE_FILE_INFORMATION info = {};
  const bool known = GetFileInformationByHandle(HandleOf(file), &info) != 0;
  attributes = info.dwFileAttributes;
  return known;
}

// Sets code to the system's last error and says false.
bool Failed(SystemCode& code) {
  code = GetLastError();
  return false;
}

}  // namespace

bool SystemFile::Close(uint32_t& code) {
  if (handle_ == None) return true;
  const HANDLE handle = reinterpret_cast<HANDLE>(handle_);
  handle_ = None;
  return CloseHandle(handle) || Failed(code);
}

// The system's message for an error code, without its closing period and line break.
std::string SystemReason(SystemCode code) {
  wchar_t buffer[512] = {};
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD length = FormatMessageW(flags, nullptr, code, 0, buffer, 512, nullptr);
  while (length > 0 && (buffer[length - 1] == L'\r' || buffer[length - 1] == L'\n' ||
                        buffer[length - 1] == L' ' || buffer[length - 1] == L'.')) {
    --length;
  }
  if (length == 0) return "error " + std::to_string(code);
  return EncodeUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(buffer), length));
}

FileErrorKind SystemKindOf(SystemCode code) {
  switch (code) {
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

SystemCode BadNameCode(const std::u16string&) { return ERROR_INVALID_NAME; }
SystemCode OutOfMemoryCode() { return ERROR_NOT_ENOUGH_MEMORY; }
uint32_t ProcessNumber() { return GetCurrentProcessId(); }

FileError RefusedTarget(const std::u16string& target) {
  if (!UsableName(target)) return FailureOf(FileOperation::Replace, target, BadNameCode(target));
  // An empty folder could be moved over; a folder is never what the caller means to replace. The
  // system itself says "access denied" when asked to move a file over a folder; waiting does not
  // change that, so it is no "access denied" that another program could end.
  DWORD attributes = 0;
  if (AttributesOf(target, attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return FailureOf(FileOperation::Replace, target, FileErrorKind::Other,
                     SystemReason(ERROR_ACCESS_DENIED));
  }
  return FileError{};
}

Created CreateNewFile(const std::u16string& name, SystemFile& file, SystemCode& code) {
  file = Owned(CreateFileW(Wide(name), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.IsOpen()) return Created::Yes;
  code = GetLastError();
  return code == ERROR_FILE_EXISTS ? Created::NameTaken : Created::Failed;
}

bool WriteToFile(const SystemFile& file, std::string_view block, SystemCode& code) {
  while (!block.empty()) {
    DWORD written = 0;
    if (!WriteFile(HandleOf(file), block.data(), static_cast<DWORD>(block.size()), &written,
                   nullptr)) {
      return Failed(code);
    }
    if (written == 0) {
      code = ERROR_DISK_FULL;
      return false;
    }
    block.remove_prefix(written);
  }
  return true;
}

bool FlushFile(const SystemFile& file, SystemCode& code) {
  return FlushFileBuffers(HandleOf(file)) || Failed(code);
}

bool MoveFileOver(const std::u16string& from, const std::u16string& to, SystemCode& code) {
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  return MoveFileExW(Wide(from), Wide(to), flags) || Failed(code);
}

void MakeMoveDurable(const std::u16string&) {}

bool RemoveFile(const std::u16string& name, SystemCode& code) {
  return DeleteFileW(Wide(name)) || Failed(code);
}

bool FileExists(const std::u16string& path) {
  DWORD attributes = 0;
  return AttributesOf(path, attributes) && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::u16string& path) {
  DWORD attributes = 0;
  return AttributesOf(path, attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DeleteFileAt(const std::u16string& path) {
  SystemCode ignored = 0;
  return UsableName(path) && RemoveFile(path, ignored);
}

bool OpenForReading(const std::u16string& path, ReadPattern pattern, SystemFile& file,
                    SystemCode& code) {
  const DWORD flags =
      pattern == ReadPattern::Sequential ? FILE_FLAG_SEQUENTIAL_SCAN : FILE_ATTRIBUTE_NORMAL;
  file = Owned(CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, flags, nullptr));
  return file.IsOpen() || Failed(code);
}

bool SizeOfFile(const SystemFile& file, uint64_t& size, SystemCode& code) {
  LARGE_INTEGER value = {};
  if (!GetFileSizeEx(HandleOf(file), &value)) return Failed(code);
  size = static_cast<uint64_t>(value.QuadPart);
  return true;
}

bool ReadFromFile(const SystemFile& file, char* buffer, size_t size, size_t& got, SystemCode& code) {
  constexpr size_t MaxRead = size_t{1} << 30;
  DWORD read = 0;
  const auto ask = static_cast<DWORD>(size < MaxRead ? size : MaxRead);
  if (!ReadFile(HandleOf(file), buffer, ask, &read, nullptr)) return Failed(code);
  got = read;
  return true;
}

bool RewindFile(const SystemFile& file, SystemCode& code) {
  LARGE_INTEGER start = {};
  return SetFilePointerEx(HandleOf(file), start, nullptr, FILE_BEGIN) || Failed(code);
}

SystemCode TooLargeCode() { return ERROR_FILE_TOO_LARGE; }
SystemCode NotOpenCode() { return ERROR_INVALID_HANDLE; }

bool HasReadOnlyAttribute(const std::u16string& path) {
  DWORD attributes = 0;
  return AttributesOf(path, attributes) && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_READONLY);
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
