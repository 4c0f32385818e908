// The twenty width tables as the window edits them, as numbers: the stored tables (those the
// settings file, the conversion and the batch program read) and the shown table's edits that are
// not stored yet, with the history of every change made in this window.
//
// The window's grid and comment box only show the shown table. Each editing operation works on a
// range of cells as numbers; the current cell and the selection are the grid's own. A change of
// the shown table is kept as the table before and after it, with the table it was made on, so that
// undoing a change made on another table first switches back to that table, storing the one left
// as a switch by the user does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "converter/LayerCell.h"
#include "converter/WidthTables.h"

// A block of widths placed with its first cell on one cell: a row per layer group, each holding
// the layers in order. A short row leaves the cells after it as they are.
using TWidthBlock = std::vector<std::vector<int32_t>>;

// What an undo or a redo changed: the table it showed again, and the smallest range holding every
// cell whose width it changed (none when only the comment changed).
struct TTableChange {
  int32_t Table = 1;
  std::optional<TLayerRange> Cells;
  bool Comment = false;
};

class TTableEditor {
 public:
  // stored: the twenty tables that the editor stores into; they must outlive the editor.
  explicit TTableEditor(TLayerTables& stored);

  // The shown table's number, 1..20, and its widths and comment with the edits.
  int32_t Shown() const { return shown_; }
  const TLayerTable& Table() const { return edits_; }
  int32_t Width(TLayerCell cell) const;  // a cell outside the table: -1

  // Shows table n (outside 1..20: 1) as it is stored, every width outside -1..30000 shown as -1.
  // What the table left had is not stored: that is the caller's decision.
  void Show(int32_t n);
  // Stores the shown table's edits into table n (normally the shown one).
  void StoreInto(int32_t n);
  // True when the shown table's edits differ from what is stored for it.
  bool HasUnstoredEdits() const;

  // The editing operations. Each that changes the shown table is one step of the history and
  // empties what could be redone; one that changes nothing leaves the history alone.
  void Fill(const TLayerRange& range, int32_t width);  // every cell of the range in the table
  void PlaceBlock(TLayerCell first, const TWidthBlock& block);
  void Replace(const TLayerTable& table);  // widths and comment at once (the fill buttons)
  void ReplaceWidths(const TLayerTable& table);  // the widths only; the comment stays
  void SetComment(const std::u16string& comment);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // Takes back the last change, or makes it again; nullopt when there is none. A change made on
  // another table first stores the shown one and shows that table.
  std::optional<TTableChange> Undo();
  std::optional<TTableChange> Redo();

 private:
  struct Step {
    int32_t Table = 1;
    TLayerTable Before;
    TLayerTable After;
  };

  void Change(const TLayerTable& after);
  TTableChange ReturnTo(int32_t table, const TLayerTable& from, const TLayerTable& to);

  TLayerTables& stored_;
  int32_t shown_ = 1;
  TLayerTable edits_;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
};

// The stored form of a table as the editor shows it: every width outside -1..30000 as -1.
TLayerTable ClampedTable(const TLayerTable& table);
