// What went wrong with a file, in a form a program can act on: a small kind besides the text that
// names the file and gives the system's reason ("cannot read C:\...\k805.dat: Access is denied").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace rtl {

enum class FileErrorKind {
  None,              // no failure
  NotFound,          // the file or a folder on its way is not there
  AccessDenied,      // the system refused access (rights, or a file held by another program)
  SharingViolation,  // another program holds the file open and shares it with no one
  ReadOnly,          // the file carries the read-only attribute, so it is not replaced
  DiskFull,          // no room left on the disk
  Other,             // anything else: a folder in the file's place, a bad name, no memory ...
};

// What was being done with the file: reading it, or writing it (a replacement, a new file).
enum class FileOperation { Read, Replace };

// The one form in which a file failure travels, from the system call to the message box. Its
// parts are kept apart, so that a message in any language is made from them (the window's and
// k805-batch's), never by taking another message apart; message is the English sentence of the
// file layer and of the tests. A failure that names no file or code ({kind, message}, such as
// memory running out) leaves them empty.
struct FileError {
  FileError() = default;
  FileError(FileErrorKind kind_, std::string message_, std::u16string path_ = {},
            uint32_t systemCode_ = 0)
      : kind(kind_), message(std::move(message_)), path(std::move(path_)), systemCode(systemCode_) {}

  FileErrorKind kind = FileErrorKind::None;
  std::string message;  // "cannot read <file>: <reason>" or "cannot write <file>: <reason>"
  std::u16string path;  // the file it is about, as the caller named it
  uint32_t systemCode = 0;  // errno or GetLastError(); 0 when the system gave none
  FileOperation operation = FileOperation::Read;
  std::string reason;  // the reason alone, as the system or the file layer says it (English
                       // on POSIX, the system's language on Windows): "no such file", ...

  bool Failed() const { return kind != FileErrorKind::None; }
};

// The failure of operation on path, of that kind and for that reason: the one place that makes
// the file layer's sentence, "cannot read <file>: <reason>" or "cannot write <file>: <reason>".
FileError FailureOf(FileOperation operation, const std::u16string& path, FileErrorKind kind,
                    const std::string& reason, uint32_t systemCode = 0);

// The kind in plain words ("sharing violation"), for messages and test output.
std::string_view FileErrorKindName(FileErrorKind kind);

}  // namespace rtl
