// The drawing's layer names in the window's status line and tooltips, through the handlers.
#include <gtest/gtest.h>

#include <string>

#include "FakeWindow.h"

namespace {

struct NamedRun {
  explicit NamedRun(const std::string& drawing) {
    folder.WriteExchange(drawing);
    TSettings settings;
    settings.LayTbl[1].lay.fill(7);
    folder.WriteSettings(settings);
    run = std::make_unique<ProgramRun>(folder);
  }
  std::u16string Status() const { return run->window.statuses.back(); }

  ProgramFolder folder;
  std::unique_ptr<ProgramRun> run;
};

// Group 1 "平面図", its layer 3 "壁" (two lines of width 13); group 2 layer 3 without a name.
const std::string Named =
    "\xEF\xBB\xBFlg1 2\r\nlgn平面図\r\nly3 1\r\nlyn壁\r\nlw13\r\n0 0 1 0\r\n0 0 2 0\r\n"
    "lg2\r\nly3\r\n0 0 3 0\r\n";
const std::string Unnamed = "lg1\r\nly3\r\nlw13\r\n0 0 1 0\r\n0 0 2 0\r\nlg2\r\nly3\r\n0 0 3 0\r\n";

}  // namespace

TEST(layer_names_window_test, the_status_line_and_tooltips_name_the_current_cell) {
  NamedRun r(Named);
  r.run->form.StringGrid1SelectCell(4, 2);
  EXPECT_EQ(r.Status(), u"G1 平面図 / L3 壁: 2 要素（13: 2）｜ 変わる要素 3 / 3");
  EXPECT_EQ(r.run->form.StringGrid1CellHint(4, 2), u"G1 平面図 / L3 壁\r\n幅 13: 2 要素");
  r.run->form.StringGrid1SelectCell(4, 3);  // the same layer digit in another group: no name
  EXPECT_EQ(r.Status(), u"G2 L3: 1 要素（13: 1）｜ 変わる要素 3 / 3");
  EXPECT_EQ(r.run->form.LabelMHint(),
            u"変わる要素 3 / 3\r\nG1 平面図 / L3 壁: 2 要素（13: 2）→ 7\r\nG2 L3: 1 要素（13: 1）→ 7");
}

// The grid shows the names where it has room: the window is given them once, when the drawing is
// read; the headers' tooltips give them in full.
TEST(layer_names_window_test, the_grid_is_given_the_names_and_its_headers_tooltips_show_them) {
  NamedRun r(Named);
  ASSERT_NE(r.run->window.names, nullptr);
  EXPECT_EQ(r.run->window.names->Group(1), u"平面図");
  EXPECT_EQ(r.run->window.names->Layer(1 * 16 + 3), u"壁");
  EXPECT_EQ(r.run->form.StringGrid1CellHint(0, 2), u"G1 平面図");
  EXPECT_EQ(r.run->form.StringGrid1CellHint(4, 0), u"G1 L3 壁");
  EXPECT_EQ(r.run->form.StringGrid1CellHint(0, 3), u"");
  EXPECT_EQ(r.run->form.StringGrid1CellHint(0, 0), u"");  // the corner
}

// Without "REM #gn" the host writes no names: the window shows what it always did.
TEST(layer_names_window_test, a_drawing_without_names_looks_as_before) {
  NamedRun r(Unnamed);
  EXPECT_EQ(r.run->window.names, nullptr) << "the grid was given names";
  EXPECT_EQ(r.run->form.StringGrid1CellHint(0, 2), u"");
  r.run->form.StringGrid1SelectCell(4, 2);
  EXPECT_EQ(r.Status(), u"G1 L3: 2 要素（13: 2）｜ 変わる要素 3 / 3");
  EXPECT_EQ(r.run->form.StringGrid1CellHint(4, 2), u"幅 13: 2 要素");
}

// The window saves its settings on every close: the kept size and the lines after it, which this
// version does not use itself, come back as they were read.
TEST(layer_names_window_test, a_close_keeps_the_size_and_the_reserved_lines) {
  ProgramFolder folder;
  folder.WriteExchange(Unnamed);
  TSettings settings;
  settings.Kept = {{900, 640}, true};
  settings.LaterLines = {u"12", u"reserved", u""};
  folder.WriteSettings(settings);
  {
    ProgramRun run(folder);
    run.window.Close();
  }
  const std::vector<std::u16string> lines = folder.SettingsFileLines();
  ASSERT_EQ(lines.size(), 5154u);
  EXPECT_EQ(std::vector<std::u16string>(lines.begin() + 5148, lines.end()),
            (std::vector<std::u16string>{u"900", u"640", u"1", u"12", u"reserved", u""}));
}
