// The counts of TLayerUsage against the conversion itself: a drawing is converted as OK converts
// it, both files are read back, and the elements whose width differs must be the ones counted.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "converter/LayerUsage.h"
#include "support/WidthDifferences.h"
#include "platform/rtl/Encoding.h"
#include "support/JGdataProbe.h"
#include "support/TempFolder.h"

namespace {

// A width that no test drawing holds.
constexpr int32_t NewWidth = 29999;

// The four bits of the counter stand for Points, Dimensions, Solids and AnyColour, so 0 to 15 give
// each combination once: 5, for example, turns on Points and Solids. A fifth flag in TElementKinds
// would need a further bit and 32 rounds; without them it keeps its default in every run.
std::vector<TElementKinds> EveryCheckBoxCombination() {
  std::vector<TElementKinds> all;
  for (int bits = 0; bits < 16; ++bits) {
    all.push_back(TElementKinds{.Points = (bits & 1) != 0,
                                .Dimensions = (bits & 2) != 0,
                                .Solids = (bits & 4) != 0,
                                .AnyColour = (bits & 8) != 0});
  }
  return all;
}

std::string Describe(const TElementKinds& k) {
  return std::string("points ") + (k.Points ? "on" : "off") + ", dimensions " +
         (k.Dimensions ? "on" : "off") + ", solids " + (k.Solids ? "on" : "off") +
         ", any colour " + (k.AnyColour ? "on" : "off");
}

// The other 255 cells stay as a default TLayerTable has them, which changes no width, so whatever
// the conversion changes lies on this one cell.
TLayerTable OnlyCell(size_t cell, int32_t width) {
  TLayerTable table;
  table.lay[cell] = width;
  return table;
}

// A drawing in a file of its own, converted as OK converts it.
class DrawingFile {
 public:
  explicit DrawingFile(const std::string& lines) { WriteBytes(folder_ / "drawing.txt", lines); }

  std::u16string Original() const { return folder_.File("drawing.txt"); }

  // The elements whose width differs between the file and its conversion, both read back.
  int64_t ChangedBy(const TLayerTable& table, const TElementKinds& kinds) const {
    TJGdata JG;
    JG.OpenTempFile(Original());
    JG.S_Init();
    QueueConversion(JG, table, kinds);
    rtl::FileError error;
    EXPECT_TRUE(JG.SaveTempFile(folder_.File("converted.txt"), error)) << error.message;
    TJGdata before;
    TJGdata after;
    before.OpenTempFile(Original());
    after.OpenTempFile(folder_.File("converted.txt"));
    return WidthsThatDiffer(before, after);
  }

 private:
  TempFolder folder_;
};

// The cells and widths of every element with a width, whether it takes part or not: found without
// TLayerUsage, so that its counts are checked over all of them.
struct Found {
  // An index is the layer group times 16 plus the layer, as in TLayerTable::lay: group 1, layer 2
  // is cell 18, and 255 is the last.
  std::set<size_t> cells;
  std::set<int32_t> widths;
};

Found FindCellsAndWidths(const TJGdata& JG) {
  Found found;
  const auto see = [&](const TJwwEntAttr& a) {
    found.cells.insert(static_cast<size_t>(a.LGrp * 16 + a.Lay));
    found.widths.insert(a.Wid);
  };
  for (int32_t i = 0; i < JG.EntLineN; ++i) see(JG.EntLine[static_cast<size_t>(i)].att);
  for (int32_t i = 0; i < JG.EntCircN; ++i) see(JG.EntCirc[static_cast<size_t>(i)].att);
  for (int32_t i = 0; i < JG.EntArcN; ++i) see(JG.EntArc[static_cast<size_t>(i)].att);
  for (int32_t i = 0; i < JG.EntPntN; ++i) see(JG.EntPnt[static_cast<size_t>(i)].att);
  for (int32_t i = 0; i < JG.EntMarkN; ++i) see(JG.EntMark[static_cast<size_t>(i)].att);
  // A dimension carries two attributes, its own and that of its measure line, and they may name
  // different cells and widths. In the small drawing for this case the measure line is on group 2,
  // layer 5 (cell 37) with width 4 and the text on group 1, layer 1 (cell 17) with width 9; both
  // cells are then tried with both widths.
  for (int32_t i = 0; i < JG.EntDimN; ++i) {
    see(JG.EntDim[static_cast<size_t>(i)].att);
    see(JG.EntDim[static_cast<size_t>(i)].lin.att);
  }
  for (int32_t i = 0; i < JG.EntSld2N; ++i) see(JG.EntSld2[static_cast<size_t>(i)].att);
  for (int32_t i = 0; i < JG.EntSldEN; ++i) see(JG.EntSldE[static_cast<size_t>(i)].att);
  return found;
}

// The first hit is the whole count, because a width stands in the list once, whatever kinds its
// elements are of. 0 means that the cell has no counted element of this width.
int64_t ElementsOfWidth(const TCellUsage& cell, int32_t width) {
  for (const TWidthCount& w : cell.Widths) {
    if (w.Width == width) return w.Elements;
  }
  return 0;
}

struct Drawing {
  const char* what;
  std::string lines;
};

// Small drawings, each showing where one kind of element is counted.
const Drawing SmallDrawings[] = {
    {"lines, circles and arcs on two cells",
     "lg1\r\nly2\r\nlw5\r\n0 0 10 0\r\nlw7\r\nci 0 0 5\r\nlg0\r\nly0\r\nci 0 0 5 0 90 1 0\r\n"
     "lw0\r\n0 0 0 10\r\n"},
    {"points and marks beside a line", "lw3\r\npt 1 2\r\npt 1 2 1 0 5\r\nlw4\r\n0 0 10 0\r\n"},
    {"a dimension whose measure line lies on another cell and has another width",
     "lw4\r\nlg2\r\nly5\r\nmsg\r\n0 0 100 0\r\nlg1\r\nly1\r\nlw9\r\ncs 0 0 1 0 \"100\r\n"
     "0 0 10 10\r\n"},
    {"solids of an ordinary colour and of colour 10",
     "lw2\r\nlc3\r\nsl 0 0 10 10\r\nse 0 0 5 1 0 0 360 0\r\nlc10 255\r\nlw6\r\nsl 0 0 10 10\r\n"
     "se 0 0 5 1 0 0 360 0\r\nlc1\r\n0 0 10 0\r\n"},
    {"layer groups and layers that read as letters",
     "lgA\r\nlyF\r\nlw8\r\n0 0 10 0\r\nlgF\r\nlyA\r\n0 0 10 0\r\nlw1\r\n0 0 10 0\r\n"},
    {"every kind on one cell with shared widths",
     "lg3\r\nly3\r\nlw5\r\n0 0 10 0\r\nci 0 0 5\r\npt 1 1\r\nlw6\r\npt 1 1 1 0 3\r\nmsg\r\n"
     "0 0 50 0\r\ncs 0 0 1 0 \"50\r\nlc10 99\r\nsl 0 0 5 5\r\nlw5\r\nlc2\r\n"
     "se 0 0 5 1 0 0 360 0\r\n"},
};

// One run per cell and width: the conversion of that cell alone changes exactly what is counted.
void ExpectCountsAgreeCellByCell(const Drawing& drawing) {
  const DrawingFile file(drawing.lines);
  TJGdata JG;
  JG.OpenTempFile(file.Original());
  const TLayerUsage usage(JG);
  Found found = FindCellsAndWidths(JG);
  // This has to come before 255 is added: afterwards the set is never empty, and a drawing from
  // which nothing was read would pass with all counts 0.
  ASSERT_FALSE(found.cells.empty()) << drawing.what;
  found.cells.insert(255);  // no drawing uses it
  // The widths found in the drawing test that elements which have the new width already are left
  // out of the count; this one tests the case where none has it.
  found.widths.insert(NewWidth);
  for (const TElementKinds& kinds : EveryCheckBoxCombination()) {
    const std::string where = std::string(drawing.what) + "; " + Describe(kinds);
    TLayerTable everyCell;
    everyCell.lay.fill(NewWidth);
    // With every cell set to a width that no element holds, taking part and changing are the same
    // thing, so three numbers must agree: Taking, Changing and the differences between the two
    // files.
    EXPECT_EQ(usage.Taking(kinds), file.ChangedBy(everyCell, kinds)) << where;
    EXPECT_EQ(usage.Changing(everyCell, kinds), usage.Taking(kinds)) << where;
    for (const size_t cell : found.cells) {
      const TCellUsage counted = usage.Cell(cell, kinds);
      int64_t inWidths = 0;
      // The list of widths must split the cell's count without a remainder and name no width that
      // the drawing does not hold.
      for (const TWidthCount& w : counted.Widths) {
        EXPECT_TRUE(found.widths.contains(w.Width)) << where << ", cell " << cell;
        inWidths += w.Elements;
      }
      EXPECT_EQ(inWidths, counted.Elements) << where << ", cell " << cell;
      for (const int32_t width : found.widths) {
        const int64_t changed = file.ChangedBy(OnlyCell(cell, width), kinds);
        EXPECT_EQ(usage.Changing(OnlyCell(cell, width), kinds), changed)
            << where << ", cell " << cell << " set to " << width;
        // A second way to the same number: all counted elements of the cell less those that have
        // the width already. Cell 18 of the first small drawing holds a line of width 5 and a
        // circle of width 7, so setting it to 5 changes 2 - 1 = 1 element.
        EXPECT_EQ(counted.Elements - ElementsOfWidth(counted, width), changed)
            << where << ", cell " << cell << " set to " << width;
      }
    }
  }
}

// Exchange-file lines of a drawing of random elements on random cells with random widths.
std::string RandomDrawing(unsigned seed, int elements) {
  // A seed gives the same drawing with every standard library, because the standard fixes the
  // numbers of mt19937. It does not fix those of uniform_int_distribution, hence the plain
  // remainder in pick, whose slight bias does no harm here.
  std::mt19937 random(seed);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* const hex = "0123456789ABCDEF";
  const int widths[] = {0, 1, 5, 13, 25, 30000};
  // At least one "lw" line must be there: in a drawing without any, the write-back leaves every
  // width alone and all counts would be 0.
  std::string lines = "lw1\r\n";
  for (int k = 0; k < elements; ++k) {
    // Group, layer, width and colour hold for all elements that follow until another line sets
    // them. Changing them only in some rounds lets several elements share a cell and a width, so
    // that counts above 1 occur.
    if (pick(3) == 0) lines += std::string("lg") + hex[pick(16)] + "\r\n";
    if (pick(2) == 0) lines += std::string("ly") + hex[pick(16)] + "\r\n";
    if (pick(3) == 0) lines += "lw" + std::to_string(widths[pick(6)]) + "\r\n";
    if (pick(4) == 0) {
      // 1 + pick(9) ends at colour 9, so colour 10 comes only from the line with a value of its
      // own, in about one round of twelve. Solids of both sorts are needed for the AnyColour flag
      // to make a difference.
      lines += pick(3) == 0 ? "lc10 255\r\n" : "lc" + std::to_string(1 + pick(9)) + "\r\n";
    }
    // Starting at 1 keeps out circles of radius 0 and dimensions of length 0.
    const std::string x = std::to_string(1 + pick(100));
    switch (pick(8)) {
      case 0: lines += "0 0 " + x + " 1\r\n"; break;
      case 1: lines += "ci 0 0 " + x + "\r\n"; break;
      case 2: lines += "ci 0 0 " + x + " 0 90 1 0\r\n"; break;
      case 3: lines += "pt " + x + " 1\r\n"; break;
      case 4: lines += "pt " + x + " 1 1 0 5\r\n"; break;
      case 5:  // the dimension text may lie elsewhere than its measure line
        // The order matters: "msg", the measure line, then the "cs" line with the text. What is
        // set between the last two applies to the text but not to the measure line. Width 7 is not
        // among the random widths, so the two parts differ in width unless an earlier dimension
        // left 7 in force; it also stays set for the elements after this one.
        lines += "msg\r\n0 0 " + x + " 0\r\n";
        if (pick(2) == 0) lines += std::string("lg") + hex[pick(16)] + "\r\nlw7\r\n";
        lines += "cs 0 0 1 0 \"" + x + "\r\n";
        break;
      case 6: lines += "sl 0 0 " + x + " 3\r\n"; break;
      default: lines += "se 0 0 " + x + " 1 0 0 360 0\r\n"; break;
    }
  }
  return lines;
}

// A third of the cells on average get -1, which leaves their widths alone. Of the other values all
// but NewWidth also occur in RandomDrawing, so some elements already have the width their cell is
// set to. The generator comes by reference: a copy would give the same table at each call.
TLayerTable RandomTable(std::mt19937& random) {
  const int32_t values[] = {-1, -1, -1, 0, 5, 13, 25, 30000, NewWidth};
  TLayerTable table;
  for (int32_t& w : table.lay) w = values[random() % 9];
  return table;
}

TJwwEntAttr AttrOn(int32_t group, int32_t layer, int32_t width) {
  TJwwEntAttr at;
  at.LGrp = group;
  at.Lay = layer;
  at.Col = 1;
  at.Wid = width;
  return at;
}

// Lines on cells that exist and on layer groups and layers that have none.
void AddLinesInAndOutsideTheTable(TJGdata& JG) {
  JG.A_Line(AttrOn(1, 2, 5), 0, 0, 10, 0);
  // Group and layer must each be checked against 0 to 15, since the index alone would mislead:
  // group 0, layer 16 gives 16, the cell of group 1, layer 0, and group 3, layer -1 gives 47, the
  // cell of group 2, layer 15. The other two give 256 and -13, outside the table.
  for (const auto& [group, layer] : {std::pair{16, 0}, std::pair{0, 16}, std::pair{-1, 3},
                                     std::pair{3, -1}}) {
    JG.A_Line(AttrOn(group, layer, 5), 0, 0, 10, 0);
  }
}

}  // namespace

TEST(layer_usage_test, each_kind_of_element_is_counted_where_the_conversion_changes_it) {
  for (const Drawing& drawing : SmallDrawings) ExpectCountsAgreeCellByCell(drawing);
}

TEST(layer_usage_test, whole_tables_change_what_is_counted_in_a_random_drawing) {
  const DrawingFile file(RandomDrawing(805, 400));
  TJGdata JG;
  JG.OpenTempFile(file.Original());
  // Dimensions and "se" solids are the kinds with the most special lines in RandomDrawing. If a
  // change there or another seed left them out, the comparison would go on passing without
  // covering them.
  ASSERT_GT(JG.EntDimN, 0);
  ASSERT_GT(JG.EntSldEN, 0);
  const TLayerUsage usage(JG);
  std::mt19937 random(806);
  for (const TElementKinds& kinds : EveryCheckBoxCombination()) {
    for (int run = 0; run < 3; ++run) {
      const TLayerTable table = RandomTable(random);
      EXPECT_EQ(usage.Changing(table, kinds), file.ChangedBy(table, kinds))
          << Describe(kinds) << ", run " << run;
    }
  }
}

TEST(layer_usage_test, elements_without_a_cell_take_part_but_never_change) {
  TJGdata counted;
  counted.WidF = true;  // as after a file with "lw" lines: the write-back writes widths
  AddLinesInAndOutsideTheTable(counted);
  ASSERT_EQ(counted.EntLineN, 5);
  const TLayerUsage usage(counted);
  TLayerTable everyCell;
  everyCell.lay.fill(NewWidth);
  // Taking asks only for the kind of an element, so all five lines count. Changing also needs a
  // cell that sets a width, and only the line on group 1, layer 2 has one.
  EXPECT_EQ(usage.Taking(TElementKinds{}), 5);
  EXPECT_EQ(usage.Changing(everyCell, TElementKinds{}), 1);
  // The sum over all cells shows that no outside line was put on a neighbouring cell, as group 0,
  // layer 16 would be on cell 16 by its index alone.
  int64_t inCells = 0;
  for (size_t cell = 0; cell < 256; ++cell) inCells += usage.Cell(cell, TElementKinds{}).Elements;
  EXPECT_EQ(inCells, 1);

  // The conversion agrees (such layers cannot be written to a file and read back).
  TJGdata converted;
  // The same five lines in the same order, so that counted, which has only been read so far, can
  // serve as the drawing before the conversion.
  AddLinesInAndOutsideTheTable(converted);
  ApplyWidthTable(converted, everyCell, TElementKinds{});
  EXPECT_EQ(WidthsThatDiffer(counted, converted), 1);
}

TEST(layer_usage_test, widths_of_all_kinds_merge_and_the_most_common_come_first) {
  // Group 1 layer 2: lines of widths 5, 5, 7, -3 and 30001 (as a file may hold them), points of
  // widths 5 and 30001, a colour-10 solid of width 7.
  TJGdata JG;
  TJGdataProbe{JG}.Read(
      u"lg1\nly2\nlw5\n0 0 1 0\n0 0 2 0\npt 1 1\nlw7\n0 0 3 0\nlc10 255\nsl 0 0 5 5\nlc1\nlw-3\n"
      u"0 0 4 0\nlw30001\n0 0 5 0\npt 2 2\n");
  const TLayerUsage usage(JG);
  const size_t cell = 1 * 16 + 2;
  struct Row {
    TElementKinds kinds;
    TCellUsage expected;
  };
  const Row rows[] = {
      {TElementKinds{}, {5, {{5, 2}, {-3, 1}, {7, 1}, {30001, 1}}}},
      {TElementKinds{.Points = true}, {7, {{5, 3}, {30001, 2}, {-3, 1}, {7, 1}}}},
      {TElementKinds{.Solids = true}, {5, {{5, 2}, {-3, 1}, {7, 1}, {30001, 1}}}},
      {TElementKinds{.Solids = true, .AnyColour = true},
       {6, {{5, 2}, {7, 2}, {-3, 1}, {30001, 1}}}},
      {TElementKinds{.AnyColour = true}, {5, {{5, 2}, {-3, 1}, {7, 1}, {30001, 1}}}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(usage.Cell(cell, row.kinds), row.expected) << Describe(row.kinds);
  }
  EXPECT_EQ(usage.Cell(cell + 1, TElementKinds{}), TCellUsage{});
  EXPECT_EQ(usage.Cell(256, TElementKinds{}), TCellUsage{});
  EXPECT_EQ(usage.Cell(static_cast<size_t>(-1), TElementKinds{}), TCellUsage{});
  // By group and layer: the same cell, and nothing outside the table (where an index would wrap
  // onto another cell).
  EXPECT_EQ(usage.Cell(TLayerCell{1, 2}, TElementKinds{}), usage.Cell(cell, TElementKinds{}));
  EXPECT_EQ(usage.Cell(TLayerCell{0, 18}, TElementKinds{}), TCellUsage{});  // index 18 is G1 L2
  EXPECT_EQ(usage.Cell(TLayerCell{-1, 2}, TElementKinds{}), TCellUsage{});
  EXPECT_EQ(usage.Cell(TLayerCell{16, 0}, TElementKinds{}), TCellUsage{});
}

namespace {

// The elements that ChangesWidth says the table changes, asked of each element on its own.
int64_t ChangedOneByOne(const TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds) {
  int64_t changed = 0;
  ForEachWidthRecord(JG, [&](const TJwwEntAttr& a, TWidthGroup group) {
    // ChangesWidth compares the widths as they are written, not the plain numbers: 40000 and 0
    // differ, but both are written as 0, so this is no change.
    if (ChangesWidth(JG, a.Wid, WidthAfter(table, kinds, a, group))) ++changed;
  });
  return changed;
}

}  // namespace

// The status line's count, the dry run and the decision to leave the file alone ask the same
// question: whether the file written back gives an element another width.
TEST(layer_usage_test, counts_and_the_decision_to_write_agree_with_the_write_back) {
  struct Row {
    const char* what;
    std::u16string lines;
    TLayerTable table;
    int64_t changing;
  };
  TLayerTable every0;
  every0.lay.fill(0);
  TLayerTable every5;
  every5.lay.fill(5);
  // The same three widths, 40000, -3 and 0, stand against two tables: set to 0 none changes,
  // because all are written as 0 already; set to 5 all three do. The rows without an "lw" line
  // expect 0 whatever the table says.
  const Row rows[] = {
      {"no lw line: the host keeps every width", u"lg1\nly2\n0 0 1 0\nci 0 0 5\n", every5, 0},
      {"no lw line, a table of zeros", u"0 0 1 0\n", every0, 0},
      {"widths written as 0 already (40000, -3) are no change to 0", u"lw40000\n0 0 1 0\nlw-3\n"
       u"0 0 2 0\nlw0\n0 0 3 0\n", every0, 0},
      {"the same widths to 5 all change", u"lw40000\n0 0 1 0\nlw-3\n0 0 2 0\nlw0\n0 0 3 0\n",
       every5, 3},
      {"one element of another width", u"lw5\n0 0 1 0\n0 0 2 0\nlw7\n0 0 3 0\n", every5, 1},
      {"a table that leaves every width", u"lw5\n0 0 1 0\nlw7\n0 0 3 0\n", TLayerTable{}, 0},
  };
  for (const Row& row : rows) {
    TJGdata JG;
    TJGdataProbe{JG}.Read(row.lines);
    const TLayerUsage usage(JG);
    EXPECT_EQ(usage.Changing(row.table, TElementKinds{}), row.changing) << row.what;
    EXPECT_EQ(ChangedOneByOne(JG, row.table, TElementKinds{}), row.changing) << row.what;
    EXPECT_EQ(ChangesAnyWidth(JG, row.table, TElementKinds{}), row.changing > 0) << row.what;
  }
}

TEST(layer_usage_test, random_drawings_with_and_without_widths_count_as_the_write_back_decides) {
  std::mt19937 random(807);
  for (const bool withWidths : {true, false}) {
    std::string lines = RandomDrawing(808, 300);
    if (!withWidths) {
      std::string kept;
      size_t start = 0;
      while (start < lines.size()) {
        // Every line of RandomDrawing ends in "\r\n", so the search succeeds. Without that, npos +
        // 2 would wrap round to 1 and the loop would start over without end.
        const size_t end = lines.find("\r\n", start) + 2;
        if (lines.compare(start, 2, "lw") != 0) kept += lines.substr(start, end - start);
        start = end;
      }
      lines = kept;
    }
    TJGdata JG;
    TJGdataProbe{JG}.Read(rtl::DecodeUtf8(lines));
    const TLayerUsage usage(JG);
    for (const TElementKinds& kinds : EveryCheckBoxCombination()) {
      for (int run = 0; run < 3; ++run) {
        const TLayerTable table = RandomTable(random);
        const int64_t changed = ChangedOneByOne(JG, table, kinds);
        EXPECT_EQ(usage.Changing(table, kinds), changed) << Describe(kinds) << ", run " << run;
        EXPECT_EQ(ChangesAnyWidth(JG, table, kinds), changed > 0) << Describe(kinds);
        if (!withWidths) {
          // Equality alone would also hold if both ways counted wrongly in the same manner, so the
          // drawing without "lw" lines is checked against the fixed number 0.
          EXPECT_EQ(changed, 0) << Describe(kinds);
        }
      }
    }
  }
}
