// Reading a file, whole or in blocks, for both platforms; the platform halves give only the system
// calls (FileAttempts.h). Waiting for a held file is RetryWhileHeld's (FileSystem.cpp).
#include <new>
#include <stdexcept>

#include "platform/rtl/FileAttempts.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Memory.h"

namespace rtl {
namespace {

// Reads what file holds up to its end into bytes; size is what the system promised.
bool ReadAll(const SystemFile& file, size_t size, std::string& bytes, SystemCode& code) {
  // One byte more than promised, so that the end shows without growing the buffer.
  bytes.reserve(size + 1);
  AdviseLargePages(bytes.data(), bytes.capacity());
  bytes.resize(size + 1);
  size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    size_t got = 0;
    if (!ReadFromFile(file, bytes.data() + used, bytes.size() - used, got, code)) return false;
    if (got == 0) break;
    used += got;
  }
  bytes.resize(used);
  return true;
}

}  // namespace

bool ReadFileBytesOnce(const std::u16string& path, std::string& bytes, FileError& error) {
  bytes.clear();
  const auto fail = [&](SystemCode code) {
    error = FailureOf(FileOperation::Read, path, code);
    bytes.clear();
    return false;
  };
  if (!UsableName(path)) return fail(BadNameCode(path));
  SystemFile file;
  SystemCode code = 0;
  uint64_t size = 0;
  if (!OpenForReading(path, ReadPattern::Whole, file, code) || !SizeOfFile(file, size, code)) {
    return fail(code);
  }
  try {
    if (!ReadAll(file, static_cast<size_t>(size), bytes, code)) return fail(code);
  } catch (const std::bad_alloc&) {
    return fail(OutOfMemoryCode());
  } catch (const std::length_error&) {
    return fail(TooLargeCode());
  }
  return true;
}

bool FileReader::OpenOnce(FileError& error) {
  file_.Close();
  SystemCode code = 0;
  if (!UsableName(path_)) {
    code = BadNameCode(path_);
  } else if (OpenForReading(path_, ReadPattern::Sequential, file_, code)) {
    return true;
  }
  error = FailureOf(FileOperation::Read, path_, code);
  return false;
}

bool FileReader::ReadOnce(char* buffer, size_t size, size_t& got, FileError& error) {
  got = 0;
  SystemCode code = NotOpenCode();
  if (file_.IsOpen() && ReadFromFile(file_, buffer, size, got, code)) return true;
  error = FailureOf(FileOperation::Read, path_, code);
  return false;
}

bool FileReader::Rewind(FileError& error) {
  SystemCode code = NotOpenCode();
  if (file_.IsOpen() && RewindFile(file_, code)) return true;
  error = FailureOf(FileOperation::Read, path_, code);
  return false;
}

}  // namespace rtl
