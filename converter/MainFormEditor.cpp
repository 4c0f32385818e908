// The width-table editor beyond showing and storing: every cell the drafter commits is checked,
// the clipboard takes and gives blocks in the spreadsheets' text format, and every change of a
// table made in this window can be undone and redone.
//
// The shown table's edits live in the grid and the comment box, as before; the editor only ever
// puts texts there that mean what they show ("25", "-1"), so reading them back as the table will
// store them gives exactly what the drafter sees. Each change is kept as the shown table's state
// before and after it (comment and 256 widths), with the table it was made on; undoing a change on
// another table first switches back to it, storing the tab left as a switch by the user does.
#include <algorithm>
#include <utility>

#include "converter/MainForm.h"
#include "converter/MainFormCells.h"
#include "converter/WidthText.h"
#include "helpers/MyFunc.h"
#include "platform/gui/GridClipboard.h"

namespace {

const std::u16string NothingToPaste = u"クリップボードに貼り付けられる値がありません";
const std::u16string ClipboardFailed = u"クリップボードに書き込めませんでした";

TCellRange AllCells() { return {1, 1, GridSide, GridSide}; }

std::array<std::u16string, LayerTableCells> TextsOf(const TLayerTable& state) {
  std::array<std::u16string, LayerTableCells> texts;
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = IntToText(state.lay[i]);
  return texts;
}

// "はみ出した 2 行・3 列は貼り付けていません" for what fell outside the grid.
std::u16string CutOffNote(size_t rows, size_t cols) {
  std::u16string parts;
  if (rows > 0) parts += IntToText(static_cast<int32_t>(rows)) + u" 行";
  if (rows > 0 && cols > 0) parts += u"・";
  if (cols > 0) parts += IntToText(static_cast<int32_t>(cols)) + u" 列";
  return u"はみ出した " + parts + u"は貼り付けていません";
}

}  // namespace

int32_t TForm1::ShownTable() const {
  const int32_t index = window_.TabIndex();
  return (index >= 0 && index < LayerTableCount) ? index + 1 : 0;
}

// The shown table as storing it would give it.
TLayerTable TForm1::ShownState() const {
  TLayerTable state;
  state.Comment = window_.CommentText();
  for (int32_t row = 1; row <= GridSide; ++row) {
    for (int32_t col = 1; col <= GridSide; ++col) {
      state.lay[CellIndex(col, row)] = ClampWidth(TextToInt(window_.Cell(col, row)));
    }
  }
  return state;
}

void TForm1::ShowState(const TLayerTable& state) {
  window_.SetCommentText(state.Comment);
  window_.SetDataCells(TextsOf(state));
  shown_ = state;
}

// A note (a refused value, a file that could not be read) stays on the status line until the
// drafter's next action; otherwise the line shows what the drawing holds on the current cell and
// what OK would change.
void TForm1::Note(const std::u16string& text) {
  window_.SetStatusText(text);
  note_ = true;
}

void TForm1::ShowUsage() {
  if (!usage_) return;
  const TElementKinds kinds = CheckedKinds();
  std::array<bool, LayerTableCells> used{};
  for (size_t i = 0; i < used.size(); ++i) used[i] = usage_->Cell(i, kinds).Elements > 0;
  if (!usedShownSet_ || used != usedShown_) {
    window_.SetUsedCells(used);
    usedShown_ = used;
    usedShownSet_ = true;
  }
  if (note_) return;
  const auto fits = [](const std::u16string&) { return true; };
  window_.SetStatusText(UsageStatusText(*usage_, shown_, kinds, currentCol_, currentRow_, fits));
}

void TForm1::StringGrid1UserAction() {
  if (!EditorOpen() || !note_) return;
  note_ = false;
  ShowUsage();
}

void TForm1::StringGrid1SelectCell(int32_t col, int32_t row) {
  currentCol_ = col;
  currentRow_ = row;
  if (EditorOpen()) ShowUsage();
}

TElementKinds TForm1::CheckedKinds() const {
  TElementKinds kinds;
  kinds.Points = window_.Checked(TKindBox::Points);
  kinds.Dimensions = window_.Checked(TKindBox::Dimensions);
  kinds.Solids = window_.Checked(TKindBox::Solids);
  kinds.AnyColour = window_.Checked(TKindBox::AnyColour);
  return kinds;
}

std::u16string TForm1::StringGrid1CellHint(int32_t col, int32_t row) const {
  if (!usage_) return {};
  return UsageTooltipText(*usage_, CheckedKinds(), col, row);
}

// What every action of the drafter does first: the last note has been read, a running edit
// ends, and a comment typed since the last change becomes a change of its own.
void TForm1::BeginAction() {
  note_ = false;
  refusedOnFocusLoss_ = false;
  window_.CommitCellEdit();
  RecordCommentChange();
}

void TForm1::Record(const TLayerTable& before, const TLayerTable& after) {
  shown_ = after;
  if (before == after || ShownTable() == 0) return;
  undo_.push_back({ShownTable(), before, after});
  redo_.clear();
}

void TForm1::RecordCommentChange() {
  const std::u16string comment = window_.CommentText();
  if (comment == shown_.Comment) return;
  TLayerTable before = ShownState();
  before.Comment = shown_.Comment;
  TLayerTable after = before;
  after.Comment = comment;
  Record(before, after);
}

void TForm1::ChangeShown(const TLayerTable& after) {
  const TLayerTable before = ShownState();
  ShowState(after);
  Record(before, after);
}

bool TForm1::HasUnstoredEdits() const {
  const int32_t n = ShownTable();
  if (n == 0) return false;
  TLayerTable stored = Settings.LayTbl[n];
  for (int32_t& width : stored.lay) width = ClampWidth(width);
  return ShownState() != stored;
}

// The controls report on their way out too (an edit losing the focus as the window is
// destroyed): once the window has closed, nothing is an edit any more.
bool TForm1::EditorOpen() const { return JG != nullptr; }

bool TForm1::StringGrid1CommitCell(int32_t col, int32_t row, std::u16string& text,
                                   bool focusLost) {
  if (!EditorOpen()) return true;
  if (col < 1 || col > GridSide || row < 1 || row > GridSide) return false;
  const std::optional<int32_t> width = ParseWidthText(text);
  if (!width) {
    Note(RefusedWidthMessage(text));
    refusedOnFocusLoss_ = focusLost;
    return false;
  }
  refusedOnFocusLoss_ = false;
  RecordCommentChange();
  text = IntToText(*width);
  // The grid still holds the typed text; the cache knows what the cell showed before the edit.
  TLayerTable before = ShownState();
  before.lay[CellIndex(col, row)] = shown_.lay[CellIndex(col, row)];
  TLayerTable after = before;
  after.lay[CellIndex(col, row)] = *width;
  Record(before, after);
  ShowUsage();
  return true;
}

void TForm1::StringGrid1Command(TGridCommand command) {
  if (!EditorOpen()) return;
  if (command == TGridCommand::Fill) {
    Fill();
    return;
  }
  BeginAction();
  switch (command) {
    case TGridCommand::Undo: Undo(); break;
    case TGridCommand::Redo: Redo(); break;
    case TGridCommand::Cut:
      if (CopySelection()) FillSelection(KeepWidth);
      break;
    case TGridCommand::Copy: CopySelection(); break;
    case TGridCommand::Paste: Paste(); break;
    case TGridCommand::Clear: FillSelection(KeepWidth); break;
    case TGridCommand::SelectAll: window_.SetSelection(AllCells()); break;
    case TGridCommand::Fill: break;
  }
  ShowUsage();
}

bool TForm1::CanRunCommand(TGridCommand command) const {
  switch (command) {
    case TGridCommand::Undo: return !undo_.empty() || window_.CommentText() != shown_.Comment;
    case TGridCommand::Redo: return !redo_.empty();
    case TGridCommand::Paste: return !window_.ClipboardText().empty();
    default: return true;
  }
}

void TForm1::Edit1Enter() {
  Edit1Exit();
  window_.FocusGrid();
}

void TForm1::Edit1Exit() {
  if (EditorOpen()) RecordCommentChange();
}

// The counts follow the check boxes at once.
void TForm1::CheckBoxClick() {
  refusedOnFocusLoss_ = false;
  note_ = false;
  if (EditorOpen()) ShowUsage();
}

void TForm1::FillSelection(int32_t width) {
  const TCellRange range = window_.Selection();
  TLayerTable after = ShownState();
  for (int32_t row = range.Top; row <= range.Bottom; ++row) {
    for (int32_t col = range.Left; col <= range.Right; ++col) after.lay[CellIndex(col, row)] = width;
  }
  ChangeShown(after);
}

bool TForm1::CopySelection() {
  const TCellRange range = window_.Selection();
  gui::GridBlock block;
  for (int32_t row = range.Top; row <= range.Bottom; ++row) {
    std::vector<std::u16string>& fields = block.emplace_back();
    for (int32_t col = range.Left; col <= range.Right; ++col) fields.push_back(window_.Cell(col, row));
  }
  if (window_.SetClipboardText(gui::FormatGridBlock(block))) return true;
  Note(ClipboardFailed);
  return false;
}

// A block goes with its top-left corner to the selection's top-left cell; a single value fills
// the whole selection. Every value is checked before anything changes, so one bad value leaves
// the table exactly as it was.
void TForm1::Paste() {
  const gui::GridBlock block = gui::ParseGridBlock(window_.ClipboardText());
  if (block.empty()) {
    Note(NothingToPaste);
    return;
  }
  const TCellRange selection = window_.Selection();
  const bool fillsSelection = block.size() == 1 && block[0].size() == 1;
  TCellRange target = selection;
  if (!fillsSelection) {
    size_t widest = 0;
    for (const auto& fields : block) widest = std::max(widest, fields.size());
    target.Right = std::min<int32_t>(GridSide, selection.Left + static_cast<int32_t>(widest) - 1);
    target.Bottom =
        std::min<int32_t>(GridSide, selection.Top + static_cast<int32_t>(block.size()) - 1);
  }
  TLayerTable after = ShownState();
  for (int32_t row = target.Top; row <= target.Bottom; ++row) {
    for (int32_t col = target.Left; col <= target.Right; ++col) {
      const auto& fields = fillsSelection ? block[0] : block[static_cast<size_t>(row - target.Top)];
      const size_t field = fillsSelection ? 0 : static_cast<size_t>(col - target.Left);
      if (field >= fields.size()) continue;  // a short row leaves the cells after it alone
      const std::optional<int32_t> width = ParseWidthText(fields[field]);
      if (!width) {
        Note(CellName(col, row) + u" の" + RefusedWidthMessage(fields[field]) +
               u"。何も貼り付けていません");
        return;
      }
      after.lay[CellIndex(col, row)] = *width;
    }
  }
  ChangeShown(after);
  window_.SetSelection(target);
  if (fillsSelection) return;
  size_t widest = 0;
  for (const auto& fields : block) widest = std::max(widest, fields.size());
  const size_t rowsOut = block.size() - static_cast<size_t>(target.Bottom - target.Top + 1);
  const size_t colsOut = widest - static_cast<size_t>(target.Right - target.Left + 1);
  if (rowsOut > 0 || colsOut > 0) Note(CutOffNote(rowsOut, colsOut));
}

// Ctrl+Enter: the value being typed goes into every selected cell instead of the one edited.
void TForm1::Fill() {
  const std::optional<std::u16string> typed = window_.TakeCellEdit();
  BeginAction();
  const std::optional<int32_t> width = typed ? ParseWidthText(*typed) : std::nullopt;
  if (!typed) {
    ShowUsage();
    return;
  }
  if (!width) {
    Note(RefusedWidthMessage(*typed));
  } else {
    FillSelection(*width);
  }
  ShowUsage();
}

void TForm1::Undo() {
  if (undo_.empty()) return;
  TEditStep step = std::move(undo_.back());
  undo_.pop_back();
  ReturnTo(step.Table, step.Before);
  redo_.push_back(std::move(step));
}

void TForm1::Redo() {
  if (redo_.empty()) return;
  TEditStep step = std::move(redo_.back());
  redo_.pop_back();
  ReturnTo(step.Table, step.After);
  undo_.push_back(std::move(step));
}

void TForm1::ReturnTo(int32_t table, const TLayerTable& state) {
  const int32_t shown = ShownTable();
  if (shown != table) {
    if (shown != 0) StoreLayTbl(shown);
    window_.SetTabIndex(table - 1);
  }
  ShowState(state);
}
