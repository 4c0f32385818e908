// The ANSI code page where the system has none: code page 932, the Japanese code page of the
// systems the host runs on, converted exactly as Windows converts it (the data of Cp932Table.h,
// taken from the system itself), so that both builds read and write the same bytes.
//
//   41 83 8C 83 43 5C  -> "Aレイ\"            (83 8C and 83 43 are two-byte characters)
//   83 5C              -> "ソ"                (a trail byte may be below 80: it goes with its lead)
//   41 80 42           -> "A" U+0080 "B"      (80, A0 and FD to FF are characters of their own)
//   83 0A 41           -> "・A"               (a lead byte takes even a line feed with it)
//   41 83              -> "A・"               (a lead byte at the end reads as U+30FB)
//   "A😀B" encoded     -> 41 3F 3F 42         (each half of the surrogate pair is one '?')
//   "é«" encoded       -> 65 81 E1            (Windows' best fits: "e≪")
//
// Bytes and units below 0x80 are ASCII both ways and are copied directly, eight bytes at a time
// while no byte has its high bit set; everything else is one lookup in tables that are built from
// the data the first time a text needs them.
#include <cstdint>
#include <vector>

#include "platform/rtl/AsciiRuns.h"
#include "platform/rtl/Cp932Table.h"
#include "platform/rtl/Encoding.h"

namespace rtl {
namespace {

constexpr uint8_t FirstTrail = 0x40;
constexpr uint8_t LastTrail = 0xFC;
constexpr uint16_t Unwritable = '?';

bool IsValidTrail(unsigned t) { return t >= FirstTrail && t <= LastTrail && t != 0x7F; }

// The data unfolded: what each byte and each pair reads as, and what each unit is written as.
class Cp932 {
 public:
  Cp932() : rows_(cp932::LeadRows.size() * 256, cp932::NoCharacter), units_(0x10000, Unwritable) {
    for (size_t b = 0; b < 0x80; ++b) single_[b] = static_cast<char16_t>(b);
    for (size_t b = 0x80; b <= 0xFF; ++b) single_[b] = cp932::HighBytes[b - 0x80];
    for (size_t i = 0; i < cp932::LeadRows.size(); ++i) FillRow(i, cp932::LeadRows[i]);
    FillUnits();
  }

  // The row of a lead byte, null for any other byte.
  const char16_t* Row(uint8_t b) const {
    return rowOf_[b] == 0 ? nullptr : rows_.data() + (rowOf_[b] - 1) * size_t{256};
  }
  char16_t Single(uint8_t b) const { return single_[b]; }
  // One byte below 0x100, else the lead byte in the high byte and the trail byte in the low.
  uint16_t Bytes(char16_t unit) const { return units_[unit]; }

 private:
  void FillRow(size_t index, const cp932::LeadRow& row) {
    rowOf_[row.lead] = static_cast<uint8_t>(index + 1);
    char16_t* cells = rows_.data() + index * 256;
    char16_t next = row.linearFrom;
    for (unsigned t = FirstTrail; t <= LastTrail; ++t) {
      if (row.cells != nullptr) cells[t] = row.cells[t - FirstTrail];
      if (row.linearFrom != 0 && IsValidTrail(t)) cells[t] = next++;
    }
  }

  // A unit is written as the first bytes that read as it, in the order of Cp932Table.h.
  void Claim(char16_t unit, uint16_t bytes, std::vector<bool>& claimed) {
    if (claimed[unit]) return;
    claimed[unit] = true;
    units_[unit] = bytes;
  }

  void FillUnits() {
    std::vector<bool> claimed(0x10000, false);
    for (unsigned b = 0; b <= 0xFF; ++b)
      if (Row(static_cast<uint8_t>(b)) == nullptr)
        Claim(single_[b], static_cast<uint16_t>(b), claimed);
    for (uint8_t lead : cp932::EncodeOrder) {
      const char16_t* cells = Row(lead);
      for (unsigned t = FirstTrail; t <= LastTrail; ++t)
        Claim(cells[t], static_cast<uint16_t>(unsigned{lead} << 8 | t), claimed);
    }
    for (const cp932::BestFit& fit : cp932::BestFits) units_[fit.unit] = fit.bytes;
  }

  char16_t single_[256] = {};
  uint8_t rowOf_[256] = {};  // 0: not a lead byte; else 1 + the row's index
  std::vector<char16_t> rows_;
  std::vector<uint16_t> units_;
};

const Cp932& Table() {
  static const Cp932 table;
  return table;
}

// Copies the ASCII run at bytes[i..]; returns the index after it.
size_t CopyAsciiBytes(std::string_view bytes, size_t i, char16_t*& out) {
  const auto* start = reinterpret_cast<const uint8_t*>(bytes.data());
  return static_cast<size_t>(CopyAscii(start + i, start + bytes.size(), out) - start);
}

// Decodes the character that starts with the byte at i (not ASCII); returns the index after it.
// A lead byte takes the next byte whatever it is, but for NUL: then, as at the end, it stands
// alone and reads as U+30FB.
size_t DecodeCharacter(const Cp932& table, std::string_view bytes, size_t i, char16_t*& out) {
  const auto b = static_cast<uint8_t>(bytes[i]);
  const char16_t* row = table.Row(b);
  if (row != nullptr && i + 1 < bytes.size() && bytes[i + 1] != '\0') {
    *out++ = row[static_cast<uint8_t>(bytes[i + 1])];
    return i + 2;
  }
  *out++ = table.Single(b);
  return i + 1;
}

// Writes the units from i up to the next ASCII one; returns the index after them.
size_t EncodeNonAscii(const Cp932& table, std::u16string_view text, size_t i, std::string& out) {
  for (; i < text.size() && text[i] >= 0x80; ++i) {
    const uint16_t bytes = table.Bytes(text[i]);
    if (bytes >= 0x100) out.push_back(static_cast<char>(bytes >> 8));
    out.push_back(static_cast<char>(bytes & 0xFF));
  }
  return i;
}

}  // namespace

void AppendDecodedAnsi(std::string_view bytes, std::u16string& text) {
  // No byte gives more than one unit.
  const size_t old = text.size();
  text.resize(old + bytes.size());
  char16_t* out = text.data() + old;
  const Cp932* table = nullptr;
  size_t i = 0;
  while (i < bytes.size()) {
    i = CopyAsciiBytes(bytes, i, out);
    if (i == bytes.size()) break;
    if (table == nullptr) table = &Table();
    i = DecodeCharacter(*table, bytes, i, out);
  }
  text.resize(static_cast<size_t>(out - text.data()));
}

void AppendAnsi(std::u16string_view text, std::string& out) {
  const Cp932* table = nullptr;
  size_t i = 0;
  while (i < text.size()) {
    const size_t ascii = AsciiRunLength(text, i);
    AppendAsciiRun(text.substr(i, ascii), out);
    i += ascii;
    if (i == text.size()) break;
    if (table == nullptr) table = &Table();
    i = EncodeNonAscii(*table, text, i, out);
  }
}

}  // namespace rtl
