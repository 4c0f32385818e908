// What went wrong with a file, in a form a program can act on: a small kind besides the text that
// names the file and gives the system's reason ("cannot read C:\...\k805.dat: Access is denied").
#pragma once

#include <string>
#include <string_view>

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

struct FileError {
  FileErrorKind kind = FileErrorKind::None;
  std::string message;  // "cannot read <file>: <reason>" or "cannot write <file>: <reason>"

  bool Failed() const { return kind != FileErrorKind::None; }
};

// The kind in plain words ("sharing violation"), for messages and test output.
std::string_view FileErrorKindName(FileErrorKind kind);

}  // namespace rtl
