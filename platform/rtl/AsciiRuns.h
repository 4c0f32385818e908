// ASCII runs, shared by the encoders and decoders of UTF-8 and the ANSI code page: bytes and units
// below 0x80 are the same character in both, so they are copied directly; not for the callers of
// the encodings.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace rtl {

// Copies the ASCII run at p into out; eight bytes at a time while no byte has its high bit set.
// Returns where the run ends.
inline const uint8_t* CopyAscii(const uint8_t* p, const uint8_t* end, char16_t*& out) {
  constexpr uint64_t HighBits = 0x8080808080808080ULL;
  while (end - p >= 8) {
    uint64_t word = 0;
    std::memcpy(&word, p, 8);
    if (word & HighBits) break;
    for (int k = 0; k < 8; ++k) out[k] = p[k];
    p += 8;
    out += 8;
  }
  while (p < end && *p < 0x80) *out++ = *p++;
  return p;
}

// How many units from text[from] on are ASCII.
inline size_t AsciiRunLength(std::u16string_view text, size_t from) {
  size_t i = from;
  while (i < text.size() && text[i] < 0x80) ++i;
  return i - from;
}

// Appends a run of ASCII units as bytes.
inline void AppendAsciiRun(std::u16string_view run, std::string& out) {
  const size_t old = out.size();
  out.resize(old + run.size());
  char* dest = out.data() + old;
  for (char16_t c : run) *dest++ = static_cast<char>(c);
}

}  // namespace rtl
