// A window without a screen for the main window's handlers, and a program folder to run them in.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "converter/MainForm.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/TextFile.h"
#include "support/SettingsSaved.h"
#include "support/TempFolder.h"

// Holds what the real window shows; Close() calls FormClose as the real window does.
struct FakeWindow : TForm1Window {
  TForm1* form = nullptr;

  int32_t left = 0;
  int32_t top = 0;
  int32_t closes = 0;
  int32_t tabIndex = -1;
  std::u16string comment;
  std::array<std::array<std::u16string, 17>, 17> cells;  // [col][row]
  std::array<int32_t, 17> colWidths{};
  std::u16string labelAbove;
  std::u16string labelBeside;
  std::vector<std::u16string> statuses;
  std::array<bool, 4> checks{};
  TCellRange selection;
  int32_t focusGridCalls = 0;
  int32_t dataCellWrites = 0;   // data cells written one by one
  int32_t blockWrites = 0;      // all 256 written at once, with one repaint
  std::array<bool, 256> used{};  // the cells shown as used by the drawing
  int32_t usedWrites = 0;
  std::u16string clipboard;
  bool clipboardWorks = true;
  // A running in-place edit: its cell and the text typed so far.
  std::optional<std::array<int32_t, 2>> editCell;
  std::u16string editText;

  // The user's answers: to every confirmation, and to the file-open dialog (nullopt: Cancel).
  bool confirmAnswer = false;
  std::vector<std::u16string> questions;
  TCloseAnswer closeAnswer = TCloseAnswer::No;  // as closing always did: the edits are dropped
  std::vector<std::u16string> closeQuestions;
  std::vector<std::u16string> warnings;
  std::vector<bool> retryAnswers;  // one per 再試行/キャンセル box, in turn; キャンセル when used up
  std::vector<std::u16string> retryQuestions;
  std::optional<std::u16string> dialogChoice;
  std::vector<TOpenDialogState> dialogsOpened;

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

  std::u16string Cell(int32_t col, int32_t row) const override {
    if (!InGrid(col, row)) return u"";
    if (editCell && (*editCell)[0] == col && (*editCell)[1] == row) return editText;
    return cells[static_cast<size_t>(col)][static_cast<size_t>(row)];
  }
  void SetCell(int32_t col, int32_t row, const std::u16string& text) override {
    if (!InGrid(col, row)) return;
    if (col > 0 && row > 0) ++dataCellWrites;
    cells[static_cast<size_t>(col)][static_cast<size_t>(row)] = text;
  }
  void SetUsedCells(const std::array<bool, 256>& marks) override {
    used = marks;
    ++usedWrites;
  }
  void SetDataCells(const std::array<std::u16string, 256>& texts) override {
    ++blockWrites;
    editCell.reset();
    for (size_t i = 0; i < texts.size(); ++i) cells[i % 16 + 1][i / 16 + 1] = texts[i];
  }
  TCellRange Selection() const override { return selection; }
  void SetSelection(const TCellRange& range) override { selection = range; }
  bool CommitCellEdit() override { return EndEdit(false); }
  std::optional<std::u16string> TakeCellEdit() override {
    if (!editCell) return std::nullopt;
    editCell.reset();
    return editText;
  }
  void FocusGrid() override { ++focusGridCalls; }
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
  bool Checked(TKindBox box) const override { return checks[static_cast<size_t>(box)]; }
  void SetChecked(TKindBox box, bool checked) override {
    checks[static_cast<size_t>(box)] = checked;
  }

  bool ConfirmYesNo(const std::u16string& text) override {
    questions.push_back(text);
    return confirmAnswer;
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

  // The user's own moves. Type puts a text into a cell without the editor's check, as a grid
  // that accepted any text did; Edit types into the cell's editor and Commit ends the edit as
  // Enter does (false when refused).
  void Type(int32_t col, int32_t row, const std::u16string& text) { SetCell(col, row, text); }
  void Edit(int32_t col, int32_t row, const std::u16string& text) {
    selection = {col, row, col, row};
    editCell = std::array<int32_t, 2>{col, row};
    editText = text;
  }
  bool Commit(int32_t col, int32_t row, const std::u16string& text) {
    Edit(col, row, text);
    return EndEdit(false);
  }
  bool EndEdit(bool focusLost) {
    if (!editCell) return true;
    const auto [col, row] = *editCell;
    std::u16string text = editText;
    editCell.reset();
    if (!form->StringGrid1CommitCell(col, row, text, focusLost)) return false;
    cells[static_cast<size_t>(col)][static_cast<size_t>(row)] = text;
    return true;
  }
  void Select(int32_t fromCol, int32_t fromRow, int32_t toCol, int32_t toRow) {
    selection = {fromCol, fromRow, toCol, toRow};
  }
  void Command(TGridCommand command) { form->StringGrid1Command(command); }
  void SwitchTab(int32_t index) {
    form->TabControl1Changing();
    tabIndex = index;
    form->TabControl1Change();
  }

 private:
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
    OpenDatFile(folder_.File("k805.dat"), settings);
    return settings;
  }
  std::vector<std::u16string> SettingsFileLines() const {
    std::vector<std::u16string> lines;
    rtl::TextEncoding encoding = rtl::TextEncoding::Ansi;
    EXPECT_TRUE(rtl::LoadLines(folder_.File("k805.dat"), lines, encoding));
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

// The 256 data cells' texts, row by row.
inline std::vector<std::u16string> DataCells(const FakeWindow& window) {
  std::vector<std::u16string> texts;
  for (int32_t row = 1; row <= 16; ++row) {
    for (int32_t col = 1; col <= 16; ++col) texts.push_back(window.Cell(col, row));
  }
  return texts;
}

// The index in a table's widths of data cell (col, row).
inline size_t LayIndex(int32_t col, int32_t row) {
  return static_cast<size_t>((row - 1) * 16 + col - 1);
}
