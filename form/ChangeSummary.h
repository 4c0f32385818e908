// What OK will do, said before the drafter presses it: the status line's tooltip lists each used
// layer group and layer with the widths its elements have and the width OK gives them (the figures
// of k805-batch --dry-run), the notes the window opened with (OpenNotes) and what the write-back
// loses besides: curve groups come back as separate lines unless the drafter keeps them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "converter/Conversion.h"
#include "converter/LayerUsage.h"
#include "converter/WidthTables.h"
#include "exchange/JwwGaibu.h"
#include "form/UsageText.h"

// What a write-back of the selection does not give back as the host wrote it.
struct TWriteBackLosses {
  int64_t BlockInserts = 0;  // block insertions, left out of the file written back
  int64_t CurveGroups = 0;   // curve groups, written back as separate lines

  bool operator==(const TWriteBackLosses&) const = default;
};

TWriteBackLosses CountWriteBackLosses(const TJGdata& JG);

// What becomes of the selection's curve groups: the drafter's choice and, when they are kept, how
// they come back with the table applied.
struct TCurveGroupsBack {
  TCurveGroups Choice = TCurveGroups::SeparateLines;
  TKeptCurveGroups Kept;
};

// The lines that say it, none when the selection has no curve group:
//   曲線 2 組は別々の線として書き戻されます（右クリックの「曲線を保つ」で保てます）   (off)
//   曲線 2 組は曲線のまま書き戻されます                                           (kept)
//   曲線 1 組は線の色などが変わる所で分かれて書き戻されます                         (kept, split)
std::vector<std::u16string> CurveGroupNotes(const TWriteBackLosses& losses,
                                            const TCurveGroupsBack& curves);
// The status line's note when the drafter switches the choice: the lines above, or that the
// selection has no curve group.
std::u16string KeepCurvesNote(const TWriteBackLosses& losses, const TCurveGroupsBack& curves);

// The layer lines shown at most; the rest are counted in one line, 「ほか N レイヤ」.
constexpr int32_t ChangeSummaryLayerLines = 32;

// The tooltip, lines joined by CR LF:
//   変わる要素 5 / 27
//   G1 平面図 / L2 壁: 3 要素（13: 2 / 25: 1）→ 25       (the full names, when the drawing has them)
//   G3 LA: 1 要素（5: 1）→ そのまま
//   ブロック図形 3 個：変換すると図面から消えます          (the notes, one a line)
//   曲線 2 組は別々の線として書き戻されます（右クリックの「曲線を保つ」で保てます）
// When the table changes no width, the first line says the drawing stays as it is and no curve
// group is lost, since OK then leaves the file alone; when no element takes part there are no
// layers. A file without "lw" lines gets no width back, so its layers show no width after "→".
std::u16string ChangeSummaryText(const TLayerUsage& usage, const TLayerNames& names,
                                 const TLayerTable& table, const TElementKinds& kinds,
                                 const TWriteBackLosses& losses,
                                 const std::vector<std::u16string>& notes,
                                 const TCurveGroupsBack& curves = {});
