// The grid model. Pixel sums stay far below the Integer range because counts are capped at
// MaxCount and every extent at MaxExtent.
#include "platform/grid/GridModel.h"

#include "platform/grid/Scaling.h"

#include <algorithm>
#include <utility>

namespace gui {
namespace {

const std::u16string kNoText;

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

bool GridCellRange::Contains(int col, int row) const {
  return col >= left && col <= right && row >= top && row <= bottom;
}

int GridCellRange::Width() const { return std::max(0, right - left + 1); }
int GridCellRange::Height() const { return std::max(0, bottom - top + 1); }

GridGeometry ScaleForDpi(const GridGeometry& geometry, int dpi) {
  GridGeometry scaled = geometry;
  scaled.colWidth = ScaleForDpi(geometry.colWidth, dpi);
  scaled.fixedColWidth = ScaleForDpi(geometry.fixedColWidth, dpi);
  scaled.rowHeight = ScaleForDpi(geometry.rowHeight, dpi);
  scaled.lineWidth = ScaleForDpi(geometry.lineWidth, dpi);
  return scaled;
}

// A bar is needed when the cells do not fit beside the other bar; twice settles it, since a bar
// once needed stays needed.
GridBars BarsNeeded(const GridRoom& room) {
  const int totalWidth = room.colsWidth + room.linesWidth;
  const int totalHeight = room.rowsHeight + room.linesHeight;
  GridBars bars;
  for (int pass = 0; pass < 2; ++pass) {
    bars.across = totalWidth > room.areaWidth - (bars.down ? room.barWidth : 0);
    bars.down = totalHeight > room.areaHeight - (bars.across ? room.barHeight : 0);
  }
  return bars;
}

GridGrowth GrowthToFill(const GridRoom& room, double maxGrowth) {
  const auto [across, down] = BarsNeeded(room);
  const auto fill = [maxGrowth](int available, int sizes) {
    if (sizes <= 0) return 1.0;
    return std::clamp(static_cast<double>(available) / sizes, 1.0, std::max(1.0, maxGrowth));
  };
  GridGrowth growth;
  if (!across) {
    const int available = room.areaWidth - (down ? room.barWidth : 0) - room.linesWidth;
    growth.fixedColsExtra = std::clamp(available - room.colsWidth, 0, std::max(0, room.fixedColsWanted));
    growth.cols = fill(available - growth.fixedColsExtra, room.colsWidth);
  }
  if (!down) {
    growth.rows =
        fill(room.areaHeight - (across ? room.barHeight : 0) - room.linesHeight, room.rowsHeight);
  }
  return growth;
}

GridModel::GridModel(const GridGeometry& geometry)
    : colCount_(Clamp(geometry.colCount, 1, MaxCount)),
      rowCount_(Clamp(geometry.rowCount, 1, MaxCount)),
      fixedCols_(Clamp(geometry.fixedCols, 0, colCount_ - 1)),
      fixedRows_(Clamp(geometry.fixedRows, 0, rowCount_ - 1)),
      lineWidth_(Clamp(geometry.lineWidth, 0, MaxExtent)),
      cells_(static_cast<size_t>(colCount_) * static_cast<size_t>(rowCount_)),
      colWidths_(static_cast<size_t>(colCount_)),
      rowHeights_(static_cast<size_t>(rowCount_), Clamp(geometry.rowHeight, 0, MaxExtent)),
      col_(fixedCols_),
      row_(fixedRows_),
      anchorCol_(fixedCols_),
      anchorRow_(fixedRows_),
      leftCol_(fixedCols_),
      topRow_(fixedRows_) {
  for (int col = 0; col < colCount_; ++col) {
    const int width = col < fixedCols_ ? geometry.fixedColWidth : geometry.colWidth;
    colWidths_[static_cast<size_t>(col)] = Clamp(width, 0, MaxExtent);
  }
}

bool GridModel::IsCell(int col, int row) const {
  return col >= 0 && col < colCount_ && row >= 0 && row < rowCount_;
}

bool GridModel::IsDataCell(int col, int row) const {
  return IsCell(col, row) && col >= fixedCols_ && row >= fixedRows_;
}

void GridModel::SetMarked(int col, int row, bool marked) {
  if (!IsDataCell(col, row)) return;
  if (marked_.empty()) marked_.assign(cells_.size(), false);
  marked_[static_cast<size_t>(Index(col, row))] = marked;
}

void GridModel::SetNote(int col, int row, const std::u16string& note) {
  if (!IsCell(col, row)) return;
  if (notes_.empty()) {
    if (note.empty()) return;
    notes_.resize(cells_.size());
  }
  notes_[static_cast<size_t>(Index(col, row))] = note;
}

const std::u16string& GridModel::Note(int col, int row) const {
  if (!IsCell(col, row) || notes_.empty()) return kNoText;
  return notes_[static_cast<size_t>(Index(col, row))];
}

bool GridModel::IsMarked(int col, int row) const {
  if (!IsCell(col, row) || marked_.empty()) return false;
  if (IsDataCell(col, row)) return marked_[static_cast<size_t>(Index(col, row))];
  if (col < fixedCols_ && row < fixedRows_) return false;  // the corner
  if (col < fixedCols_) {
    for (int c = fixedCols_; c < colCount_; ++c) {
      if (marked_[static_cast<size_t>(Index(c, row))]) return true;
    }
    return false;
  }
  for (int r = fixedRows_; r < rowCount_; ++r) {
    if (marked_[static_cast<size_t>(Index(col, r))]) return true;
  }
  return false;
}

const std::u16string& GridModel::Cell(int col, int row) const {
  if (!IsCell(col, row)) return kNoText;
  return cells_[static_cast<size_t>(Index(col, row))];
}

void GridModel::SetCell(int col, int row, const std::u16string& text) {
  if (!IsCell(col, row)) return;
  if (IsEditing() && col == col_ && row == row_) EndEdit();
  CellText(col, row) = text;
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

void GridModel::SetLineWidth(int width) {
  lineWidth_ = Clamp(width, 0, MaxExtent);
  ClampView();
}

void GridModel::SetClientSize(int width, int height) {
  clientWidth_ = Clamp(width, 0, MaxExtent);
  clientHeight_ = Clamp(height, 0, MaxExtent);
  ClampView();
}

void GridModel::SetCurrent(int col, int row) {
  SelectCells(col, row, col, row, GridCommitCause::Program);
}

GridCellRange GridModel::Selection() const {
  return {std::min(anchorCol_, col_), std::min(anchorRow_, row_), std::max(anchorCol_, col_),
          std::max(anchorRow_, row_)};
}

bool GridModel::HasRange() const { return anchorCol_ != col_ || anchorRow_ != row_; }

void GridModel::Select(int anchorCol, int anchorRow, int col, int row) {
  SelectCells(anchorCol, anchorRow, col, row, GridCommitCause::Program);
}

void GridModel::CollapseSelection() {
  anchorCol_ = col_;
  anchorRow_ = row_;
}

void GridModel::SelectAll() {
  SelectCells(LastCol(), LastRow(), fixedCols_, fixedRows_, GridCommitCause::Program);
}

void GridModel::SelectColumn(int col) {
  SelectCells(col, LastRow(), col, fixedRows_, GridCommitCause::Program);
}

void GridModel::SelectRow(int row) {
  SelectCells(LastCol(), row, fixedCols_, row, GridCommitCause::Program);
}

std::vector<std::vector<std::u16string>> GridModel::SelectedTexts() const {
  const GridCellRange range = Selection();
  std::vector<std::vector<std::u16string>> rows;
  for (int row = range.top; row <= range.bottom; ++row) {
    std::vector<std::u16string>& texts = rows.emplace_back();
    for (int col = range.left; col <= range.right; ++col) texts.push_back(Cell(col, row));
  }
  return rows;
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
  // The in-place editor would be left over a cell that moved away; an edit that is refused holds
  // the view where it is.
  if (!CommitEdit(GridCommitCause::Mouse)) return;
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
  if (editMode_ == GridEditMode::Typing) editMode_ = GridEditMode::InPlace;
  if (!IsEditing()) StartEdit(GridEditMode::InPlace);
}

void GridModel::SetEditText(const std::u16string& text) {
  if (IsEditing()) CellText(col_, row_) = text;
}

// The edit has ended before the hook runs, so that whatever the hook calls finds a settled grid.
bool GridModel::CommitEdit(GridCommitCause cause) {
  if (!IsEditing()) return true;
  const int col = col_;
  const int row = row_;
  std::u16string text = Cell(col, row);
  std::u16string before = std::move(textBeforeEdit_);
  EndEdit();
  const bool accepted = !onCommit || onCommit(col, row, text, cause);
  if (accepted) {
    CellText(col, row) = std::move(text);
  } else if (HoldsRefusedEdit(cause) && col == col_ && row == row_) {
    // The drafter stays on the cell to correct what was typed: the text, selected, with the caret
    // keys moving in it.
    CellText(col, row) = std::move(text);
    textBeforeEdit_ = std::move(before);
    editMode_ = GridEditMode::InPlace;
    selectEditText_ = true;
  } else {
    CellText(col, row) = std::move(before);
  }
  return accepted;
}

bool GridModel::TakeEditTextSelection() { return std::exchange(selectEditText_, false); }

void GridModel::CancelEdit() {
  if (!IsEditing()) return;
  CellText(col_, row_) = std::move(textBeforeEdit_);
  EndEdit();
}

GridKeyResult GridModel::KeyDown(GridKey key, GridModifiers modifiers) {
  switch (key) {
    case GridKey::Escape:
      if (IsEditing()) {
        CancelEdit();
      } else if (HasRange()) {
        CollapseSelection();
      } else {
        return {};  // the window's: it presses Cancel
      }
      return {true};
    case GridKey::F2:
      BeginEdit();
      return {true};
    case GridKey::Delete:
      return {};  // the editor's in an edit, else the window's command that clears the selection
    default:
      // Every move, also one that stays on the cell (Enter on the last row), ends the edit; a
      // refused commit holds the move back, with the edit still open.
      if (!CommitEdit(GridCommitCause::Key)) return {true};
      return Navigate(key, modifiers);
  }
}

bool GridModel::WantsEscape() const { return IsEditing() || HasRange(); }

bool GridModel::TabLeavesGrid(bool backwards) const {
  if (backwards) return col_ == fixedCols_ && row_ == fixedRows_;
  return col_ == LastCol() && row_ == LastRow();
}

bool GridModel::KeyGoesToEditor(GridKey key, GridModifiers modifiers) const {
  if (key == GridKey::Delete) return IsEditing();
  if (editMode_ != GridEditMode::InPlace) return false;
  switch (key) {
    case GridKey::Left:
    case GridKey::Right:
      return true;
    case GridKey::Home:
    case GridKey::End:
      return !modifiers.ctrl;
    default:
      return false;
  }
}

bool GridModel::TypeChar(char16_t ch) {
  if (IsEditing()) return false;
  const bool backspace = ch == u'\b';
  if (!backspace && (ch < 0x20 || ch == 0x7F)) return false;
  StartEdit(GridEditMode::Typing);
  CellText(col_, row_) = backspace ? std::u16string() : std::u16string(1, ch);
  return true;
}

GridHit GridModel::MouseDown(int x, int y, bool doubleClick, bool extend) {
  drag_ = Drag::None;
  const GridHit hit = HitTest(x, y);
  if (hit.area == GridArea::Outside) return hit;
  if (hit.area == GridArea::Fixed) {
    PressHeader(hit, extend);
    return hit;
  }
  SelectCells(extend ? anchorCol_ : hit.col, extend ? anchorRow_ : hit.row, hit.col, hit.row,
              GridCommitCause::Mouse);
  if (IsEditing() && (col_ != hit.col || row_ != hit.row)) return hit;  // a refused edit holds
  if (doubleClick) {
    BeginEdit();  // no drag: the pointer now belongs to the editor
  } else {
    drag_ = Drag::Cells;
  }
  return hit;
}

bool GridModel::MouseMove(int x, int y) {
  if (drag_ == Drag::None) return false;
  const GridCellRange selection = Selection();
  const int leftCol = leftCol_;
  const int topRow = topRow_;
  // A drag of whole rows keeps the current cell in the first column, of whole columns in the
  // first row.
  const int toCol = drag_ == Drag::Rows ? col_ : DragTarget(GridAxis::Horizontal, x);
  const int toRow = drag_ == Drag::Columns ? row_ : DragTarget(GridAxis::Vertical, y);
  SelectCells(anchorCol_, anchorRow_, toCol, toRow, GridCommitCause::Mouse);
  // The anchor stays, so the same rectangle means the same current cell.
  return Selection() != selection || leftCol_ != leftCol || topRow_ != topRow;
}

void GridModel::MouseUp() { drag_ = Drag::None; }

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

std::u16string& GridModel::CellText(int col, int row) {
  return cells_[static_cast<size_t>(Index(col, row))];
}

int GridModel::LastFullyVisible(GridAxis axis) const {
  return std::max(First(axis), First(axis) + FullyVisible(axis) - 1);
}

// An edit belongs to one cell, so it ends whenever the selection stops being that cell alone.
void GridModel::SelectCells(int anchorCol, int anchorRow, int col, int row,
                            GridCommitCause cause) {
  anchorCol = Clamp(anchorCol, fixedCols_, LastCol());
  anchorRow = Clamp(anchorRow, fixedRows_, LastRow());
  col = Clamp(col, fixedCols_, LastCol());
  row = Clamp(row, fixedRows_, LastRow());
  const bool sameCell = col == col_ && row == row_ && anchorCol == col && anchorRow == row;
  if (!sameCell && !CommitEdit(cause) && IsEditing()) return;  // a refused edit holds its cell
  anchorCol_ = anchorCol;
  anchorRow_ = anchorRow;
  col_ = col;
  row_ = row;
  ScrollIntoView();
}

void GridModel::MoveTo(int col, int row, bool extend) {
  if (extend) {
    SelectCells(anchorCol_, anchorRow_, col, row, GridCommitCause::Key);
  } else {
    SelectCells(col, row, col, row, GridCommitCause::Key);
  }
}

// The selection stays: a value typed into a range can be put into all of it (Ctrl+Enter).
void GridModel::StartEdit(GridEditMode mode) {
  ScrollIntoView();
  textBeforeEdit_ = Cell(col_, row_);
  editMode_ = mode;
}

void GridModel::EndEdit() {
  editMode_ = GridEditMode::None;
  textBeforeEdit_.clear();
}

GridKeyResult GridModel::Navigate(GridKey key, GridModifiers modifiers) {
  const bool extend = modifiers.shift;
  switch (key) {
    case GridKey::Left: MoveTo(col_ - 1, row_, extend); break;
    case GridKey::Right: MoveTo(col_ + 1, row_, extend); break;
    case GridKey::Up: MoveTo(col_, row_ - 1, extend); break;
    case GridKey::Down: MoveTo(col_, row_ + 1, extend); break;
    case GridKey::Enter: MoveTo(col_, row_ + (modifiers.shift ? -1 : 1), false); break;
    case GridKey::Tab: return Tab(modifiers.shift);
    case GridKey::Home:
      MoveTo(fixedCols_, modifiers.ctrl ? fixedRows_ : row_, extend);
      break;
    case GridKey::End:
      MoveTo(LastCol(), modifiers.ctrl ? LastRow() : row_, extend);
      break;
    case GridKey::PageUp:
    case GridKey::PageDown: {
      // As in a spreadsheet the view and the current cell move by the same page.
      const int page = std::max(1, FullyVisibleRows()) * (key == GridKey::PageUp ? -1 : 1);
      topRow_ = Clamp(topRow_ + page, fixedRows_, MaxTopRow());
      MoveTo(col_, row_ + page, extend);
      break;
    }
    default: return {};
  }
  return {true};
}

// Tab runs through the data cells row by row; past the last (or, backwards, the first) cell the
// focus leaves the grid so that the keyboard can reach the other controls.
GridKeyResult GridModel::Tab(bool backwards) {
  if (TabLeavesGrid(backwards)) {
    CollapseSelection();
    return {true, backwards ? GridLeave::PreviousControl : GridLeave::NextControl};
  }
  if (backwards) {
    const bool first = col_ == fixedCols_;
    MoveTo(first ? LastCol() : col_ - 1, first ? row_ - 1 : row_, false);
  } else {
    const bool last = col_ == LastCol();
    MoveTo(last ? fixedCols_ : col_ + 1, last ? row_ + 1 : row_, false);
  }
  return {true};
}

// A press on the corner selects everything; on a column (row) header it selects the whole column
// (row), or with extend whole columns (rows) from the anchor's, and starts a drag by whole ones.
void GridModel::PressHeader(const GridHit& hit, bool extend) {
  const bool onColumn = hit.col >= fixedCols_;
  const bool onRow = hit.row >= fixedRows_;
  if (onColumn) {
    SelectCells(extend ? anchorCol_ : hit.col, LastRow(), hit.col, fixedRows_,
                GridCommitCause::Mouse);
    drag_ = Drag::Columns;
  } else if (onRow) {
    SelectCells(LastCol(), extend ? anchorRow_ : hit.row, fixedCols_, hit.row,
                GridCommitCause::Mouse);
    drag_ = Drag::Rows;
  } else {
    SelectCells(LastCol(), LastRow(), fixedCols_, fixedRows_, GridCommitCause::Mouse);
  }
}

// The data column (row) a drag reaches at the pixel: the one under it when wholly shown, else the
// nearest wholly shown one. Beyond either edge of the scrolling part the view first moves one on,
// so that holding the pointer there runs through the grid.
int GridModel::DragTarget(GridAxis axis, int pixel) {
  if (pixel < FixedExtent(axis)) {
    ScrollBy(axis, -1);
    return First(axis);
  }
  if (pixel >= ClientExtent(axis)) {
    ScrollBy(axis, 1);
    return LastFullyVisible(axis);
  }
  const int index = HitIndex(axis, pixel);
  const int last = LastFullyVisible(axis);
  return index < 0 ? last : std::min(index, last);
}

}  // namespace gui
