// Files on POSIX systems: the system calls behind the portable file functions. Paths go to the
// system as UTF-8; errors carry strerror's text and the kind that errno gives: ENOENT and ENOTDIR
// not found, EACCES and EPERM access denied, ENOSPC and EDQUOT disk full. POSIX knows no sharing
// violation: nothing locks a file against a rename.
//
// For the replacement (FileReplacement.cpp): create is open(2) with O_EXCL, flush is fsync(2), the
// move is rename(2), after which the folder is synced so that the rename itself is durable.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileAttempts.h"
#include "platform/rtl/FileSystem.h"

namespace rtl {

const char16_t PathDelim = u'/';

namespace {

FileError FailureOf(FileOperation operation, const std::u16string& path, int error) {
  return rtl::FailureOf(operation, path, static_cast<SystemCode>(error));
}

bool StatOf(const std::u16string& path, struct stat& info) {
  return UsableName(path) && stat(PathToNative(path).c_str(), &info) == 0;
}

std::string FolderOfName(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

int DescriptorOf(const SystemFile& file) { return static_cast<int>(file.Get()); }

// Opens name with flags; the file is not open when the system refused, with errno set.
SystemFile OpenFile(const std::string& name, int flags, mode_t mode = 0) {
  const int fd = open(name.c_str(), flags | O_CLOEXEC, mode);
  return SystemFile(fd < 0 ? SystemFile::None : fd);
}

}  // namespace

bool SystemFile::Close(uint32_t& code) {
  if (handle_ == None) return true;
  const int fd = static_cast<int>(handle_);
  handle_ = None;
  // Linux releases the descriptor even when close(2) reports EINTR; retrying could close another.
  if (close(fd) == 0 || errno == EINTR) return true;
  code = static_cast<SystemCode>(errno);
  return false;
}

std::string SystemReason(SystemCode code) {
  // strerror's text, without strerror's shared buffer.
  return std::generic_category().message(static_cast<int>(code));
}

FileErrorKind SystemKindOf(SystemCode code) {
  switch (static_cast<int>(code)) {
    case ENOENT:
    case ENOTDIR:
      return FileErrorKind::NotFound;
    case EACCES:
    case EPERM:
      return FileErrorKind::AccessDenied;
    case ENOSPC:
    case EDQUOT:
      return FileErrorKind::DiskFull;
    default:
      return FileErrorKind::Other;
  }
}

SystemCode OutOfMemoryCode() { return ENOMEM; }
uint32_t ProcessNumber() { return static_cast<uint32_t>(getpid()); }

// An empty folder could be renamed over; a folder is never what the caller means to replace.
FileError RefusedTarget(const std::u16string& target) {
  if (!UsableName(target)) return FailureOf(FileOperation::Replace, target, EINVAL);
  struct stat info {};
  if (stat(PathToNative(target).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    return FailureOf(FileOperation::Replace, target, EISDIR);
  }
  return FileError{};
}

Created CreateNewFile(const std::u16string& name, SystemFile& file, SystemCode& code) {
  file = OpenFile(PathToNative(name), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (file.IsOpen()) return Created::Yes;
  code = static_cast<SystemCode>(errno);
  return errno == EEXIST ? Created::NameTaken : Created::Failed;
}

bool WriteToFile(const SystemFile& file, std::string_view block, SystemCode& code) {
  while (!block.empty()) {
    const ssize_t n = write(DescriptorOf(file), block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A regular file that takes nothing has no room left.
      code = static_cast<SystemCode>(n == 0 ? ENOSPC : errno);
      return false;
    }
    block.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool FlushFile(const SystemFile& file, SystemCode& code) {
  while (fsync(DescriptorOf(file)) != 0) {
    if (errno != EINTR) {
      code = static_cast<SystemCode>(errno);
      return false;
    }
  }
  return true;
}

bool MoveFileOver(const std::u16string& from, const std::u16string& to, SystemCode& code) {
  if (rename(PathToNative(from).c_str(), PathToNative(to).c_str()) == 0) return true;
  code = static_cast<SystemCode>(errno);
  return false;
}

// A folder that cannot be synced does not undo the replacement.
void MakeMoveDurable(const std::u16string& target) {
  const SystemFile folder = OpenFile(FolderOfName(PathToNative(target)), O_RDONLY | O_DIRECTORY);
  if (folder.IsOpen()) fsync(DescriptorOf(folder));
}

bool FileExists(const std::u16string& path) {
  struct stat info {};
  return StatOf(path, info) && S_ISREG(info.st_mode);
}

bool FolderExists(const std::u16string& path) {
  struct stat info {};
  return StatOf(path, info) && S_ISDIR(info.st_mode);
}

bool DeleteFileAt(const std::u16string& path) {
  SystemCode ignored = 0;
  return UsableName(path) && RemoveFile(path, ignored);
}

bool RemoveFile(const std::u16string& name, SystemCode& code) {
  if (unlink(PathToNative(name).c_str()) == 0) return true;
  code = static_cast<SystemCode>(errno);
  return false;
}

SystemCode BadNameCode(const std::u16string& path) { return path.empty() ? ENOENT : EINVAL; }

bool OpenForReading(const std::u16string& path, ReadPattern, SystemFile& file, SystemCode& code) {
  file = OpenFile(PathToNative(path), O_RDONLY);
  struct stat info {};
  if (!file.IsOpen() || fstat(DescriptorOf(file), &info) != 0) {
    code = static_cast<SystemCode>(errno);
    file.Close();
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    code = EISDIR;
    file.Close();
    return false;
  }
  return true;
}

bool SizeOfFile(const SystemFile& file, uint64_t& size, SystemCode& code) {
  struct stat info {};
  if (fstat(DescriptorOf(file), &info) != 0) {
    code = static_cast<SystemCode>(errno);
    return false;
  }
  size = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
  return true;
}

bool ReadFromFile(const SystemFile& file, char* buffer, size_t size, size_t& got, SystemCode& code) {
  for (;;) {
    const ssize_t n = read(DescriptorOf(file), buffer, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      code = static_cast<SystemCode>(errno);
      return false;
    }
    got = static_cast<size_t>(n);
    return true;
  }
}

bool RewindFile(const SystemFile& file, SystemCode& code) {
  if (lseek(DescriptorOf(file), 0, SEEK_SET) == 0) return true;
  code = static_cast<SystemCode>(errno);
  return false;
}

SystemCode TooLargeCode() { return EFBIG; }
SystemCode NotOpenCode() { return EBADF; }

bool HasReadOnlyAttribute(const std::u16string& path) {
  struct stat info {};
  return StatOf(path, info) && S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0;
}

std::u16string ExecutableFullName() {
  constexpr size_t MaxName = size_t{1} << 20;
  std::string name(256, '\0');
  while (name.size() <= MaxName) {
    const ssize_t n = readlink("/proc/self/exe", name.data(), name.size());
    if (n < 0) return {};
    // A result that fills the buffer may have been cut short: try again with more room.
    if (static_cast<size_t>(n) < name.size()) {
      name.resize(static_cast<size_t>(n));
      return DecodeUtf8(name);
    }
    name.resize(name.size() * 2);
  }
  return {};
}

}  // namespace rtl
