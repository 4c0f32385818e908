// An editable grid of text cells, a Win32 control of our own. The cells, the
// current cell, scrolling, editing and the key navigation live in GridModel; this control paints
// the model, forwards messages to it and keeps a child EDIT in sync with an in-place edit. Its
// sizes are given at 96 DPI and scaled to the DPI set with SetDpi: the cells, the lines, the
// frames and the margins of the text.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/grid/GridKeys.h"
#include "platform/grid/GridModel.h"
#include "platform/gui/Control.h"

namespace gui {

class TStringGrid : public Control {
 public:
  // A grid of geometry's shape and sizes (at 96 DPI) as a child of parent; throws when the system
  // cannot create it.
  TStringGrid(HWND parent, const Bounds& bounds, const GridGeometry& geometry, int id);
  ~TStringGrid() override;

  std::u16string Cell(int col, int row) const;  // a cell being edited gives the text typed so far
  void SetCell(int col, int row, const std::u16string& text);  // repaints
  void SetColWidth(int col, int width);  // at 96 DPI
  void SetDpi(int dpi) override;
  // The cells grow to fill the control once all of them fit in it, up to maxGrowth times their
  // size each way; 1 (the default): they keep their size.
  void SetGrowthLimit(double maxGrowth);
  // The window size (its border included) at which every cell shows whole at its normal size,
  // without a scroll bar.
  SIZE WholeWindowSize() const;
  // A cell's note (GridModel::SetNote), with one repaint.
  void SetNote(int col, int row, const std::u16string& note);
  // Between the two, changes made through the typed methods are shown with one repaint at the end.
  void BeginUpdate();
  void EndUpdate();
  // Ends a running edit through the model's onCommit; false when it was refused.
  bool CommitEdit();
  // Ends a running edit without a commit and gives its text; false when none ran.
  bool TakeEdit(std::u16string& text);
  void Select(int anchorCol, int anchorRow, int col, int row);

  std::function<void(GridCommand)> onCommand;
  // Before the grid acts on a key or a click of the user's.
  std::function<void()> onUserAction;
  // After the current cell moved, by whatever means.
  std::function<void(int col, int row)> onSelectCell;
  // The tooltip's text for a cell, a header cell included; empty for none.
  std::function<std::u16string(int col, int row)> onHint;
  // How many times the grid has painted itself: the window tests ask for it with
  // PaintCountMessage to see that one action repaints once.
  int PaintCount() const { return paintCount_; }
  // Marks the cells (data cells, row by row from the first one) that stand out, with one repaint.
  void SetMarked(const std::vector<bool>& marked);
  // The context menu is asked for at a screen point: a right click, the menu key or Shift+F10.
  std::function<void(POINT)> onContextMenu;
  // Whether typing ch in place of the selection [selStart, selEnd) of a cell's text is allowed;
  // every character when unset. Typing into a cell that is not being edited replaces its text.
  std::function<bool(const std::u16string& text, size_t selStart, size_t selEnd, char16_t ch)>
      acceptsChar;
  // The model itself, for what the typed methods do not cover. Changes made through it show at
  // the next repaint; the typed methods repaint at once.
  GridModel& Model();

 private:
  // The EDIT's messages come to HandleEditMessage first (the grid in its GWLP_USERDATA), then
  // go on to its own procedure, editProc_.
  static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT HandleEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

  bool OnCreate();
  void OnFont(HFONT font);
  void ApplySizes();
  // The room of the grid's cells (GridRoom): of their default sizes at the DPI, or of the sizes
  // they have now.
  GridRoom Room(bool defaultSizes) const;
  bool HasFixedNotes() const;  // a header column's cell has a note
  void PaintNote(HDC dc, int col, int row, bool fixed, bool selected, RECT& text) const;
  int Scaled(int pixelsAt96) const;
  void OnPaint();
  void Paint(HDC dc) const;
  void PaintCell(HDC dc, int col, int row) const;
  LRESULT DialogCode(const MSG* msg) const;
  bool IsTabOut(const MSG* msg) const;
  void OnScroll(int bar, int request);
  void OnWheel(int delta, GridAxis axis);
  bool OnKeyDown(WPARAM virtualKey);
  bool RunShortcut(WPARAM virtualKey);
  void OnChar(WPARAM ch);
  bool Accepts(WPARAM ch) const;
  bool EditorAccepts(WPARAM ch) const;
  void OnMouseDown(int x, int y, bool doubleClick, bool shift);
  void OnMouseMove(int x, int y);
  void OnMouseUp();
  void OnRightButtonDown(int x, int y);
  void OnContextMenu(LPARAM screenPoint);
  void Command(GridCommand command);
  void UserAction();
  void CreateTooltip();
  void OnHover(int x, int y);
  LRESULT OnNotify(const NMHDR& header);
  void LeaveToControl(bool previous);
  void AfterModelChange();
  void UpdateScrollBars();
  void SyncEdit();
  bool HasFocus() const;

  HWND edit_ = nullptr;
  WNDPROC editProc_ = nullptr;
  HFONT font_ = nullptr;       // the window's, set with WM_SETFONT
  OwnedFont boldFont_;         // ours: font_ in bold, for the marked cells
  OwnedFont noteFont_;         // ours: font_ smaller, for the notes
  int noteHeight_ = 12;        // of noteFont_
  double maxGrowth_ = 1;
  int paintCount_ = 0;
  mutable bool highContrast_ = false;  // of the paint running
  OwnedBitmap backBuffer_;  // what a paint draws into first, at least the client's size
  SIZE backSize_{};
  HWND tooltip_ = nullptr;
  std::u16string hintText_;    // the tooltip's text while it is shown
  int hintCol_ = -1;           // the cell the tooltip speaks of
  int hintRow_ = -1;
  int reportedCol_ = -1;       // the current cell last reported through onSelectCell
  int reportedRow_ = -1;
  int textHeight_ = 16;        // of font_, for the in-place editor's height
  int dpi_ = LayoutDpi;
  std::vector<int> colWidths_;  // at 96 DPI, for scaling again at another DPI
  GridGeometry geometry_;       // at 96 DPI
  bool syncingEdit_ = false;   // set while the program writes the editor, so EN_CHANGE is ignored
  bool updatingScrollBars_ = false;
  bool sizing_ = false;        // inside WM_SIZE
  int barWidth_ = 0;           // the scroll bars' thickness at barsDpi_
  int barHeight_ = 0;
  int barsDpi_ = 0;
  int updateDepth_ = 0;        // BeginUpdate calls not yet ended
  bool changedInUpdate_ = false;
  GridScrollRange shownRanges_[2] = {{-1, 0, 0}, {-1, 0, 0}};  // as last given to the bars
  int editCol_ = -1;           // the cell the shown editor belongs to; -1 while it is hidden
  int editRow_ = -1;
  int wheelRemainder_ = 0;     // wheel movement short of one notch
  GridModel model_;
};

}  // namespace gui
