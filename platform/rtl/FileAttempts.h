// What the portable half of the file functions (FileSystem.cpp) and the platform halves
// (FileSystem_win.cpp, FileSystem_posix.cpp) share; not for the callers of the file layer.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/FileError.h"
#include "platform/rtl/FileSystem.h"

namespace rtl {

// One attempt of each operation, without waiting for a held file (the platform halves).
bool ReadFileBytesOnce(const std::u16string& path, std::string& bytes, FileError& error);
// The whole replacement; its last step, moving the new file over the old one, goes through
// RetryWhileHeld.
bool ReplaceFileOnce(const std::u16string& path, const FileContent& content, FileError& error);

// Runs attempt until it succeeds, fails in a way that waiting cannot mend, or HeldFileWaits are
// used up. error holds the last attempt's failure.
bool RetryWhileHeld(FileOperation operation, const std::u16string& path, FileError& error,
                    const std::function<bool(FileError&)>& attempt);

// "cannot read <file>: <reason>" or "cannot write <file>: <reason>", with the path and the system's
// code.
FileError FailureOf(FileOperation operation, const std::u16string& path, FileErrorKind kind,
                    const std::string& reason, uint32_t systemCode = 0);

}  // namespace rtl
