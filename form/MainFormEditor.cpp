// The width-table editor beyond showing and storing: every cell the drafter commits is checked,
// the clipboard takes and gives blocks in the spreadsheets' text format, and every change of a
// table made in this window can be undone and redone. Texts are judged here and become numbers
// before they reach the table model; the model keeps the history.
#include <algorithm>
#include <utility>

#include "converter/WidthText.h"
#include "form/MainForm.h"
#include "form/MainFormCells.h"
#include "form/TabHint.h"
#include "helpers/MyFunc.h"
#include "platform/grid/GridClipboard.h"

namespace {

const std::u16string NothingToPaste = u"クリップボードに貼り付けられる値がありません";
const std::u16string ClipboardFailed = u"クリップボードに書き込めませんでした";

gui::GridCellRange AllCells() { return GridRange(TLayerRange::Whole()); }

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

void TForm1::ShowShownTable() { window_.ShowTable(Tables.Table()); }

// A note (a refused value, a file that could not be read) stays on the status line until the
// drafter's next action; otherwise the line shows what the drawing holds on the current cell and
// what OK would change.
void TForm1::Note(const std::u16string& text) {
  ShowStatus(text);
  note_ = true;
  noteHint_.clear();
}

// Every text of the status line while the window is open goes through here, after the note on
// where the keys are.
void TForm1::ShowStatus(const std::u16string& text) {
  statusText_ = text;
  if (statusLine_.Set(StatusLineText(KeysHint(keysAt_), text))) window_.StatusPending();
}

void TForm1::FlushStatus() {
  if (const std::optional<std::u16string> text = statusLine_.Take()) window_.SetStatusText(*text);
}

void TForm1::KeysMoved(TKeysPlace place) {
  const bool hintChanges = KeysHint(place) != KeysHint(keysAt_);
  keysAt_ = place;
  if (hintChanges && EditorOpen()) ShowStatus(statusText_);
}

void TForm1::TabControl1Click() { window_.FocusGrid(); }

void TForm1::CheckBoxMouseUp() { window_.FocusGrid(); }

void TForm1::ShowUsage() {
  if (!usage_) return;
  window_.ResultChanged();
  const TElementKinds kinds = CheckedKinds();
  std::array<bool, LayerTableCells> used{};
  for (size_t i = 0; i < used.size(); ++i) used[i] = usage_->Cell(i, kinds).Elements > 0;
  if (!usedShownSet_ || used != usedShown_) {
    window_.SetUsedCells(used);
    usedShown_ = used;
    usedShownSet_ = true;
  }
  if (note_) return;
  const auto fits = [this](const std::u16string& text) {
    return window_.StatusTextFits(StatusLineText(KeysHint(keysAt_), text));
  };
  ShowStatus(
      UsageStatusText(*usage_, names_, Tables.Table(), kinds, CellAt(currentCol_, currentRow_), fits));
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

TPictureSource TForm1::PictureSource() const {
  TPictureSource source;
  source.drawing = JG.get();
  source.table = Tables.Table();
  source.kinds = CheckedKinds();
  source.cell = static_cast<int32_t>(CellIndex(currentCol_, currentRow_));
  source.names = &names_;
  return source;
}

TCurveGroupsBack TForm1::CurveGroupsBack() const {
  TCurveGroupsBack back;
  if (!Settings.KeepCurves) return back;
  back.Choice = TCurveGroups::KeepWhole;
  if (JG) back.Kept = CountKeptCurveGroups(*JG, curvePlan_, Tables.Table(), CheckedKinds());
  return back;
}

std::u16string TForm1::LabelMHint() const {
  if (note_ && !noteHint_.empty()) return noteHint_;
  if (!usage_) return {};
  return ChangeSummaryText(*usage_, names_, Tables.Table(), CheckedKinds(), losses_,
                           openNotes_.Tooltip, CurveGroupsBack());
}

std::u16string TForm1::TabControl1Hint(int32_t index) const {
  const int32_t table = index + 1;
  if (table != ShownTable()) return TabHintText(ClampedTable(Settings.LayTbl[table]));
  TLayerTable shown = Tables.Table();
  shown.Comment = window_.CommentText();
  return TabHintText(shown);
}

std::u16string TForm1::StringGrid1CellHint(int32_t col, int32_t row) const {
  if (col == 0 && row == 0) return {};
  if (col == 0) return names_.GroupTitle(CellAt(col, row).Group);
  if (row == 0) return names_.LayerTitle(CellAt(col, row).Layer);
  if (!usage_) return {};
  return UsageTooltipText(*usage_, names_, CheckedKinds(), CellAt(col, row));
}

// What every action of the drafter does first: the last note has been read, a running edit
// ends, and a comment typed since the last change becomes a change of its own.
void TForm1::BeginAction() {
  note_ = false;
  refusedOnFocusLoss_ = false;
  window_.CommitCellEdit();
  RecordCommentChange();
}

// The comment box's text becomes the table's comment when its edit ends: on leaving the box, and
// at the start of every other action.
void TForm1::RecordCommentChange() { Tables.SetComment(window_.CommentText()); }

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
  text = IntToText(*width);  // the grid shows it as the cell's text
  Tables.Fill(TLayerRange::Of(CellAt(col, row)), *width);
  ShowUsage();
  return true;
}

void TForm1::StringGrid1Command(gui::GridCommand command) {
  if (!EditorOpen()) return;
  if (command == gui::GridCommand::Fill) {
    Fill();
    return;
  }
  BeginAction();
  switch (command) {
    case gui::GridCommand::Undo: ShowChange(Tables.Undo()); break;
    case gui::GridCommand::Redo: ShowChange(Tables.Redo()); break;
    case gui::GridCommand::Cut:
      if (CopySelection()) FillSelection(KeepWidth);
      break;
    case gui::GridCommand::Copy: CopySelection(); break;
    case gui::GridCommand::Paste: Paste(); break;
    case gui::GridCommand::Clear: FillSelection(KeepWidth); break;
    case gui::GridCommand::SelectAll: window_.SetSelection(AllCells()); break;
    case gui::GridCommand::Fill: break;
  }
  ShowUsage();
}

bool TForm1::CanRunCommand(gui::GridCommand command) const {
  switch (command) {
    case gui::GridCommand::Undo:
      return Tables.CanUndo() || window_.CommentText() != Tables.Table().Comment;
    case gui::GridCommand::Redo: return Tables.CanRedo();
    case gui::GridCommand::Paste: return !window_.ClipboardText().empty();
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
  Tables.Fill(CellRange(window_.Selection()), width);
  ShowShownTable();
}

bool TForm1::CopySelection() {
  const gui::GridCellRange range = window_.Selection();
  gui::GridBlock block;
  for (int32_t row = range.top; row <= range.bottom; ++row) {
    std::vector<std::u16string>& fields = block.emplace_back();
    for (int32_t col = range.left; col <= range.right; ++col) {
      fields.push_back(IntToText(Tables.Width(CellAt(col, row))));
    }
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
  const gui::GridCellRange selection = window_.Selection();
  const bool fillsSelection = block.size() == 1 && block[0].size() == 1;
  size_t widest = 0;
  for (const auto& fields : block) widest = std::max(widest, fields.size());
  gui::GridCellRange target = selection;
  if (!fillsSelection) {
    target.right = std::min<int32_t>(GridSide, selection.left + static_cast<int32_t>(widest) - 1);
    target.bottom =
        std::min<int32_t>(GridSide, selection.top + static_cast<int32_t>(block.size()) - 1);
  }
  // The values that land in the grid, checked row by row in the order the drafter reads them.
  TWidthBlock widths;
  for (int32_t row = target.top; row <= target.bottom; ++row) {
    const auto& fields = block[fillsSelection ? 0 : static_cast<size_t>(row - target.top)];
    std::vector<int32_t>& values = widths.emplace_back();
    for (int32_t col = target.left; col <= (fillsSelection ? target.left : target.right); ++col) {
      const size_t field = static_cast<size_t>(col - target.left);
      if (field >= fields.size()) break;  // a short row leaves the cells after it alone
      const std::optional<int32_t> width = ParseWidthText(fields[field]);
      if (!width) {
        Note(CellName(col, row) + u" の" + RefusedWidthMessage(fields[field]) +
             u"。何も貼り付けていません");
        return;
      }
      values.push_back(*width);
    }
    if (fillsSelection) break;
  }
  if (fillsSelection) {
    Tables.Fill(CellRange(target), widths[0][0]);
  } else {
    Tables.PlaceBlock(CellAt(target.left, target.top), widths);
  }
  ShowShownTable();
  window_.SetSelection(target);
  if (fillsSelection) return;
  const size_t rowsOut = block.size() - static_cast<size_t>(target.bottom - target.top + 1);
  const size_t colsOut = widest - static_cast<size_t>(target.right - target.left + 1);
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

// An undo or a redo shows the table it changed, with the changed cells selected and brought into
// view, so that a change made out of sight does not go unseen.
void TForm1::ShowChange(const std::optional<TTableChange>& change) {
  if (!change) return;
  if (ShownTable() != change->Table) window_.SetTabIndex(change->Table - 1);
  ShowShownTable();
  if (change->Cells) window_.SetSelection(GridRange(*change->Cells));
}
