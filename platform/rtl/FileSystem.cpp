// The portable part of the file functions: waiting for a file that another program holds, the
// read-only rule of the replacement, the test seams and the narrow form of paths.
//
// Another program may hold the exchange file or the settings file for a moment: the host itself,
// a virus scanner, an indexer, a backup tool, an editor. Windows then reports a sharing violation,
// or "access denied" when the file is renamed over (Wine says "access denied" for the rename and a
// sharing violation for the read). Both go away when the other program lets go, so they are tried
// again a few times over about two seconds. An "access denied" on a file with the read-only
// attribute, or on a file that is not there, does not go away by waiting and fails at once.
#include "platform/rtl/FileSystem.h"

#include <atomic>
#include <exception>
#include <thread>
#include <utility>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileAttempts.h"

namespace rtl {
namespace {

WriteFaultHook& InstalledHook() {
  static WriteFaultHook hook;
  return hook;
}

ReadFaultHook& InstalledReadHook() {
  static ReadFaultHook hook;
  return hook;
}

HeldFileHook& InstalledHeldFileHook() {
  static HeldFileHook hook;
  return hook;
}

SleepHook& InstalledSleepHook() {
  static SleepHook hook;
  return hook;
}

void Sleep(std::chrono::milliseconds wait) {
  const SleepHook& hook = InstalledSleepHook();
  if (hook) {
    hook(wait);
  } else {
    std::this_thread::sleep_for(wait);
  }
}

// The failure that the test seam makes of this attempt, if any.
bool HeldFaultInjected(FileOperation operation, const std::u16string& path, FileError& error) {
  const HeldFileHook& hook = InstalledHeldFileHook();
  const FileErrorKind kind = hook ? hook(operation) : FileErrorKind::None;
  if (kind == FileErrorKind::None) return false;
  error = FailureOf(operation, path, kind,
                    "injected fault (" + std::string(FileErrorKindName(kind)) + ")");
  return true;
}

// True when waiting may mend the failure: the other program may let go of the file.
bool MayPassWithTime(const std::u16string& path, const FileError& error) {
  if (error.kind == FileErrorKind::SharingViolation) return true;
  return error.kind == FileErrorKind::AccessDenied && FileExists(path) &&
         !HasReadOnlyAttribute(path);
}

FileError ReadOnlyFailure(const std::u16string& path) {
  return FailureOf(FileOperation::Replace, path, FileErrorKind::ReadOnly, "the file is read-only");
}

}  // namespace

std::string_view FileErrorKindName(FileErrorKind kind) {
  switch (kind) {
    case FileErrorKind::None: return "no error";
    case FileErrorKind::NotFound: return "not found";
    case FileErrorKind::AccessDenied: return "access denied";
    case FileErrorKind::SharingViolation: return "sharing violation";
    case FileErrorKind::ReadOnly: return "read-only";
    case FileErrorKind::DiskFull: return "disk full";
    case FileErrorKind::Other: return "other";
  }
  return "other";
}

FileError FailureOf(FileOperation operation, const std::u16string& path, FileErrorKind kind,
                    const std::string& reason, uint32_t systemCode) {
  const char* const verb = operation == FileOperation::Read ? "cannot read " : "cannot write ";
  FileError error{kind, verb + PathToNative(path) + ": " + reason, path, systemCode};
  error.operation = operation;
  error.reason = reason;
  return error;
}

FileError FailureOf(FileOperation operation, const std::u16string& path, uint32_t systemCode) {
  return FailureOf(operation, path, SystemKindOf(systemCode), SystemReason(systemCode), systemCode);
}

bool UsableName(const std::u16string& path) {
  return !path.empty() && path.find(u'\0') == std::u16string::npos;
}

std::u16string TemporaryNameFor(const std::u16string& target) {
  static std::atomic<unsigned> counter{0};
  const std::string suffix =
      ".k805-" + std::to_string(ProcessNumber()) + "-" + std::to_string(counter++) + ".tmp";
  return target + std::u16string(suffix.begin(), suffix.end());
}

bool CatchOutOfMemory(FileOperation operation, const std::u16string& path, FileError& error,
                      const std::function<bool()>& body) {
  try {
    return body();
  } catch (const std::exception&) {
    // Only memory can run out in a file operation: std::bad_alloc, or the length_error of a
    // container asked for more than it can ever hold.
    error = FailureOf(operation, path, FileErrorKind::Other, "out of memory");
    return false;
  }
}

bool RetryWhileHeld(FileOperation operation, const std::u16string& path, FileError& error,
                    const std::function<bool(FileError&)>& attempt) {
  for (size_t waited = 0;; ++waited) {
    error = FileError{};
    if (!HeldFaultInjected(operation, path, error) && attempt(error)) return true;
    if (waited == HeldFileWaits.size() || !MayPassWithTime(path, error)) break;
    Sleep(HeldFileWaits[waited]);
  }
  // The attribute may have been set while we waited; then that is the reason.
  if (operation == FileOperation::Replace && error.kind == FileErrorKind::AccessDenied &&
      HasReadOnlyAttribute(path)) {
    error = ReadOnlyFailure(path);
  }
  return false;
}

bool ReadFileBytes(const std::u16string& path, std::string& bytes, FileError& error) {
  bytes.clear();
  return RetryWhileHeld(FileOperation::Read, path, error, [&](FileError& failure) {
    return ReadFileBytesOnce(path, bytes, failure);
  });
}

bool FileReader::Open(const std::u16string& path, FileError& error) {
  file_.Close();
  path_ = path;
  reads_ = 0;
  return RetryWhileHeld(FileOperation::Read, path, error,
                        [&](FileError& failure) { return OpenOnce(failure); });
}

bool FileReader::Read(char* buffer, size_t size, size_t& got, FileError& error) {
  got = 0;
  const ReadFaultHook& hook = InstalledReadHook();
  if (hook && hook(reads_++)) {
    error = FailureOf(FileOperation::Read, path_, FileErrorKind::Other, "injected fault");
    return false;
  }
  return ReadOnce(buffer, size, got, error);
}

// The system itself may replace a read-only file (Wine does, and so does POSIX for root, or for
// anyone, since a rename asks only the folder): the attribute is checked here, before anything is
// written, so that a file the user protected is never overwritten behind their back.
bool ReplaceFileAtomically(const std::u16string& path, const FileContent& content,
                           FileError& error) {
  error = FileError{};
  if (HasReadOnlyAttribute(path)) {
    error = ReadOnlyFailure(path);
    return false;
  }
  return ReplaceFileOnce(path, content, error);
}

bool ReplaceFileAtomically(const std::u16string& path, std::string_view bytes, FileError& error) {
  return ReplaceFileAtomically(
      path, [bytes](const BlockWriter& write) { return write(bytes); }, error);
}

void SetHeldFileHook(HeldFileHook hook) { InstalledHeldFileHook() = std::move(hook); }
void SetSleepHook(SleepHook hook) { InstalledSleepHook() = std::move(hook); }
void SetWriteFaultHook(WriteFaultHook hook) { InstalledHook() = std::move(hook); }
void SetReadFaultHook(ReadFaultHook hook) { InstalledReadHook() = std::move(hook); }

bool WriteFaultInjected(WriteStep step, int index) {
  const WriteFaultHook& hook = InstalledHook();
  return hook && hook(step, index);
}

PiecesWritten WriteInPieces(const FileContent& content, const BlockWriter& writePiece,
                            const std::function<bool()>& injectFault) {
  int index = 0;
  bool failed = false;
  const BlockWriter write = [&](std::string_view block) {
    for (; !failed && !block.empty(); ++index) {
      const std::string_view piece = block.substr(0, WriteBlockSize);
      if (WriteFaultInjected(WriteStep::Write, index)) {
        failed = true;
        return injectFault();
      }
      if (!writePiece(piece)) {
        failed = true;
        return false;
      }
      block.remove_prefix(piece.size());
    }
    return !failed;
  };
  const bool made = content(write);
  if (failed) return PiecesWritten::Failed;
  return made ? PiecesWritten::All : PiecesWritten::Unfinished;
}

// POSIX systems take UTF-8 names; Windows takes UTF-16 names directly and uses this form only in
// error messages, which are UTF-8 on both sides.
std::string PathToNative(const std::u16string& path) { return EncodeUtf8(path); }

}  // namespace rtl
