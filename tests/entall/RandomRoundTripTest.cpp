// Random stores, filled through the adders with every element kind and random attributes (fixed
// seeds), written back and read again: the same elements come back in the same order with the same
// attributes, and every coordinate equals the written one after its 15-digit formatting.
// S_EntAllp is checked the same way on stores with curve groups.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "EntAllTestSupport.h"
#include "helpers/MyFunc.h"
#include "platform/rtl/TextFile.h"
#include "support/ExchangeLines.h"
#include "support/JGdataProbe.h"

namespace {

using entall_test::Attr;
using entall_test::Joined;
using entall_test::PutLine;

// One element as comparable text: its kind, the attributes that the write-back carries for it and
// its numbers written exactly (17 digits), so that a failure shows both sides readably.
using Fingerprint = std::vector<std::string>;

// A coordinate as the host's file carries it: formatted to 15 digits and read again.
double AsWritten(double x) { return TextToFloat(FloatToText(x)); }
double AsIs(double x) { return x; }

class Printer {
 public:
  Printer(const TJGdata& d, double (*number)(double)) : d_(d), number_(number) {}

  Fingerprint Of(size_t pos) const {
    const TJwwEntNo& entry = d_.EntNo[pos];
    const size_t i = static_cast<size_t>(entry.no);
    Fingerprint f{"kind " + std::to_string(entry.yn)};
    switch (entry.yn) {
      case kindLine:
        Line(f, d_.EntLine[i], true);
        break;
      case kindCircle: {
        const auto& e = d_.EntCirc[i];
        Attr(f, e.att, true, true);
        Nums(f, {e.cx, e.cy, e.cr});
        break;
      }
      case kindArc: {
        const auto& e = d_.EntArc[i];
        Attr(f, e.att, true, true);
        Nums(f, {e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka});
        break;
      }
      case kindText: {
        const auto& e = d_.EntText[i];
        Attr(f, e.att, false, false);
        Text(f, e, true);
        break;
      }
      case kindPoint: {
        const auto& e = d_.EntPnt[i];
        Attr(f, e.att, false, true);
        Nums(f, {e.px, e.py});
        break;
      }
      case kindMark: {
        const auto& e = d_.EntMark[i];
        Attr(f, e.att, false, true);
        Nums(f, {e.px, e.py, e.bai, e.ang});
        f.push_back("cod " + std::to_string(e.cod));
        break;
      }
      case kindDim:
        Dim(f, d_.EntDim[i]);
        break;
      case kindSolid2: {
        const auto& e = d_.EntSld2[i];
        Attr(f, e.att, false, true);
        Color(f, e.att, e.Color);
        Nums(f, {e.x1, e.y1, e.x2, e.y2});
        break;
      }
      case kindSolid3: {
        const auto& e = d_.EntSld3[i];
        Attr(f, e.att, false, false);
        Color(f, e.att, e.Color);
        Nums(f, {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3});
        break;
      }
      case kindSolid4: {
        const auto& e = d_.EntSld4[i];
        Attr(f, e.att, false, false);
        Color(f, e.att, e.Color);
        Nums(f, {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4});
        break;
      }
      case kindSolidC: {
        const auto& e = d_.EntSldC[i];
        Attr(f, e.att, false, false);
        Color(f, e.att, e.Color);
        Disc(f, e);
        break;
      }
      case kindSolidE: {
        const auto& e = d_.EntSldE[i];
        Attr(f, e.att, false, true);
        Color(f, e.att, e.Color);
        Disc(f, e);
        break;
      }
      case kindSolidO: {
        const auto& e = d_.EntSldO[i];
        Attr(f, e.att, false, false);
        Color(f, e.att, e.Color);
        Ring(f, e);
        break;
      }
      case kindSolidG: {
        const auto& e = d_.EntSldG[i];
        Attr(f, e.att, false, false);
        Color(f, e.att, e.Color);
        Ring(f, e);
        break;
      }
      default:
        f.push_back("unexpected kind");
    }
    return f;
  }

 private:
  // Texts carry no line type or width, points no line type, most solids no width.
  void Attr(Fingerprint& f, const TJwwEntAttr& at, bool ltp, bool wid) const {
    f.push_back("lg " + std::to_string(at.LGrp) + " ly " + std::to_string(at.Lay) + " col " +
                std::to_string(at.Col) + " z " + std::to_string(at.Attr));
    if (ltp) f.push_back("ltp " + std::to_string(at.Ltp));
    if (wid) f.push_back("wid " + std::to_string(at.Wid));
  }
  // A solid's colour value counts only with the arbitrary colour.
  void Color(Fingerprint& f, const TJwwEntAttr& at, int32_t color) const {
    if (at.Col == 10) f.push_back("rgb " + std::to_string(color));
  }
  void Nums(Fingerprint& f, std::initializer_list<double> values) const {
    for (double v : values) {
      char text[40];
      std::snprintf(text, sizeof text, "%.17g", number_(v));
      f.push_back(text);
    }
  }
  void Line(Fingerprint& f, const TJwwEntLine& e, bool withAttr) const {
    if (withAttr) Attr(f, e.att, true, true);
    Nums(f, {e.x1, e.y1, e.x2, e.y2});
  }
  void Text(Fingerprint& f, const TJwwEntText& e, bool withKind) const {
    if (withKind) f.push_back("no " + std::to_string(e.no));
    f.push_back("cc " + std::to_string(e.cc) + " cn " + std::to_string(e.cn) + " col " +
                std::to_string(e.att.Col));
    Nums(f, {e.mw, e.mh, e.md, e.x1, e.y1, e.x2, e.y2});
    f.push_back("font " + rtl::EncodeUtf8(e.fo));
    f.push_back("text [" + rtl::EncodeUtf8(e.st) + "]");
  }
  // A dimension's layer and marks are its own; the line's style is the measure line's; the text
  // part's kind number is not written.
  void Dim(Fingerprint& f, const TJwwEntDim& e) const {
    f.push_back("lg " + std::to_string(e.att.LGrp) + " ly " + std::to_string(e.att.Lay) + " z " +
                std::to_string(e.att.Attr | e.lin.att.Attr));
    f.push_back("col " + std::to_string(e.lin.att.Col) + " ltp " + std::to_string(e.lin.att.Ltp) +
                " wid " + std::to_string(e.lin.att.Wid));
    Line(f, e.lin, false);
    Text(f, e.txt, false);
  }
  void Disc(Fingerprint& f, const TJwwEntSldC& e) const {
    Nums(f, {e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da});
    f.push_back("fl " + std::to_string(e.fl));
  }
  void Ring(Fingerprint& f, const TJwwEntSldD& e) const {
    Nums(f, {e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri});
  }

  const TJGdata& d_;
  double (*number_)(double);
};

std::string Shown(const Fingerprint& f) {
  std::string text;
  for (const std::string& part : f) text += part + " | ";
  return text;
}

// Random arguments for the adders: never degenerate, so that every call adds its element.
class Dice {
 public:
  explicit Dice(uint32_t seed) : random_(seed) {}

  int32_t Int(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random_);
  }
  bool Chance(int32_t oneIn) { return Int(1, oneIn) == 1; }
  double Real(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }

  // Coordinates of every size a drawing meets: plain millimetres, long fractions, tiny and huge.
  double Coordinate() {
    switch (Int(0, 7)) {
      case 0:
        return Int(-1000, 1000);
      case 1:
        return Int(-100000, 100000) / 8.0;
      case 2:
        return Real(-1e-6, 1e-6);
      case 3:
        return Real(-1e12, 1e12);
      case 4:
        return std::ldexp(Real(-1, 1), Int(-60, 60));
      default:
        return Real(-5000, 5000);
    }
  }
  // Radii, heights and ring radii well clear of the 1e-10 tolerance.
  double Positive() { return Chance(3) ? Int(1, 500) : Real(1e-3, 1e6); }
  double Angle() { return Chance(2) ? Int(-360, 360) : Real(-720, 720); }
  double Flatness() { return Chance(4) ? -Real(0.01, 3) : Real(0.01, 3); }

  // A mark bit set as the reader builds it: z4 and z5 never together.
  int32_t Marks() {
    int32_t bits = Int(0, 31);
    if ((bits & 8) && (bits & 16)) bits &= ~8;
    return Chance(2) ? 0 : bits;
  }
  int32_t Colour() { return Int(1, 9); }

  TJwwEntAttr Attributes() {
    return Attr(Int(0, 15), Int(0, 15), Colour(), Int(1, 9), Int(0, 30000), Marks());
  }

  // Text of a line: blanks at the ends and inside, quotes, Japanese, characters beyond the basic
  // plane; never a line break, never blank only.
  std::u16string Words() {
    static const std::u16string pieces[] = {
        u"A",      u"b",      u"7",      u" ",          u"\"", u",", u"-", u"\u5BF8\u6CD5",
        u"\u58C1", u"\u3000", u"\u00B0", u"\U0001F600", u"%",  u"\\"};
    std::u16string text = u"x";
    const int32_t length = Int(0, 30);
    for (int32_t k = 0; k < length; ++k)
      text.insert(static_cast<size_t>(Int(0, int32_t(text.size()))), pieces[Int(0, 13)]);
    return text;
  }

 private:
  std::mt19937 random_;
};

// Sets random working attributes through the setters, now and then.
void ShuffleAttributes(TJGdata& d, Dice& dice) {
  if (dice.Chance(2)) d.A_LGrp(dice.Int(0, 15));
  if (dice.Chance(2)) d.A_Lay(dice.Int(0, 15));
  if (dice.Chance(2)) d.A_Col(dice.Colour(), 0);
  if (dice.Chance(2)) d.A_Ltp(dice.Int(1, 9), 0);
  if (dice.Chance(2)) d.A_Wid(dice.Int(0, 30000));
  if (dice.Chance(2)) d.A_PCol(dice.Colour(), 0);
  if (dice.Chance(3)) d.A_SCol(dice.Int(0, 16777215));
  if (dice.Chance(3)) d.A_Mbs(dice.Int(0, 8));
  if (dice.Chance(3)) d.A_Font(dice.Chance(2) ? u"\uFF2D\uFF33 \u660E\u671D" : u"Arial");
  if (dice.Chance(3)) {
    const double height = dice.Real(0.5, 20);
    d.A_Mjs(dice.Int(0, 10), height * dice.Real(0.5, 1.5), height, dice.Real(0, 3), dice.Colour(),
            0);
  }
  d.A_Attr(dice.Marks());
}

// Adds one element of a random kind, by either form of its adder; texts and dimensions only by
// the plain form, since an explicit colour on a styled text cannot survive the host's format.
void AddRandomElement(TJGdata& d, Dice& dice) {
  ShuffleAttributes(d, dice);
  const bool explicitAttr = dice.Chance(2);
  const TJwwEntAttr at = dice.Attributes();
  auto c = [&dice] { return dice.Coordinate(); };
  const double x = c(), y = c();
  switch (dice.Int(1, 14)) {
    case 1: {
      const double x2 = x + dice.Positive(), y2 = c();
      explicitAttr ? d.A_Line(at, x, y, x2, y2) : d.A_Line(x, y, x2, y2);
      break;
    }
    case 2:
      explicitAttr ? d.A_Circle(at, x, y, dice.Positive()) : d.A_Circle(x, y, dice.Positive());
      break;
    case 3: {
      const double r = dice.Positive(), sa = dice.Angle(), ea = dice.Angle(), he = dice.Flatness(),
                   ka = dice.Angle();
      explicitAttr ? d.A_Arc(at, x, y, r, sa, ea, he, ka) : d.A_Arc(x, y, r, sa, ea, he, ka);
      break;
    }
    case 4:
      d.A_Text(dice.Int(0, 9), x, y, dice.Positive(), dice.Angle(), dice.Words());
      break;
    case 5:
      explicitAttr ? d.A_Ten(at, x, y) : d.A_Ten(x, y);
      break;
    case 6: {
      const double bai = dice.Positive(), ang = dice.Angle();
      const int32_t cod = dice.Int(-7, 11);
      explicitAttr ? d.A_Mark(at, x, y, bai, ang, cod) : d.A_Mark(x, y, bai, ang, cod);
      break;
    }
    case 7:
      d.A_Dim(x, y, x + dice.Positive(), c(), c(), c(), dice.Positive(), dice.Angle(),
              dice.Chance(3) ? u"" : dice.Words());
      break;
    case 8: {
      if (!explicitAttr) d.A_Col(10, 0);
      const double x2 = x - dice.Positive();
      explicitAttr ? d.A_Solid2(at, x, y, x2, c()) : d.A_Solid2(x, y, x2, c());
      break;
    }
    case 9: {
      const double x2 = x + dice.Positive(), x3 = x2 + dice.Positive();
      explicitAttr ? d.A_Solid3(at, x, y, x2, c(), x3, c()) : d.A_Solid3(x, y, x2, c(), x3, c());
      break;
    }
    case 10: {
      const double x2 = x + dice.Positive(), x3 = x2 + dice.Positive(), x4 = x3 + dice.Positive();
      explicitAttr ? d.A_Solid4(at, x, y, x2, c(), x3, c(), x4, c())
                   : d.A_Solid4(x, y, x2, c(), x3, c(), x4, c());
      break;
    }
    case 11: {
      static const int32_t codes[] = {-1, 0, 5, 100};
      const int32_t code = codes[dice.Int(0, 3)];
      const double r = dice.Positive(), he = dice.Flatness(), ka = dice.Angle(), sa = dice.Angle(),
                   da = dice.Angle();
      explicitAttr ? d.A_SolidC(at, x, y, r, he, ka, sa, da, code)
                   : d.A_SolidC(x, y, r, he, ka, sa, da, code);
      break;
    }
    case 12: {
      const int32_t code = dice.Chance(2) ? 0 : 100;
      const double r = dice.Positive(), he = dice.Flatness(), ka = dice.Angle(), sa = dice.Angle(),
                   da = dice.Angle();
      explicitAttr ? d.A_SolidD(at, x, y, r, he, ka, sa, da, code)
                   : d.A_SolidD(x, y, r, he, ka, sa, da, code);
      break;
    }
    default: {
      if (!explicitAttr && dice.Chance(2)) d.A_Col(10, 0);
      const double r = dice.Positive() + 1, ri = r * dice.Real(0.01, 0.9), he = dice.Flatness();
      const double ka = dice.Angle(), sa = dice.Angle(), da = dice.Angle();
      const bool ring = dice.Chance(2);
      if (ring) {
        explicitAttr ? d.A_SolidO(at, x, y, r, he, ka, sa, da, ri)
                     : d.A_SolidO(x, y, r, he, ka, sa, da, ri);
      } else {
        explicitAttr ? d.A_SolidG(at, x, y, r, he, ka, sa, da, ri)
                     : d.A_SolidG(x, y, r, he, ka, sa, da, ri);
      }
    }
  }
}

// The host's file always had widths here, so that the width of every kind is written.
TJGdata& ReadyToWrite(TJGdata& d) {
  d.WidF = true;
  d.S_Init();
  return d;
}

void ExpectSameElements(const TJGdata& back, const TJGdata& source,
                        const std::vector<size_t>& order) {
  ASSERT_EQ(static_cast<size_t>(back.EntN), order.size()) << rtl::EncodeUtf8(Joined(source));
  const Printer written(source, AsWritten);
  const Printer read(back, AsIs);
  for (size_t pos = 0; pos < order.size(); ++pos) {
    const Fingerprint want = written.Of(order[pos]);
    const Fingerprint got = read.Of(pos);
    ASSERT_EQ(got, want) << "position " << pos << "\n got:  " << Shown(got)
                         << "\n want: " << Shown(want);
  }
}

// What the write-back queued is the host's file line by line, so that the strict check of the
// exchange file takes it.
void ExpectTheHostsFile(const std::u16string& text) {
  EXPECT_TRUE(LooksLikeExchangeFile(text));
  for (const std::u16string& line : rtl::SplitLines(text)) {
    ASSERT_TRUE(IsHostsLine(line)) << rtl::EncodeUtf8(line);
  }
}

std::vector<size_t> InOrder(const TJGdata& d) {
  std::vector<size_t> order(static_cast<size_t>(d.EntN));
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  return order;
}

}  // namespace

TEST(random_round_trip_test, every_kind_with_random_attributes_comes_back_through_s_entall) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Dice dice(seed);
    TJGdata source;
    const int32_t count = dice.Int(1, 400);
    for (int32_t k = 0; k < count; ++k) AddRandomElement(source, dice);
    ASSERT_EQ(source.EntN, count) << "an adder refused an element the test meant to add";
    ReadyToWrite(source).S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    ExpectTheHostsFile(Joined(source));

    TJGdata back;
    TJGdataProbe{back}.Read(Joined(source));
    ExpectSameElements(back, source, InOrder(source));
    if (testing::Test::HasFatalFailure()) return;
  }
}

// Curve groups come out as polyline blocks after everything else, by ascending group number; the
// reader numbers them again from 1 in the order it meets them.
TEST(random_round_trip_test, curve_groups_come_back_through_s_entallp) {
  for (uint32_t seed = 101; seed <= 130; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Dice dice(seed);
    TJGdata source;
    const int32_t groups = dice.Int(1, 12);
    // A segment inside a block may not change layer, colour, type or width: such a command ends
    // the block for the reader. Each group keeps one set of those; marks may differ.
    std::vector<TJwwEntAttr> groupAttr;
    for (int32_t g = 0; g <= groups; ++g) groupAttr.push_back(dice.Attributes());
    const int32_t count = dice.Int(1, 300);
    for (int32_t k = 0; k < count; ++k) {
      if (!dice.Chance(3)) {
        AddRandomElement(source, dice);
        continue;
      }
      const int32_t g = dice.Int(1, groups);
      TJwwEntAttr at = groupAttr[static_cast<size_t>(g)];
      at.Attr = dice.Marks();
      const double x = dice.Coordinate(), y = dice.Coordinate();
      PutLine(source, at, x, y, x + dice.Positive(), dice.Coordinate(), g);
    }

    // Expected order: the elements outside groups, then group 1's segments, group 2's, ...
    std::vector<size_t> order;
    std::map<int32_t, std::vector<size_t>> byGroup;
    for (size_t pos = 0; pos < static_cast<size_t>(source.EntN); ++pos) {
      const TJwwEntNo& entry = source.EntNo[pos];
      const int32_t group =
          entry.yn == kindLine ? source.EntLine[static_cast<size_t>(entry.no)].CrvNo : 0;
      if (group > 0) {
        byGroup[group].push_back(pos);
      } else {
        order.push_back(pos);
      }
    }
    std::vector<int32_t> expectedGroup(order.size(), 0);
    int32_t renumbered = 0;
    for (const auto& [group, positions] : byGroup) {
      ++renumbered;
      for (size_t pos : positions) {
        order.push_back(pos);
        expectedGroup.push_back(renumbered);
      }
    }

    ReadyToWrite(source).S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    ExpectTheHostsFile(Joined(source));
    TJGdata back;
    TJGdataProbe{back}.Read(Joined(source));
    ExpectSameElements(back, source, order);
    if (testing::Test::HasFatalFailure()) return;
    for (size_t pos = 0; pos < order.size(); ++pos) {
      const TJwwEntNo& entry = back.EntNo[pos];
      const int32_t group =
          entry.yn == kindLine ? back.EntLine[static_cast<size_t>(entry.no)].CrvNo : 0;
      ASSERT_EQ(group, expectedGroup[pos]) << "position " << pos;
    }
  }
}
