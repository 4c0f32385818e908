// The control identifiers of the main window. The window tests find the controls by them.
#pragma once

enum ControlId : int {
  IdPanel1 = 101,
  IdPanel2 = 102,
  IdTabControl1 = 110,
  IdLabel1 = 111,
  IdEdit1 = 112,
  IdLabelL1 = 113,
  IdLabelL2 = 114,
  IdStringGrid1 = 115,
  IdMemo1 = 120,
  IdCheckBox1 = 121,  // "点"
  IdCheckBox3 = 123,  // "寸法図形"
  IdCheckBox4 = 124,  // "ソリッド"
  IdCheckBox5 = 125,  // "任意色"
  IdLabelM = 130,
  IdButton1 = 1,  // "ＯＫ (&Y)": IDOK, so that Enter presses it
  IdButton2 = 2,  // "キャンセル (&N)": IDCANCEL, so that Escape presses it
  IdButton3 = 143,
  IdButton4 = 144,
  IdButton5 = 145,
};

// The system menu's item that opens and closes the preview (a multiple of 16 below 0xF000, as
// the system's own items leave free).
constexpr unsigned PreviewMenuItem = 0x0010;

