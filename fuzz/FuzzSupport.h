// What the fuzz targets share: a scratch folder of their own (never the repository), the input
// written there as a file, a hash of the input for deriving choices from it, and a hard failure
// that libFuzzer reports as a crash with the input that caused it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A file in this process's scratch folder under /dev/shm (or the temporary folder when /dev/shm is
// missing). The folder is made on first use and removed when the process exits normally.
std::u16string ScratchFile(const char* name);

// Writes the bytes as the whole file; aborts when that fails (a broken fuzzing setup, not a finding).
void WriteInput(const std::u16string& file, const uint8_t* data, size_t size);

// 64-bit FNV-1a of the input, and a step of SplitMix64 to draw further numbers from it.
uint64_t HashInput(const uint8_t* data, size_t size);
uint64_t NextRandom(uint64_t& state);

// Prints what went wrong and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const std::string& what);

}  // namespace fuzz
