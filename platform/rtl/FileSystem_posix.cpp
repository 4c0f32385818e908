// Files on POSIX systems. Paths go to the system as UTF-8; errors carry strerror's text and the
// kind that errno gives: ENOENT and ENOTDIR not found, EACCES and EPERM access denied, ENOSPC and
// EDQUOT disk full. POSIX knows no sharing violation: nothing locks a file against a rename.
//
// The atomic replacement writes "<target>.k805-<pid>-<counter>.tmp" beside the target, so that the
// final rename(2) stays on one file system and the host never sees half a file:
//   create (exclusive) -> write blocks -> fsync -> close -> rename over the target.
// Any failing step removes the temporary file and leaves the target as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileAttempts.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Memory.h"

namespace rtl {

const char16_t PathDelim = u'/';

namespace {

constexpr const char* InjectedFault = "injected fault";
constexpr const char* UnfinishedContent = "the content stopped before its end";

// strerror's text, without strerror's shared buffer.
std::string ErrorText(int error) { return std::generic_category().message(error); }

FileErrorKind KindOf(int error) {
  switch (error) {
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

FileError FailureOf(FileOperation operation, const std::u16string& path, int error) {
  return FailureOf(operation, path, KindOf(error), ErrorText(error), static_cast<uint32_t>(error));
}

// A name the system can take: not empty and without a NUL, which would silently cut it short.
bool UsableName(const std::string& name) {
  return !name.empty() && name.find('\0') == std::string::npos;
}

bool StatOf(const std::u16string& path, struct stat& info) {
  const std::string name = PathToNative(path);
  return UsableName(name) && stat(name.c_str(), &info) == 0;
}

std::string FolderOfName(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

bool CloseRetryless(int fd) {
  // Linux releases the descriptor even when close(2) reports EINTR; retrying could close another.
  return close(fd) == 0 || errno == EINTR;
}

// Reads what fd holds up to its end into bytes; size is what fstat promised.
bool ReadAll(int fd, size_t size, std::string& bytes) {
  // One byte more than promised, so that the end shows without growing the buffer.
  bytes.reserve(size + 1);
  AdviseLargePages(bytes.data(), bytes.capacity());
  bytes.resize(size + 1);
  size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  bytes.resize(used);
  return true;
}

// Writes all of block, going on after a partial write and after EINTR.
bool WriteAll(int fd, std::string_view block) {
  while (!block.empty()) {
    const ssize_t n = write(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;  // a regular file that takes nothing has no room left
      return false;
    }
    block.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string TemporaryNameFor(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  return target + ".k805-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the replacement.
void SyncFolderOf(const std::string& target) {
  const int fd = open(FolderOfName(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  CloseRetryless(fd);
}

// One replacement of a file, step by step.
class Replacement {
 public:
  Replacement(const std::u16string& path, FileError& error)
      : path_(path), target_(PathToNative(path)), error_(error) {}
  ~Replacement() { Discard(); }
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  bool Run(const FileContent& content) {
    if (!UsableName(target_)) return Fail(EINVAL);
    if (IsFolder()) return Fail(EISDIR);
    if (!Create() || !Write(content) || !Flush() || !Close() || !Rename()) return false;
    SyncFolderOf(target_);
    return true;
  }

 private:
  bool Fail(int error) {
    error_ = FailureOf(FileOperation::Replace, path_, error);
    return false;
  }
  bool FailWith(const std::string& reason) {
    error_ = FailureOf(FileOperation::Replace, path_, FileErrorKind::Other, reason);
    return false;
  }

  // An empty folder could be renamed over; a folder is never what the caller means to replace.
  bool IsFolder() const {
    struct stat info {};
    return stat(target_.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  }

  bool Create() {
    if (WriteFaultInjected(WriteStep::Create, 0)) return FailWith(InjectedFault);
    // A name left by an earlier run that died keeps its file: take the next name.
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = TemporaryNameFor(target_);
      fd_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        temp_ = name;
        return true;
      }
      if (errno != EEXIST) break;
    }
    return Fail(errno);
  }

  // What content hands over goes out in writes of at most WriteBlockSize bytes (WriteInPieces).
  bool Write(const FileContent& content) {
    switch (WriteInPieces(
        content, [&](std::string_view piece) { return WriteAll(fd_, piece) || Fail(errno); },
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
    while (fsync(fd_) != 0) {
      if (errno != EINTR) return Fail(errno);
    }
    return true;
  }

  bool Close() {
    if (WriteFaultInjected(WriteStep::Close, 0)) return FailWith(InjectedFault);
    const int fd = fd_;
    fd_ = -1;
    return CloseRetryless(fd) || Fail(errno);
  }

  bool Rename() {
    if (WriteFaultInjected(WriteStep::Rename, 0)) return FailWith(InjectedFault);
    const auto attempt = [this](FileError& failure) {
      if (rename(temp_.c_str(), target_.c_str()) == 0) return true;
      failure = FailureOf(FileOperation::Replace, path_, errno);
      return false;
    };
    if (!RetryWhileHeld(FileOperation::Replace, path_, error_, attempt)) return false;
    temp_.clear();  // it is the target now
    return true;
  }

  // Whatever is left of a failed replacement goes away; the target was never touched.
  void Discard() {
    if (fd_ >= 0) CloseRetryless(fd_);
    fd_ = -1;
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
  }

  std::u16string path_;
  std::string target_;  // path_ in the system's form
  std::string temp_;    // set while a temporary file of ours exists
  int fd_ = -1;
  FileError& error_;
};

}  // namespace

bool FileExists(const std::u16string& path) {
  struct stat info {};
  return StatOf(path, info) && S_ISREG(info.st_mode);
}

bool FolderExists(const std::u16string& path) {
  struct stat info {};
  return StatOf(path, info) && S_ISDIR(info.st_mode);
}

bool DeleteFileAt(const std::u16string& path) {
  const std::string name = PathToNative(path);
  return UsableName(name) && unlink(name.c_str()) == 0;
}

bool ReadFileBytesOnce(const std::u16string& path, std::string& bytes, FileError& error) {
  bytes.clear();
  const std::string name = PathToNative(path);
  const auto fail = [&](int errorNumber) {
    error = FailureOf(FileOperation::Read, path, errorNumber);
    bytes.clear();
    return false;
  };
  if (!UsableName(name)) return fail(name.empty() ? ENOENT : EINVAL);
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  struct stat info {};
  int failure = 0;
  if (fstat(fd, &info) != 0) {
    failure = errno;
  } else if (S_ISDIR(info.st_mode)) {
    failure = EISDIR;
  } else {
    try {
      if (!ReadAll(fd, info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0, bytes)) {
        failure = errno;
      }
    } catch (const std::bad_alloc&) {
      failure = ENOMEM;
    } catch (const std::length_error&) {
      failure = EFBIG;
    }
  }
  CloseRetryless(fd);
  return failure == 0 || fail(failure);
}

bool FileReader::OpenOnce(FileError& error) {
  const std::string name = PathToNative(path_);
  const auto fail = [&](int errorNumber) {
    error = FailureOf(FileOperation::Read, path_, errorNumber);
    Close();
    return false;
  };
  if (!UsableName(name)) return fail(name.empty() ? ENOENT : EINVAL);
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  handle_ = fd;
  struct stat info {};
  if (fstat(fd, &info) != 0) return fail(errno);
  if (S_ISDIR(info.st_mode)) return fail(EISDIR);
  return true;
}

bool FileReader::ReadOnce(char* buffer, size_t size, size_t& got, FileError& error) {
  got = 0;
  for (;;) {
    const ssize_t n = handle_ < 0 ? -1 : read(static_cast<int>(handle_), buffer, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = FailureOf(FileOperation::Read, path_, handle_ < 0 ? EBADF : errno);
      return false;
    }
    got = static_cast<size_t>(n);
    return true;
  }
}

bool FileReader::Rewind(FileError& error) {
  if (handle_ >= 0 && lseek(static_cast<int>(handle_), 0, SEEK_SET) == 0) return true;
  error = FailureOf(FileOperation::Read, path_, handle_ < 0 ? EBADF : errno);
  return false;
}

void FileReader::Close() {
  if (handle_ >= 0) CloseRetryless(static_cast<int>(handle_));
  handle_ = -1;
}

bool ReplaceFileOnce(const std::u16string& path, const FileContent& content, FileError& error) {
  try {
    Replacement replacement(path, error);
    return replacement.Run(content);
  } catch (const std::bad_alloc&) {
    error = FailureOf(FileOperation::Replace, path, ENOMEM);
    return false;
  }
}

bool HasReadOnlyAttribute(const std::u16string& path) {
  struct stat info {};
  return StatOf(path, info) && S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0;
}

// The small file is written a byte, so that a full disk shows too.
bool FolderWritable(const std::u16string& folder, FileError* why) {
  const std::string name = PathToNative(folder);
  const auto fail = [&](int errorNumber) {
    if (why != nullptr) {
      *why = FileError{KindOf(errorNumber),
                       "cannot write in folder " + name + ": " + ErrorText(errorNumber), folder,
                       static_cast<uint32_t>(errorNumber)};
    }
    return false;
  };
  if (!UsableName(name)) return fail(name.empty() ? ENOENT : EINVAL);
  const std::string base = name.back() == '/' ? name + "k805" : name + "/k805";
  int fd = -1;
  std::string probe;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    probe = TemporaryNameFor(base);
    fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return fail(errno);
  const int written = WriteAll(fd, "k") ? 0 : errno;
  const int closed = CloseRetryless(fd) ? 0 : errno;
  const int removed = unlink(probe.c_str()) == 0 ? 0 : errno;
  for (const int failure : {written, closed, removed}) {
    if (failure != 0) return fail(failure);
  }
  if (why != nullptr) *why = FileError{};
  return true;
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
