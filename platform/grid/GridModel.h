// The model of the editable string grid: its cells, column widths and row heights, the fixed
// header rows and columns, the current cell and the selection, the scrolled view, hit testing,
// the in-place editing state, the keyboard navigation and the mouse. It knows nothing of windows,
// so every rule of the grid can be tested without one; the Win32 control paints it and forwards
// messages to it.
//
// Coordinates are client pixels of the control. Each column occupies its width plus one grid
// line to its right, each row its height plus one grid line below it. The fixed columns and rows
// stay in place; the others scroll, so the view is given by the first scrollable column and row
// shown (LeftCol, TopRow). The current cell is always a data (non-fixed) cell.
//
// The selection is kept as an anchor cell and the current cell, as spreadsheets keep it: Shift
// and dragging move the current cell while the anchor stays, so the range grows and shrinks from
// where it began, and the current cell is the one that keys and edits act on.
//
// An edit belongs to the current cell; the selection around it stays (so that a value typed into
// a range can fill it), and any change of the selection ends the edit. It runs in one of two modes because the caret keys mean two things: after
// typing over a cell they move on to the next cell, so that numbers can be entered in a row
// without F2; after F2 or a double click they move the caret in the text. F2 turns the first mode
// into the second.
//
// Every edit that ends by commit passes through onCommit, so that the program can normalise or
// refuse a value in one place whatever ended the edit (a key, the mouse, the focus leaving). A
// commit refused on a key or a click within the grid holds the drafter on the cell: the move does
// not happen and the edit stays open on the typed text, selected, to be corrected. The keyboard
// can still always leave: Escape gives the cell its old text back, and when the focus leaves the
// grid (Tab out of the window's last control, a click elsewhere, Alt and a mnemonic) or the
// program commits, a refused text gives way to the old one and the move happens.
//
// Nothing can index outside the cells: every operation clamps or ignores what is out of range.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gui {

enum class GridAxis { Horizontal, Vertical };

enum class GridKey {
  Left, Right, Up, Down, Tab, Enter, Home, End, PageUp, PageDown, F2, Escape, Delete
};

struct GridModifiers {
  bool shift = false;
  bool ctrl = false;
};

// Where the keyboard focus goes after a key: it stays in the grid, or Tab/Shift+Tab at the last
// or first data cell hand it to the next or previous control of the window.
enum class GridLeave { Stay, NextControl, PreviousControl };

struct GridKeyResult {
  bool handled = false;  // false: the key is the window's (Escape, Delete outside an edit)
  GridLeave leave = GridLeave::Stay;
};

struct GridRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool operator==(const GridRect&) const = default;
};

enum class GridArea { Outside, Fixed, Data };

struct GridHit {
  GridArea area = GridArea::Outside;
  int col = -1;
  int row = -1;
};

// A rectangle of cells, both corners included; the default one is empty.
struct GridCellRange {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  bool Contains(int col, int row) const;
  int Width() const;
  int Height() const;
  bool operator==(const GridCellRange&) const = default;
};

// None: no edit runs. Typing: the text was typed over the cell's, and the caret keys move on to
// other cells. InPlace: F2 or a double click opened the cell's text, and the caret keys move in it.
enum class GridEditMode { None, Typing, InPlace };

// What ended an edit by commit, for onCommit.
enum class GridCommitCause { Key, Mouse, FocusLost, Program };

// A scroll bar's setting, minimum 0: the thumb position, the largest value of the range and the
// page (the thumb's size). The bar can move when page <= max.
struct GridScrollRange {
  int max = 0;
  int page = 1;
  int position = 0;
};

// The columns or rows shown in the scrolling part: first..last, the last one possibly cut off.
struct GridSpan {
  int first = 0;
  int last = -1;
};

// The shape of a grid and the sizes of its cells in pixels: what a window defines once for its
// grid and passes to the control. The defaults are those of the class library's string grid.
struct GridGeometry {
  int colCount = 5;
  int rowCount = 5;
  int fixedCols = 1;
  int fixedRows = 1;
  int colWidth = 64;        // every column right of the fixed ones
  int fixedColWidth = 64;   // the fixed columns at the left (the header column)
  int rowHeight = 24;       // every row
  int lineWidth = 1;        // the grid line right of each column and below each row
};

// The same shape with every size taken through ScaleForDpi (Scaling.h).
GridGeometry ScaleForDpi(const GridGeometry& geometry, int dpi);

// What a grid that fills its room is given: the client area it has with no scroll bar, the sums
// of its column widths and row heights at their normal size, its grid lines each way, and the
// thickness of each scroll bar.
struct GridRoom {
  int areaWidth = 0;
  int areaHeight = 0;
  int colsWidth = 0;    // every column, fixed ones included, without the lines
  int rowsHeight = 0;
  int linesWidth = 0;   // the vertical grid lines side by side
  int linesHeight = 0;
  int barWidth = 0;     // the vertical scroll bar
  int barHeight = 0;    // the horizontal one
  // Pixels that the fixed columns would take first from any room to spare (for their notes).
  int fixedColsWanted = 0;
};

// The scroll bars that cells of the room's sizes need: a bar needed one way takes room from the
// other, which may then need its bar too.
struct GridBars {
  bool across = false;  // the horizontal bar
  bool down = false;    // the vertical bar
};
GridBars BarsNeeded(const GridRoom& room);

// How much the cells grow, each way, to fill the room: 1 while they do not all fit that way (the
// scroll bar stays), else as much as fills the room, at most maxGrowth. A scroll bar that one way
// needs takes its room from the other way first. The fixed columns take what they want of the
// spare room first, in pixels beside their growth.
struct GridGrowth {
  double cols = 1;
  double rows = 1;
  int fixedColsExtra = 0;

  bool operator==(const GridGrowth&) const = default;
};
GridGrowth GrowthToFill(const GridRoom& room, double maxGrowth);

class GridModel {
 public:
  static constexpr int MaxCount = 1000;     // cells per direction; keeps every pixel sum in range
  static constexpr int MaxExtent = 32767;   // pixels, for a width, a height or the client size

  explicit GridModel(const GridGeometry& geometry = {});

  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  int FixedCols() const { return fixedCols_; }
  int FixedRows() const { return fixedRows_; }
  int LineWidth() const { return lineWidth_; }
  bool IsCell(int col, int row) const;
  bool IsDataCell(int col, int row) const;

  // Marked data cells stand out when painted (the layers that the drawing uses). A header cell
  // counts as marked when a data cell of its row or column is.
  void SetMarked(int col, int row, bool marked);
  bool IsMarked(int col, int row) const;

  // A cell's note: a second, smaller text that the window shows where the cell has room (under
  // a data cell's text, beside a header's). Empty by default and outside the grid.
  void SetNote(int col, int row, const std::u16string& note);
  const std::u16string& Note(int col, int row) const;
  bool HasNotes() const { return !notes_.empty(); }

  // The cell's text; empty outside the grid. A cell being edited holds the text typed so far.
  const std::u16string& Cell(int col, int row) const;
  // Sets a cell's text from the program. An edit running in that cell ends with this text,
  // without onCommit: the program's text wins over a half-typed one.
  void SetCell(int col, int row, const std::u16string& text);

  int ColWidth(int col) const;   // 0 outside the grid
  int RowHeight(int row) const;  // 0 outside the grid
  // A change of a size keeps the cells, the selection and any edit; the view stays unless the
  // new sizes leave it beyond its end.
  void SetColWidth(int col, int width);
  void SetRowHeight(int row, int height);
  void SetLineWidth(int width);

  void SetClientSize(int width, int height);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }

  // The current cell.
  int Col() const { return col_; }
  int Row() const { return row_; }
  // Selects the nearest data cell alone, as Select does.
  void SetCurrent(int col, int row);

  // The selection: the data cells between the anchor and the current cell.
  GridCellRange Selection() const;
  bool HasRange() const;  // more than one cell selected
  int AnchorCol() const { return anchorCol_; }
  int AnchorRow() const { return anchorRow_; }
  // Sets the anchor and the current cell, each clamped to the data cells, and scrolls the
  // current cell into view. A running edit is committed (cause Program) when the selection
  // changes.
  void Select(int anchorCol, int anchorRow, int col, int row);
  void CollapseSelection();  // the anchor moves to the current cell
  void SelectAll();          // the current cell is the first data cell
  void SelectColumn(int col);  // the whole data column; the current cell is its top one
  void SelectRow(int row);     // the whole data row; the current cell is its left one
  // The texts of the selection: its rows top to bottom, each left to right.
  std::vector<std::vector<std::u16string>> SelectedTexts() const;

  // The view.
  int LeftCol() const { return leftCol_; }
  int TopRow() const { return topRow_; }
  int MaxLeftCol() const;  // the last column is then fully shown (when any column fits)
  int MaxTopRow() const;
  int FullyVisibleCols() const;  // scrolling columns wholly inside the client area from LeftCol
  int FullyVisibleRows() const;
  GridSpan VisibleCols() const;  // scrolling columns at least partly inside the client area
  GridSpan VisibleRows() const;
  GridScrollRange ScrollRange(GridAxis axis) const;
  // Scrolling by the user (scroll bar, wheel): commits a running edit (cause Mouse) when the
  // view moves. The current cell stays where it is, even when it leaves the view.
  void ScrollTo(GridAxis axis, int position);
  void ScrollBy(GridAxis axis, int delta);
  void ScrollPage(GridAxis axis, int pages);

  GridHit HitTest(int x, int y) const;
  // The cell's rectangle without its grid lines, in client pixels; it may reach beyond the
  // client area. None when the cell is scrolled out of the view or outside the grid.
  std::optional<GridRect> CellRect(int col, int row) const;

  // In-place editing of the current cell.
  GridEditMode EditMode() const { return editMode_; }
  bool IsEditing() const { return editMode_ != GridEditMode::None; }
  const std::u16string& EditText() const { return Cell(col_, row_); }
  // F2: an InPlace edit keeping the text, the caret at its end; a Typing edit becomes InPlace.
  void BeginEdit();
  void SetEditText(const std::u16string& text);
  // Ends the edit through onCommit. True when no edit ran or the hook accepted the text.
  // A commit refused for a key or the mouse leaves the edit open (see above).
  bool CommitEdit(GridCommitCause cause = GridCommitCause::Program);
  // True once after a refused commit reopened the edit: the editor then selects its whole text.
  bool TakeEditTextSelection();
  void CancelEdit();  // the cell gets back the text it had before the edit; no onCommit

  // Called whenever an edit ends by commit, after it has ended: text is the edited text and may
  // be rewritten (normalised); return false to refuse, and the cell gets back the text it had
  // before the edit. Rewrite the text rather than the cell: the cell is written after the call.
  // The cause: Key for Enter, Tab and the navigation keys; Mouse for a press, a drag or a scroll;
  // Program for SetCurrent, Select and its kin, and CommitEdit unless told otherwise (the window
  // passes FocusLost). Escape, CancelEdit and SetCell on the edited cell end an edit without it.
  std::function<bool(int col, int row, std::u16string& text, GridCommitCause cause)> onCommit;

  // A key pressed in the grid or in its in-place editor. The navigation keys with Shift extend
  // the selection, without it they collapse it; Enter and Tab always collapse it. Escape cancels
  // an edit, else collapses a range, else is the window's. Delete is never the model's.
  GridKeyResult KeyDown(GridKey key, GridModifiers modifiers);
  // True when Escape does something in the grid (an edit or a range to drop), so that the window
  // may claim the key only then and leave it to its Cancel button otherwise.
  bool WantsEscape() const;
  // True when Tab (Shift+Tab when backwards) would leave the grid rather than move in it: the
  // window's own Tab handling may then move the focus.
  bool TabLeavesGrid(bool backwards) const;
  // True when the running edit's text editor should have the key (to move its caret or delete)
  // rather than the grid; false when no edit runs.
  bool KeyGoesToEditor(GridKey key, GridModifiers modifiers) const;
  // A character typed in the grid while no edit runs. A printable character starts a Typing edit
  // with that character, Backspace one with an empty text. True when an edit started.
  bool TypeChar(char16_t ch);

  // A left button press: on a data cell selects it (with extend: from the anchor to it), and a
  // double click then starts an InPlace edit; on the header row selects that column, on the
  // header column that row, on the corner cell all; with extend on a header, extends the
  // selection to that whole column or row. Starts a drag, except on the corner and for a double
  // click that starts an edit. Returns the hit.
  GridHit MouseDown(int x, int y, bool doubleClick, bool extend);
  // While the button is held: extends the selection to the cell under (x, y). Beyond the
  // scrolling part (outside the client area or over a header) the nearest wholly shown data cell
  // is taken, and beyond the scrolling part's edge the view first scrolls one column or row on;
  // a window calls this again on a timer to keep scrolling. A drag begun on a column header
  // extends by whole columns, on a row header by whole rows. True when the selection or the view
  // changed.
  bool MouseMove(int x, int y);
  void MouseUp();
  bool IsDragging() const { return drag_ != Drag::None; }

 private:
  enum class Drag { None, Cells, Columns, Rows };

  int Index(int col, int row) const { return row * colCount_ + col; }
  std::u16string& CellText(int col, int row);
  int LastCol() const { return colCount_ - 1; }
  int LastRow() const { return rowCount_ - 1; }
  const std::vector<int>& Extents(GridAxis axis) const;
  int FixedCount(GridAxis axis) const;
  int Count(GridAxis axis) const;
  int ClientExtent(GridAxis axis) const;
  int First(GridAxis axis) const;
  void SetFirst(GridAxis axis, int value);
  int FixedExtent(GridAxis axis) const;
  int MaxFirst(GridAxis axis) const;
  int FullyVisible(GridAxis axis) const;
  int LastFullyVisible(GridAxis axis) const;
  GridSpan Visible(GridAxis axis) const;
  int FirstToShow(GridAxis axis, int index) const;
  std::optional<int> Origin(GridAxis axis, int index) const;
  int HitIndex(GridAxis axis, int pixel) const;
  void ClampView();
  void ScrollIntoView();
  void SelectCells(int anchorCol, int anchorRow, int col, int row, GridCommitCause cause);
  void MoveTo(int col, int row, bool extend);
  void StartEdit(GridEditMode mode);
  void EndEdit();
  static bool HoldsRefusedEdit(GridCommitCause cause) {
    return cause == GridCommitCause::Key || cause == GridCommitCause::Mouse;
  }
  GridKeyResult Navigate(GridKey key, GridModifiers modifiers);
  GridKeyResult Tab(bool backwards);
  void PressHeader(const GridHit& hit, bool extend);
  int DragTarget(GridAxis axis, int pixel);

  int colCount_ = 17;
  int rowCount_ = 17;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int lineWidth_ = 1;
  std::vector<std::u16string> cells_;
  std::vector<bool> marked_;  // per cell, data cells only
  std::vector<std::u16string> notes_;  // per cell; empty until a note is set
  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  int col_ = 1;
  int row_ = 1;
  int anchorCol_ = 1;
  int anchorRow_ = 1;
  int leftCol_ = 1;
  int topRow_ = 1;
  GridEditMode editMode_ = GridEditMode::None;
  std::u16string textBeforeEdit_;
  bool selectEditText_ = false;  // a refused commit reopened the edit
  Drag drag_ = Drag::None;
};

}  // namespace gui
