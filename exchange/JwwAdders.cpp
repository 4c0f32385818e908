// Adding new elements to the store. The setters (A_LGrp .. A_Attr) change the working attributes,
// the same fields the reader sets; each adder (A_Line .. A_SolidG) appends one record built from
// them and its entry in the order list, so that a later S_EntAll writes it after the elements read.
//
//   A_LGrp(1); A_Col(3, 0); A_Line(0, 0, 100, 0);   ->  a segment on group 1 in colour 3
//
// Bad input is refused or replaced without a word. The tests are those of the element commands
// (JwwGeometry.h), so no adder stores geometry that the write-back would drop. The second overload
// of each adder gives the new record an explicit attribute record in place of the working ones.
#include <array>
#include <cstdint>

#include "exchange/JwwAppend.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwGeometry.h"
#include "exchange/JwwLimits.h"
#include "helpers/MyFunc.h"

namespace {

// The plain adder takes its attributes from the working attributes; the record it appended (if it
// appended one) is then given the explicit ones. at is copied first: it may be the attribute record
// of an element in the very array that the plain adder grows.
template <class T, class Add>
void AddWithAttr(std::vector<T>& array, int32_t& count, const TJwwEntAttr& at, Add add) {
  const TJwwEntAttr explicitAttr = at;
  const int32_t before = count;
  add();
  if (count <= before) return;
  array[static_cast<size_t>(count) - 1].att = explicitAttr;
}

struct TDisplayColour {
  int32_t red = 0, green = 0, blue = 0;
};

// Colour numbers 1..9; entry 0 is no colour number.
constexpr std::array<TDisplayColour, 10> BasicColours = {{
    {0, 0, 0}, {0, 192, 192}, {0, 0, 0}, {0, 192, 0}, {192, 192, 0},
    {192, 0, 192}, {0, 0, 255}, {0, 128, 128}, {255, 0, 128}, {255, 128, 255},
}};

// Colour numbers 101..116, at index number - 100; entry 0 is no colour number.
constexpr std::array<TDisplayColour, 17> ExtendedColours = {{
    {0, 0, 0}, {0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255},
    {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {0, 0, 0}, {192, 0, 128},
    {192, 128, 64}, {255, 128, 0}, {128, 192, 128}, {0, 128, 255}, {128, 64, 255},
    {192, 192, 192}, {128, 128, 128},
}};

}  // namespace

int32_t TJGdata::GetColorDisp(int32_t col) const {
  TDisplayColour c;
  if (col >= 1 && col <= 9) c = BasicColours[static_cast<size_t>(col)];
  if (col >= 101 && col <= 116) c = ExtendedColours[static_cast<size_t>(col - 100)];
  return RgbValue(c.red, c.green, c.blue);
}

// --- Attribute setters ---

void TJGdata::A_LGrp(int32_t lgrp) { w_LGrp = lgrp; }

void TJGdata::A_Lay(int32_t lay) { w_Lay = lay; }

void TJGdata::A_Col(int32_t col, int32_t mode) {
  if (mode == 1) col = GetColorNo(col);
  w_Col = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = GetLtpNo(ltp);
  w_Ltp = ltp;
}

void TJGdata::A_Wid(int32_t wid) { w_Wid = NormaliseWid(wid); }

void TJGdata::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  NormaliseStyle(mjs, mw, mh, md, col, mode);
  w_MjsW = mw;
  w_MjsH = mh;
  w_MjsD = md;
  w_MjsC = col;
  w_Mjs = mjs;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Mbs(int32_t mbs) { w_Mbs = NormaliseMbs(mbs); }

void TJGdata::A_Font(const std::u16string& fnt) { w_Font = NormaliseFont(fnt); }

void TJGdata::A_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = GetColorNo(col);
  w_PtCol = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_SCol(int32_t col) {
  w_SlCol = NormaliseSolidColour(col);
  aSCol = w_SlCol;
}

void TJGdata::A_SColRGB(int32_t r, int32_t g, int32_t b) { A_SCol(SolidColourOf(r, g, b)); }

void TJGdata::A_Attr(int32_t att) { w_Attr = NormaliseMarks(att); }

// --- Element adders ---


void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  if (!LineDrawable(ax1, ay1, ax2, ay2)) return;
  TJwwEntLine& e = AppendElement(*this, kindLine, EntLine, EntLineN);
  e.CrvNo = 0;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntPnt& e = AppendElement(*this, kindPoint, EntPnt, EntPntN);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  TJwwEntMark& e = AppendElement(*this, kindMark, EntMark, EntMarkN);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
  e.bai = MarkScale(abai);
  e.ang = aang;
  e.cod = MarkCode(acod);
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (!CircleDrawable(ar)) return;
  TJwwEntCircle& e = AppendElement(*this, kindCircle, EntCirc, EntCircN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  if (!CircleDrawable(ar)) return;
  TJwwEntArc& e = AppendElement(*this, kindArc, EntArc, EntArcN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = WithinTolerance(ah) ? 1.0 : ah;
  e.ka = aka;
}

void TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  if (!TextDrawable(ax2, ay2, am)) return;
  if (ano < 0 || ano >= static_cast<int32_t>(JwwTextKeywords.size())) ano = 0;
  TJwwEntText& e = AppendElement(*this, kindText, EntText, EntTextN);
  SetEntText(e, ano, ax1, ay1, ax2, ay2, am);
}

// A blank dimension text stands for the length of the measure line.
void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (!DimDrawable(lx1, ly1, lx2, ly2, tx2, ty2)) return;
  const std::u16string text = StripBlanks(m).empty() ? DimLengthText(lx1, ly1, lx2, ly2) : m;
  TJwwEntDim& e = AppendElement(*this, kindDim, EntDim, EntDimN);
  SetEntAttr(e.lin.att);
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  SetEntAttr(e.txt.att);
  SetEntText(e.txt, 2, tx1, ty1, tx2, ty2, text);
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (!Solid2Drawable(ax1, ay1, ax2, ay2)) return;
  TJwwEntSld2& e = AppendElement(*this, kindSolid2, EntSld2, EntSld2N);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  if (!Solid3Drawable(ax1, ay1, ax2, ay2, ax3, ay3)) return;
  TJwwEntSld3& e = AppendElement(*this, kindSolid3, EntSld3, EntSld3N);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
}

// Two equal corners make a three-corner solid of the other three, or nothing (Solid4Outline, the
// rule of the element command, so that the adder stores what the write-back writes).
void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  const TSolid4Outline o = Solid4Outline({ax1, ay1}, {ax2, ay2}, {ax3, ay3}, {ax4, ay4});
  const auto& c = o.Corners;
  if (o.Count == 3) return A_Solid3(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y);
  if (o.Count != 4) return;
  TJwwEntSld4& e = AppendElement(*this, kindSolid4, EntSld4, EntSld4N);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
  e.x4 = ax4;
  e.y4 = ay4;
}

namespace {

// The fields shared by the round solids, "sc" and "se" (with the code fl) and "so" and "sg" (with
// the inner radius ri).
template <class T>
void FillRoundSolid(T& e, int32_t color, double ax, double ay, double ar, double ah, double aka,
                    double asa, double ada) {
  e.Color = color;
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
}

}  // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  if (!SolidCDrawable(ar, ah, acod)) return;
  TJwwEntSldC& e = AppendElement(*this, kindSolidC, EntSldC, EntSldCN);
  FillRoundSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  if (!SolidDDrawable(ar, ah, acod)) return;
  TJwwEntSldC& e = AppendElement(*this, kindSolidE, EntSldE, EntSldEN);
  FillRoundSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (!SolidODrawable(ar, ah, ari)) return;
  TJwwEntSldD& e = AppendElement(*this, kindSolidO, EntSldO, EntSldON);
  FillRoundSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (!SolidODrawable(ar, ah, ari)) return;
  TJwwEntSldD& e = AppendElement(*this, kindSolidG, EntSldG, EntSldGN);
  FillRoundSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}

// --- Element adders with explicit attributes ---

void TJGdata::A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  AddWithAttr(EntLine, EntLineN, at, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Ten(const TJwwEntAttr& at, double ax, double ay) {
  AddWithAttr(EntPnt, EntPntN, at, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang,
                     int32_t acod) {
  AddWithAttr(EntMark, EntMarkN, at, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar) {
  AddWithAttr(EntCirc, EntCircN, at, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa,
                    double aea, double ah, double aka) {
  AddWithAttr(EntArc, EntArcN, at, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

// The text keeps the colour of at, even for a style row with a colour of its own.
void TJGdata::A_Text(const TJwwEntAttr& at, int32_t ano, double ax1, double ay1, double ax2,
                     double ay2, const std::u16string& am) {
  AddWithAttr(EntText, EntTextN, at, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

// All three attribute records take at; a text on a style row then gets the row's colour back.
void TJGdata::A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2,
                    double tx1, double ty1, double tx2, double ty2, const std::u16string& m) {
  const TJwwEntAttr explicitAttr = at;
  const int32_t before = EntDimN;
  A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m);
  if (EntDimN <= before) return;
  TJwwEntDim& e = EntDim[static_cast<size_t>(EntDimN) - 1];
  e.att = explicitAttr;
  e.lin.att = explicitAttr;
  e.txt.att = explicitAttr;
  if (IsStyleRow(e.txt.cn)) e.txt.att.Col = Mojisyu[static_cast<size_t>(e.txt.cn)].MjsC;
}

void TJGdata::A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  AddWithAttr(EntSld2, EntSld2N, at, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3) {
  AddWithAttr(EntSld3, EntSld3N, at, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

// The four-corner rule may store a three-corner solid; at goes to whichever record was added.
void TJGdata::A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3, double ax4, double ay4) {
  const TJwwEntAttr explicitAttr = at;
  const int32_t before3 = EntSld3N;
  const int32_t before4 = EntSld4N;
  A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
  if (EntSld4N > before4) EntSld4[static_cast<size_t>(EntSld4N) - 1].att = explicitAttr;
  if (EntSld3N > before3) EntSld3[static_cast<size_t>(EntSld3N) - 1].att = explicitAttr;
}

void TJGdata::A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int32_t acod) {
  AddWithAttr(EntSldC, EntSldCN, at, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int32_t acod) {
  AddWithAttr(EntSldE, EntSldEN, at, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  AddWithAttr(EntSldO, EntSldON, at, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  AddWithAttr(EntSldG, EntSldGN, at, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}
