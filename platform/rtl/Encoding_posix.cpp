// The ANSI code page where the system has none: code page 932, the Japanese code page of the
// systems the host runs on, through iconv.
//
//   41 83 8C 83 43 5C  -> "Aレイ\"      (83 8C and 83 43 are two-byte characters)
//   83 5C              -> "ソ"          (a trail byte may be below 80: it goes with its lead byte)
//   41 80 42           -> "A" U+FFFD "B" (80 is no character; decoding goes on after one byte)
//   "A😀B" encoded     -> 41 3F 42      (no room for it in code page 932: one '?')
//
// Bytes and units below 0x80 are the same in ASCII and code page 932 and are copied directly, which
// also keeps 5C and 7E as '\' and '~' (iconv is never asked, so no table can turn them into the yen
// sign or the overline). Only the runs between them go through iconv, whose handle is opened once
// per call and only when such a run comes up.
#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/rtl/Encoding.h"

namespace rtl {
namespace {

constexpr char16_t ReplacementChar = 0xFFFD;
constexpr const char* AnsiName = "CP932";
// Our units in memory order, so that iconv writes straight into a u16string.
constexpr const char* UnitsName = std::endian::native == std::endian::big ? "UTF-16BE" : "UTF-16LE";
const iconv_t NoHandle = reinterpret_cast<iconv_t>(-1);

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (handle_ != NoHandle) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Usable() const { return handle_ != NoHandle; }
  // Forgets a half-converted character after an error.
  void Reset() { iconv(handle_, nullptr, nullptr, nullptr, nullptr); }
  // iconv(3) itself: returns false with errno set when it stopped early.
  bool Convert(char*& in, size_t& inLeft, char*& out, size_t& outLeft) {
    return iconv(handle_, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
  }

 private:
  iconv_t handle_ = NoHandle;
};

bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Length of the run of non-ASCII characters at from; a lead byte always takes its trail byte.
size_t NonAsciiByteRun(std::string_view bytes, size_t from) {
  size_t i = from;
  while (i < bytes.size() && static_cast<uint8_t>(bytes[i]) >= 0x80) {
    const bool pair = IsLeadByte(static_cast<uint8_t>(bytes[i])) && i + 1 < bytes.size();
    i += pair ? 2 : 1;
  }
  return i - from;
}

// Copies the ASCII run at bytes[i..], eight bytes at a time while no byte has its high bit set;
// returns the index after it.
size_t CopyAsciiBytes(std::string_view bytes, size_t i, char16_t*& out) {
  constexpr uint64_t HighBits = 0x8080808080808080ULL;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  while (bytes.size() - i >= 8) {
    uint64_t word = 0;
    std::memcpy(&word, p + i, 8);
    if (word & HighBits) break;
    for (int k = 0; k < 8; ++k) out[k] = p[i + k];
    i += 8;
    out += 8;
  }
  while (i < bytes.size() && p[i] < 0x80) *out++ = p[i++];
  return i;
}

// Decodes a run of non-ASCII bytes into out, which may be filled up to limit. The caller makes
// room for one unit per byte: code page 932 never gives more units than bytes, and a bad byte
// gives exactly one U+FFFD. The limit is still checked, so that no table can write past it.
void DecodeRun(std::optional<Converter>& converter, std::string_view run, char16_t*& out,
               const char16_t* limit) {
  if (!converter) converter.emplace(UnitsName, AnsiName);
  char* in = const_cast<char*>(run.data());
  size_t inLeft = run.size();
  while (inLeft > 0) {
    char* dest = reinterpret_cast<char*>(out);
    size_t room = static_cast<size_t>(limit - out) * sizeof(char16_t);
    const bool done = converter->Usable() && converter->Convert(in, inLeft, dest, room);
    out = reinterpret_cast<char16_t*>(dest);
    if (done) return;
    // EILSEQ, EINVAL (cut short) or anything else: one U+FFFD for one byte, and go on.
    if (converter->Usable()) converter->Reset();
    if (out < limit) *out++ = ReplacementChar;
    ++in;
    --inLeft;
  }
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Units taken by the character at run[i]: a surrogate pair counts as one character.
size_t CharacterLength(std::u16string_view run, size_t i) {
  const bool pair = IsHighSurrogate(run[i]) && i + 1 < run.size() && IsLowSurrogate(run[i + 1]);
  return pair ? 2 : 1;
}

size_t NonAsciiUnitRun(std::u16string_view text, size_t from) {
  size_t i = from;
  while (i < text.size() && text[i] >= 0x80) ++i;
  return i - from;
}

size_t AsciiUnitRun(std::u16string_view text, size_t from) {
  size_t i = from;
  while (i < text.size() && text[i] < 0x80) ++i;
  return i - from;
}

// Converts run[done..] as far as iconv gets; returns the units it used. Stops at the first
// character that cannot be converted.
size_t EncodePart(Converter& converter, std::u16string_view run, size_t done, std::string& out) {
  const size_t old = out.size();
  const size_t units = run.size() - done;
  // Two bytes per unit are always enough for code page 932.
  out.resize(old + units * 2);
  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(run.data() + done));
  char* const inStart = in;
  size_t inLeft = units * sizeof(char16_t);
  char* dest = out.data() + old;
  size_t room = units * 2;
  converter.Convert(in, inLeft, dest, room);
  out.resize(static_cast<size_t>(dest - out.data()));
  return static_cast<size_t>(in - inStart) / sizeof(char16_t);
}

void EncodeRun(std::optional<Converter>& converter, std::u16string_view run, std::string& out) {
  if (!converter) converter.emplace(AnsiName, UnitsName);
  size_t i = 0;
  while (i < run.size()) {
    if (converter->Usable()) i += EncodePart(*converter, run, i, out);
    if (i >= run.size()) return;
    // Whatever stopped iconv, the character at i is given up: one '?', and iconv moves past it.
    // Each round uses at least one unit, so this never loops forever.
    if (converter->Usable()) converter->Reset();
    out.push_back('?');
    i += CharacterLength(run, i);
  }
}

}  // namespace

std::u16string DecodeAnsi(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  char16_t* out = text.data();
  const char16_t* const limit = text.data() + text.size();
  std::optional<Converter> converter;
  size_t i = 0;
  while (i < bytes.size()) {
    i = CopyAsciiBytes(bytes, i, out);
    const size_t other = NonAsciiByteRun(bytes, i);
    if (other > 0) DecodeRun(converter, bytes.substr(i, other), out, limit);
    i += other;
  }
  text.resize(static_cast<size_t>(out - text.data()));
  return text;
}

void AppendAnsi(std::u16string_view text, std::string& out) {
  std::optional<Converter> converter;
  size_t i = 0;
  while (i < text.size()) {
    const size_t ascii = AsciiUnitRun(text, i);
    const size_t old = out.size();
    out.resize(old + ascii);
    for (size_t k = 0; k < ascii; ++k) out[old + k] = static_cast<char>(text[i + k]);
    i += ascii;
    const size_t other = NonAsciiUnitRun(text, i);
    if (other > 0) EncodeRun(converter, text.substr(i, other), out);
    i += other;
  }
}

}  // namespace rtl
