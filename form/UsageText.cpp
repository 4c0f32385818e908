// The Japanese texts that the window makes from the usage counts.
#include "form/UsageText.h"

#include <algorithm>

#include "helpers/MyFunc.h"

std::u16string GroupedNumber(int64_t n) {
  const bool negative = n < 0;
  // Digits from the last, a separator after every third; built backwards to need no division of
  // the text afterwards. The magnitude as unsigned so that the smallest int64_t has one too.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  std::u16string reversed;
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) reversed += u',';
    reversed += static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
    ++digits;
  } while (magnitude > 0);
  if (negative) reversed += u'-';
  return std::u16string(reversed.rbegin(), reversed.rend());
}

std::u16string WidthCountText(const TWidthCount& w) {
  std::u16string text = IntToText(w.Width);
  text += u": ";
  text += GroupedNumber(w.Elements);
  return text;
}

namespace {

constexpr size_t StatusWidthsShown = 2;

// "（13: 1,000 / 25: 234 / …）" with the first `shown` widths; nothing when none is shown.
std::u16string WidthList(const std::vector<TWidthCount>& widths, size_t shown) {
  if (shown == 0 || widths.empty()) return {};
  std::u16string text = u"（";
  for (size_t k = 0; k < shown && k < widths.size(); ++k) {
    if (k > 0) text += u" / ";
    text += WidthCountText(widths[k]);
  }
  if (widths.size() > shown) text += u" / …";
  text += u"）";
  return text;
}

// "G1 平面図 / L3 壁: 6 要素（13: 4 / 25: 2）｜ 変わる要素 …" with `shown` widths.
std::u16string CellLine(const std::u16string& title, const TCellUsage& cell, size_t shown,
                        const std::u16string& summary) {
  std::u16string text = title;
  text += u": ";
  if (cell.Elements == 0) {
    text += u"要素なし";
  } else {
    text += GroupedNumber(cell.Elements);
    text += u" 要素";
    text += WidthList(cell.Widths, shown);
  }
  text += u"｜ ";
  text += summary;
  return text;
}

}  // namespace

// The cell part shrinks before the line is cut off: first the second width goes, then the list,
// then the names give way to "…" a character at a time.
std::u16string UsageStatusText(const TLayerUsage& usage, const TLayerNames& names,
                               const TLayerTable& table, const TElementKinds& kinds, TLayerCell cell,
                               const TextFits& fits) {
  const int64_t taking = usage.Taking(kinds);
  if (taking == 0) return u"変換する要素がありません";
  std::u16string summary = u"変わる要素 ";
  summary += GroupedNumber(usage.Changing(table, kinds));
  summary += u" / ";
  summary += GroupedNumber(taking);
  if (!cell.InTable()) return summary;

  const TCellUsage counts = usage.Cell(cell, kinds);
  const std::u16string title = names.CellTitle(cell);
  std::u16string text;
  for (size_t shown = std::min(StatusWidthsShown, counts.Widths.size());; --shown) {
    text = CellLine(title, counts, shown, summary);
    if (shown == 0) break;
    if (fits(text)) return text;
  }
  for (size_t length = names.LongestName(cell); length > 1 && !fits(text);) {
    text = CellLine(names.CellTitle(cell, --length), counts, 0, summary);
  }
  return text;
}

std::u16string UsageTooltipText(const TLayerUsage& usage, const TLayerNames& names,
                                const TElementKinds& kinds, TLayerCell cell) {
  if (!cell.InTable()) return {};
  std::u16string text;
  if (names.LongestName(cell) > 0) text = names.CellTitle(cell);
  for (const TWidthCount& w : usage.Cell(cell, kinds).Widths) {
    if (!text.empty()) text += u"\r\n";
    text += u"幅 ";
    text += WidthCountText(w);
    text += u" 要素";
  }
  return text;
}
