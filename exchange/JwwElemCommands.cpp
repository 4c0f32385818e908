// The element commands: the geometry of one element as the host's lines, in the attributes that
// the attribute commands put in force.
//
//   0 0 100 50.5                      segment (no keyword)     pl ... #   polyline block
//   pt 10 20    pt 10 20 1 0 3        point, mark              ci 0 0 5   circle (7 numbers: arc)
//   ch 10 20 1 0 "ABC                 text (no closing quote)  msg / 0 0 3 4 / cs 0 0 1 0 "5
//   sl 0 0 1 0 1 1                    solid                    sc, se, so, sg: round solids
//
// Degenerate geometry (tests in JwwGeometry) queues nothing; the writer of stored elements uses
// the same tests to know beforehand which elements are dropped.
#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwGeometry.h"
#include "exchange/JwwLimits.h"
#include "helpers/MyFunc.h"

namespace {

// keyword, then the numbers one blank apart. A keyword that is followed by numbers carries its
// own blank ("pt "), so that the empty keyword of a segment gives a line starting with a digit.
// The line is built in a scratch buffer that keeps its capacity: the queue copies it into its own
// buffer, so queuing a line allocates nothing. The text stays valid until the next call.
const std::u16string& NumberLine(std::u16string_view keyword, std::initializer_list<double> values) {
  thread_local std::u16string scratch;
  scratch.assign(keyword);
  bool first = true;
  for (double v : values) {
    if (!first) scratch.push_back(u' ');
    AppendFloatText(scratch, v);
    first = false;
  }
  return scratch;
}

// The text after the opening quote runs to the end of the line: the host's reader takes it whole,
// blanks and quotes included, so it is neither escaped nor closed.
void AppendQuoted(std::u16string& line, const std::u16string& text) {
  line.append(u" \"");
  line.append(text);
}

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (!LineDrawable(x1, y1, x2, y2)) return;
  SendMem(NumberLine(u"", {x1, y1, x2, y2}));
}

void TJGdata::S_PLineStart() { SendMem(std::u16string(u"pl")); }

void TJGdata::S_PLineEnd() { SendMem(std::u16string(u"#")); }

// The list is short (the segments of one curve), so it grows one entry at a time.
void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  ++t_PLineN;
  t_PLine.resize(static_cast<size_t>(t_PLineN));
  t_PLine.back() = TJwwPLine{px1, py1, px2, py2};
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  std::vector<TJwwPLine>().swap(t_PLine);
}

// One segment is a plain segment; only two or more make a polyline block.
void TJGdata::S_PLine() {
  if (t_PLineN <= 0) return;
  const size_t count = std::min(static_cast<size_t>(t_PLineN), t_PLine.size());
  if (count == 1) {
    const TJwwPLine& p = t_PLine[0];
    S_Line(p.x1, p.y1, p.x2, p.y2);
    return;
  }
  S_PLineStart();
  for (size_t k = 0; k < count; ++k) {
    const TJwwPLine& p = t_PLine[k];
    S_Line(p.x1, p.y1, p.x2, p.y2);
  }
  S_PLineEnd();
}

void TJGdata::S_Ten(double x, double y) { SendMem(NumberLine(u"pt ", {x, y})); }

// Codes outside the host's range become its mark -3; a size of zero becomes 1.
void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  std::u16string line = NumberLine(u"pt ", {x, y, MarkScale(bai), ang});
  line.push_back(u' ');
  line.append(IntToText(MarkCode(cod)));
  SendMem(std::move(line));
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (!CircleDrawable(r)) return;
  SendMem(NumberLine(u"ci ", {x, y, r}));
}

// Same keyword as the circle: the host tells them apart by the count of numbers.
void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (!ArcDrawable(r, h)) return;
  SendMem(NumberLine(u"ci ", {x, y, r, sa, ea, h, ka}));
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
  if (!TextDrawable(x2, y2, m)) return;
  std::u16string keyword(TextKeyword(no));
  keyword.push_back(u' ');
  std::u16string line = NumberLine(keyword, {x1, y1, x2, y2});
  AppendQuoted(line, m);
  SendMem(std::move(line));
}

// A dimension with a blank text shows its measured length instead.
void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (!DimDrawable(lx1, ly1, lx2, ly2, tx2, ty2)) return;
  const std::u16string text = DimText(m, lx1, ly1, lx2, ly2);
  SendMem(std::u16string(u"msg"));
  SendMem(NumberLine(u"", {lx1, ly1, lx2, ly2}));
  std::u16string line = NumberLine(u"cs ", {tx1, ty1, tx2, ty2});
  AppendQuoted(line, text);
  SendMem(std::move(line));
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (!Solid2Drawable(x1, y1, x2, y2)) return;
  SendMem(NumberLine(u"sl ", {x1, y1, x2, y2}));
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!Solid3Drawable(x1, y1, x2, y2, x3, y3)) return;
  SendMem(NumberLine(u"sl ", {x1, y1, x2, y2, x3, y3}));
}

// Two equal corners leave a triangle, or nothing (Solid4Outline).
void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  const TSolid4Outline o = Solid4Outline({x1, y1}, {x2, y2}, {x3, y3}, {x4, y4});
  const auto& c = o.Corners;
  if (o.Count == 3) return S_Solid3(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y);
  if (o.Count == 4) SendMem(NumberLine(u"sl ", {x1, y1, x2, y2, x3, y3, x4, y4}));
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (!SolidCDrawable(r, h, cod)) return;
  std::u16string line = NumberLine(u"sc ", {x, y, r, h, ka, sa, da});
  line.push_back(u' ');
  line.append(IntToText(cod));
  SendMem(std::move(line));
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (!SolidDDrawable(r, h, cod)) return;
  std::u16string line = NumberLine(u"se ", {x, y, r, h, ka, sa, da});
  line.push_back(u' ');
  line.append(IntToText(cod));
  SendMem(std::move(line));
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!SolidODrawable(r, h, ri)) return;
  SendMem(NumberLine(u"so ", {x, y, r, h, ka, sa, da, ri}));
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!SolidODrawable(r, h, ri)) return;
  SendMem(NumberLine(u"sg ", {x, y, r, h, ka, sa, da, ri}));
}
