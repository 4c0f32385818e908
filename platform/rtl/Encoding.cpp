// Byte-order marks, UTF-8 and UTF-16: the portable half of the encodings.
//
//   EF BB BF 41 E3 83 AC  -> UTF-8, text "Aレ"
//   FF FE 41 00           -> UTF-16LE, text "A"
//   41 83 8C              -> no mark: the ANSI code page, text "Aレ"
//
// Decoding never fails. Ill-formed UTF-8 becomes U+FFFD, one for each maximal subpart as Unicode
// recommends: E3 83 41 gives U+FFFD 'A' (E3 83 could have begun a character), while E0 80 gives
// two (E0 can never be followed by 80, so each byte stands alone). Overlong forms, surrogates
// written in UTF-8 and values above U+10FFFF are ill-formed. UTF-16 units are taken as they are,
// lone surrogates included: they are already the units our texts are made of.
#include "platform/rtl/Encoding.h"

#include "platform/rtl/AsciiRuns.h"

#include <cstdint>

namespace rtl {
namespace {

constexpr char16_t ReplacementChar = 0xFFFD;

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

// What a lead byte promises: the length of its sequence and the range its second byte must lie
// in. The narrowed ranges after E0, ED, F0 and F4 are what shut out overlong forms, surrogates and
// values above U+10FFFF.
struct LeadByte {
  int length = 0;  // 0: the byte cannot begin a sequence
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
};

LeadByte LeadByteOf(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {};
}

void PutCodePoint(uint32_t cp, char16_t*& out) {
  if (cp < 0x10000) {
    *out++ = static_cast<char16_t>(cp);
    return;
  }
  cp -= 0x10000;
  *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
  *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
}

// Decodes the sequence that starts with the byte at p (p < end, *p >= 0x80); returns the number
// of bytes used. A sequence cut short yields one U+FFFD for the bytes that fitted.
size_t DecodeSequence(const uint8_t* p, const uint8_t* end, char16_t*& out) {
  const LeadByte lead = LeadByteOf(*p);
  if (lead.length == 0) {
    *out++ = ReplacementChar;
    return 1;
  }
  uint32_t cp = *p & (0xFFu >> (lead.length + 1));
  size_t used = 1;
  for (; used < static_cast<size_t>(lead.length); ++used) {
    if (p + used == end) break;
    const uint8_t b = p[used];
    const uint8_t low = used == 1 ? lead.low : 0x80;
    const uint8_t high = used == 1 ? lead.high : 0xBF;
    if (b < low || b > high) break;
    cp = (cp << 6) | (b & 0x3Fu);
  }
  if (used < static_cast<size_t>(lead.length)) {
    *out++ = ReplacementChar;
    return used;
  }
  PutCodePoint(cp, out);
  return used;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  // An odd last byte is half a unit: it is dropped.
  std::u16string text(bytes.size() / 2, u'\0');
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const int highByte = bigEndian ? 0 : 1;
  for (size_t i = 0; i < text.size(); ++i, p += 2) {
    text[i] = static_cast<char16_t>((p[highByte] << 8) | p[1 - highByte]);
  }
  return text;
}

void AppendCodePoint(uint32_t cp, std::string& out) {
  if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
  }
  out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

// Encodes the character at text[i] (not ASCII); returns the number of units used.
size_t AppendNonAscii(std::u16string_view text, size_t i, std::string& out) {
  const char16_t c = text[i];
  if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
    const uint32_t cp = 0x10000 + ((static_cast<uint32_t>(c) - 0xD800) << 10) +
                        (static_cast<uint32_t>(text[i + 1]) - 0xDC00);
    AppendCodePoint(cp, out);
    return 2;
  }
  const bool lone = IsHighSurrogate(c) || IsLowSurrogate(c);
  AppendCodePoint(lone ? ReplacementChar : c, out);
  return 1;
}

}  // namespace

void AppendDecodedUtf8(std::string_view bytes, std::u16string& text) {
  // Every byte gives at most one unit (four bytes give two), so one allocation holds the result.
  const size_t old = text.size();
  text.resize(old + bytes.size());
  char16_t* out = text.data() + old;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const uint8_t* end = p + bytes.size();
  while (p < end) {
    p = CopyAscii(p, end, out);
    if (p < end) p += DecodeSequence(p, end, out);
  }
  text.resize(static_cast<size_t>(out - text.data()));
}

std::u16string DecodeUtf8(std::string_view bytes) {
  std::u16string text;
  AppendDecodedUtf8(bytes, text);
  return text;
}

std::u16string DecodeAnsi(std::string_view bytes) {
  std::u16string text;
  AppendDecodedAnsi(bytes, text);
  return text;
}

std::u16string DecodeText(std::string_view bytes, TextEncoding& encoding) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    encoding = TextEncoding::Utf8;
    return DecodeUtf8(bytes.substr(3));
  }
  if (StartsWith(bytes, "\xFF\xFE")) {
    encoding = TextEncoding::Utf16LE;
    return DecodeUtf16(bytes.substr(2), /*bigEndian=*/false);
  }
  if (StartsWith(bytes, "\xFE\xFF")) {
    encoding = TextEncoding::Utf16BE;
    return DecodeUtf16(bytes.substr(2), /*bigEndian=*/true);
  }
  encoding = TextEncoding::Ansi;
  return DecodeAnsi(bytes);
}

void AppendUtf8(std::u16string_view text, std::string& out) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t run = AsciiRunLength(text, i);
    if (run > 0) {
      AppendAsciiRun(text.substr(i, run), out);
      i += run;
      continue;
    }
    i += AppendNonAscii(text, i, out);
  }
}

std::string EncodeUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendUtf8(text, out);
  return out;
}

std::string EncodeAnsi(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendAnsi(text, out);
  return out;
}

}  // namespace rtl
