/*
 * Checks how a layer table's widths reach the elements of a drawing and how the result gets back
 * to the host's file. Most tests read a few exchange lines into a store, apply a table and look at
 * the widths left in the entities. Others follow the later stages: the queue of output lines, its
 * completeness after Escape, and the full run that replaces the file or, when the write fails,
 * leaves it alone. A table cell is found at group * 16 + layer, and -1 in it means that the width
 * stays. The last test covers the paths derived from the executable's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/Conversion.h"
#include "converter/ProgramFiles.h"
#include "converter/SettingsFile.h"
#include "exchange/ExchangeFile.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Keyboard.h"
#include "support/JGdataProbe.h"
#include "support/ScriptedEscape.h"
#include "support/TempFolder.h"
#include "support/WriteFaults.h"

namespace {

// A store read from exchange-file lines, as the window holds it after it was shown.
struct Drawing {
  explicit Drawing(std::u16string_view lines) {
    TJGdataProbe{JG}.Read(lines);
    JG.S_Init();
  }
  TJGdata JG;
};

// Only the one cell is set and the others keep the default, which leaves widths alone. A width
// that changes therefore shows that exactly this cell was used.
TLayerTable TableWith(int group, int layer, int32_t width) {
  TLayerTable table;
  table.lay[static_cast<size_t>(group * 16 + layer)] = width;
  return table;
}

// t_MemN, not the size of t_Mem, says how many lines are queued, so only that many are copied.
std::vector<std::u16string> Queued(const TJGdata& JG) {
  return std::vector<std::u16string>(JG.t_Mem.begin(), JG.t_Mem.begin() + JG.t_MemN);
}

}  // namespace

TEST(conversion_test, the_typical_run_writes_seven_lines_byte_for_byte) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", "lg1\r\nly2\r\nlc3\r\nlt1\r\nlw5\r\n0 0 100 0\r\n");
  TSettings settings;
  settings.LayN = 3;
  // Cell 18, the group 1 and layer 2 that the drawing's lg1 and ly2 select. LayN picks table 3, so
  // lw5 must come out as lw25.
  settings.LayTbl[3].lay[1 * 16 + 2] = 25;

  TJGdata JG;
  JG.OpenTempFile(folder.File("JWC_TEMP.TXT"));
  JG.S_Init();
  std::vector<std::u16string> statuses;
  rtl::FileError error;
  ASSERT_TRUE(RunGaibuProc(JG, settings.LayTbl[settings.LayN], TElementKinds{},
                           folder.File("JWC_TEMP.TXT"),
                           [&](const std::u16string& text) { statuses.push_back(text); }, error))
      << error.message;
  // Besides the new width, the output gains the leading hd line, which the input did not have.
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"),
            "hd\r\nlg1\r\nly2\r\nlc3\r\nlt1\r\nlw25\r\n0 0 100 0\r\n");
  EXPECT_EQ(statuses, (std::vector<std::u16string>{u"処理中です", u"ファイル生成中です"}));
}

TEST(conversion_test, width_rule_minus_1_keeps_and_0_sets) {
  struct Row {
    int32_t tableValue;
    int32_t width;
  };
  // Only -1 means keep: the element stays at its own 7. A 0 is a width like any other and is
  // written over the 7. The layer in lyA is a hexadecimal digit, hence layer 10 in the table.
  for (const Row& row : {Row{25, 25}, Row{-1, 7}, Row{0, 0}, Row{30000, 30000}}) {
    Drawing d(u"lg3\nlyA\nlw7\n0 0 10 0\n");
    ApplyWidthTable(d.JG, TableWith(3, 10, row.tableValue), TElementKinds{});
    EXPECT_EQ(d.JG.EntLine[0].att.Wid, row.width) << row.tableValue;
  }
}

// No kind is checked here, yet all three elements go from 1 to 40. The short ci line is read as a
// circle and the longer one as an arc.
TEST(conversion_test, lines_circles_and_arcs_always_take_part) {
  Drawing d(u"lg2\nly5\nlw1\n0 0 10 0\nci 0 0 5\nci 0 0 5 0 90 1 0\n");
  ApplyWidthTable(d.JG, TableWith(2, 5, 40), TElementKinds{});
  EXPECT_EQ(d.JG.EntLine[0].att.Wid, 40);
  EXPECT_EQ(d.JG.EntCirc[0].att.Wid, 40);
  EXPECT_EQ(d.JG.EntArc[0].att.Wid, 40);
}

TEST(conversion_test, points_and_marks_only_with_their_check_box) {
  for (bool checked : {false, true}) {
    // The short pt line lands in EntPnt and the longer one in EntMark; the one Points box governs
    // both.
    Drawing d(u"lw3\npt 1 2\npt 1 2 1 0 5\n");
    TElementKinds kinds;
    kinds.Points = checked;
    ApplyWidthTable(d.JG, TableWith(0, 0, 9), kinds);
    EXPECT_EQ(d.JG.EntPnt[0].att.Wid, checked ? 9 : 3);
    EXPECT_EQ(d.JG.EntMark[0].att.Wid, checked ? 9 : 3);
  }
}

TEST(conversion_test, dimension_width_comes_from_its_line_layer) {
  // The dimension as a whole lies on group 1 layer 1, its measure line on group 2 layer 5.
  Drawing d(u"lw4\nlg2\nly5\nmsg\n0 0 100 0\nlg1\nly1\ncs 0 0 1 0 \"100\n");
  ASSERT_EQ(d.JG.EntDimN, 1);
  // Both layers get a width, so a mix-up would show: 50 is for the measure line's layer, and 60,
  // on the dimension's own layer, must turn up nowhere. The dimension and its text stay at 4.
  TLayerTable table = TableWith(2, 5, 50);
  table.lay[1 * 16 + 1] = 60;
  TElementKinds kinds;
  kinds.Dimensions = true;
  ApplyWidthTable(d.JG, table, kinds);
  const TJwwEntDim& dim = d.JG.EntDim[0];
  EXPECT_EQ(dim.lin.att.Wid, 50);
  EXPECT_EQ(dim.att.Wid, 4);
  EXPECT_EQ(dim.txt.att.Wid, 4);

  Drawing unchecked(u"lw4\nlg2\nly5\nmsg\n0 0 100 0\ncs 0 0 1 0 \"100\n");
  ApplyWidthTable(unchecked.JG, table, TElementKinds{});
  EXPECT_EQ(unchecked.JG.EntDim[0].lin.att.Wid, 4);
}

TEST(conversion_test, solids_follow_their_two_check_boxes) {
  // An ordinary two-corner solid, one of colour 10, an ordinary "se" solid and one of colour 10.
  const std::u16string lines =
      u"lw2\nlc3\nsl 0 0 10 10\nse 0 0 5 1 0 0 360 0\nlc10 255\nsl 0 0 10 10\nse 0 0 5 1 0 0 360 0\n";
  struct Row {
    bool solids, anyColour;
    int32_t ordinary, arbitrary;
  };
  // AnyColour has no effect alone. With Solids only, the ordinary ones go from 2 to 8 while those
  // of colour 10 stay at 2; it takes both boxes to change these.
  for (const Row& row : {Row{false, false, 2, 2}, Row{false, true, 2, 2}, Row{true, false, 8, 2},
                         Row{true, true, 8, 8}}) {
    Drawing d(lines);
    ASSERT_EQ(d.JG.EntSld2N, 2);
    ASSERT_EQ(d.JG.EntSldEN, 2);
    TElementKinds kinds;
    kinds.Solids = row.solids;
    kinds.AnyColour = row.anyColour;
    ApplyWidthTable(d.JG, TableWith(0, 0, 8), kinds);
    EXPECT_EQ(d.JG.EntSld2[0].att.Wid, row.ordinary);
    EXPECT_EQ(d.JG.EntSldE[0].att.Wid, row.ordinary);
    EXPECT_EQ(d.JG.EntSld2[1].att.Wid, row.arbitrary);
    EXPECT_EQ(d.JG.EntSldE[1].att.Wid, row.arbitrary);
  }
}

// Even with all four boxes checked and 99 in the cell, these kinds keep their 6. The sl lines here
// have three and four corners; the two-corner form does follow the Solids box.
TEST(conversion_test, texts_blocks_and_other_solids_never_change) {
  Drawing d(
      u"lw6\nch 0 0 1 0 \"text\nBL 0 0 name\nsl 0 0 10 0 10 10\nsl 0 0 10 0 10 10 0 10\n"
      u"sc 0 0 5 1 0 0 360 0\nso 0 0 5 1 0 0 360 2\nsg 0 0 5 1 0 0 360 2\n");
  TElementKinds all{true, true, true, true};
  ApplyWidthTable(d.JG, TableWith(0, 0, 99), all);
  EXPECT_EQ(d.JG.EntText[0].att.Wid, 6);
  EXPECT_EQ(d.JG.EntBlk[0].att.Wid, 6);
  EXPECT_EQ(d.JG.EntSld3[0].att.Wid, 6);
  EXPECT_EQ(d.JG.EntSld4[0].att.Wid, 6);
  EXPECT_EQ(d.JG.EntSldC[0].att.Wid, 6);
  EXPECT_EQ(d.JG.EntSldO[0].att.Wid, 6);
  EXPECT_EQ(d.JG.EntSldG[0].att.Wid, 6);
}

TEST(conversion_test, layer_outside_the_table_keeps_its_width) {
  TLayerTable table;
  table.lay.fill(77);
  TJwwEntAttr a;
  a.Wid = 3;
  // Group and layer must each be checked for range, not just the combined index: group 0, layer 16
  // gives 16, which is the valid cell of group 1, layer 0. With 77 in every cell, such a slip
  // would show.
  for (auto [group, layer] : {std::pair{16, 0}, std::pair{0, -1}, std::pair{-1, 0}, std::pair{0, 16}}) {
    a.LGrp = group;
    a.Lay = layer;
    ApplyWidthRule(table, a);
    EXPECT_EQ(a.Wid, 3);
  }
}

// With nothing to change, the queue still holds the complete drawing, with lc1 and lt1 written out
// although the input never set them.
TEST(conversion_test, table_of_minus_1_still_rewrites_the_file) {
  Drawing d(u"lg1\nly2\nlw5\n0 0 100 0\n");
  QueueConversion(d.JG, TLayerTable{}, TElementKinds{});
  EXPECT_TRUE(ConversionComplete(d.JG));
  EXPECT_EQ(Queued(d.JG), (std::vector<std::u16string>{u"hd", u"lg1", u"ly2", u"lc1", u"lt1",
                                                        u"lw5", u"0 0 100 0"}));
}

// An interrupted conversion is recognised by asking ConversionComplete after QueueConversion,
// which returns no result here.
TEST(conversion_test, escape_at_the_start_leaves_no_conversion) {
  Drawing d(u"lg1\nly2\n0 0 100 0\n");
  ScriptedEscape held(d.JG, 1);
  QueueConversion(d.JG, TLayerTable{}, TElementKinds{});
  EXPECT_FALSE(ConversionComplete(d.JG));
}

TEST(conversion_test, failed_write_keeps_the_hosts_file) {
  TempFolder folder;
  const std::string original = "hq\r\nlg1\r\n0 0 100 0\r\n";
  WriteBytes(folder / "JWC_TEMP.TXT", original);
  TJGdata JG;
  JG.OpenTempFile(folder.File("JWC_TEMP.TXT"));
  JG.S_Init();
  rtl::FileError error;
  {
    // Returning true makes that step fail. Rename is the step that would put the new content in
    // place, so this is the latest point at which the old file can still survive.
    HookGuard guard([](rtl::WriteStep step, int) { return step == rtl::WriteStep::Rename; });
    EXPECT_FALSE(RunGaibuProc(JG, TLayerTable{}, TElementKinds{}, folder.File("JWC_TEMP.TXT"),
                              nullptr, error));
  }
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), original);
  EXPECT_NE(error.message.find("JWC_TEMP.TXT"), std::string::npos) << error.message;
}

// The folder keeps its closing separator, whether backslash or slash. The extension is replaced in
// either case of letters, or added where there is none; the dot in v1.2 belongs to a folder and
// must not be taken for one.
TEST(program_files_test, exe_path_and_settings_file_follow_the_executable) {
  EXPECT_EQ(ExePathOf(u"C:\\Tools\\k805\\k805.exe"), u"C:\\Tools\\k805\\");
  EXPECT_EQ(DatFileOf(u"C:\\Tools\\k805\\k805.exe"), u"C:\\Tools\\k805\\k805.dat");
  EXPECT_EQ(DatFileOf(u"C:\\Tools\\v1.2\\k805"), u"C:\\Tools\\v1.2\\k805.dat");
  EXPECT_EQ(DatFileOf(u"/opt/k805/k805.EXE"), u"/opt/k805/k805.dat");
  EXPECT_EQ(ExePathOf(u"/opt/k805/k805"), u"/opt/k805/");
}
