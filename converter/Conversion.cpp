/*
 * Turns a width table into a rewritten exchange file in three steps: widths are set in place in
 * the store, "hd" and the elements are queued, and the queue is saved. The functions that predict
 * the result apply the same rule to copies of the records, so forecast and conversion agree. Ask
 * them what would change before the table is applied: afterwards the old widths are gone and no
 * difference is found.
 */
#include "converter/Conversion.h"

const std::u16string StatusConverting = u"処理中です";
const std::u16string StatusWriting = u"ファイル生成中です";

bool TakesPart(TWidthGroup group, const TElementKinds& kinds) {
  switch (group) {
    case TWidthGroup::Always: return true;
    case TWidthGroup::Points: return kinds.Points;
    case TWidthGroup::Dimensions: return kinds.Dimensions;
    case TWidthGroup::Solids: return kinds.Solids;
    // Needs both boxes: with AnyColour on but Solids off, these solids stay out.
    case TWidthGroup::ArbitrarySolids: return kinds.Solids && kinds.AnyColour;
  }
  return false;
}

void ApplyWidthRule(const TLayerTable& table, TJwwEntAttr& a) {
  const int32_t cell = LayerCell(a.LGrp, a.Lay);
  // A negative cell cast to size_t would index far outside the table.
  if (cell < 0) return;
  const int32_t w = table.lay[static_cast<size_t>(cell)];
  // 0 is a width to set too; only negative entries leave the record alone.
  if (w >= 0) a.Wid = w;
}

int32_t WidthAfter(const TLayerTable& table, const TElementKinds& kinds, const TJwwEntAttr& a,
                   TWidthGroup group) {
  if (!TakesPart(group, kinds)) return a.Wid;
  TJwwEntAttr after = a;
  ApplyWidthRule(table, after);
  return after.Wid;
}

bool ChangesWidth(const TJGdata& JG, int32_t widthBefore, int32_t widthAfter) {
  return JG.WrittenWid(widthBefore) != JG.WrittenWid(widthAfter);
}

bool ChangesAnyWidth(const TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds) {
  bool changes = false;
  ForEachWidthRecord(JG, [&](const TJwwEntAttr& a, TWidthGroup group) {
    // The visit cannot be stopped early, so once a change is found the remaining records skip the
    // comparison.
    changes = changes || ChangesWidth(JG, a.Wid, WidthAfter(table, kinds, a, group));
  });
  return changes;
}

void ApplyWidthTable(TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds) {
  ForEachWidthRecord(JG, [&](TJwwEntAttr& a, TWidthGroup group) {
    if (TakesPart(group, kinds)) ApplyWidthRule(table, a);
  });
}

// A segment's width is the one the table gives it (segments always take part).
TKeptCurveGroups CountKeptCurveGroups(const TJGdata& JG, const TJwwCurvePlan& plan,
                                      const TLayerTable& table, const TElementKinds& kinds) {
  const auto after = [&](int32_t no) {
    TJwwEntAttr a = JG.EntLine[static_cast<size_t>(no)].att;
    a.Wid = WidthAfter(table, kinds, a, TWidthGroup::Always);
    return a;
  };
  TKeptCurveGroups count;
  for (const TJwwCurvePlan::Group& group : plan.Groups) {
    bool split = false;
    // Compares neighbours: First 4 and End 7 give the pairs 4-5 and 5-6. A group of one segment
    // has no pair and counts as whole.
    for (size_t k = group.First + 1; k < group.End && !split; ++k) {
      split = JG.CurveGroupBreaks(after(plan.Lines[k - 1]), after(plan.Lines[k]), TEntOverrides{});
    }
    ++(split ? count.Split : count.Whole);
  }
  return count;
}

void QueueConversion(TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds,
                     TCurveGroups curves) {
  // Widths come first so that the elements are queued with their new ones.
  ApplyWidthTable(JG, table, kinds);
  JG.SendMem(u"hd");
  const TEntOverrides none;
  if (curves == TCurveGroups::KeepWhole) {
    JG.S_EntAllCurves(none);
    return;
  }
  JG.S_EntAll(none.LGrp, none.Lay, none.Col, none.Ltp, none.Wid, none.TextColour, none.Mbs,
              none.SolidColour);
}

// The count is tested first, so an empty queue is never indexed.
bool ConversionComplete(const TJGdata& JG) { return JG.t_MemN > 0 && JG.t_Mem[0] == u"hd"; }

bool RunGaibuProc(TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds,
                  const std::u16string& exchangeFile, const StatusReport& status,
                  rtl::FileError& error, TCurveGroups curves) {
  if (status) status(StatusConverting);
  QueueConversion(JG, table, kinds, curves);
  if (status) status(StatusWriting);
  return JG.SaveTempFile(exchangeFile, error);
}
