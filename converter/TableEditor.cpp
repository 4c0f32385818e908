/*
 * Keeps a working copy of one width table apart from the stored set and records its changes for
 * undo and redo. The editing operations build a complete new table and hand it to Change, which
 * records the step and replaces the working copy. Undo and Redo move a step between the two stacks
 * and go through ReturnTo, which may switch tables. Stored tables change only through StoreInto.
 */
#include "converter/TableEditor.h"

#include <algorithm>
#include <utility>

namespace {

// The smallest range of cells holding every width that differs between the two tables.
std::optional<TLayerRange> ChangedCells(const TLayerTable& a, const TLayerTable& b) {
  std::optional<TLayerRange> range;
  ForEachCell(TLayerRange::Whole(), [&](TLayerCell cell) {
    if (a.lay[cell.Index()] == b.lay[cell.Index()]) return;
    if (!range) {
      range = TLayerRange::Of(cell);
      return;
    }
    // Layers restart in each group, so both ends need widening, while First.Group stays that of
    // the first difference. Differences at group 2 layer 5 and group 4 layer 3 give groups 2 to 4,
    // layers 3 to 5.
    range->First.Layer = std::min(range->First.Layer, cell.Layer);
    range->Last.Layer = std::max(range->Last.Layer, cell.Layer);
    range->Last.Group = cell.Group;  // groups come in order
  });
  return range;
}

}  // namespace

TLayerTable ClampedTable(const TLayerTable& table) {
  TLayerTable clamped = table;
  for (int32_t& width : clamped.lay) width = ClampWidth(width);
  return clamped;
}

TTableEditor::TTableEditor(TLayerTables& stored) : stored_(stored) { Show(1); }

int32_t TTableEditor::Width(TLayerCell cell) const {
  return cell.InTable() ? edits_.lay[cell.Index()] : KeepWidth;
}

void TTableEditor::Show(int32_t n) {
  shown_ = (n >= 1 && n <= LayerTableCount) ? n : 1;
  edits_ = ClampedTable(stored_[shown_]);
}

void TTableEditor::StoreInto(int32_t n) { stored_[n] = edits_; }

// The stored side is clamped as Show clamps it, so a stored width of 40000 shown as -1 does not
// count as an edit.
bool TTableEditor::HasUnstoredEdits() const { return edits_ != ClampedTable(stored_[shown_]); }

void TTableEditor::Change(const TLayerTable& after) {
  if (after == edits_) return;
  // The step must copy edits_ before it is overwritten below.
  undo_.push_back({shown_, edits_, after});
  redo_.clear();
  edits_ = after;
}

void TTableEditor::Fill(const TLayerRange& range, int32_t width) {
  TLayerTable after = edits_;
  const int32_t value = ClampWidth(width);
  ForEachCell(range, [&](TLayerCell cell) { after.lay[cell.Index()] = value; });
  Change(after);
}

void TTableEditor::PlaceBlock(TLayerCell first, const TWidthBlock& block) {
  TLayerTable after = edits_;
  for (size_t r = 0; r < block.size(); ++r) {
    for (size_t c = 0; c < block[r].size(); ++c) {
      const TLayerCell cell{first.Group + static_cast<int32_t>(r),
                            first.Layer + static_cast<int32_t>(c)};
      // Cells of the block that fall outside the table are dropped, not wrapped into the next
      // group.
      if (cell.InTable()) after.lay[cell.Index()] = ClampWidth(block[r][c]);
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
  // ReturnTo takes references into step, so step is moved to redo_ only afterwards.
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
    // Must come before shown_ changes, while edits_ still belongs to the table being left.
    StoreInto(shown_);
    shown_ = table;
  }
  edits_ = to;
  return {table, ChangedCells(from, to), from.Comment != to.Comment};
}
