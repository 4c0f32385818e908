#include "converter/Conversion.h"

const std::u16string StatusConverting = u"処理中です";
const std::u16string StatusWriting = u"ファイル生成中です";

namespace {

constexpr int32_t ArbitraryColour = 10;

template <class T>
void ApplyToAll(const TLayerTable& table, std::vector<T>& elements, int32_t count) {
  for (int32_t i = 0; i < count; ++i) ApplyWidthRule(table, elements[static_cast<size_t>(i)].att);
}

template <class T>
void ApplyToSolids(const TLayerTable& table, std::vector<T>& solids, int32_t count, bool anyColour) {
  for (int32_t i = 0; i < count; ++i) {
    TJwwEntAttr& att = solids[static_cast<size_t>(i)].att;
    if (att.Col == ArbitraryColour && !anyColour) continue;
    ApplyWidthRule(table, att);
  }
}

}  // namespace

void ApplyWidthRule(const TLayerTable& table, TJwwEntAttr& a) {
  if (a.LGrp < 0 || a.LGrp > 15 || a.Lay < 0 || a.Lay > 15) return;
  const int32_t w = table.lay[static_cast<size_t>(a.LGrp * 16 + a.Lay)];
  if (w >= 0) a.Wid = w;
}

void ApplyWidthTable(TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds) {
  ApplyToAll(table, JG.EntLine, JG.EntLineN);
  ApplyToAll(table, JG.EntCirc, JG.EntCircN);
  ApplyToAll(table, JG.EntArc, JG.EntArcN);
  if (kinds.Points) {
    ApplyToAll(table, JG.EntPnt, JG.EntPntN);
    ApplyToAll(table, JG.EntMark, JG.EntMarkN);
  }
  if (kinds.Dimensions) {
    // A dimension's width is that of its measure line, looked up with the line's own layer.
    for (int32_t i = 0; i < JG.EntDimN; ++i) {
      ApplyWidthRule(table, JG.EntDim[static_cast<size_t>(i)].lin.att);
    }
  }
  if (kinds.Solids) {
    ApplyToSolids(table, JG.EntSld2, JG.EntSld2N, kinds.AnyColour);
    ApplyToSolids(table, JG.EntSldE, JG.EntSldEN, kinds.AnyColour);
  }
}

void QueueConversion(TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds) {
  ApplyWidthTable(JG, table, kinds);
  JG.SendMem(u"hd");
  JG.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
}

bool ConversionComplete(const TJGdata& JG) { return JG.t_MemN > 0 && JG.t_Mem[0] == u"hd"; }

bool RunGaibuProc(TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds,
                  const std::u16string& exchangeFile, const StatusReport& status,
                  std::string* error) {
  if (status) status(StatusConverting);
  QueueConversion(JG, table, kinds);
  if (status) status(StatusWriting);
  return JG.SaveTempFile(exchangeFile, error);
}
