// The model of the editable string grid: its cells, column widths and row heights, the fixed
// header rows and columns, the current cell, the scrolled view, hit testing, the in-place editing
// state and the keyboard navigation. It knows nothing of windows, so every rule of the grid can
// be tested without one; the Win32 control paints it and forwards messages to it.
//
// Coordinates are client pixels of the control. Each column occupies its width plus one grid
// line to its right, each row its height plus one grid line below it. The fixed columns and rows
// stay in place; the others scroll, so the view is given by the first scrollable column and row
// shown (LeftCol, TopRow). The current cell is always a data (non-fixed) cell.
//
// Nothing can index outside the cells: every operation clamps or ignores what is out of range.
#pragma once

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
  bool handled = false;  // false: the key is the window's (Escape outside an edit presses Cancel)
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

class GridModel {
 public:
  static constexpr int MaxCount = 1000;     // cells per direction; keeps every pixel sum in range
  static constexpr int MaxExtent = 32767;   // pixels, for a width, a height or the client size

  GridModel(int colCount = 17, int rowCount = 17, int fixedCols = 1, int fixedRows = 1,
            int defaultColWidth = 40, int defaultRowHeight = 24, int lineWidth = 1);

  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  int FixedCols() const { return fixedCols_; }
  int FixedRows() const { return fixedRows_; }
  int LineWidth() const { return lineWidth_; }
  bool IsCell(int col, int row) const;
  bool IsDataCell(int col, int row) const;

  // The cell's text; empty outside the grid. A cell being edited holds the text typed so far.
  const std::u16string& Cell(int col, int row) const;
  // Sets a cell's text from the program; an edit running in that cell ends with this text.
  void SetCell(int col, int row, const std::u16string& text);

  int ColWidth(int col) const;   // 0 outside the grid
  int RowHeight(int row) const;  // 0 outside the grid
  void SetColWidth(int col, int width);
  void SetRowHeight(int row, int height);

  void SetClientSize(int width, int height);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }

  // The current cell.
  int Col() const { return col_; }
  int Row() const { return row_; }
  // Makes the nearest data cell current, commits a running edit when the cell changes, and
  // scrolls the cell into view.
  void SetCurrent(int col, int row);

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
  // Scrolling by the user (scroll bar, wheel): commits a running edit when the view moves. The
  // current cell stays where it is, even when it leaves the view.
  void ScrollTo(GridAxis axis, int position);
  void ScrollBy(GridAxis axis, int delta);
  void ScrollPage(GridAxis axis, int pages);

  GridHit HitTest(int x, int y) const;
  // The cell's rectangle without its grid lines, in client pixels; it may reach beyond the
  // client area. None when the cell is scrolled out of the view or outside the grid.
  std::optional<GridRect> CellRect(int col, int row) const;

  // In-place editing of the current cell.
  bool IsEditing() const { return editing_; }
  const std::u16string& EditText() const { return Cell(col_, row_); }
  void BeginEdit();  // F2: keeps the text, the caret goes to its end
  void BeginEditWith(std::u16string text);  // typing: the text replaces the cell's
  void SetEditText(const std::u16string& text);
  void CommitEdit();
  void CancelEdit();  // the cell gets back the text it had before the edit

  // A key pressed in the grid or in its in-place editor.
  GridKeyResult KeyDown(GridKey key, GridModifiers modifiers);
  // True when Tab (Shift+Tab when backwards) would leave the grid rather than move in it: the
  // window's own Tab handling may then move the focus.
  bool TabLeavesGrid(bool backwards) const;
  // While an edit runs, these keys move the editor's caret instead of the current cell.
  static bool KeyGoesToEditor(GridKey key, GridModifiers modifiers);
  // A character typed in the grid while no edit runs. A printable character starts an edit with
  // that character, Backspace one with an empty text. True when an edit started.
  bool TypeChar(char16_t ch);
  // A left click or double click; hadFocus tells whether the grid had the focus before. A click
  // on a data cell selects it; a double click, or a click on the current cell of a focused grid,
  // starts an edit. True when the click hit a data cell.
  bool Click(int x, int y, bool doubleClick, bool hadFocus);

 private:
  int Index(int col, int row) const { return row * colCount_ + col; }
  const std::vector<int>& Extents(GridAxis axis) const;
  int FixedCount(GridAxis axis) const;
  int Count(GridAxis axis) const;
  int ClientExtent(GridAxis axis) const;
  int First(GridAxis axis) const;
  void SetFirst(GridAxis axis, int value);
  int FixedExtent(GridAxis axis) const;
  int MaxFirst(GridAxis axis) const;
  int FullyVisible(GridAxis axis) const;
  GridSpan Visible(GridAxis axis) const;
  int FirstToShow(GridAxis axis, int index) const;
  std::optional<int> Origin(GridAxis axis, int index) const;
  int HitIndex(GridAxis axis, int pixel) const;
  void ClampView();
  void ScrollIntoView();
  void MoveBy(int dCol, int dRow);
  GridKeyResult Navigate(GridKey key, GridModifiers modifiers);
  GridKeyResult Tab(bool backwards);

  int colCount_ = 17;
  int rowCount_ = 17;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int lineWidth_ = 1;
  std::vector<std::u16string> cells_;
  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  int col_ = 1;
  int row_ = 1;
  int leftCol_ = 1;
  int topRow_ = 1;
  bool editing_ = false;
  std::u16string textBeforeEdit_;
};

}  // namespace gui
