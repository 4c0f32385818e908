/*
 * Turns the lines of a host environment file into width texts, and those into a width table.
 * ReadJwfLayWid gathers the field texts per cell and marks each group it met; JwfWidths and
 * UnnamedGroups then work from that result alone, so the lines are gone through once.
 */
#include "converter/JwfImport.h"

#include "converter/LayerCell.h"
#include "helpers/MyFunc.h"

namespace {

constexpr int32_t GroupDigitPosition = 7;  // "LAYWID_" takes positions 0..6
constexpr int32_t SplitFieldCount = 256;

const std::u16string LayWidPrefix = u"LAYWID_";

}  // namespace

TJwfLayWid ReadJwfLayWid(const std::vector<std::u16string>& lines) {
  TJwfLayWid read;
  std::vector<std::u16string> list(SplitFieldCount);
  for (const std::u16string& line : lines) {
    if (FindText(LayWidPrefix, line) != 0) continue;
    const std::u16string d = TextMid(line, GroupDigitPosition, 1);
    const std::u16string rest = TextFrom(line, GroupDigitPosition + 1);
    const size_t equals = rest.find(u'=');
    if (equals == std::u16string::npos) continue;
    const int32_t g = d.empty() ? -1 : HexDigitValue(d[0]);  // either case
    if (g < 0) continue;
    // The list is shared by all lines, so it is emptied first: a short line must not take over
    // fields from a longer one before it.
    for (std::u16string& field : list) field.clear();
    SplitCommaText(std::u16string_view(rest).substr(equals + 1), list, SplitFieldCount - 1);
    read.Named[static_cast<size_t>(g)] = true;
    for (int32_t k = 0; k < LayerSide; ++k) {
      read.Texts[TLayerCell{g, k}.Index()] = list[static_cast<size_t>(k)];
    }
  }
  return read;
}

TLayerTable JwfWidths(const TJwfLayWid& read) {
  TLayerTable table;
  for (size_t i = 0; i < table.lay.size(); ++i) table.lay[i] = ClampWidth(TextToInt(read.Texts[i]));
  return table;
}

std::u16string UnnamedGroups(const TJwfLayWid& read) {
  std::u16string list;
  for (int32_t g = 0; g < LayerSide; ++g) {
    if (read.Named[static_cast<size_t>(g)]) continue;
    int32_t last = g;
    while (last + 1 < LayerSide && !read.Named[static_cast<size_t>(last + 1)]) ++last;
    if (!list.empty()) list += u", ";
    list += HexText(g);
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about literal + string here.
    if (last > g) {
      // Two neighbours are listed singly: 4 and 5 give "4, 5", while 4 to 6 give "4〜6".
      list += last - g >= 2 ? u"〜" : u", ";
      list += HexText(last);
    }
    // The loop's own step then goes on behind the run.
    g = last;
  }
  return list;
}
