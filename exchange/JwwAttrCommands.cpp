// The attribute commands: one line per attribute change, in force on the host's side until the
// next line of its kind.
//
//   lg1  ly2  lc3  lt1  lw25  cn3  cn0 2.5 2.5 0 1  cc0  cn"$<font>  pn1  lc10 255  z1 .. z5
//
// Each command but S_Attr remembers the value it queued last (w_...) and a force flag (w_Flg...);
// it queues its line only when the flag is set or the value changed. S_Init sets every flag, so
// the first command of each kind is always written.
#include <cstdint>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwLimits.h"
#include "helpers/MyFunc.h"

namespace {

std::u16string KeywordAndText(const char16_t* keyword, const std::u16string& text) {
  std::u16string line(keyword);
  line.append(text);
  return line;
}

// A width, a cc value, a colour component: anything outside its range reads as 0.
int32_t ZeroOutside(int32_t value, int32_t low, int32_t high) {
  return (value < low || value > high) ? 0 : value;
}

}  // namespace

int32_t TJGdata::NormaliseWid(int32_t wid) const {
  if (wid == -1) wid = CurWid;
  return ZeroOutside(wid, 0, JwwMaxWidth);
}

int32_t TJGdata::NormaliseMbs(int32_t mbs) { return ZeroOutside(mbs, 0, JwwMaxMbs); }

const std::u16string& TJGdata::NormaliseFont(const std::u16string& fnt) const {
  return (fnt.empty() || fnt == u"<>") ? CurFont : fnt;
}

int32_t TJGdata::NormaliseSolidColour(int32_t col) {
  return ZeroOutside(col, 0, JwwMaxColourValue);
}

int32_t TJGdata::SolidColourOf(int32_t r, int32_t g, int32_t b) {
  return RgbValue(ZeroOutside(r, 0, 255), ZeroOutside(g, 0, 255), ZeroOutside(b, 0, 255));
}

int32_t TJGdata::NormaliseMarks(int32_t att) {
  constexpr int32_t Z4 = 8, Z5 = 16;
  const int32_t bits = att & (1 | 2 | 4 | Z4 | Z5);
  return (bits & Z5) != 0 ? bits & ~Z4 : bits;
}

int32_t TJGdata::GetColorNo(int32_t col) {
  if (col <= 0) return CurCol;
  if (col <= 9) return col;
  if (col > INT32_MAX - 91) return col;  // no colour number comes near; the sum must not overflow
  return col + 91;
}

int32_t TJGdata::GetLtpNo(int32_t ltp) {
  if (ltp <= 0) return CurLtp;
  if (ltp <= 9) return ltp;
  if (ltp <= 18) return ltp + 1;
  if (ltp > INT32_MAX - 12) return ltp;  // as above
  return ltp + 12;
}

void TJGdata::S_LGrp(int32_t lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  SendMem(KeywordAndText(u"lg", HexText(lgrp)));
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  // The host reads a layer number relative to the group: after a group line it needs the layer
  // line again, even for the same layer number.
  w_FlgLay = true;
}

void TJGdata::S_Lay(int32_t lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  SendMem(KeywordAndText(u"ly", HexText(lay)));
  w_Lay = lay;
  w_FlgLay = false;
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  if (mode == 1) col = GetColorNo(col);
  if (!w_FlgCol && col == w_Col) return;
  SendMem(KeywordAndText(u"lc", IntToText(col)));
  w_Col = col;
  w_FlgCol = false;
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = GetLtpNo(ltp);
  if (!w_FlgLtp && ltp == w_Ltp) return;
  SendMem(KeywordAndText(u"lt", IntToText(ltp)));
  w_Ltp = ltp;
  w_FlgLtp = false;
}

// When the host's file carried no width line, the file written back carries none either.
void TJGdata::S_Wid(int32_t wid) {
  if (!WidF) return;
  wid = NormaliseWid(wid);
  if (!w_FlgWid && wid == w_Wid) return;
  SendMem(KeywordAndText(u"lw", IntToText(wid)));
  w_Wid = wid;
  w_FlgWid = false;
}

// A style number out of range falls back to the first one of the host's file; when that was the
// free form, its sizes and colour come along (replacing a mapped colour too). Shared by S_Mjs and
// A_Mjs.
void TJGdata::NormaliseStyle(int32_t& mjs, double& mw, double& mh, double& md, int32_t& col,
                             int32_t mode) {
  if (mode == 1) col = GetColorNo(col);
  if (mjs < 0 || mjs > JwwStyleRows) {
    mjs = CurMjs;
    if (CurMjs == 0) {
      mw = CurMjsW;
      mh = CurMjsH;
      md = CurMjsD;
      col = CurMjsC;
    }
  }
}

// Style 0 is the free form, whose sizes and colour are part of the value; styles 1..10 name a row
// of the host's own table, so their sizes are not compared (and not remembered).
void TJGdata::S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  NormaliseStyle(mjs, mw, mh, md, col, mode);
  const bool freeChanged =
      mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
  if (!w_FlgMjs && mjs == w_Mjs && !freeChanged) return;
  if (mjs != 0) {
    SendMem(KeywordAndText(u"cn", IntToText(mjs)));
  } else {
    std::u16string line;
    line.reserve(64);
    line.append(u"cn0 ");
    AppendFloatText(line, mw);
    line.push_back(u' ');
    AppendFloatText(line, mh);
    line.push_back(u' ');
    AppendFloatText(line, md);
    line.push_back(u' ');
    AppendFloatText(line, col);
    SendMem(std::move(line));
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int32_t mbs) {
  mbs = NormaliseMbs(mbs);
  if (!w_FlgMbs && mbs == w_Mbs) return;
  SendMem(KeywordAndText(u"cc", IntToText(mbs)));
  w_Mbs = mbs;
  w_FlgMbs = false;
}

// The quote makes the host's reader take the rest of the line, blanks included, as the name.
void TJGdata::S_Font(const std::u16string& fnt) {
  const std::u16string& name = NormaliseFont(fnt);
  if (!w_FlgFont && name == w_Font) return;
  SendMem(KeywordAndText(u"cn\"$", name));
  w_Font = name;
  w_FlgFont = false;
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = GetColorNo(col);
  if (!w_FlgPCol && col == w_PtCol) return;
  SendMem(KeywordAndText(u"pn", IntToText(col)));
  w_PtCol = col;
  w_FlgPCol = false;
}

// "lc10 value" sets the line colour to the arbitrary colour 10 as well, so the line is needed
// whenever the colour in force is not 10 yet.
void TJGdata::S_SCol(int32_t col) {
  col = NormaliseSolidColour(col);
  const bool needed = w_FlgCol || w_Col != ArbitraryColour || w_FlgSCol || col != w_SlCol;
  if (!needed) return;
  SendMem(KeywordAndText(u"lc10 ", IntToText(col)));
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = ArbitraryColour;
  w_FlgCol = false;
}

// The same line as S_SCol, so the same bookkeeping: leaving w_Col alone would record colour 10 as
// not in force while the host draws in it, and the next S_Col of the old colour would be lost.
void TJGdata::S_SColRGB(int32_t r, int32_t g, int32_t b) {
  S_SCol(SolidColourOf(r, g, b));
}

// Marks are not remembered: every element that has them repeats them.
void TJGdata::S_Attr(int32_t att) {
  static const char16_t* const Lines[] = {u"z1", u"z2", u"z3", u"z4", u"z5"};
  const int32_t bits = NormaliseMarks(att);
  for (int k = 0; k < 5; ++k) {
    if ((bits & (1 << k)) != 0) SendMem(std::u16string(Lines[k]));
  }
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  S_Attr((at1 ? 1 : 0) | (at2 ? 2 : 0) | (at3 ? 4 : 0) | (at4 ? 8 : 0) | (at5 ? 16 : 0));
}

void TJGdata::S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}
