// Writes the ANSI conversion of this build, in both directions, to a text file: every UTF-16 unit
// encoded alone, every byte and every pair of bytes decoded, then a few thousand pseudo-random
// texts and byte strings, which show how characters behave side by side (a lead byte that takes
// the next byte with it, a surrogate pair, ASCII between them).
//
//   encode 00E9 65         U+00E9 gives the byte 65 ("e", a best fit)
//   decode 83 30FB         the lead byte 83 alone reads as U+30FB
//   decode 830A 30FB       83 0A: U+30FB, and the line feed went with the lead byte
//   encode 0041D83DDE000042 413F3F42
//
// The Windows build converts with the system's tables, so run under Wine in code page 932 it writes
// the truth; the Linux build writes what our own table makes of the same input. The two files are
// equal exactly when the two conversions are. scripts/cp932-check.sh compares them, and
// scripts/cp932-table.sh makes platform/rtl/Cp932Table.cpp from the Windows one.
//
//   k805-cp932-dump FILE
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/rtl/Encoding.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

void AppendHex(unsigned value, int digits, std::string& out) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
    out.push_back(Digits[(value >> shift) & 0xF]);
}

std::string HexBytes(std::string_view bytes) {
  std::string hex;
  for (char b : bytes) AppendHex(static_cast<uint8_t>(b), 2, hex);
  return hex;
}

std::string HexUnits(std::u16string_view units) {
  std::string hex;
  for (char16_t u : units) AppendHex(u, 4, hex);
  return hex;
}

void PutEncode(std::u16string_view text, std::string& out) {
  out += "encode " + HexUnits(text) + ' ' + HexBytes(rtl::EncodeAnsi(text)) + '\n';
}

void PutDecode(std::string_view bytes, std::string& out) {
  out += "decode " + HexBytes(bytes) + ' ' + HexUnits(rtl::DecodeAnsi(bytes)) + '\n';
}

// The same numbers on every build: a linear congruential generator of our own.
class PseudoRandom {
 public:
  uint32_t Next(uint32_t bound) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state_ >> 33) % bound;
  }

 private:
  uint64_t state_ = 805;
};

// Bytes that tell most: ASCII, the line breaks, lead bytes, trail bytes of every kind, the bytes
// that are no character in most tables.
char RandomByte(PseudoRandom& random) {
  static constexpr uint8_t Picks[] = {0x00, 0x0A, 0x0D, 0x20, 0x3F, 0x40, 0x41, 0x5C, 0x7E, 0x7F,
                                      0x80, 0x81, 0x83, 0x87, 0x88, 0x9F, 0xA0, 0xA1, 0xB1, 0xDF,
                                      0xE0, 0xEA, 0xED, 0xEF, 0xF0, 0xFA, 0xFC, 0xFD, 0xFE, 0xFF};
  if (random.Next(3) == 0) return static_cast<char>(random.Next(256));
  return static_cast<char>(Picks[random.Next(sizeof Picks)]);
}

// Units that tell most: ASCII, kana, kanji, best-fit characters, private use, both halves of
// surrogate pairs, and any unit at all.
char16_t RandomUnit(PseudoRandom& random) {
  static constexpr char16_t Picks[] = {0x0041, 0x005C, 0x007E, 0x0080, 0x00A5, 0x00E9, 0x2212,
                                       0x301C, 0x30EC, 0x4E9C, 0x7E8A, 0xE000, 0xF8F0, 0xFF5E,
                                       0xFF61, 0xD83D, 0xDE00, 0xDBFF, 0xDC00, 0xFFFD, 0xFFFF};
  if (random.Next(3) == 0) return static_cast<char16_t>(random.Next(0x10000));
  return Picks[random.Next(sizeof Picks / sizeof Picks[0])];
}

std::string Dump() {
  std::string out;
  for (uint32_t unit = 0; unit <= 0xFFFF; ++unit)
    PutEncode(std::u16string(1, static_cast<char16_t>(unit)), out);
  for (uint32_t b = 0; b <= 0xFF; ++b) PutDecode(std::string(1, static_cast<char>(b)), out);
  for (uint32_t pair = 0; pair <= 0xFFFF; ++pair) {
    PutDecode(std::string{static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)}, out);
  }
  PseudoRandom random;
  for (int i = 0; i < 5000; ++i) {
    std::u16string text(1 + random.Next(12), u'\0');
    for (char16_t& unit : text) unit = RandomUnit(random);
    PutEncode(text, out);
    std::string bytes(1 + random.Next(12), '\0');
    for (char& b : bytes) b = RandomByte(random);
    PutDecode(bytes, out);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: k805-cp932-dump FILE\n", stderr);
    return 2;
  }
#ifdef _WIN32
  // The Windows build converts in the system's code page; only 932 gives the table we want.
  if (GetACP() != 932) {
    std::fprintf(stderr, "k805-cp932-dump: the system's ANSI code page is %u, not 932\n", GetACP());
    return 2;
  }
#endif
  const std::string dump = Dump();
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(dump.data(), 1, dump.size(), file) == dump.size();
  if (std::fclose(file) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
