// What the handlers do for the preview: after every action that may change what OK gives or the
// current cell they tell the window, which then asks what the picture shows; the preview opens
// when it was open at the last close, and its place is saved only by a run that showed it.
#include <gtest/gtest.h>

#include <string>

#include "FakeWindow.h"

namespace {

const std::string Drawing = "lg1\r\nly2\r\nlw13\r\n0 0 1 0\r\n";

struct PreviewRun {
  explicit PreviewRun(const TSettings& settings = {}) {
    folder.WriteExchange(Drawing);
    folder.WriteSettings(settings);
    run = std::make_unique<ProgramRun>(folder);
  }
  FakeWindow& window() { return run->window; }
  TForm1& form() { return run->form; }

  ProgramFolder folder;
  std::unique_ptr<ProgramRun> run;
};

TEST(preview_handlers_test, every_action_that_changes_the_result_or_the_cell_tells_the_window) {
  PreviewRun r;
  const struct {
    const char* action;
    std::function<void(PreviewRun&)> act;
  } actions[] = {
      {"a typed width", [](PreviewRun& p) { p.window().Commit(3, 2, u"50"); }},
      {"another cell", [](PreviewRun& p) { p.form().StringGrid1SelectCell(4, 2); }},
      {"a check box", [](PreviewRun& p) {
         p.window().checks[0] = true;
         p.form().CheckBoxClick();
       }},
      {"undo", [](PreviewRun& p) { p.form().StringGrid1Command(gui::GridCommand::Undo); }},
      {"a standard width", [](PreviewRun& p) { p.form().StandardWidthClick(35); }},
      {"a tab switch", [](PreviewRun& p) {
         p.form().TabControl1Changing();
         p.window().tabIndex = 1;
         p.form().TabControl1Change();
       }},
  };
  for (const auto& a : actions) {
    const int32_t before = r.window().resultChanges;
    a.act(r);
    EXPECT_GT(r.window().resultChanges, before) << a.action << " left the preview as it was";
  }
}

TEST(preview_handlers_test, the_picture_shows_the_edits_the_boxes_and_the_current_cell) {
  PreviewRun r;
  r.window().Commit(3, 2, u"50");  // group 1, layer 2
  r.window().checks[0] = true;
  r.form().CheckBoxClick();
  r.form().StringGrid1SelectCell(4, 3);
  const TPictureSource source = r.form().PictureSource();
  EXPECT_EQ(source.drawing, r.form().JG.get());
  EXPECT_EQ(source.table.lay[0x12], 50) << "the edit is not in the picture before it is stored";
  EXPECT_TRUE(source.kinds.Points);
  EXPECT_EQ(source.cell, 0x23);
}

TEST(preview_handlers_test, the_preview_opens_where_it_was_and_its_place_is_saved_only_when_shown) {
  TSettings settings;
  settings.Preview = {.Open = true, .HasPlace = true, .Left = 700, .Top = 40, .Width = 400, .Height = 300};
  settings.PreviewOpened = true;  // so that the file holds the place
  {
    PreviewRun r(settings);
    ASSERT_TRUE(r.window().previewShownAt.has_value());
    EXPECT_EQ(*r.window().previewShownAt, settings.Preview);
    r.window().previewPlace = {.Open = false, .HasPlace = true, .Left = 10, .Top = 20, .Width = 500, .Height = 350};
    r.window().Close();
    const std::vector<std::u16string> lines = r.folder.SettingsFileLines();
    ASSERT_EQ(lines.size(), 5156u);
    EXPECT_EQ(std::vector<std::u16string>(lines.begin() + 5151, lines.end()),
              (std::vector<std::u16string>{u"0", u"10", u"20", u"500", u"350"}));
  }
  // Closed at the last close: it stays closed, and a run that never shows it writes back what it read.
  settings.Preview = {.Open = false, .HasPlace = true, .Left = 10, .Top = 20, .Width = 500, .Height = 350};
  PreviewRun r(settings);
  EXPECT_FALSE(r.window().previewShownAt.has_value());
  r.window().Close();
  const std::vector<std::u16string> lines = r.folder.SettingsFileLines();
  ASSERT_EQ(lines.size(), 5156u);
  EXPECT_EQ(lines[5151], u"0");
  EXPECT_EQ(lines[5152], u"10");
}

}  // namespace
