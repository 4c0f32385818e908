// The drawing store: defaults, the order list and the bookkeeping shared by reader and adders.
#include "exchange/JwwAppend.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwLimits.h"

namespace {

// Empties an array and gives its memory back (assigning {} would keep the capacity).
template <class T>
void Release(std::vector<T>& array) {
  std::vector<T>().swap(array);
}

}  // namespace

const std::u16string DefaultJwwFont = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
  MojiCode = false;
  Jikukaku = 0.0;
  ZumenFile.clear();
  LGrpScale.fill(JwwDefaults::GroupScale);
  ZumenXsize = JwwDefaults::SheetWidth;
  ZumenYsize = JwwDefaults::SheetHeight;
  for (size_t k = 1; k <= JwwStyleRows; ++k) Mojisyu[k] = JwwDefaults::StyleRow;
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;

  S_Init();  // the attributes in force before the file's first line are the writer's start values
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;
  // The first-seen values of a file that has none are the same start values (the font excepted:
  // none seen stays empty).
  CurLGrp = w_LGrp;
  CurLay = w_Lay;
  CurCol = w_Col;
  CurLtp = w_Ltp;
  CurWid = w_Wid;
  CurMjs = w_Mjs;
  CurMjsW = w_MjsW;
  CurMjsH = w_MjsH;
  CurMjsD = w_MjsD;
  CurMjsC = w_MjsC;
  CurFont.clear();

  IPoints.assign(100, TJwwIndPoint{});
  IPointN = 0;
  WidF = false;
  LGrpStat.assign(JwwLayerCount, 0);
  LGrpName.assign(JwwLayerCount, std::u16string());
  LayStat.assign(JwwLayerCells, 0);
  LayName.assign(JwwLayerCells, std::u16string());

  // A dimension read without its measure line takes this one: (0, 0) to (1, 0).
  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = JwwDefaults::Col;
  EntSunLine.att.Ltp = JwwDefaults::Ltp;
  EntSunLine.x2 = 1.0;

  EntN = 0;
  EntLineN = EntCircN = EntArcN = EntTextN = EntPntN = EntMarkN = EntDimN = EntBlkN = 0;
  EntSld2N = EntSld3N = EntSld4N = EntSldCN = EntSldEN = EntSldON = EntSldGN = 0;
  t_MemN = 0;
  t_PLineN = 0;
  DataFreeElements();
  aCol = 0;
  aSCol = 0;
}

void TJGdata::DataFree() {
  Release(LGrpStat);
  Release(LGrpName);
  Release(LayStat);
  Release(LayName);
  Release(IPoints);
  DataFreeElements();
}

// Releases the order list, the fifteen element arrays and the output lists; the counts stay.
void TJGdata::DataFreeElements() {
  Release(EntNo);
  Release(EntLine);
  Release(EntCirc);
  Release(EntArc);
  Release(EntText);
  Release(EntPnt);
  Release(EntMark);
  Release(EntDim);
  Release(EntBlk);
  Release(EntSld2);
  Release(EntSld3);
  Release(EntSld4);
  Release(EntSldC);
  Release(EntSldE);
  Release(EntSldO);
  Release(EntSldG);
  t_Mem.Release();
  Release(t_PLine);
}

void TJGdata::SetEntNo(int32_t a_yn, int32_t a_no) {
  ++EntN;
  GrowForCount(EntNo, EntN);
  EntNo[static_cast<size_t>(EntN) - 1] = TJwwEntNo{a_yn, a_no};
}

void TJGdata::SetEntAttr(TJwwEntAttr& at) {
  at.IPNo = w_IPNo;
  at.LGrp = w_LGrp;
  at.Lay = w_Lay;
  at.Col = w_Col;
  at.Ltp = w_Ltp;
  at.Wid = w_Wid;
  at.Attr = w_Attr;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) { a1 = a2; }

// The text rule, shared by the reader and the adders: a text style row (1..10) brings its own
// sizes and colour; any other style number uses the working free-form values.
void TJGdata::SetEntText(TJwwEntText& t, int32_t no, double x1, double y1, double x2, double y2,
                         const std::u16string& st) {
  t.no = no;
  t.cc = w_Mbs;
  t.cn = w_Mjs;
  if (IsStyleRow(w_Mjs)) {
    const TJwwMojisyu& row = Mojisyu[static_cast<size_t>(w_Mjs)];
    t.mw = row.MjsW;
    t.mh = row.MjsH;
    t.md = row.MjsD;
    t.att.Col = row.MjsC;
  } else {
    t.mw = w_MjsW;
    t.mh = w_MjsH;
    t.md = w_MjsD;
    t.att.Col = w_MjsC;
  }
  t.x1 = x1;
  t.y1 = y1;
  t.x2 = x2;
  t.y2 = y2;
  t.fo = w_Font;
  t.st = st;
}
