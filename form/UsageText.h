// The texts that the window shows of the usage counts: the status line of the current cell and the
// tooltip of a data cell, with the counts as the screen writes them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "converter/LayerCell.h"
#include "converter/LayerNames.h"
#include "converter/LayerUsage.h"
#include "converter/WidthTables.h"

// A count with thousands separators: "12,345".
std::u16string GroupedNumber(int64_t n);

// A width and how many elements have it: "13: 1,000".
std::u16string WidthCountText(const TWidthCount& w);

// Whether a text fits the line that shows it, asked of the window, which measures with its font.
using TextFits = std::function<bool(const std::u16string& text)>;

// The window's status line for the current cell: "G1 L2: 1,234 要素（13: 1,000 / 25: 234 / …）｜ 変わる要素 5,678 / 12,345";
// "G1 L2: 要素なし｜ …" for a cell without elements, "変換する要素がありません" when no element
// takes part at all. A drawing with names starts it "G1 平面図 / L2 壁: …". Widths are left out
// sooner than the line would not fit, and then the names are shortened.
std::u16string UsageStatusText(const TLayerUsage& usage, const TLayerNames& names,
                               const TLayerTable& table, const TElementKinds& kinds, TLayerCell cell,
                               const TextFits& fits);

// The tooltip of a data cell: the full names of its group and layer when either has one, then each
// width of its elements on a line of its own, "幅 13: 1,000 要素"; empty for a cell without names
// and elements.
std::u16string UsageTooltipText(const TLayerUsage& usage, const TLayerNames& names,
                                const TElementKinds& kinds, TLayerCell cell);
