// Files as the tool needs them: existence, deletion, whole-file reads and atomic replacement.
// Paths are UTF-16 texts; the POSIX side passes them to the system as UTF-8.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/FileError.h"
#include "platform/rtl/SystemFile.h"

namespace rtl {

// The separator that this platform's paths use ('\' on Windows, '/' elsewhere).
extern const char16_t PathDelim;

// True when a file (not a folder) of that name exists; links are followed.
bool FileExists(const std::u16string& path);
bool FolderExists(const std::u16string& path);

// Deletes the file; true when it is gone.
bool DeleteFileAt(const std::u16string& path);

// Reads a whole file. On failure returns false, leaves bytes empty and says what happened in
// error. A file that another program holds is tried again for a while (see HeldFileWaits).
bool ReadFileBytes(const std::u16string& path, std::string& bytes, FileError& error);

// A file read from its start in blocks, for a file too big to be held whole beside what is made
// of it (the host's exchange file). Reading starts over with Rewind.
class FileReader {
 public:
  FileReader() = default;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // Opens the file; on failure says what happened in error. A file that another program holds is
  // tried again for a while, as ReadFileBytes does.
  bool Open(const std::u16string& path, FileError& error);
  // Reads up to size bytes; got is 0 at the end of the file. False, with error set, when the
  // system cannot read.
  bool Read(char* buffer, size_t size, size_t& got, FileError& error);
  bool Rewind(FileError& error);

 private:
  bool OpenOnce(FileError& error);
  bool ReadOnce(char* buffer, size_t size, size_t& got, FileError& error);

  std::u16string path_;
  SystemFile file_;
  int reads_ = 0;
};

// Replaces the file at path with bytes: writes a temporary file in the same folder, flushes it to
// the disk and renames it over path. On any failure the old file stays exactly as it was, the
// temporary file is removed, and error names the file and the reason. A file with the read-only
// attribute is never replaced; a file that another program holds is tried again for a while.
bool ReplaceFileAtomically(const std::u16string& path, std::string_view bytes, FileError& error);

// Writes the next bytes of a file being replaced; false when the system did not take them (the
// replacement then fails with the system's reason).
using BlockWriter = std::function<bool(std::string_view block)>;
// Makes a file's bytes piece by piece through write, so that a big file is never held whole;
// returns false when a write failed, and then stops.
using FileContent = std::function<bool(const BlockWriter& write)>;

// Replaces the file at path with what content writes, as ReplaceFileAtomically does with bytes
// held whole: the old file stays exactly as it was unless all of it was written. Content is run
// once.
bool ReplaceFileAtomically(const std::u16string& path, const FileContent& content,
                           FileError& error);

// True when path is a file with the read-only attribute; on POSIX, a file without any write
// permission bit.
bool HasReadOnlyAttribute(const std::u16string& path);

// True when a file can be written in folder, found out by creating and removing a small file there.
// Otherwise false, with the reason in why.
bool FolderWritable(const std::u16string& folder, FileError& why);

// The full name of the running executable.
std::u16string ExecutableFullName();

// Waiting for a file that another program holds: after each failed attempt the next one follows
// after the next of these waits, about two seconds in all; after the last wait the failure stands.
inline constexpr std::array<std::chrono::milliseconds, 6> HeldFileWaits = {
    std::chrono::milliseconds(100), std::chrono::milliseconds(200), std::chrono::milliseconds(300),
    std::chrono::milliseconds(400), std::chrono::milliseconds(500), std::chrono::milliseconds(500)};

// The operations that wait for a held file: reading a file (ReadFileBytes, FileReader::Open), and
// moving the new file over the old one at the end of a replacement.

// Runs body, which says its own failures in error. Memory that runs out inside it is the one
// failure no file operation below reports itself: it becomes error "cannot read <file>: out of
// memory" (or "cannot write"), and the result false. The programs' file operations go through
// here, so that a file too large for the machine reads as unreadable instead of ending them.
bool CatchOutOfMemory(FileOperation operation, const std::u16string& path, FileError& error,
                      const std::function<bool()>& body);

// A seam for tests: asked once before each attempt of an operation at the point where the system
// reports a held file; a kind other than None makes that attempt fail with that kind.
using HeldFileHook = std::function<FileErrorKind(FileOperation operation)>;
void SetHeldFileHook(HeldFileHook hook);
// A seam for tests: takes the place of the real sleep between attempts; an empty hook removes it.
using SleepHook = std::function<void(std::chrono::milliseconds wait)>;
void SetSleepHook(SleepHook hook);

// A seam for tests: the steps of ReplaceFileAtomically that can be made to fail. index counts the
// write calls of one replacement from 0 (writes go out in blocks of WriteBlockSize bytes); it is 0
// for the other steps.
enum class WriteStep { Create, Write, Flush, Close, Rename };
constexpr size_t WriteBlockSize = 1 << 20;
using WriteFaultHook = std::function<bool(WriteStep step, int index)>;
// Installs a hook that returns true to make that step fail; an empty hook removes it.
void SetWriteFaultHook(WriteFaultHook hook);

// Shared by the platform sides: asks the installed hook, if any.
bool WriteFaultInjected(WriteStep step, int index);

// Shared by the platform sides: what content hands over, given to writePiece in pieces of at most
// WriteBlockSize bytes, each first put to the hook; after a piece that failed (writePiece false,
// having recorded why) or was made to fail (injectFault, which records it), nothing more is
// written. Unfinished: content stopped by itself.
enum class PiecesWritten { All, Failed, Unfinished };
PiecesWritten WriteInPieces(const FileContent& content, const BlockWriter& writePiece,
                            const std::function<bool()>& injectFault);

// A seam for tests: asked before each read of a FileReader, index counting them from 0 since the
// file was opened; true makes that read fail. An empty hook removes it.
using ReadFaultHook = std::function<bool(int index)>;
void SetReadFaultHook(ReadFaultHook hook);

// UTF-16 path to the system's narrow form (POSIX side).
std::string PathToNative(const std::u16string& path);

}  // namespace rtl
