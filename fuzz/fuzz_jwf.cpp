// Arbitrary bytes as a JWF file, imported through the window's handler (the file-open dialog
// answers with the file) into the grid of the shown table, which is then stored.
//
// Properties: only the 16 x 16 data cells change; the header cells and the comment stay; every
// cell shows a width of the table model in its plain form; the stored table holds only -1..30000.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "form/MainForm.h"
#include "form/MainFormCells.h"
#include "fuzz/FuzzSupport.h"
#include "helpers/MyFunc.h"

namespace {

// One header line plus the 16 data lines each way, so data cells have col and row 1..16 and the
// loops over them start at 1.
constexpr int32_t GridCells = 17;  // headers at row 0 and column 0

// Stands in for the real window with no screen behind it. Only the comment and the cells are kept,
// for the checks after the import; the other setters drop what they get, and the questions get a
// fixed answer, so a run never waits for a user.
class ImportWindow : public TForm1Window {
 public:
  explicit ImportWindow(std::u16string file) : file_(std::move(file)) {}

  int32_t Left() const override { return 0; }
  int32_t Top() const override { return 0; }
  void SetPosition(int32_t, int32_t) override {}
  TKeptSize KeptSize() const override { return {}; }
  void ApplyKeptSize(const TKeptSize&) override {}
  void ShowPreview(const TPreviewPlace&) override {}
  bool PreviewOpened() const override { return false; }
  TPreviewPlace PreviewPlace() const override { return {}; }
  void ResultChanged() override {}
  void SetLayerNames(const TLayerNames&) override {}
  void Close() override {}
  int32_t TabIndex() const override { return 0; }
  void SetTabIndex(int32_t) override {}
  std::u16string CommentText() const override { return comment; }
  void SetCommentText(const std::u16string& text) override { comment = text; }
  // The table's comment replaces the kept one, so showing a table with another comment during the
  // import trips the comment check. The widths reach the cells through SetCell.
  void ShowTable(const TLayerTable& table) override {
    comment = table.Comment;
    PutWidths(*this, table);
  }
  // Not an override: PutWidths gets this object itself. The index is not checked, so col and row
  // must both lie in 0..16.
  void SetCell(int32_t col, int32_t row, const std::u16string& text) { cells[Index(col, row)] = text; }
  // Any call counts as a finding, whatever the names are.
  void SetHeaders(const std::array<std::u16string, 16>&,
                  const std::array<std::u16string, 16>&) override {
    fuzz::Fail("a header cell was set");
  }
  void SetColWidth(int32_t, int32_t) override {}
  void SetUsedCells(const std::array<bool, 256>&) override {}
  gui::GridCellRange Selection() const override { return {}; }
  void SetSelection(const gui::GridCellRange&) override {}
  bool CommitCellEdit() override { return true; }
  std::optional<std::u16string> TakeCellEdit() override { return std::nullopt; }
  void FocusGrid() override {}
  std::u16string ClipboardText() const override { return {}; }
  bool SetClipboardText(const std::u16string&) override { return false; }
  void SetLayerLabels(const std::u16string&, const std::u16string&) override {}
  void SetStatusText(const std::u16string&) override {}
  void ShowProgress(const std::u16string&) override {}
  void StatusPending() override {}
  bool StatusTextFits(const std::u16string&) const override { return true; }
  bool Checked(TKindBox) const override { return false; }
  void SetChecked(TKindBox, bool) override {}
  bool ConfirmYesNo(const std::u16string&) override { return false; }
  bool ConfirmDefaultNo(const std::u16string&) override { return false; }
  TCloseAnswer ConfirmYesNoCancel(const std::u16string&) override { return TCloseAnswer::No; }
  void ShowWarning(const std::u16string&) override {}
  bool AskRetryCancel(const std::u16string&) override { return false; }
  // This is how the input gets in: the dialog is accepted at once with the scratch file as the
  // choice.
  bool ExecuteOpenDialog(TOpenDialogState& dialog) override {
    dialog.FileName = file_;
    return true;
  }
  bool ExecuteTextDialog(const std::u16string&, const std::u16string&, std::u16string&,
                         const TTextCheck&) override {
    return false;
  }

  // Start value that the check after the import compares with.
  std::u16string comment = u"comment";
  std::array<std::u16string, GridCells * GridCells> cells{};

 private:
  // Row by row: col 3 of row 2 is 2 * 17 + 3 = 37, and row 0 takes entries 0..16.
  static size_t Index(int32_t col, int32_t row) {
    return static_cast<size_t>(row * GridCells + col);
  }
  std::u16string file_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the path is made once per process; each run then overwrites the same file.
  static const std::u16string file = fuzz::ScratchFile("env.jwf");
  static const std::u16string exe = fuzz::ScratchFile("k805.exe");
  fuzz::WriteInput(file, data, size);

  ImportWindow window(file);
  // Marked before the form exists, so a write to row 0 from its constructor would show up as well.
  // In row 0 the column alone is the index.
  for (int32_t col = 0; col < GridCells; ++col) window.cells[static_cast<size_t>(col)] = u"h";
  // The form works on this window, which is declared first and so outlives it.
  TForm1 form(window, exe);
  form.Button5Click();

  if (window.comment != u"comment") fuzz::Fail("the import changed the comment");
  for (int32_t col = 0; col < GridCells; ++col) {
    if (window.cells[static_cast<size_t>(col)] != u"h") fuzz::Fail("a header cell changed");
  }
  // Every data cell shows the width the table will store, in its plain form.
  for (int32_t row = 1; row < GridCells; ++row) {
    for (int32_t col = 1; col < GridCells; ++col) {
      const std::u16string& text = window.cells[static_cast<size_t>(row * GridCells + col)];
      // Text to number, into range and back must give the same text: "007" comes back as "7" and
      // fails, and so does "30001", which the clamp changes. An empty cell reads as 0 and fails
      // too, so all 256 must have been filled.
      if (IntToText(ClampWidth(TextToInt(text))) != text) fuzz::Fail("a cell shows another width");
    }
  }
  // Checked apart from the cells, because the window above has no method that hands their text
  // back to the form.
  form.StoreLayTbl(1);
  for (int32_t w : form.Settings.LayTbl[1].lay) {
    if (w < KeepWidth || w > MaxWidth) fuzz::Fail("a width outside -1..30000 was stored");
  }
  return 0;
}
