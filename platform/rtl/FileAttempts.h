// What the portable half of the file functions (FileSystem.cpp, FileReplacement.cpp) and the
// platform halves (FileSystem_win.cpp, FileSystem_posix.cpp) share; not for the callers of the
// file layer. The portable half holds every rule (waiting for a held file, the read-only rule, the
// steps of a replacement and their test seams); a platform half holds only the system calls below.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/FileError.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/SystemFile.h"

namespace rtl {

// One attempt of each operation, without waiting for a held file (the platform halves).
bool ReadFileBytesOnce(const std::u16string& path, std::string& bytes, FileError& error);
// The whole replacement (FileReplacement.cpp); its last step, moving the new file over the old
// one, goes through RetryWhileHeld.
bool ReplaceFileOnce(const std::u16string& path, const FileContent& content, FileError& error);

// Runs attempt until it succeeds, fails in a way that waiting cannot mend, or HeldFileWaits are
// used up. error holds the last attempt's failure.
bool RetryWhileHeld(FileOperation operation, const std::u16string& path, FileError& error,
                    const std::function<bool(FileError&)>& attempt);

// The failure for a code of the system (errno, GetLastError()): its kind and the system's text.
FileError FailureOf(FileOperation operation, const std::u16string& path, uint32_t systemCode);

// A name the system can take: not empty and without a NUL, which would silently cut it short.
bool UsableName(const std::u16string& path);

// "<target>.k805-<process>-<counter>.tmp": a new name beside target on every call.
std::u16string TemporaryNameFor(const std::u16string& target);

// --- The system calls, one set per platform -----------------------------------------------------

// What a platform's system call gives back: true, or false with the system's code.
using SystemCode = uint32_t;

// A target that is no file to replace (a name the system cannot take, a folder): its failure;
// a FileError of kind None when the target may be replaced.
FileError RefusedTarget(const std::u16string& target);

// Creates a new file of that name for writing, never opening one that exists.
enum class Created { Yes, NameTaken, Failed };
Created CreateNewFile(const std::u16string& name, SystemFile& file, SystemCode& code);
// Creates a new file beside base under a temporary name (TemporaryNameFor), trying the next name
// while earlier runs that died hold the names; name is the one created.
bool CreateTemporaryFile(const std::u16string& base, SystemFile& file, std::u16string& name,
                         SystemCode& code);
// Removes the file.
bool RemoveFile(const std::u16string& name, SystemCode& code);
// Writes all of block, going on after a partial write; a write that takes nothing is a full disk.
bool WriteToFile(const SystemFile& file, std::string_view block, SystemCode& code);
// Asks the system to put what was written on the disk.
bool FlushFile(const SystemFile& file, SystemCode& code);
// Moves from over to, replacing it, on one volume.
bool MoveFileOver(const std::u16string& from, const std::u16string& to, SystemCode& code);
// After a move: makes the move itself durable where the system needs to be asked to.
void MakeMoveDurable(const std::u16string& target);
// Opens a file that exists for reading, sharing it with other readers and writers; a folder is
// refused. Sequential: the file will be read from its start to its end in blocks.
enum class ReadPattern { Whole, Sequential };
bool OpenForReading(const std::u16string& path, ReadPattern pattern, SystemFile& file,
                    SystemCode& code);
// The size the system gives for an open file.
bool SizeOfFile(const SystemFile& file, uint64_t& size, SystemCode& code);
// Reads up to size bytes at the file's position (fewer when the system gives fewer at once); got
// is 0 at the end of the file.
bool ReadFromFile(const SystemFile& file, char* buffer, size_t size, size_t& got, SystemCode& code);
// Moves the file's position back to its start.
bool RewindFile(const SystemFile& file, SystemCode& code);
// The codes the system gives for a file larger than memory can hold, and for a file not open.
SystemCode TooLargeCode();
SystemCode NotOpenCode();

// A code of the system in plain words (strerror's text, FormatMessage's) and its kind.
std::string SystemReason(SystemCode code);
FileErrorKind SystemKindOf(SystemCode code);
// The code the system gives for a name that UsableName refuses.
SystemCode BadNameCode(const std::u16string& path);
// The code the system gives for memory that ran out.
SystemCode OutOfMemoryCode();
// The running process's number, for temporary names.
uint32_t ProcessNumber();

}  // namespace rtl
