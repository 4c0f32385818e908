// The write-back that keeps curve groups: the elements in their order as S_EntAll writes them,
// except that each curve group (hatching, a polyline, a fitting, ...) is written whole at the
// place of its first drawable segment, in the form the host itself writes one:
//
//   lg1 ly2 lc3 lt1 lw25     the first segment's attribute lines, its marks included
//   pl                       the group opens
//   0 0 10 0                 its segments, with no line between them
//   10 0 10 10
//   lc5                      the next attribute line ends it
//
// The host breaks up a group that "#" closes, and one with any other line between its segments
// (docs/exchange-format.md, "Curve groups"); so a group is never closed by "#", and the line after
// its last segment always begins with "lg", "ly", "lc", "lt" or "lw": the next element's own
// attribute line when it begins so, otherwise the group's "ly" line written again. A segment
// whose layer group, layer, colour, line type or width as written differ from those of the
// segment before it starts a group of its own, as the host would split the group at its
// attribute lines. So does a segment with marks: a mark line belongs to the one element after it,
// so it must stand right before its segment's "pl".
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwGeometry.h"
#include "exchange/JwwLimits.h"
#include "exchange/JwwWriteBack.h"
#include "helpers/MyFunc.h"

namespace {

using writeback::Pick;
using writeback::StopPollInterval;

constexpr size_t NoneOpen = static_cast<size_t>(-1);

// The attribute lines the host reads as the end of a curve group.
bool EndsCurveGroup(std::u16string_view line) {
  for (std::u16string_view keyword : {u"lg", u"ly", u"lc", u"lt", u"lw"}) {
    if (line.substr(0, keyword.size()) == keyword) return true;
  }
  return false;
}

// A drawable segment of a curve group, found by the plan's one pass over the order list.
struct TFoundSegment {
  int32_t CrvNo = 0;
  size_t Place = 0;  // position in EntNo
  int32_t no = 0;    // index in EntLine
};

// The layer line written last, again: it ends a curve group and changes nothing of the state in
// force.
std::u16string LayerLineAgain(int32_t lay) { return u"ly" + HexText(lay); }

}  // namespace

TJwwCurvePlan TJGdata::PlanCurveGroups() const {
  std::vector<TFoundSegment> found;
  const std::span<const TJwwEntNo> entries = Used(EntNo, EntN);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].yn != kindLine) continue;
    const TJwwEntLine* e = UsedAt(Used(EntLine, EntLineN), entries[i].no);
    if (e == nullptr || e->CrvNo <= 0 || !LineDrawable(e->x1, e->y1, e->x2, e->y2)) continue;
    found.push_back(TFoundSegment{e->CrvNo, i, entries[i].no});
  }
  // Stable: each group keeps the order of its segments.
  std::stable_sort(found.begin(), found.end(), [](const TFoundSegment& p, const TFoundSegment& q) {
    return p.CrvNo < q.CrvNo;
  });
  TJwwCurvePlan plan;
  plan.Lines.reserve(found.size());
  for (size_t k = 0; k < found.size(); ++k) {
    if (k == 0 || found[k].CrvNo != found[k - 1].CrvNo) {
      plan.Groups.push_back(TJwwCurvePlan::Group{found[k].Place, k, k});
    }
    plan.Lines.push_back(found[k].no);
    plan.Groups.back().End = k + 1;
  }
  std::sort(plan.Groups.begin(), plan.Groups.end(),
            [](const TJwwCurvePlan::Group& p, const TJwwCurvePlan::Group& q) {
              return p.Place < q.Place;
            });
  return plan;
}

// Compared as the attribute commands write them: a width the host's file gave no line for is
// never written, and one outside 0..30000 is written as 0.
bool TJGdata::CurveGroupBreaks(const TJwwEntAttr& before, const TJwwEntAttr& next,
                               const TEntOverrides& o) const {
  if (!IsLayerNumber(o.LGrp) && before.LGrp != next.LGrp) return true;
  if (!IsLayerNumber(o.Lay) && before.Lay != next.Lay) return true;
  if (Pick(o.Col, before.Col) != Pick(o.Col, next.Col)) return true;
  if (Pick(o.Ltp, before.Ltp) != Pick(o.Ltp, next.Ltp)) return true;
  if (WrittenWid(Pick(o.Wid, before.Wid)) != WrittenWid(Pick(o.Wid, next.Wid))) return true;
  return NormaliseMarks(before.Attr) != 0 || NormaliseMarks(next.Attr) != 0;
}

void TJGdata::S_EntAllCurves(const TEntOverrides& o) {
  if (Zusun) SendMem(u"bz");
  const std::span<const TJwwEntNo> entries = Used(EntNo, EntN);
  writeback::ReserveQueue(t_Mem, entries.size());
  const TJwwCurvePlan plan = PlanCurveGroups();
  size_t nextGroup = 0;
  size_t openAt = NoneOpen;
  bool stopped = false;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i % StopPollInterval == 0 && StopProbe()) {
      stopped = true;
      break;
    }
    if (nextGroup < plan.Groups.size() && plan.Groups[nextGroup].Place == i) {
      S_EntCurveGroup(plan, plan.Groups[nextGroup++], o, openAt);
      continue;
    }
    const TJwwEntNo& e = entries[i];
    if (e.yn == kindLine) {
      const TJwwEntLine* line = UsedAt(Used(EntLine, EntLineN), e.no);
      // Written with its group, or not drawable at all.
      if (line != nullptr && line->CrvNo > 0) continue;
    }
    S_EntOne(e.yn, e.no, o);
    EndCurveGroup(openAt);
  }
  if (stopped) {
    StopJwwGaibu();
  } else if (openAt != NoneOpen) {
    SendMem(LayerLineAgain(w_Lay));  // the last group is ended before the closing lines
  }
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

void TJGdata::S_EntCurveGroup(const TJwwCurvePlan& plan, const TJwwCurvePlan::Group& group,
                              const TEntOverrides& o, size_t& openAt) {
  const TJwwEntLine* before = nullptr;
  for (size_t k = group.First; k < group.End; ++k) {
    const TJwwEntLine& e = EntLine[static_cast<size_t>(plan.Lines[k])];
    if (before == nullptr || CurveGroupBreaks(before->att, e.att, o)) {
      if (before != nullptr) openAt = static_cast<size_t>(t_MemN);
      S_EntLineStyle(e.att, o);
      S_Attr(e.att.Attr);
      S_PLineStart();
      EndCurveGroup(openAt);
    }
    S_Line(e.x1, e.y1, e.x2, e.y2);
    before = &e;
  }
  openAt = static_cast<size_t>(t_MemN);
}

// Lines were queued since a group ended at openAt: when the first of them does not end the group,
// the group's layer line goes before them.
void TJGdata::EndCurveGroup(size_t& openAt) {
  const size_t queued = static_cast<size_t>(t_MemN);
  if (openAt == NoneOpen || queued <= openAt) return;
  if (!EndsCurveGroup(t_Mem[openAt])) {
    std::vector<std::u16string> after;
    for (size_t k = openAt; k < queued; ++k) after.push_back(t_Mem[k]);
    t_MemN = static_cast<int32_t>(openAt);
    SendMem(LayerLineAgain(w_Lay));
    for (const std::u16string& line : after) SendMem(line);
  }
  openAt = NoneOpen;
}
