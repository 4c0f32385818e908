// Makes platform/rtl/Cp932Table_posix.cpp from the dump that k805-cp932-dump writes in the Windows
// build under Wine (see scripts/cp932-table.sh). It first checks that the system's conversion has
// the shape that Cp932Table.h describes, and stops with the value that breaks it; then it writes
// the single bytes, the lead bytes' rows as text (so that a reader can hold them against a code
// chart), the order in which duplicate pairs are preferred and the best fits.
//
//   k805-cp932-make-table DUMP OUTPUT
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint8_t FirstTrail = 0x40;
constexpr uint8_t LastTrail = 0xFC;

[[noreturn]] void Fail(const std::string& why) {
  std::cerr << "k805-cp932-make-table: " << why << '\n';
  std::exit(1);
}

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// What the system gives for one unit and for every byte and pair of bytes.
struct Truth {
  std::vector<std::string> encoded = std::vector<std::string>(0x10000);
  std::array<std::u16string, 256> single;
  std::vector<std::u16string> pair = std::vector<std::u16string>(0x10000);
};

std::string FromHexBytes(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::u16string FromHexUnits(const std::string& hex) {
  std::u16string units;
  for (size_t i = 0; i + 3 < hex.size(); i += 4)
    units.push_back(static_cast<char16_t>(std::stoul(hex.substr(i, 4), nullptr, 16)));
  return units;
}

// Takes the lines of one unit, one byte and two bytes; the longer texts are for the comparison.
void TakeLine(const std::string& line, Truth& truth, int& taken) {
  std::istringstream fields(line);
  std::string kind, from, to;
  fields >> kind >> from >> to;
  if (kind == "encode" && from.size() == 4) {
    truth.encoded[std::stoul(from, nullptr, 16)] = FromHexBytes(to);
  } else if (kind == "decode" && from.size() == 2) {
    truth.single[std::stoul(from, nullptr, 16)] = FromHexUnits(to);
  } else if (kind == "decode" && from.size() == 4) {
    truth.pair[std::stoul(from, nullptr, 16)] = FromHexUnits(to);
  } else {
    return;
  }
  ++taken;
}

Truth ReadDump(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) Fail(std::string("cannot read ") + path);
  Truth truth;
  int taken = 0;
  std::string line;
  while (std::getline(file, line)) TakeLine(line, truth, taken);
  if (taken < 0x10000 + 256 + 0x10000) Fail("the dump is incomplete");
  return truth;
}

std::u16string Unit(unsigned u) { return std::u16string(1, static_cast<char16_t>(u)); }
const std::u16string& PairOf(const Truth& truth, unsigned lead, unsigned trail) {
  return truth.pair[lead << 8 | trail];
}
bool IsValidTrail(unsigned t) { return t >= FirstTrail && t <= LastTrail && t != 0x7F; }

// A lead byte is one whose pair with 'A' reads as one character.
std::vector<uint8_t> FindLeadBytes(const Truth& truth) {
  std::vector<uint8_t> leads;
  for (unsigned b = 0x80; b <= 0xFF; ++b)
    if (PairOf(truth, b, 0x41).size() == 1) leads.push_back(static_cast<uint8_t>(b));
  if (leads.empty()) Fail("no lead byte: the dump is not of code page 932");
  return leads;
}

void CheckAscii(const Truth& truth) {
  for (unsigned c = 0; c < 0x80; ++c) {
    if (truth.single[c] != Unit(c)) Fail("the byte " + Hex(c, 2) + " is not ASCII");
    if (truth.encoded[c] != std::string(1, static_cast<char>(c)))
      Fail("U+" + Hex(c, 4) + " is not written as ASCII");
  }
}

void CheckOtherBytes(const Truth& truth, const std::vector<bool>& isLead) {
  for (unsigned b = 0; b <= 0xFF; ++b) {
    if (isLead[b]) continue;
    if (truth.single[b].size() != 1) Fail("the byte " + Hex(b, 2) + " is not one unit");
    for (unsigned t = 0; t <= 0xFF; ++t) {
      if (PairOf(truth, b, t) != truth.single[b] + truth.single[t])
        Fail("the bytes " + Hex(b, 2) + Hex(t, 2) + " do not read one by one");
    }
  }
}

void CheckLeadBytes(const Truth& truth, const std::vector<uint8_t>& leads, char16_t none) {
  for (unsigned lead : leads) {
    const std::string name = Hex(lead, 2);
    if (truth.single[lead] != Unit(none)) Fail("the lead byte " + name + " alone is not U+30FB");
    if (PairOf(truth, lead, 0) != Unit(none) + Unit(0))
      Fail("NUL after the lead byte " + name + " is not left alone");
    for (unsigned t = 1; t <= 0xFF; ++t) {
      const std::u16string& read = PairOf(truth, lead, t);
      if (read.size() != 1) Fail("the pair " + name + Hex(t, 2) + " is not one unit");
      if (!IsValidTrail(t) && read[0] != none)
        Fail("the pair " + name + Hex(t, 2) + " has an invalid trail byte and a character");
    }
  }
}

void CheckEncoded(const Truth& truth) {
  for (unsigned u = 0; u <= 0xFFFF; ++u) {
    const size_t size = truth.encoded[u].size();
    if (size != 1 && size != 2) Fail("U+" + Hex(u, 4) + " is not written as one or two bytes");
  }
}

// Windows prefers, among a character's pairs, JIS X 0208 (the rows not named here), NEC's row 13
// (87), IBM's extensions (FA to FC), NEC's selection of IBM's extensions (ED, EE), and last the
// user-defined area (F0 to F9), where no character is duplicated.
int PreferenceRank(uint8_t lead) {
  if (lead == 0x87) return 1;
  if (lead >= 0xFA && lead <= 0xFC) return 2;
  if (lead == 0xED || lead == 0xEE) return 3;
  if (lead >= 0xF0 && lead <= 0xF9) return 4;
  return 0;
}

std::vector<uint8_t> EncodeOrder(const std::vector<uint8_t>& leads) {
  std::vector<uint8_t> order;
  for (int rank = 0; rank <= 4; ++rank)
    for (uint8_t lead : leads)
      if (PreferenceRank(lead) == rank) order.push_back(lead);
  return order;
}

std::string BytesOf(unsigned value) {
  if (value < 0x100) return std::string(1, static_cast<char>(value));
  return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

// The units written as the bytes that read as them, the first in the order of Cp932Table.h: what
// Encoding_posix.cpp builds before the best fits.
std::map<char16_t, unsigned> ReverseOfReading(const Truth& truth, const std::vector<bool>& isLead,
                                              const std::vector<uint8_t>& order) {
  std::map<char16_t, unsigned> reverse;
  for (unsigned b = 0; b <= 0xFF; ++b)
    if (!isLead[b]) reverse.emplace(truth.single[b][0], b);
  for (unsigned lead : order)
    for (unsigned t = FirstTrail; t <= LastTrail; ++t)
      reverse.emplace(PairOf(truth, lead, t)[0], lead << 8 | t);
  return reverse;
}

struct BestFit {
  char16_t unit;
  unsigned bytes;
};

// The units that the order does not explain must be best fits: units no bytes read as.
std::vector<BestFit> FindBestFits(const Truth& truth, const std::map<char16_t, unsigned>& reverse) {
  std::vector<BestFit> fits;
  for (unsigned u = 0x80; u <= 0xFFFF; ++u) {
    const std::string& written = truth.encoded[u];
    const auto found = reverse.find(static_cast<char16_t>(u));
    const std::string expected = found == reverse.end() ? "?" : BytesOf(found->second);
    if (written == expected) continue;
    if (found != reverse.end()) Fail("the order of the rows does not explain U+" + Hex(u, 4));
    const unsigned b0 = static_cast<uint8_t>(written[0]);
    fits.push_back({static_cast<char16_t>(u),
                    written.size() == 1 ? b0 : b0 << 8 | static_cast<uint8_t>(written[1])});
  }
  return fits;
}

void AppendUtf8(char16_t u, std::string& out) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | u >> 6));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | u >> 12));
    out.push_back(static_cast<char>(0x80 | (u >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

// Shown as itself where an editor shows it, else as an escape.
bool Printable(char16_t u) {
  if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xAD) return false;  // controls, soft hyphen
  if (u == u'"' || u == u'\\') return false;
  if (u >= 0xD800 && u <= 0xF8FF) return false;  // surrogates and private use
  return u < 0xFFF0;
}

std::string Literal(const std::u16string& units) {
  std::string text = "u\"";
  for (char16_t u : units) {
    if (Printable(u))
      AppendUtf8(u, text);
    else
      text += "\\u" + Hex(u, 4);
  }
  return text + '"';
}

// Lines of a string literal, sixteen units each, with a comment naming the first byte of each.
std::string LiteralLines(const std::u16string& units, unsigned firstByte, int digits,
                         const std::string& close) {
  std::string out;
  for (size_t at = 0; at < units.size(); at += 16) {
    const bool last = at + 16 >= units.size();
    out += "    " + Literal(units.substr(at, 16)) + (last ? close : "") + "  // " +
           Hex(firstByte + static_cast<unsigned>(at), digits) + "\n";
  }
  return out;
}

std::string HighBytesSource(const Truth& truth) {
  std::u16string units;
  for (unsigned b = 0x80; b <= 0xFF; ++b) units += truth.single[b];
  return "// The bytes 80 to FF alone.\nconstexpr char16_t HighBytesData[] =\n" +
         LiteralLines(units, 0x80, 2, ";");
}

std::u16string RowCells(const Truth& truth, unsigned lead) {
  std::u16string cells;
  for (unsigned t = FirstTrail; t <= LastTrail; ++t) cells += PairOf(truth, lead, t);
  return cells;
}

// The first unit of a row whose valid pairs read as consecutive units, else 0.
char16_t LinearFrom(const std::u16string& cells, char16_t none) {
  char16_t next = cells[0];
  for (unsigned t = FirstTrail; t <= LastTrail; ++t) {
    const char16_t cell = cells[t - FirstTrail];
    if (!IsValidTrail(t)) continue;
    if (cell != next || cell == none) return 0;
    ++next;
  }
  return cells[0];
}

bool Empty(const std::u16string& cells, char16_t none) {
  return cells.find_first_not_of(none) == std::u16string::npos;
}

// The rows that need their cells spelled out, then the table of all rows.
std::string RowsSource(const Truth& truth, const std::vector<uint8_t>& leads, char16_t none) {
  std::string cells = "// The lead bytes' rows, trail bytes 40 to FC.\n";
  std::string rows = "constexpr LeadRow Rows[] = {\n";
  for (unsigned lead : leads) {
    const std::u16string row = RowCells(truth, lead);
    const std::string name = "Row" + Hex(lead, 2);
    if (Empty(row, none)) {
      rows += "    {0x" + Hex(lead, 2) + ", 0, nullptr},  // no character\n";
    } else if (const char16_t from = LinearFrom(row, none)) {
      rows += "    {0x" + Hex(lead, 2) + ", 0x" + Hex(from, 4) + ", nullptr},\n";
    } else {
      cells += "constexpr char16_t " + name + "[] =\n" +
               LiteralLines(row, lead << 8 | FirstTrail, 4, ";");
      rows += "    {0x" + Hex(lead, 2) + ", 0, " + name + "},\n";
    }
  }
  return cells + "\n" + rows + "};\n";
}

std::string OrderSource(const std::vector<uint8_t>& order) {
  std::string out = "constexpr uint8_t Order[] = {";
  for (size_t i = 0; i < order.size(); ++i) {
    out += i % 12 == 0 ? "\n   " : "";
    out += " 0x" + Hex(order[i], 2) + ",";
  }
  return out + "\n};\n";
}

std::string Shown(char16_t u) {
  if (!Printable(u)) return "U+" + Hex(u, 4);
  std::string text;
  AppendUtf8(u, text);
  return text;
}

std::string BestFitsSource(const Truth& truth, const std::vector<BestFit>& fits) {
  std::string out = "// Units written as a similar character.\nconstexpr BestFit Fits[] = {\n";
  for (const BestFit& fit : fits) {
    const std::u16string read = fit.bytes < 0x100 ? truth.single[fit.bytes] : truth.pair[fit.bytes];
    out += "    {0x" + Hex(fit.unit, 4) + ", 0x" + Hex(fit.bytes, fit.bytes < 0x100 ? 2 : 4) +
           "},  // " + Shown(fit.unit) + " -> " + Shown(read[0]) + "\n";
  }
  return out + "};\n";
}

std::string TableSource(const Truth& truth) {
  const std::vector<uint8_t> leads = FindLeadBytes(truth);
  std::vector<bool> isLead(256, false);
  for (uint8_t lead : leads) isLead[lead] = true;
  const char16_t none = truth.single[leads[0]][0];
  CheckAscii(truth);
  CheckOtherBytes(truth, isLead);
  CheckLeadBytes(truth, leads, none);
  CheckEncoded(truth);
  const std::vector<uint8_t> order = EncodeOrder(leads);
  const std::vector<BestFit> fits = FindBestFits(truth, ReverseOfReading(truth, isLead, order));
  return "// Code page 932 as Windows converts it. Generated by scripts/cp932-table.sh from the "
         "system's\n"
         "// own conversion (tools/cp932/dump.cpp run under Wine, made into this file by\n"
         "// tools/cp932/make-table.cpp): do not edit, regenerate. Cp932Table.h says how to read "
         "it.\n"
         "#include \"platform/rtl/Cp932Table.h\"\n\nnamespace rtl::cp932 {\nnamespace {\n\n" +
         HighBytesSource(truth) + "\n" + RowsSource(truth, leads, none) +
         "\n// The order in which a unit's pairs are preferred.\n" + OrderSource(order) + "\n" +
         BestFitsSource(truth, fits) +
         "\n}  // namespace\n\n"
         "const char16_t NoCharacter = 0x" +
         Hex(none, 4) +
         ";\n"
         "const std::span<const char16_t> HighBytes(HighBytesData, 0x80);\n"
         "const std::span<const LeadRow> LeadRows(Rows);\n"
         "const std::span<const uint8_t> EncodeOrder(Order);\n"
         "const std::span<const BestFit> BestFits(Fits);\n\n"
         "}  // namespace rtl::cp932\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: k805-cp932-make-table DUMP OUTPUT\n";
    return 2;
  }
  const std::string source = TableSource(ReadDump(argv[1]));
  std::ofstream out(argv[2], std::ios::binary);
  out << source;
  out.close();
  if (!out) Fail(std::string("cannot write ") + argv[2]);
  return 0;
}
