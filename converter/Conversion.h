// The conversion: the selected width table applied to the stored elements, and the exchange file
// rewritten as "hd" followed by every element with its new width.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "converter/WidthTables.h"
#include "exchange/JwwGaibu.h"
#include "platform/rtl/FileError.h"

// The attribute records whose width a table can set, in groups that the check boxes switch as a
// whole. ForEachWidthRecord is the one statement of which records these are: the conversion
// (ApplyWidthTable) and the counts per layer (TLayerUsage) both go through it.
enum class TWidthGroup {
  Always,           // segments, circles, arcs
  Points,           // points and marks
  Dimensions,       // the measure lines of dimensions (looked up with the line's own layer)
  Solids,           // two-corner and "se" solids of an ordinary colour
  ArbitrarySolids,  // the same of the arbitrary colour
};
constexpr size_t WidthGroupCount = 5;
static_assert(static_cast<size_t>(TWidthGroup::ArbitrarySolids) + 1 == WidthGroupCount);

// True when the check boxes let the group take part.
bool TakesPart(TWidthGroup group, const TElementKinds& kinds);

// The group of a record of the given kind (a TJwwKind code) whose width a table can set, or none
// for the kinds no table touches (texts, blocks, three- and four-corner solids, "sc", "so", "sg").
// For a dimension the record is its measure line's. The one statement of which records take part:
// ForEachWidthRecord and the picture of the result both ask it.
inline std::optional<TWidthGroup> WidthGroupOf(int32_t kind, const TJwwEntAttr& record) {
  switch (kind) {
    case kindLine: case kindCircle: case kindArc: return TWidthGroup::Always;
    case kindPoint: case kindMark: return TWidthGroup::Points;
    case kindDim: return TWidthGroup::Dimensions;
    case kindSolid2: case kindSolidE:
      return record.Col == ArbitraryColour ? TWidthGroup::ArbitrarySolids : TWidthGroup::Solids;
    default: return std::nullopt;
  }
}

// Calls visit(att, group) for every such record of the store, in the order of the arrays.
template <class Store, class Visit>
void ForEachWidthRecord(Store& JG, Visit visit) {
  const auto each = [&visit](auto& array, int32_t count, int32_t kind) {
    for (auto& e : Used(array, count)) visit(e.att, *WidthGroupOf(kind, e.att));
  };
  each(JG.EntLine, JG.EntLineN, kindLine);
  each(JG.EntCirc, JG.EntCircN, kindCircle);
  each(JG.EntArc, JG.EntArcN, kindArc);
  each(JG.EntPnt, JG.EntPntN, kindPoint);
  each(JG.EntMark, JG.EntMarkN, kindMark);
  // A dimension's width is that of its measure line, looked up with the line's own layer.
  for (auto& e : Used(JG.EntDim, JG.EntDimN)) visit(e.lin.att, *WidthGroupOf(kindDim, e.lin.att));
  each(JG.EntSld2, JG.EntSld2N, kindSolid2);
  each(JG.EntSldE, JG.EntSldEN, kindSolidE);
}

// The status texts shown while the conversion runs.
extern const std::u16string StatusConverting;  // "処理中です"
extern const std::u16string StatusWriting;     // "ファイル生成中です"

// Receives each status text; the window repaints its status line at once.
using StatusReport = std::function<void(const std::u16string& text)>;

// Sets the width of one attribute record from the table; -1 leaves it, and so does a layer group or
// layer outside 0..15 (it has no cell).
void ApplyWidthRule(const TLayerTable& table, TJwwEntAttr& a);

// The width a record of group has after the table is applied: the table's, or its own when the
// group does not take part, the table says -1 or the record has no cell.
int32_t WidthAfter(const TLayerTable& table, const TElementKinds& kinds, const TJwwEntAttr& a,
                   TWidthGroup group);

// The one test of whether OK changes an element's width: true when the file written back would
// give it another width than the host's file gives it now. A file without "lw" lines gets none
// back, so nothing in it changes; a width the write-back writes as the one it has (40000 and 0 are
// both written as 0) is no change either. The status line's counts, the layer list of what OK
// will do, the decision to leave the file as it is and the batch program's dry run all ask this.
bool ChangesWidth(const TJGdata& JG, int32_t widthBefore, int32_t widthAfter);

// Whether OK with this table and these check boxes changes the width of at least one element (as
// ChangesWidth decides). When it changes none, the exchange file is left exactly as the host wrote
// it: writing it back would only turn curve groups into lines, leave out block insertions and fill
// in blank dimension values.
bool ChangesAnyWidth(const TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds);

// Applies the table to every element kind that takes part; changes nothing but widths.
void ApplyWidthTable(TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds);

// How the write-back gives curve groups back, the drafter's choice: as separate lines (S_EntAll),
// or each group whole, in the form the host writes one (S_EntAllCurves).
enum class TCurveGroups { SeparateLines, KeepWhole };

// How the curve groups of the store come back when they are kept, the table applied: whole (as one
// group each), or split into several groups where the attributes of their segments change.
struct TKeptCurveGroups {
  int64_t Whole = 0;
  int64_t Split = 0;

  bool operator==(const TKeptCurveGroups&) const = default;
};
TKeptCurveGroups CountKeptCurveGroups(const TJGdata& JG, const TJwwCurvePlan& plan,
                                      const TLayerTable& table, const TElementKinds& kinds);

// Applies the table and queues "hd" and every stored element; writes nothing.
void QueueConversion(TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds,
                     TCurveGroups curves = TCurveGroups::SeparateLines);

// True when the queue holds a whole conversion: the Escape key stops the queuing of the elements
// and discards the queue, "hd" included.
bool ConversionComplete(const TJGdata& JG);

// The whole conversion of a store that has been read and switched to writing (S_Init): widths, "hd",
// every element (its curve groups as curves says), and the exchange file written to exchangeFile.
// Returns false when the file could not be written (the old file then stays as it was), with the
// reason in error: its kind tells a held or read-only exchange file from other failures.
bool RunGaibuProc(TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds,
                  const std::u16string& exchangeFile, const StatusReport& status,
                  rtl::FileError& error, TCurveGroups curves = TCurveGroups::SeparateLines);
