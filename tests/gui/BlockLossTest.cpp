// Block insertions in the real window: the host deletes every selected original when it reads the
// converted file, and blocks are never written back, so the window says so when it opens and OK
// asks before a conversion would delete them. A file without "lw" lines says that OK changes no
// width.
#include <gtest/gtest.h>

#include <string>

#include "form/ControlIds.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/Drawings.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/SystemDialogs.h"
#include "tests/gui/Text.h"
#include "tests/gui/UserInput.h"

namespace guitest {
namespace {

const std::string WithBlocks = TypicalDrawing + "BL 0 0 door\r\nBL 50 0 door\r\nBL 90 0 window\r\n";

const std::wstring Question =
    L"選択範囲にブロック図形が 3 個あります。\r\nＯＫ で変換すると、ブロック図形は図面から消えます"
    L"（Jw_cad の［戻る］で元に戻せます）。\r\n変換しますか？";

// Table 1 gives the typical drawing's line (group 1, layer 2, width 5) width 25; table 2 gives it
// the width it has.
Settings TwoTables() {
  Settings settings;
  settings.Table(1).At(1, 2) = 25;
  settings.Table(2).At(1, 2) = 5;
  return settings;
}

K805Window StartOn(K805Run& run, const std::string& drawing, const Settings& settings) {
  run.WriteFile(L"JWC_TEMP.TXT", drawing);
  run.WriteSettings(settings);
  return K805Window(run, run.Start());
}

ConfirmationBox AskedByOk(K805Window& window) {
  window.Click(IdButton1);
  const ConfirmationBox box = WaitForConfirmation(window);
  EXPECT_EQ(box.text, Question) << Utf8(box.text);
  EXPECT_EQ(box.caption, WindowCaption);
  EXPECT_TRUE(box.hasYes && box.hasNo && !box.hasCancel && !box.hasOther)
      << "the question must offer はい and いいえ only";
  return box;
}

void ExpectStillOpenAndUnwritten(K805Run& run, K805Window& window, const std::string& what) {
  EXPECT_FALSE(run.HasEnded()) << what;
  EXPECT_TRUE(IsWindowVisible(window.Handle())) << what;
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), WithBlocks) << what;
}

TEST(block_loss_test, ok_asks_before_deleting_blocks_and_no_keeps_the_window_and_the_drawing) {
  K805Run run;
  K805Window window = StartOn(run, WithBlocks, TwoTables());
  EXPECT_EQ(window.StatusText(), L"ブロック図形 3 個：変換すると図面から消えます");
  const std::string settingsBefore = run.ReadFile(L"k805.dat");
  window.ClickCell(3, 2);  // group 1, layer 2
  window.Type(L"30");  // OK commits it

  // Enter answers the default button, いいえ.
  ConfirmationBox box = AskedByOk(window);
  window.Screenshot("question", box.handle);
  PressKey(VK_RETURN);
  WaitForDialogToClose(window, box.handle);
  ExpectStillOpenAndUnwritten(run, window, "Enter");
  EXPECT_EQ(run.ReadFile(L"k805.dat"), settingsBefore) << "nothing is stored on いいえ";

  box = AskedByOk(window);
  Answer(window, box, Reply::No, AnswerBy::Click);
  ExpectStillOpenAndUnwritten(run, window, "いいえ clicked");

  // はい converts with the edit that stayed.
  box = AskedByOk(window);
  Answer(window, box, Reply::Yes, AnswerBy::Click);
  EXPECT_EQ(run.WaitForEnd(), 0u);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("30"));
  const WrittenSettings written = run.ReadSettings();
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Width(1, 1, 2), "30");
}

// OK converts at once when there is nothing to delete, and leaves the file alone, asking nothing,
// when the table changes no width.
TEST(block_loss_test, ok_asks_nothing_without_blocks_or_with_a_table_that_changes_nothing) {
  {
    K805Run run;
    K805Window window = StartOn(run, TypicalDrawing, TwoTables());
    window.Click(IdButton1);
    EXPECT_EQ(run.WaitForEnd(), 0u);
    EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("25"));
  }
  {
    K805Run run;
    Settings settings = TwoTables();
    settings.selectedTable = 2;
    K805Window window = StartOn(run, WithBlocks, settings);
    window.Click(IdButton1);
    EXPECT_EQ(run.WaitForEnd(), 0u);
    EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), WithBlocks);
  }
}

// The host writes "lw" lines only when the batch file has REM #zw; without them no width can
// change, and the status line says so first, before the blocks.
TEST(block_loss_test, a_file_without_widths_says_so_on_the_status_line) {
  K805Run run;
  const std::string drawing = "lg1\r\nly2\r\n0 0 100 0\r\nBL 0 0 door\r\n";
  K805Window window = StartOn(run, drawing, TwoTables());
  EXPECT_EQ(window.StatusText(), L"線幅の情報なし（REM #zw が必要）：ＯＫ で線幅は変わりません");
  window.Screenshot("status");
  MoveMouseTo(CentreOf(ScreenRect(window.Control(IdLabelM))));
  HWND tip = nullptr;
  WaitUntil(
      [&] {
        tip = VisibleTooltip(run.ProcessId(), L"この選択には線幅の情報（lw の行）がありません。", false);
        return tip != nullptr;
      },
      5000, "the status line's tooltip");
  const std::wstring tipText = WindowText(tip);
  EXPECT_NE(tipText.find(L"変わる要素 0 / 1"), std::wstring::npos) << Utf8(tipText);
  EXPECT_EQ(tipText.find(L"→"), std::wstring::npos) << Utf8(tipText);
  EXPECT_NE(tipText.find(L"ブロック図形 1 個：変換すると図面から消えます"), std::wstring::npos)
      << Utf8(tipText);
  window.Screenshot("", tip);
  window.Click(IdButton1);  // asks nothing: no width changes
  EXPECT_EQ(run.WaitForEnd(), 0u);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), drawing);
}

}  // namespace
}  // namespace guitest
