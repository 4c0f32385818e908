/*
 * Keeps a working copy of one table beside the stored ones and records its changes as before and
 * after pairs. The editing operations build a complete new table and hand it to Change, which
 * starts a new history step. Undo and Redo move a step between the two stacks and let ReturnTo set
 * the working copy. Stored tables are written only through StoreInto, so a caller that wants the
 * edits kept must call it before Show.
 */
#include "converter/TableEditor.h"

#include <algorithm>
#include <utility>

#include "converter/MainFormCells.h"

namespace {

bool InGrid(int32_t col, int32_t row) {
  return col >= 1 && col <= GridSide && row >= 1 && row <= GridSide;
}

// The smallest range of grid cells holding every width that differs between the two tables.
std::optional<gui::GridCellRange> ChangedCells(const TLayerTable& a, const TLayerTable& b) {
  std::optional<gui::GridCellRange> range;
  for (int32_t row = 1; row <= GridSide; ++row) {
    for (int32_t col = 1; col <= GridSide; ++col) {
      const size_t i = CellIndex(col, row);
      if (a.lay[i] == b.lay[i]) continue;
      if (!range) {
        range = gui::GridCellRange{col, row, col, row};
        continue;
      }
      // Differences at column 5, row 2 and column 3, row 4 give columns 3..5, rows 2..4; top stays
      // as the first hit set it.
      range->left = std::min(range->left, col);
      range->right = std::max(range->right, col);
      range->bottom = row;  // rows come in order
    }
  }
  return range;
}

}  // namespace

TLayerTable ClampedTable(const TLayerTable& table) {
  TLayerTable clamped = table;
  for (int32_t& width : clamped.lay) width = ClampWidth(width);
  return clamped;
}

TTableEditor::TTableEditor(TLayerTables& stored) : stored_(stored) { Show(1); }

int32_t TTableEditor::Width(int32_t col, int32_t row) const {
  return InGrid(col, row) ? edits_.lay[CellIndex(col, row)] : KeepWidth;
}

void TTableEditor::Show(int32_t n) {
  shown_ = (n >= 1 && n <= LayerTableCount) ? n : 1;
  edits_ = ClampedTable(stored_[shown_]);
}

void TTableEditor::StoreInto(int32_t n) { stored_[n] = edits_; }

// The stored side is clamped as Show does it, so a stored 40000, shown as -1, does not count as an
// edit.
bool TTableEditor::HasUnstoredEdits() const { return edits_ != ClampedTable(stored_[shown_]); }

void TTableEditor::Change(const TLayerTable& after) {
  if (after == edits_) return;
  undo_.push_back({shown_, edits_, after});
  redo_.clear();
  edits_ = after;
}

void TTableEditor::Fill(const gui::GridCellRange& range, int32_t width) {
  TLayerTable after = edits_;
  const int32_t value = ClampWidth(width);
  // Clipped before indexing: rows 0..3 fill rows 1..3, and a range wholly outside the grid changes
  // nothing.
  for (int32_t row = std::max(range.top, 1); row <= std::min(range.bottom, GridSide); ++row) {
    for (int32_t col = std::max(range.left, 1); col <= std::min(range.right, GridSide); ++col) {
      after.lay[CellIndex(col, row)] = value;
    }
  }
  Change(after);
}

void TTableEditor::PlaceBlock(int32_t col, int32_t row, const TWidthBlock& block) {
  TLayerTable after = edits_;
  for (size_t r = 0; r < block.size(); ++r) {
    for (size_t c = 0; c < block[r].size(); ++c) {
      const int32_t cellCol = col + static_cast<int32_t>(c);
      const int32_t cellRow = row + static_cast<int32_t>(r);
      // Cells beyond the grid are dropped: a block three wide placed at column 15 fills columns 15
      // and 16.
      if (InGrid(cellCol, cellRow)) after.lay[CellIndex(cellCol, cellRow)] = ClampWidth(block[r][c]);
    }
  }
  Change(after);
}

void TTableEditor::Replace(const TLayerTable& table) { Change(ClampedTable(table)); }

void TTableEditor::ReplaceWidths(const TLayerTable& table) {
  TLayerTable after = ClampedTable(table);
  after.Comment = edits_.Comment;
  Change(after);
}

void TTableEditor::SetComment(const std::u16string& comment) {
  TLayerTable after = edits_;
  after.Comment = comment;
  Change(after);
}

std::optional<TTableChange> TTableEditor::Undo() {
  if (undo_.empty()) return std::nullopt;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  // Undo goes from After to Before, Redo the other way. This must precede the push, which moves
  // the step's tables away.
  const TTableChange change = ReturnTo(step.Table, step.After, step.Before);
  redo_.push_back(std::move(step));
  return change;
}

std::optional<TTableChange> TTableEditor::Redo() {
  if (redo_.empty()) return std::nullopt;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  const TTableChange change = ReturnTo(step.Table, step.Before, step.After);
  undo_.push_back(std::move(step));
  return change;
}

// The table of the step is shown in the state the step leads to; a switch to it stores the table
// left, as a switch by the user does.
TTableChange TTableEditor::ReturnTo(int32_t table, const TLayerTable& from,
                                    const TLayerTable& to) {
  if (table != shown_) {
    // Must run while shown_ and edits_ still belong to the table being left.
    StoreInto(shown_);
    shown_ = table;
  }
  edits_ = to;
  return {table, ChangedCells(from, to), from.Comment != to.Comment};
}
