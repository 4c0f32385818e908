// A window without a screen for the main window's handlers, and a program folder to run them in.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "converter/WidthText.h"
#include "form/MainForm.h"
#include "form/MainFormCells.h"
#include "helpers/MyFunc.h"
#include "platform/grid/GridModel.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/TextFile.h"
#include "support/SettingsSaved.h"
#include "support/StatusLineWidth.h"
#include "support/TempFolder.h"

// Holds what the real window shows; Close() calls FormClose as the real window does. The grid is
// the real grid's own model, bound to the handlers as the real window binds it, so a test types
// what a drafter types and sees what the grid would show.
struct FakeWindow : TForm1Window {
  FakeWindow() {
    grid.SetClientSize(GridClientWidth, GridClientHeight);
    grid.onCommit = [this](int col, int row, std::u16string& text, gui::GridCommitCause cause) {
      return form == nullptr ||
             form->StringGrid1CommitCell(col, row, text, cause == gui::GridCommitCause::FocusLost);
    };
  }

  // The grid's client size at 96 DPI: about six columns and seven rows show, as in the window.
  static constexpr int GridClientWidth = 289 - 4;
  static constexpr int GridClientHeight = 185 - 4;

  TForm1* form = nullptr;

  int32_t left = 0;
  int32_t top = 0;
  int32_t closes = 0;
  int32_t tabIndex = -1;
  std::u16string comment;
  gui::GridModel grid{StringGrid1Geometry};
  std::array<int32_t, 17> colWidths{};
  std::u16string labelAbove;
  std::u16string labelBeside;
  std::vector<std::u16string> statuses;  // every text written to the status line
  bool deferStatus = false;
  int32_t statusRequests = 0;
  std::array<bool, 4> checks{};
  int32_t focusGridCalls = 0;
  int32_t blockWrites = 0;      // all 256 cells shown at once, with one repaint
  int32_t selectionWrites = 0;  // selections made by the program
  std::array<bool, 256> used{};  // the cells shown as used by the drawing
  int32_t usedWrites = 0;
  std::u16string clipboard;
  bool clipboardWorks = true;

  // The user's answers: to every confirmation, and to the file-open dialog (nullopt: Cancel).
  bool confirmAnswer = false;
  std::vector<std::u16string> questions;
  TCloseAnswer closeAnswer = TCloseAnswer::No;  // as closing always did: the edits are dropped
  bool blockLossAnswer = true;  // whether OK may delete the selection's block insertions
  std::vector<std::u16string> blockLossQuestions;
  std::vector<std::u16string> closeQuestions;
  std::vector<std::u16string> warnings;
  std::vector<bool> retryAnswers;  // one per 再試行/キャンセル box, in turn; キャンセル when used up
  std::vector<std::u16string> retryQuestions;
  std::optional<std::u16string> dialogChoice;
  std::vector<TOpenDialogState> dialogsOpened;

  // The kept size as the window was given it; the real window makes it fit its screen.
  TKeptSize kept;
  int32_t keptSizeApplied = 0;
  const TLayerNames* names = nullptr;  // as last shown

  // The preview as the handlers drive it: where it was shown, whether it was, and how often the
  // result changed.
  std::optional<TPreviewPlace> previewShownAt;
  TPreviewPlace previewPlace;
  int32_t resultChanges = 0;
  void ShowPreview(const TPreviewPlace& place) override { previewShownAt = place; }
  bool PreviewOpened() const override { return previewShownAt.has_value(); }
  TPreviewPlace PreviewPlace() const override { return previewPlace; }
  void ResultChanged() override { ++resultChanges; }

  TKeptSize KeptSize() const override { return kept; }
  void ApplyKeptSize(const TKeptSize& size) override {
    kept = size;
    ++keptSizeApplied;
  }
  void SetLayerNames(const TLayerNames& shown) override { names = &shown; }

  int32_t Left() const override { return left; }
  int32_t Top() const override { return top; }
  void SetPosition(int32_t l, int32_t t) override {
    left = l;
    top = t;
  }
  void Close() override {
    ++closes;
    if (form != nullptr && form->FormCloseQuery()) form->FormClose();
  }
  int32_t TabIndex() const override { return tabIndex; }
  void SetTabIndex(int32_t index) override { tabIndex = index; }
  std::u16string CommentText() const override { return comment; }
  void SetCommentText(const std::u16string& text) override { comment = text; }

  void ShowTable(const TLayerTable& table) override {
    ++blockWrites;
    comment = table.Comment;
    PutWidths(grid, table);
  }
  void SetHeaders(const std::array<std::u16string, 16>& layers,
                  const std::array<std::u16string, 16>& groups) override {
    for (size_t i = 0; i < layers.size(); ++i) {
      grid.SetCell(static_cast<int>(i) + 1, 0, layers[i]);
      grid.SetCell(0, static_cast<int>(i) + 1, groups[i]);
    }
  }
  void SetUsedCells(const std::array<bool, 256>& marks) override {
    used = marks;
    ++usedWrites;
  }
  gui::GridCellRange Selection() const override { return grid.Selection(); }
  void SetSelection(const gui::GridCellRange& range) override {
    ++selectionWrites;
    grid.Select(range.right, range.bottom, range.right, range.bottom);
    grid.Select(range.right, range.bottom, range.left, range.top);
  }
  bool CommitCellEdit() override { return grid.CommitEdit(); }
  std::optional<std::u16string> TakeCellEdit() override {
    if (!grid.IsEditing()) return std::nullopt;
    std::u16string text = grid.EditText();
    grid.CancelEdit();
    return text;
  }
  // The real grid reports taking the focus as every control does.
  void FocusGrid() override {
    ++focusGridCalls;
    if (form != nullptr) form->KeysMoved(TKeysPlace::Table);
  }
  std::u16string ClipboardText() const override { return clipboard; }
  bool SetClipboardText(const std::u16string& text) override {
    if (clipboardWorks) clipboard = text;
    return clipboardWorks;
  }
  void SetColWidth(int32_t col, int32_t width) override {
    if (InGrid(col, 0)) colWidths[static_cast<size_t>(col)] = width;
  }

  void SetLayerLabels(const std::u16string& above, const std::u16string& beside) override {
    labelAbove = above;
    labelBeside = beside;
  }
  void SetStatusText(const std::u16string& text) override { statuses.push_back(text); }
  void ShowProgress(const std::u16string& text) override { statuses.push_back(text); }
  // As the real window's message queue would, after the handler that asked: at once, unless a
  // test holds the flushes to see what one action writes (deferStatus, then RunDeferred).
  void StatusPending() override {
    ++statusRequests;
    if (!deferStatus && form != nullptr) form->FlushStatus();
  }
  void RunDeferred() {
    if (form != nullptr) form->FlushStatus();
  }
  bool StatusTextFits(const std::u16string& text) const override { return FitsStatusLine(text); }
  bool Checked(TKindBox box) const override { return checks[static_cast<size_t>(box)]; }
  void SetChecked(TKindBox box, bool checked) override {
    checks[static_cast<size_t>(box)] = checked;
  }

  bool ConfirmYesNo(const std::u16string& text) override {
    questions.push_back(text);
    return confirmAnswer;
  }
  bool ConfirmDefaultNo(const std::u16string& text) override {
    blockLossQuestions.push_back(text);
    return blockLossAnswer;
  }
  TCloseAnswer ConfirmYesNoCancel(const std::u16string& text) override {
    closeQuestions.push_back(text);
    return closeAnswer;
  }
  void ShowWarning(const std::u16string& text) override { warnings.push_back(text); }
  bool AskRetryCancel(const std::u16string& text) override {
    const size_t asked = retryQuestions.size();
    retryQuestions.push_back(text);
    return asked < retryAnswers.size() && retryAnswers[asked];
  }
  bool ExecuteOpenDialog(TOpenDialogState& dialog) override {
    dialogsOpened.push_back(dialog);
    if (!dialogChoice) return false;
    dialog.FileName = *dialogChoice;
    return true;
  }

  // The text dialog: each OK of the user offers the next of dialogTexts to the check, until one
  // is taken (the dialog then closes by OK) or none is left (it closes by Cancel). What it
  // showed, and every refusal, are kept.
  std::vector<std::u16string> dialogTexts;
  std::vector<std::u16string> dialogShown;  // the text the dialog opened with, for every opening
  std::vector<std::u16string> dialogCaptions;
  std::vector<TTextRefusal> dialogRefusals;
  bool ExecuteTextDialog(const std::u16string& caption, const std::u16string&,
                         std::u16string& text, const TTextCheck& check) override {
    dialogCaptions.push_back(caption);
    dialogShown.push_back(text);
    for (const std::u16string& offered : dialogTexts) {
      const std::optional<TTextRefusal> refusal = check(offered);
      if (!refusal) {
        text = offered;
        return true;
      }
      dialogRefusals.push_back(*refusal);
    }
    return false;
  }

  // What the grid shows: a cell being edited gives the text typed so far.
  std::u16string Cell(int32_t col, int32_t row) const {
    return InGrid(col, row) ? grid.Cell(col, row) : u"";
  }
  // Every cell, headers included: [col][row].
  std::array<std::array<std::u16string, 17>, 17> Cells() const {
    std::array<std::array<std::u16string, 17>, 17> cells;
    for (int32_t col = 0; col <= 16; ++col) {
      for (int32_t row = 0; row <= 16; ++row) {
        cells[static_cast<size_t>(col)][static_cast<size_t>(row)] = grid.Cell(col, row);
      }
    }
    return cells;
  }

  // The user's own moves. Type goes to the cell, types text as the keyboard or an input method
  // gives it, and presses Enter (which commits and moves down, or holds a refused text). Edit leaves text in the cell's editor as it stands, without
  // a commit; Commit ends that edit as Enter does, without moving (false when refused).
  void Type(int32_t col, int32_t row, const std::u16string& text) {
    GoTo(col, row);
    grid.TypeChar(u'\b');  // an editor with an empty text
    grid.SetEditText(text);
    grid.KeyDown(gui::GridKey::Enter, {});
  }
  void Edit(int32_t col, int32_t row, const std::u16string& text) {
    GoTo(col, row);
    grid.TypeChar(u'\b');
    grid.SetEditText(text);
  }
  bool Commit(int32_t col, int32_t row, const std::u16string& text) {
    Edit(col, row, text);
    return grid.CommitEdit(gui::GridCommitCause::Key);
  }
  bool EndEdit(bool focusLost) {
    return grid.CommitEdit(focusLost ? gui::GridCommitCause::FocusLost
                                     : gui::GridCommitCause::Key);
  }
  bool Editing() const { return grid.IsEditing(); }
  // Selects from (fromCol, fromRow) to (toCol, toRow); the first cell becomes the current one.
  void Select(int32_t fromCol, int32_t fromRow, int32_t toCol, int32_t toRow) {
    grid.Select(toCol, toRow, fromCol, fromRow);
  }
  void Command(gui::GridCommand command) { form->StringGrid1Command(command); }
  void SwitchTab(int32_t index) {
    form->TabControl1Changing();
    tabIndex = index;
    form->TabControl1Change();
  }

 private:
  // Makes the cell current; a selection around the current cell stays, as typing keeps it.
  void GoTo(int32_t col, int32_t row) {
    if (grid.Col() != col || grid.Row() != row) grid.SetCurrent(col, row);
  }
  static bool InGrid(int32_t col, int32_t row) {
    const bool inside = col >= 0 && col <= 16 && row >= 0 && row <= 16;
    EXPECT_TRUE(inside) << "cell (" << col << ", " << row << ") is outside the grid";
    return inside;
  }
};

// The program folder of one run or of several runs: k805.exe (never there), k805.dat, JWC_TEMP.TXT.
class ProgramFolder {
 public:
  std::u16string ExeFullName() const { return folder_.File("k805.exe"); }
  std::u16string Path() const { return folder_.File(""); }
  std::u16string File(const std::string& name) const { return folder_.File(name); }
  // A file in a subfolder, and the subfolder with its trailing separator (name empty), written
  // with this platform's separators as the dialog would give them.
  std::u16string File(const std::string& sub, const std::string& name) const {
    return rtl::DecodeUtf8((folder_.Path() / sub / name).string());
  }
  std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }

  void WriteExchange(const std::string& bytes) const {
    WriteBytes(folder_ / "JWC_TEMP.TXT", bytes);
  }
  std::string Exchange() const { return ReadBytes(folder_ / "JWC_TEMP.TXT"); }

  void WriteSettings(const TSettings& settings) const {
    ASSERT_TRUE(SettingsSaved(folder_.File("k805.dat"), settings));
  }
  bool HasSettings() const { return std::filesystem::exists(folder_ / "k805.dat"); }
  // The settings file as the next start reads it.
  TSettings Settings() const {
    TSettings settings;
    ReadSettingsFile(folder_.File("k805.dat"), settings);
    return settings;
  }
  std::vector<std::u16string> SettingsFileLines() const {
    std::vector<std::u16string> lines;
    rtl::TextEncoding encoding = rtl::TextEncoding::Ansi;
    rtl::FileError error;
    EXPECT_TRUE(rtl::LoadLines(folder_.File("k805.dat"), lines, encoding, error)) << error.message;
    return lines;
  }

 private:
  TempFolder folder_;
};

// One run of the program: the window, the form, and FormShow done.
struct ProgramRun {
  explicit ProgramRun(const ProgramFolder& folder) : form(window, folder.ExeFullName()) {
    window.form = &form;
    form.FormShow();
  }
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  std::u16string Cell(int32_t col, int32_t row) const { return window.Cell(col, row); }

  FakeWindow window;
  TForm1 form;
};

// A run of the program on a folder with drawing as the exchange file and a settings file whose
// table 1 holds 7 in every cell, its comment as given.
struct SevensRun {
  explicit SevensRun(const std::string& drawing, const std::u16string& comment = {}) {
    folder.WriteExchange(drawing);
    TSettings settings;
    settings.LayTbl[1].lay.fill(7);
    settings.LayTbl[1].Comment = comment;
    folder.WriteSettings(settings);
    run = std::make_unique<ProgramRun>(folder);
  }
  FakeWindow& window() { return run->window; }
  TForm1& form() { return run->form; }
  std::u16string Cell(int32_t col, int32_t row) const { return run->Cell(col, row); }
  // The status line's last text.
  std::u16string LastStatus() const {
    return run->window.statuses.empty() ? u"" : run->window.statuses.back();
  }

  ProgramFolder folder;
  std::unique_ptr<ProgramRun> run;
};

// The 256 data cells' texts as SevensRun's table 1 shows them, with the cells (by index) that are
// expected to differ from 7.
inline std::vector<std::u16string> SevensWith(const std::vector<std::pair<size_t, int>>& cells) {
  std::vector<std::u16string> texts(256, u"7");
  for (const auto& [cell, width] : cells) texts[cell] = IntToText(width);
  return texts;
}

// The 256 data cells' texts, row by row.
inline std::vector<std::u16string> DataCells(const FakeWindow& window) {
  std::vector<std::u16string> texts;
  for (int32_t row = 1; row <= 16; ++row) {
    for (int32_t col = 1; col <= 16; ++col) texts.push_back(window.Cell(col, row));
  }
  return texts;
}

// The index in a table's widths of data cell (col, row).
inline size_t LayIndex(int32_t col, int32_t row) { return CellIndex(col, row); }
