// Files as the tool needs them: existence, deletion, whole-file reads and atomic replacement.
// Paths are UTF-16 texts; the POSIX side passes them to the system as UTF-8.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rtl {

// The separator that this platform's paths use ('\' on Windows, '/' elsewhere).
extern const char16_t PathDelim;

// True when a file (not a folder) of that name exists; links are followed.
bool FileExists(const std::u16string& path);
bool FolderExists(const std::u16string& path);

// Deletes the file; true when it is gone.
bool DeleteFileAt(const std::u16string& path);

// Reads a whole file. On failure returns false and puts the reason in error.
bool ReadFileBytes(const std::u16string& path, std::string& bytes, std::string& error);

// Replaces the file at path with bytes: writes a temporary file in the same folder, flushes it to
// the disk and renames it over path. On any failure the old file stays exactly as it was, the
// temporary file is removed, and error names the file and the reason.
bool ReplaceFileAtomically(const std::u16string& path, std::string_view bytes, std::string& error);

// The full name of the running executable.
std::u16string ExecutableFullName();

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

// UTF-16 path to the system's narrow form (POSIX side).
std::string PathToNative(const std::u16string& path);

}  // namespace rtl
