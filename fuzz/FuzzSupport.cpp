/*
 * Gives each fuzz process its own folder and turns an input into repeatable choices. The first
 * ScratchFile call makes the folder that WriteInput's paths rely on. HashInput seeds the state
 * NextRandom advances, so a saved input replays identically.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileSystem.h"

namespace fuzz {
namespace {

// Made once per process, not per input: libFuzzer runs thousands of inputs a second.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    path_ = base / ("k805-fuzz-" + std::to_string(getpid()));
    // Clears what an aborted process with the same id left; create_directories returns false for
    // an existing folder, which would end in Fail.
    std::filesystem::remove_all(path_, ec);
    if (!std::filesystem::create_directories(path_, ec)) Fail("cannot create " + path_.string());
  }
  // Skipped after Fail: abort runs no static destructors, so the folder stays.
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

std::u16string ScratchFile(const char* name) {
  static const ScratchFolder folder;
  return rtl::DecodeUtf8((folder.Path() / name).string());
}

void WriteInput(const std::u16string& file, const uint8_t* data, size_t size) {
  std::ofstream out(rtl::PathToNative(file), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so a late write error still shows in the test below.
  out.close();
  if (!out) Fail("cannot write the input to " + rtl::PathToNative(file));
}

uint64_t HashInput(const uint8_t* data, size_t size) {
  // Empty input returns this start value.
  uint64_t h = 14695981039346656037ull;
  for (size_t i = 0; i < size; ++i) {
    h ^= data[i];
    h *= 1099511628211ull;
  }
  return h;
}

uint64_t NextRandom(uint64_t& state) {
  // Only this sum carries over to the next call; the mixing works on a copy.
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "k805 fuzz property failed: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz
