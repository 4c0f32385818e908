// The grid model. Pixel sums stay far below the Integer range because counts are capped at
// MaxCount and every extent at MaxExtent.
#include "platform/gui/GridModel.h"

#include <algorithm>
#include <utility>

namespace gui {
namespace {

const std::u16string kNoText;

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

GridModel::GridModel(int colCount, int rowCount, int fixedCols, int fixedRows,
                     int defaultColWidth, int defaultRowHeight, int lineWidth)
    : colCount_(Clamp(colCount, 1, MaxCount)),
      rowCount_(Clamp(rowCount, 1, MaxCount)),
      fixedCols_(Clamp(fixedCols, 0, colCount_ - 1)),
      fixedRows_(Clamp(fixedRows, 0, rowCount_ - 1)),
      lineWidth_(Clamp(lineWidth, 0, MaxExtent)),
      cells_(static_cast<size_t>(colCount_) * static_cast<size_t>(rowCount_)),
      colWidths_(static_cast<size_t>(colCount_), Clamp(defaultColWidth, 0, MaxExtent)),
      rowHeights_(static_cast<size_t>(rowCount_), Clamp(defaultRowHeight, 0, MaxExtent)),
      col_(fixedCols_),
      row_(fixedRows_),
      leftCol_(fixedCols_),
      topRow_(fixedRows_) {}

bool GridModel::IsCell(int col, int row) const {
  return col >= 0 && col < colCount_ && row >= 0 && row < rowCount_;
}

bool GridModel::IsDataCell(int col, int row) const {
  return IsCell(col, row) && col >= fixedCols_ && row >= fixedRows_;
}

const std::u16string& GridModel::Cell(int col, int row) const {
  if (!IsCell(col, row)) return kNoText;
  return cells_[static_cast<size_t>(Index(col, row))];
}

void GridModel::SetCell(int col, int row, const std::u16string& text) {
  if (!IsCell(col, row)) return;
  // The program's text wins over a half-typed one, so the edit simply ends.
  if (editing_ && col == col_ && row == row_) CommitEdit();
  cells_[static_cast<size_t>(Index(col, row))] = text;
}

int GridModel::ColWidth(int col) const {
  if (col < 0 || col >= colCount_) return 0;
  return colWidths_[static_cast<size_t>(col)];
}

int GridModel::RowHeight(int row) const {
  if (row < 0 || row >= rowCount_) return 0;
  return rowHeights_[static_cast<size_t>(row)];
}

void GridModel::SetColWidth(int col, int width) {
  if (col < 0 || col >= colCount_) return;
  colWidths_[static_cast<size_t>(col)] = Clamp(width, 0, MaxExtent);
  ClampView();
}

void GridModel::SetRowHeight(int row, int height) {
  if (row < 0 || row >= rowCount_) return;
  rowHeights_[static_cast<size_t>(row)] = Clamp(height, 0, MaxExtent);
  ClampView();
}

void GridModel::SetClientSize(int width, int height) {
  clientWidth_ = Clamp(width, 0, MaxExtent);
  clientHeight_ = Clamp(height, 0, MaxExtent);
  ClampView();
}

void GridModel::SetCurrent(int col, int row) {
  col = Clamp(col, fixedCols_, colCount_ - 1);
  row = Clamp(row, fixedRows_, rowCount_ - 1);
  if (col != col_ || row != row_) {
    if (editing_) CommitEdit();
    col_ = col;
    row_ = row;
  }
  ScrollIntoView();
}

int GridModel::MaxLeftCol() const { return MaxFirst(GridAxis::Horizontal); }
int GridModel::MaxTopRow() const { return MaxFirst(GridAxis::Vertical); }
int GridModel::FullyVisibleCols() const { return FullyVisible(GridAxis::Horizontal); }
int GridModel::FullyVisibleRows() const { return FullyVisible(GridAxis::Vertical); }
GridSpan GridModel::VisibleCols() const { return Visible(GridAxis::Horizontal); }
GridSpan GridModel::VisibleRows() const { return Visible(GridAxis::Vertical); }

// The range counts the scrolling columns (or rows); the page is what the last position leaves
// in view, so dragging the thumb to the end shows the last column whole.
GridScrollRange GridModel::ScrollRange(GridAxis axis) const {
  const int fixed = FixedCount(axis);
  const int scrolling = Count(axis) - fixed;
  GridScrollRange range;
  range.max = scrolling - 1;
  range.page = scrolling - (MaxFirst(axis) - fixed);
  range.position = First(axis) - fixed;
  return range;
}

void GridModel::ScrollTo(GridAxis axis, int position) {
  const int fixed = FixedCount(axis);
  const int first = Clamp(Clamp(position, 0, MaxCount) + fixed, fixed, MaxFirst(axis));
  if (first == First(axis)) return;
  // The in-place editor would be left over a cell that moved away.
  if (editing_) CommitEdit();
  SetFirst(axis, first);
}

void GridModel::ScrollBy(GridAxis axis, int delta) {
  ScrollTo(axis, First(axis) - FixedCount(axis) + Clamp(delta, -MaxCount, MaxCount));
}

void GridModel::ScrollPage(GridAxis axis, int pages) {
  const int page = std::max(1, FullyVisible(axis));
  ScrollBy(axis, Clamp(pages, -MaxCount, MaxCount) * page);
}

GridHit GridModel::HitTest(int x, int y) const {
  const int col = HitIndex(GridAxis::Horizontal, x);
  const int row = HitIndex(GridAxis::Vertical, y);
  if (col < 0 || row < 0) return {};
  const GridArea area = (col < fixedCols_ || row < fixedRows_) ? GridArea::Fixed : GridArea::Data;
  return {area, col, row};
}

std::optional<GridRect> GridModel::CellRect(int col, int row) const {
  const std::optional<int> left = Origin(GridAxis::Horizontal, col);
  const std::optional<int> top = Origin(GridAxis::Vertical, row);
  if (!left || !top) return std::nullopt;
  return GridRect{*left, *top, *left + ColWidth(col), *top + RowHeight(row)};
}

void GridModel::BeginEdit() {
  if (editing_) return;
  ScrollIntoView();
  textBeforeEdit_ = Cell(col_, row_);
  editing_ = true;
}

void GridModel::BeginEditWith(std::u16string text) {
  BeginEdit();
  cells_[static_cast<size_t>(Index(col_, row_))] = std::move(text);
}

void GridModel::SetEditText(const std::u16string& text) {
  if (!editing_) return;
  cells_[static_cast<size_t>(Index(col_, row_))] = text;
}

void GridModel::CommitEdit() {
  editing_ = false;
  textBeforeEdit_.clear();
}

void GridModel::CancelEdit() {
  if (!editing_) return;
  cells_[static_cast<size_t>(Index(col_, row_))] = std::move(textBeforeEdit_);
  CommitEdit();
}

GridKeyResult GridModel::KeyDown(GridKey key, GridModifiers modifiers) {
  switch (key) {
    case GridKey::Escape:
      if (!editing_) return {};  // the window's: it presses Cancel
      CancelEdit();
      return {true};
    case GridKey::F2:
      BeginEdit();
      return {true};
    case GridKey::Delete:
      if (editing_) return {};  // the editor's
      cells_[static_cast<size_t>(Index(col_, row_))].clear();
      return {true};
    default:
      // Every move, also one that stays on the cell (Enter on the last row), ends the edit.
      if (editing_) CommitEdit();
      return Navigate(key, modifiers);
  }
}

bool GridModel::TabLeavesGrid(bool backwards) const {
  if (backwards) return col_ == fixedCols_ && row_ == fixedRows_;
  return col_ == colCount_ - 1 && row_ == rowCount_ - 1;
}

bool GridModel::KeyGoesToEditor(GridKey key, GridModifiers modifiers) {
  switch (key) {
    case GridKey::Left:
    case GridKey::Right:
    case GridKey::Delete:
      return true;
    case GridKey::Home:
    case GridKey::End:
      return !modifiers.ctrl;
    default:
      return false;
  }
}

bool GridModel::TypeChar(char16_t ch) {
  if (editing_) return false;
  if (ch == u'\b') {
    BeginEditWith(std::u16string());
    return true;
  }
  if (ch < 0x20 || ch == 0x7F) return false;
  BeginEditWith(std::u16string(1, ch));
  return true;
}

bool GridModel::Click(int x, int y, bool doubleClick, bool hadFocus) {
  const GridHit hit = HitTest(x, y);
  if (hit.area != GridArea::Data) return false;
  const bool onCurrent = hit.col == col_ && hit.row == row_;
  SetCurrent(hit.col, hit.row);
  if (doubleClick || (onCurrent && hadFocus)) BeginEdit();
  return true;
}

const std::vector<int>& GridModel::Extents(GridAxis axis) const {
  return axis == GridAxis::Horizontal ? colWidths_ : rowHeights_;
}

int GridModel::FixedCount(GridAxis axis) const {
  return axis == GridAxis::Horizontal ? fixedCols_ : fixedRows_;
}

int GridModel::Count(GridAxis axis) const {
  return axis == GridAxis::Horizontal ? colCount_ : rowCount_;
}

int GridModel::ClientExtent(GridAxis axis) const {
  return axis == GridAxis::Horizontal ? clientWidth_ : clientHeight_;
}

int GridModel::First(GridAxis axis) const {
  return axis == GridAxis::Horizontal ? leftCol_ : topRow_;
}

void GridModel::SetFirst(GridAxis axis, int value) {
  (axis == GridAxis::Horizontal ? leftCol_ : topRow_) = value;
}

int GridModel::FixedExtent(GridAxis axis) const {
  const std::vector<int>& extents = Extents(axis);
  int sum = 0;
  for (int i = 0; i < FixedCount(axis); ++i) sum += extents[static_cast<size_t>(i)] + lineWidth_;
  return sum;
}

// The smallest first index from which every later column (row) fits; the last index itself when
// not even that one fits.
int GridModel::MaxFirst(GridAxis axis) const {
  const std::vector<int>& extents = Extents(axis);
  const int available = ClientExtent(axis) - FixedExtent(axis);
  int first = Count(axis) - 1;
  int sum = 0;
  for (int i = Count(axis) - 1; i >= FixedCount(axis); --i) {
    sum += extents[static_cast<size_t>(i)] + lineWidth_;
    if (sum > available) break;
    first = i;
  }
  return first;
}

int GridModel::FullyVisible(GridAxis axis) const {
  const std::vector<int>& extents = Extents(axis);
  const int available = ClientExtent(axis) - FixedExtent(axis);
  int shown = 0;
  int sum = 0;
  for (int i = First(axis); i < Count(axis); ++i) {
    sum += extents[static_cast<size_t>(i)] + lineWidth_;
    if (sum > available) break;
    ++shown;
  }
  return shown;
}

GridSpan GridModel::Visible(GridAxis axis) const {
  const std::vector<int>& extents = Extents(axis);
  GridSpan span{First(axis), First(axis) - 1};
  int origin = FixedExtent(axis);
  for (int i = First(axis); i < Count(axis) && origin < ClientExtent(axis); ++i) {
    span.last = i;
    origin += extents[static_cast<size_t>(i)] + lineWidth_;
  }
  return span;
}

// The first index to show so that index is wholly in view, moving the view as little as needed.
int GridModel::FirstToShow(GridAxis axis, int index) const {
  const int first = First(axis);
  if (index < first) return index;
  const std::vector<int>& extents = Extents(axis);
  const int available = ClientExtent(axis) - FixedExtent(axis);
  int fitting = index;
  int sum = 0;
  for (int i = index; i >= FixedCount(axis); --i) {
    sum += extents[static_cast<size_t>(i)] + lineWidth_;
    if (sum > available) break;
    fitting = i;
  }
  return std::max(first, fitting);
}

std::optional<int> GridModel::Origin(GridAxis axis, int index) const {
  if (index < 0 || index >= Count(axis)) return std::nullopt;
  const int fixed = FixedCount(axis);
  if (index >= fixed && index < First(axis)) return std::nullopt;  // scrolled out of the view
  const std::vector<int>& extents = Extents(axis);
  int origin = index < fixed ? 0 : FixedExtent(axis);
  for (int i = index < fixed ? 0 : First(axis); i < index; ++i) {
    origin += extents[static_cast<size_t>(i)] + lineWidth_;
  }
  if (origin >= ClientExtent(axis)) return std::nullopt;
  return origin;
}

// A pixel on a grid line belongs to the cell before the line.
int GridModel::HitIndex(GridAxis axis, int pixel) const {
  if (pixel < 0 || pixel >= ClientExtent(axis)) return -1;
  const std::vector<int>& extents = Extents(axis);
  int origin = 0;
  for (int i = 0; i < FixedCount(axis); ++i) {
    origin += extents[static_cast<size_t>(i)] + lineWidth_;
    if (pixel < origin) return i;
  }
  for (int i = First(axis); i < Count(axis); ++i) {
    origin += extents[static_cast<size_t>(i)] + lineWidth_;
    if (pixel < origin) return i;
  }
  return -1;
}

void GridModel::ClampView() {
  leftCol_ = Clamp(leftCol_, fixedCols_, MaxLeftCol());
  topRow_ = Clamp(topRow_, fixedRows_, MaxTopRow());
}

void GridModel::ScrollIntoView() {
  leftCol_ = FirstToShow(GridAxis::Horizontal, col_);
  topRow_ = FirstToShow(GridAxis::Vertical, row_);
}

void GridModel::MoveBy(int dCol, int dRow) { SetCurrent(col_ + dCol, row_ + dRow); }

GridKeyResult GridModel::Navigate(GridKey key, GridModifiers modifiers) {
  const int lastCol = colCount_ - 1;
  const int lastRow = rowCount_ - 1;
  switch (key) {
    case GridKey::Left: MoveBy(-1, 0); break;
    case GridKey::Right: MoveBy(1, 0); break;
    case GridKey::Up: MoveBy(0, -1); break;
    case GridKey::Down: MoveBy(0, 1); break;
    case GridKey::Enter: MoveBy(0, modifiers.shift ? -1 : 1); break;
    case GridKey::Tab: return Tab(modifiers.shift);
    case GridKey::Home:
      SetCurrent(fixedCols_, modifiers.ctrl ? fixedRows_ : row_);
      break;
    case GridKey::End:
      SetCurrent(lastCol, modifiers.ctrl ? lastRow : row_);
      break;
    case GridKey::PageUp:
    case GridKey::PageDown: {
      // As in a spreadsheet the view and the current cell move by the same page.
      const int page = std::max(1, FullyVisibleRows()) * (key == GridKey::PageUp ? -1 : 1);
      topRow_ = Clamp(topRow_ + page, fixedRows_, MaxTopRow());
      MoveBy(0, page);
      break;
    }
    default: return {};
  }
  return {true};
}

// Tab runs through the data cells row by row; past the last (or, backwards, the first) cell the
// focus leaves the grid so that the keyboard can reach the other controls.
GridKeyResult GridModel::Tab(bool backwards) {
  const int lastCol = colCount_ - 1;
  if (TabLeavesGrid(backwards)) {
    return {true, backwards ? GridLeave::PreviousControl : GridLeave::NextControl};
  }
  if (backwards) {
    if (col_ > fixedCols_) {
      MoveBy(-1, 0);
    } else {
      SetCurrent(lastCol, row_ - 1);
    }
    return {true};
  }
  if (col_ < lastCol) {
    MoveBy(1, 0);
  } else {
    SetCurrent(fixedCols_, row_ + 1);
  }
  return {true};
}

}  // namespace gui
