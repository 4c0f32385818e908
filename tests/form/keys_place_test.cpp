// Where the keys are, through the handlers: every button and every click of the mouse gives them
// back to the table, and the status line says so where Enter presses OK.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeWindow.h"
#include "form/KeysHint.h"
#include "helpers/MyFunc.h"

namespace {

// Lines on group 1 layer 2 (two of width 5, one of 13); table 1 of every width 7.
const std::string Lines = "lg1\r\nly2\r\nlw5\r\n0 0 100 0\r\n0 0 0 100\r\nlw13\r\n0 0 50 50\r\n";

struct KeysRun : SevensRun {
  explicit KeysRun(const std::string& drawing = Lines) : SevensRun(drawing) {}
  std::u16string Status() const { return run->window.statuses.back(); }
};

std::string Utf8(const std::u16string& text) { return rtl::EncodeUtf8(text); }

const std::u16string Counts = u"G0 L0: 要素なし｜ 変わる要素 3 / 3";

}  // namespace

TEST(keys_place_test, the_status_line_says_enter_presses_ok_only_where_it_does) {
  struct Row {
    TKeysPlace place;
    std::u16string status;
  };
  const Row rows[] = {
      {TKeysPlace::KindBox, u"Enter で ＯＫ｜ " + Counts},
      {TKeysPlace::TabStrip, u"Enter で ＯＫ｜ " + Counts},
      {TKeysPlace::Table, Counts},
      {TKeysPlace::Comment, Counts},  // Enter goes to the table
      {TKeysPlace::Button, Counts},   // Enter presses the button, which shows it
      {TKeysPlace::Elsewhere, Counts},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.place));
    KeysRun r;
    ASSERT_EQ(r.Status(), Counts);
    r.form().KeysMoved(row.place);
    EXPECT_EQ(Utf8(r.Status()), Utf8(row.status));
    r.form().KeysMoved(TKeysPlace::Table);
    EXPECT_EQ(Utf8(r.Status()), Utf8(Counts)) << "the note stayed when the grid had the keys again";
  }
}

// The note is composed with whatever else the line shows, and comes and goes without a word of
// that being lost; a move that keeps the note writes nothing.
TEST(keys_place_test, the_keys_note_stands_before_the_counts_and_the_notes_as_they_change) {
  KeysRun r;
  r.form().StringGrid1SelectCell(3, 2);
  const std::u16string cell = u"G1 L2: 3 要素（5: 2 / 13: 1）｜ 変わる要素 3 / 3";
  ASSERT_EQ(Utf8(r.Status()), Utf8(cell));
  r.form().KeysMoved(TKeysPlace::KindBox);
  const size_t written = r.window().statuses.size();
  r.form().KeysMoved(TKeysPlace::TabStrip);
  r.form().KeysMoved(TKeysPlace::KindBox);
  EXPECT_EQ(r.window().statuses.size(), written) << "a move that keeps the note repainted the line";

  r.window().SetChecked(TKindBox::Points, true);  // Space on the box
  r.form().CheckBoxClick();
  EXPECT_EQ(Utf8(r.Status()), Utf8(u"Enter で ＯＫ｜ " + cell));
  r.form().StringGrid1Command(gui::GridCommand::Paste);  // Ctrl+V with nothing to paste
  const std::u16string note = u"クリップボードに貼り付けられる値がありません";
  EXPECT_EQ(Utf8(r.Status()), Utf8(u"Enter で ＯＫ｜ " + note));
  r.form().KeysMoved(TKeysPlace::Button);
  EXPECT_EQ(Utf8(r.Status()), Utf8(note)) << "the note went with the keys";
}

// The cell's part gives way so that the whole line, the keys' note in front, still fits.
TEST(keys_place_test, a_long_cell_line_shrinks_to_fit_behind_the_keys_note) {
  const std::string named =
      "\xEF\xBB\xBFlg1 2\r\nlgn１階平面図・北側の外壁と開口部の詳細\r\nly3 1\r\n"
      "lyn壁の仕上げと下地と断熱材の線\r\nlw13\r\n0 0 1 0\r\nlw25\r\n0 0 2 0\r\n";
  KeysRun r(named);
  r.form().StringGrid1SelectCell(4, 2);
  ASSERT_TRUE(FitsStatusLine(r.Status()));
  r.form().KeysMoved(TKeysPlace::KindBox);
  r.form().CheckBoxClick();
  EXPECT_TRUE(r.Status().starts_with(u"Enter で ＯＫ｜ G1 ")) << Utf8(r.Status());
  EXPECT_TRUE(FitsStatusLine(r.Status())) << Utf8(r.Status());
}

// A button's action, whatever the answer to its question or dialog, and a click on a tab or a
// check box end with the keys in the table.
TEST(keys_place_test, every_button_and_every_click_gives_the_keys_back_to_the_table) {
  struct Row {
    const char* what;
    std::function<void(KeysRun&)> act;
  };
  const Row rows[] = {
      {"ALL -1, はい", [](KeysRun& r) { r.window().confirmAnswer = true; r.form().Button3Click(); }},
      {"ALL -1, いいえ", [](KeysRun& r) { r.form().Button3Click(); }},
      {"ALL 0, はい", [](KeysRun& r) { r.window().confirmAnswer = true; r.form().Button4Click(); }},
      {"ALL 0, いいえ", [](KeysRun& r) { r.form().Button4Click(); }},
      {"JWF, cancelled", [](KeysRun& r) { r.form().Button5Click(); }},
      {"JWF, read",
       [](KeysRun& r) {
         WriteBytes(r.folder / "walls.jwf", "LAYWID_1=0,0,33\r\n");
         r.window().dialogChoice = r.folder.File("walls.jwf");
         r.form().Button5Click();
       }},
      {"JWF, not a .jwf",
       [](KeysRun& r) {
         WriteBytes(r.folder / "walls.txt", "LAYWID_1=0,0,33\r\n");
         r.window().dialogChoice = r.folder.File("walls.txt");
         r.form().Button5Click();
       }},
      {"a tab clicked",
       [](KeysRun& r) {
         r.window().SwitchTab(1);
         r.form().TabControl1Click();
       }},
      {"a check box clicked",
       [](KeysRun& r) {
         r.window().SetChecked(TKindBox::Points, true);
         r.form().CheckBoxClick();
         r.form().CheckBoxMouseUp();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KeysRun r;
    r.form().KeysMoved(TKeysPlace::KindBox);  // reached by the Tab key, say
    const int32_t before = r.window().focusGridCalls;
    row.act(r);
    EXPECT_EQ(r.window().focusGridCalls, before + 1);
    EXPECT_FALSE(r.Status().starts_with(u"Enter")) << Utf8(r.Status());
  }
}

// Space on a check box reached by the Tab key changes the box and leaves the keys there, so that
// the next box is one Tab away.
TEST(keys_place_test, space_on_a_check_box_leaves_the_keys_on_it) {
  KeysRun r;
  r.form().KeysMoved(TKeysPlace::KindBox);
  const int32_t before = r.window().focusGridCalls;
  r.window().SetChecked(TKindBox::Dimensions, true);
  r.form().CheckBoxClick();
  EXPECT_EQ(r.window().focusGridCalls, before);
  EXPECT_TRUE(r.Status().starts_with(u"Enter で ＯＫ｜ ")) << Utf8(r.Status());
}
