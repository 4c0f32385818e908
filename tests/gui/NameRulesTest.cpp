// Widths by layer name in the real window: the context menu fills every cell whose layer name a
// rule matches, as one undo step, and its dialog edits the rules file as a drafter types it, with
// a Japanese text, Enter as a new line, a bad line refused and named, and the save keeping the
// old file as its .bak.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "form/ControlIds.h"
#include "platform/gui/TextDialog.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"
#include "tests/gui/SystemDialogs.h"
#include "tests/gui/Text.h"
#include "tests/gui/UserInput.h"

namespace guitest {
namespace {

// 「壁」 on two cells of two groups: group 1 (「1階」) layer 3 and group 2 (「外構」) layer 5, one
// line of width 13 on each; 「通り芯」 on group 0 layer 1, with no line.
const std::string NamedDrawing =
    "\xEF\xBB\xBFlg0 2\r\nly1 1\r\nlyn通り芯\r\nlg1 2\r\nlgn1階\r\nly3 1\r\nlyn壁\r\n"
    "lg2 2\r\nlgn外構\r\nly5 1\r\nlyn壁\r\n"
    "lg1\r\nly3\r\nlw13\r\n0 0 1 0\r\nlg2\r\nly5\r\n0 0 2 0\r\n";

// Table 1 all 7, in a window large enough to show every cell with its name.
Settings SevensInALargeWindow() {
  Settings settings;
  settings.left = 0;
  settings.top = 0;
  settings.Table(1).widths = WidthTable::Filled(7);
  settings.laterLines = {"990", "700", "0"};
  return settings;
}

K805Window StartNamed(K805Run& run, const std::string& rules) {
  run.WriteFile(L"JWC_TEMP.TXT", NamedDrawing);
  run.WriteFile(L"k805-names.txt", rules);
  run.WriteSettings(SevensInALargeWindow());
  return K805Window(run, run.Start());
}

// The context menu by its key, the pointer out of the way, and an item by its access key.
void ChooseFromMenu(K805Run& run, K805Window& window, WORD accessKey) {
  MoveMouseTo(POINT{GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});
  window.Press(KeyChord{VK_APPS});
  WaitUntil([&] { return FindTopLevel(run.ProcessId(), L"#32768") != nullptr; }, 10000,
            "the grid's context menu");
  window.Press(accessKey);
  window.Settle();
}

void ClickButtonOf(K805Window& window, HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  ASSERT_NE(button, nullptr);
  RECT rect{};
  GetClientRect(button, &rect);
  window.ClickInControl(button, rect.right / 2, rect.bottom / 2);
}

std::array<int, 256> SevensWith(int walls, int gridLine) {
  std::array<int, 256> widths = WidthTable::Filled(7);
  widths[1 * 16 + 3] = walls;
  widths[2 * 16 + 5] = walls;
  widths[0 * 16 + 1] = gridLine;
  return widths;
}

// The drawing after OK when both walls take width.
std::string Converted(const std::string& width) {
  return "\xEF\xBB\xBFhd\r\nlg1\r\nly3\r\nlc1\r\nlt1\r\nlw" + width +
         "\r\n0 0 1 0\r\nlg2\r\nly5\r\n0 0 2 0\r\nlg0\r\nly1\r\n";
}

TEST(name_rules_test, the_rules_fill_both_walls_and_ctrl_z_takes_both_back) {
  K805Run run;
  {
    K805Window window = StartNamed(run, "壁 = 50\r\n通り芯 = 0.13mm\r\n柱 = 35\r\n");
    window.Settle();
    ChooseFromMenu(run, window, 'L');
    EXPECT_EQ(Utf8(window.StatusText()),
              "レイヤ名の規則で 3 セルを埋めました（合うレイヤのない規則: 1）");
    Sleep(300);
    window.Screenshot("filled");
    window.Press(Ctrl('Z'));
    window.Click(IdButton1);
    const WrittenSettings written = SettingsAfterEnd(run);
    ASSERT_EQ(written.Problem(), "");
    EXPECT_EQ(written.Widths(1), SevensWith(7, 7)) << "Ctrl+Z left a cell filled";
    EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), Converted("7"));
  }
  {
    K805Window window = StartNamed(run, "壁 = 50\r\n通り芯 = 0.13mm\r\n");
    window.Settle();
    ChooseFromMenu(run, window, 'L');
    window.Click(IdButton1);
    const WrittenSettings written = SettingsAfterEnd(run);
    ASSERT_EQ(written.Problem(), "");
    EXPECT_EQ(written.Widths(1), SevensWith(50, 13));
    EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), Converted("50"));
  }
}

TEST(name_rules_test, the_dialog_refuses_a_bad_line_and_saves_a_good_file_with_its_backup) {
  K805Run run;
  const std::string before = "\x92\x8C = 35\r\n";  // 「柱 = 35」 in code page 932
  K805Window window = StartNamed(run, before);
  window.Settle();
  ChooseFromMenu(run, window, 'E');
  const HWND dialog = WaitForDialog(window, L"the rules dialog");
  EXPECT_EQ(WindowText(dialog), L"レイヤ名の規則（k805-names.txt）");
  const HWND box = GetDlgItem(dialog, gui::TextDialogBoxId);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowText(box), L"柱 = 35\r\n");
  EXPECT_EQ(window.Focus(), box) << "the box has no focus";

  // A new line typed at the end; Enter is a new line in the box, not OK.
  window.Press(Ctrl(VK_END));
  window.Type(L"壁 50");
  window.Press(VK_RETURN);
  ASSERT_TRUE(IsWindowVisible(dialog)) << "Enter in the box closed the dialog";
  EXPECT_EQ(WindowText(box), L"柱 = 35\r\n壁 50\r\n");
  ClickButtonOf(window, dialog, IDOK);
  ASSERT_TRUE(IsWindowVisible(dialog)) << "OK took a bad line";
  EXPECT_EQ(WindowText(GetDlgItem(dialog, gui::TextDialogMessageId)),
            L"2 行目「壁 50」: 「=」がありません（「名前 = 線幅」と書きます）");
  Sleep(200);
  window.Screenshot("refused", dialog);
  EXPECT_EQ(run.ReadFile(L"k805-names.txt"), before);

  // The bad line is selected: typing replaces it.
  window.Type(L"壁 = 50");
  ClickButtonOf(window, dialog, IDOK);
  WaitForDialogToClose(window, dialog);
  EXPECT_EQ(run.ReadFile(L"k805-names.txt"), "\xEF\xBB\xBF柱 = 35\r\n壁 = 50\r\n");
  EXPECT_EQ(run.ReadFile(L"k805-names.txt.bak"), before);
  EXPECT_EQ(Utf8(window.StatusText()),
            "k805-names.txt を保存しました（前のファイルは k805-names.txt.bak）");

  // Cancel leaves the file as it was, whatever the box held.
  ChooseFromMenu(run, window, 'E');
  const HWND again = WaitForDialog(window, L"the rules dialog, again");
  window.Type(L"X");
  window.Press(VK_ESCAPE);
  WaitForDialogToClose(window, again);
  EXPECT_EQ(run.ReadFile(L"k805-names.txt"), "\xEF\xBB\xBF柱 = 35\r\n壁 = 50\r\n");
  window.Click(IdButton2);
  EXPECT_EQ(run.WaitForEnd(), 0u);
}

}  // namespace
}  // namespace guitest
