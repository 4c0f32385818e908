// The window's layout as its design gives it, at 96 DPI, for the tests that check the window
// against it: every control with its parent, place, size and caption.
#pragma once

#include <windows.h>

#include "form/ControlIds.h"

namespace guitest {

inline constexpr int Form1 = 0;  // the window itself as a parent

struct Placement {
  int id;
  int parent;
  RECT place;  // left, top, right, bottom in the parent's client area
  const wchar_t* caption;  // nullptr: not checked here
  bool sizedByText = false;  // a label that takes the size of its text in the font at hand
};

constexpr RECT At(int left, int top, int width, int height) { return RECT{left, top, left + width, top + height}; }

// The window's layout, control by control: parent, place and size, caption.
inline const Placement Layout[] = {
    {IdPanel2, Form1, At(0, 298, 516, 41), nullptr},
    {IdButton1, IdPanel2, At(4, 4, 85, 35), L"ＯＫ (&Y)"},
    {IdButton2, IdPanel2, At(95, 5, 130, 35), L"キャンセル (&N)"},
    {IdButton3, IdPanel2, At(248, 4, 80, 35), L"ALL -1"},
    {IdButton4, IdPanel2, At(335, 4, 80, 35), L"ALL 0"},
    {IdButton5, IdPanel2, At(421, 4, 92, 35), L"JWF読込み"},
    {IdPanel1, Form1, At(0, 0, 516, 298), nullptr},
    {IdTabControl1, IdPanel1, At(8, 8, 321, 253), nullptr},
    {IdLabel1, IdTabControl1, At(4, 28, 42, 16), L"コメント", true},
    {IdEdit1, IdTabControl1, At(64, 24, 249, 24), nullptr},
    {IdLabelL1, IdTabControl1, At(48, 48, 43, 16), L"レイヤ", true},
    {IdLabelL2, IdTabControl1, At(8, 96, 43, 16), L"レ\r\nイ\r\nヤ\r\nグ\r\nル\r\n｜\r\nプ", true},
    {IdStringGrid1, IdTabControl1, At(24, 64, 289, 185), nullptr},
    {IdMemo1, IdPanel1, At(335, 0, 178, 281), nullptr},
    {IdCheckBox1, IdPanel1, At(8, 263, 41, 17), L"点"},
    {IdCheckBox3, IdPanel1, At(55, 263, 92, 17), L"寸法図形"},
    {IdCheckBox4, IdPanel1, At(153, 263, 77, 17), L"ソリッド"},
    {IdCheckBox5, IdPanel1, At(236, 263, 85, 17), L"任意色"},
    {IdLabelM, IdPanel1, At(1, 281, 514, 16), nullptr},  // the status line: what the drawing holds
};

}  // namespace guitest
