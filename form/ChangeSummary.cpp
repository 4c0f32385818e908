/*
 * Turns the counts of a drawing's usage and one width table into display text, changing neither.
 * CountWriteBackLosses scans the drawing once; its result then goes, with the curve choice, to
 * CurveGroupNotes, which words the fate of the curve groups for both the one-line note and the
 * multi-line summary. ChangeSummaryText puts the totals first, then the layer lines, the caller's
 * notes and last the curve notes.
 */
#include "form/ChangeSummary.h"

#include <set>

#include "converter/LayerCell.h"
#include "helpers/MyFunc.h"

namespace {

// Goes in front of each added line, so the text never ends in an empty one.
constexpr char16_t LineBreak[] = u"\r\n";

// "G1 L2: 3 要素（13: 2 / 25: 1）→ 25" ("G1 平面図 / L2 壁: …" with names): every width the cell's elements have, as the dry run
// prints them, and the table's width for the cell (none when the file gets no widths back, as
// usage says).
std::u16string LayerLine(const TLayerNames& names, size_t cell, const TCellUsage& usage,
                         const TLayerUsage& drawing, int32_t tableWidth) {
  std::u16string line = names.CellTitle(TLayerCell::At(cell));
  line += u": " + GroupedNumber(usage.Elements) + u" 要素（";
  for (size_t k = 0; k < usage.Widths.size(); ++k) {
    if (k > 0) line += u" / ";
    line += WidthCountText(usage.Widths[k]);
  }
  line += u"）";
  if (!drawing.WidthsWritten()) return line;
  line += u"→ ";
  // KeepWidth is a marker, not a width, so words stand in for the number.
  line += tableWidth == KeepWidth ? std::u16string(u"そのまま") : IntToText(tableWidth);
  return line;
}

// Cells without counted elements are skipped and use up none of the limit. The text starts with a
// line break, ready to follow the totals, and is empty when no cell counts.
std::u16string LayerLines(const TLayerUsage& usage, const TLayerNames& names,
                          const TLayerTable& table, const TElementKinds& kinds) {
  std::u16string text;
  int32_t shown = 0;
  int32_t more = 0;
  for (size_t cell = 0; cell < static_cast<size_t>(LayerTableCells); ++cell) {
    const TCellUsage cellUsage = usage.Cell(cell, kinds);
    if (cellUsage.Elements == 0) continue;
    // Past the limit the loop goes on only to count: 40 used cells give 32 lines and a last one
    // saying 8 more.
    if (shown == ChangeSummaryLayerLines) {
      ++more;
      continue;
    }
    text += LineBreak + LayerLine(names, cell, cellUsage, usage, table.lay[cell]);
    ++shown;
  }
  if (more > 0) text += LineBreak + (u"ほか " + IntToText(more) + u" レイヤ");
  return text;
}

}  // namespace

// Lines sharing a CrvNo are one group and 0 means none: the numbers 0, 4, 4, 7 give two groups.
TWriteBackLosses CountWriteBackLosses(const TJGdata& JG) {
  TWriteBackLosses losses;
  losses.BlockInserts = JG.EntBlkN;
  std::set<int32_t> groups;
  for (const TJwwEntLine& line : Used(JG.EntLine, JG.EntLineN)) {
    if (line.CrvNo != 0) groups.insert(line.CrvNo);
  }
  losses.CurveGroups = static_cast<int64_t>(groups.size());
  return losses;
}

std::vector<std::u16string> CurveGroupNotes(const TWriteBackLosses& losses,
                                            const TCurveGroupsBack& curves) {
  if (losses.CurveGroups == 0) return {};
  if (curves.Choice == TCurveGroups::SeparateLines) {
    return {u"曲線 " + GroupedNumber(losses.CurveGroups) +
            u" 組は別々の線として書き戻されます（右クリックの「曲線を保つ」で保てます）"};
  }
  // Both notes can appear together, as some groups may stay whole while others split.
  std::vector<std::u16string> notes;
  if (curves.Kept.Whole > 0) {
    notes.push_back(u"曲線 " + GroupedNumber(curves.Kept.Whole) + u" 組は曲線のまま書き戻されます");
  }
  if (curves.Kept.Split > 0) {
    notes.push_back(u"曲線 " + GroupedNumber(curves.Kept.Split) +
                    u" 組は線の色などが変わる所で分かれて書き戻されます");
  }
  return notes;
}

std::u16string KeepCurvesNote(const TWriteBackLosses& losses, const TCurveGroupsBack& curves) {
  const std::vector<std::u16string> notes = CurveGroupNotes(losses, curves);
  if (notes.empty()) {
    return curves.Choice == TCurveGroups::KeepWhole
               ? u"曲線を保ちます（選ばれた要素に曲線はありません）"
               : u"曲線を保ちません（選ばれた要素に曲線はありません）";
  }
  std::u16string note;
  // The separator is added only once note holds text, so a single line stands without it.
  for (const std::u16string& line : notes) note += (note.empty() ? u"" : u"｜ ") + line;
  return note;
}

std::u16string ChangeSummaryText(const TLayerUsage& usage, const TLayerNames& names,
                                 const TLayerTable& table, const TElementKinds& kinds,
                                 const TWriteBackLosses& losses,
                                 const std::vector<std::u16string>& notes,
                                 const TCurveGroupsBack& curves) {
  const int64_t taking = usage.Taking(kinds);
  const int64_t changing = usage.Changing(table, kinds);
  std::u16string text;
  // Tells "nothing takes part" apart from "elements take part but none changes"; only the latter
  // lists layers.
  if (taking == 0) {
    text = u"変換する要素がありません（OK で図面は変わりません）";
  } else {
    text = u"変わる要素 " + GroupedNumber(changing) + u" / " + GroupedNumber(taking);
    if (changing == 0) text += u"（OK で図面は変わりません）";
    text += LayerLines(usage, names, table, kinds);
  }
  for (const std::u16string& note : notes) text += LineBreak + note;
  // OK with a table that changes nothing leaves the file as the host wrote it: no curve group
  // is lost.
  if (changing > 0) {
    for (const std::u16string& note : CurveGroupNotes(losses, curves)) text += LineBreak + note;
  }
  return text;
}
