// k805's window seen from outside, worked as a user works it: the controls found by their IDs
// (form/ControlIds.h), clicked at their place on the screen, keys typed into whatever has the focus.
// After every action the driver waits until the window's thread has dealt with it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "tests/gui/Desktop.h"
#include "tests/gui/UserInput.h"

namespace guitest {

class K805Run;

class K805Window {
 public:
  // The window is taken to be laid out for the screen's DPI.
  K805Window(K805Run& run, HWND window) : run_(run), window_(window), dpi_(ScreenDpi()) {}

  HWND Handle() const { return window_; }
  // The DPI that the window's grid is laid out for, where the cells are clicked.
  int Dpi() const { return dpi_; }
  void SetDpi(int dpi) { dpi_ = dpi; }
  HWND Control(int id) const;  // throws when the window has no such control
  void Settle() const;

  void Click(int id);  // the middle of the control
  void ClickInControl(HWND control, int x, int y);  // client coordinates of the control
  void ClickTab(int index);                         // 0 for "①"
  // A cell of StringGrid1 by its place in the view: (1, 1) is the first data cell shown, which is
  // cell (1, 1) itself until the view scrolls. Only the cells wholly in view (1 to 5 each way)
  // can be clicked. Row 0 is the header row of the layers, column 0 the header column of the
  // layer groups, (0, 0) the corner.
  void ClickCell(int col, int row, MouseClick click = MouseClick::Single);
  // Presses the left button on one cell, moves to the other and releases it there.
  void DragCells(int fromCol, int fromRow, int toCol, int toRow);
  void Type(std::wstring_view text);
  void Press(KeyChord chord);
  void Press(WORD key) { Press(KeyChord{key}); }

  int TabIndex() const;
  int TabCount() const;
  std::wstring TabText(int index) const;
  RECT TabRect(int index) const;  // client coordinates of the tab strip
  bool Checked(int id) const;
  HWND Focus() const;  // the control with the keyboard focus
  std::wstring StatusText() const;  // LabelM, the line below the tabs

  // The title bar's close box, clicked where WM_NCHITTEST says it is.
  void ClickCloseBox();
  // Drags the window by its title bar.
  void DragTitleBarBy(int dx, int dy);
  void ClickMaximiseBox();
  // Drags the sizing border's bottom right corner by (dx, dy).
  void DragCornerBy(int dx, int dy);
  // Resizes the window from outside, as another program (or the system) may: the frame for a
  // client area of width x height pixels, which the window may refuse to take.
  void ResizeClientTo(int width, int height);
  SIZE ClientSize() const;
  // How many times the grid has painted itself since it was created.
  int GridPaintCount() const;

  // Asks the script for a picture of the window (and of a dialog in front of it, when one is
  // given): build/artifacts/gui/<test>[-<what>].png.
  void Screenshot(const std::string& what = {}, HWND dialog = nullptr) const;

 private:
  POINT NonClientPoint(UINT hit) const;
  POINT CellCentre(int col, int row) const;  // on the screen

  K805Run& run_;
  HWND window_;
  int dpi_;
};

// The screenshot request itself, for any rectangle of the screen.
void RequestScreenshot(const std::string& name, const RECT& rect);
// The current test's name, as screenshots are named.
std::string CurrentTestName();

}  // namespace guitest
