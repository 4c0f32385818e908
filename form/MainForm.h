// The main window's logic: the run sequence (show, OK, Cancel, close), the width-table editor
// (showing and storing tables, switching tabs, the fill buttons, checking what is typed, the
// clipboard, undo and redo) and the JWF import. It works on the window through TForm1Window, so
// the same code runs in the real window and in the tests.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "converter/Conversion.h"
#include "converter/LayerNames.h"
#include "converter/LayerUsage.h"
#include "converter/ProgramFiles.h"
#include "converter/SettingsFile.h"
#include "converter/TableEditor.h"
#include "exchange/ExchangeFile.h"
#include "exchange/JwwGaibu.h"
#include "form/ChangeSummary.h"
#include "form/KeysHint.h"
#include "form/OpenNotes.h"
#include "form/StatusLine.h"
#include "form/UsageText.h"
#include "picture/PictureSource.h"
#include "platform/grid/GridKeys.h"

// The four element-kind check boxes.
enum class TKindBox { Points, Dimensions, Solids, AnyColour };  // CheckBox1, 3, 4, 5


// Why the text of the text dialog is not taken: the message shown in it, and the line of the text
// (from 1; 0 for none) that it selects.
struct TTextRefusal {
  std::u16string Message;
  int32_t Line = 0;
};
// The text dialog's OK: nullopt takes the text and closes the dialog.
using TTextCheck = std::function<std::optional<TTextRefusal>(const std::u16string& text)>;

// The answer to the question asked when the window closes with edits that are not stored.
enum class TCloseAnswer { Yes, No, Cancel };

// The settings of the JWF import's file-open dialog that last for the run.
struct TOpenDialogState {
  std::u16string InitialDir;
  std::u16string FileName;  // the full name of the file chosen last, or a name to propose
};

// What the handlers need of the window. Grid cells are addressed (column, row), both 0..16; row 0
// and column 0 are the headers. The grid and the comment box show the table model's shown table;
// the only text they hold of their own is an edit still being typed.
class TForm1Window {
 public:
  virtual ~TForm1Window() = default;

  // The window's place: while it is maximised or minimised, the place it returns to.
  virtual int32_t Left() const = 0;
  virtual int32_t Top() const = 0;
  virtual void SetPosition(int32_t left, int32_t top) = 0;
  // The client size in 96-DPI pixels of the window's restored rectangle, and whether it is
  // maximised; and the window taking a kept size, which it makes fit its display (no size: the
  // default size), maximised when it was.
  virtual TKeptSize KeptSize() const = 0;
  virtual void ApplyKeptSize(const TKeptSize& kept) = 0;
  // Closes the window; the window then calls TForm1::FormClose.
  virtual void Close() = 0;

  // The tab strip; setting the index from the program runs no tab-switch handler.
  virtual int32_t TabIndex() const = 0;
  virtual void SetTabIndex(int32_t index) = 0;

  virtual std::u16string CommentText() const = 0;  // Edit1
  virtual void SetCommentText(const std::u16string& text) = 0;

  // Shows a table: its comment in the comment box and its 256 widths in the grid's data cells,
  // with one repaint. A running cell edit ends without a commit.
  virtual void ShowTable(const TLayerTable& table) = 0;
  // The texts of the header row (the layers) and the header column (the layer groups).
  virtual void SetHeaders(const std::array<std::u16string, 16>& layers,
                          const std::array<std::u16string, 16>& groups) = 0;
  // The width in pixels at 96 DPI; the window scales it to its display.
  virtual void SetColWidth(int32_t col, int32_t width) = 0;
  // The preview: shown at a place the settings file kept (or at its default place), whether it
  // was opened in this run, and its place now (or when it was closed). The picture follows
  // ResultChanged, which comes after every action that may change what OK gives or the current
  // cell; the window asks TForm1::PictureSource what the picture shows.
  virtual void ShowPreview(const TPreviewPlace& place) = 0;
  virtual bool PreviewOpened() const = 0;
  virtual TPreviewPlace PreviewPlace() const = 0;
  virtual void ResultChanged() = 0;
  // The drawing's names of its layer groups and layers, shown beside the row headers and in the
  // cells where they have room.
  virtual void SetLayerNames(const TLayerNames& names) = 0;
  // Marks the data cells of the layers that the drawing uses (row by row: group 0 layer 0, group 0
  // layer 1, ...).
  virtual void SetUsedCells(const std::array<bool, 256>& used) = 0;
  virtual gui::GridCellRange Selection() const = 0;
  // Selects the range and brings it into view; the current cell becomes its top-left cell.
  virtual void SetSelection(const gui::GridCellRange& range) = 0;
  // Ends a running in-place edit as a commit does, through StringGrid1CommitCell. False when it
  // was refused; true when it was accepted or none ran.
  virtual bool CommitCellEdit() = 0;
  // The text of a running in-place edit, which then ends without a commit; nullopt when none ran.
  virtual std::optional<std::u16string> TakeCellEdit() = 0;
  virtual void FocusGrid() = 0;

  // The clipboard's text (empty when it holds none) and putting text on it (false when it could not).
  virtual std::u16string ClipboardText() const = 0;
  virtual bool SetClipboardText(const std::u16string& text) = 0;

  virtual void SetLayerLabels(const std::u16string& above, const std::u16string& beside) = 0;
  // LabelM. The status line's text shows with the window's next paint; the handlers write it
  // once per action of the drafter (StatusPending asks the window to call FlushStatus after the
  // message being handled). The conversion's progress is painted at once: the message loop does
  // not run while the conversion does.
  virtual void SetStatusText(const std::u16string& text) = 0;
  virtual void ShowProgress(const std::u16string& text) = 0;
  virtual void StatusPending() = 0;
  // Whether text fits on the status line in one line, as the window measures it with its font.
  virtual bool StatusTextFits(const std::u16string& text) const = 0;

  virtual bool Checked(TKindBox box) const = 0;
  virtual void SetChecked(TKindBox box, bool checked) = 0;

  // The confirmation box: question icon, Yes and No, centred on the screen. True for Yes.
  virtual bool ConfirmYesNo(const std::u16string& text) = 0;
  // The question box with はい and いいえ whose default button is いいえ, so that Enter does not
  // agree to what it asks. True for はい.
  virtual bool ConfirmDefaultNo(const std::u16string& text) = 0;
  // The question box with はい, いいえ and キャンセル.
  virtual TCloseAnswer ConfirmYesNoCancel(const std::u16string& text) = 0;
  // A warning box with an OK button, and the box with 再試行 and キャンセル (true for 再試行).
  virtual void ShowWarning(const std::u16string& text) = 0;
  virtual bool AskRetryCancel(const std::u16string& text) = 0;
  // The file-open dialog of the JWF import, opened with dialog's folder and file name. True when
  // the user chose a file; dialog.FileName is then its full name.
  virtual bool ExecuteOpenDialog(TOpenDialogState& dialog) = 0;
  // The dialog that edits a text file's lines: caption, a note above the multi-line box, and the
  // text in the box (lines ended by CR LF). OK asks check, which may keep it open. True when it
  // closed by OK, text then being the box's text.
  virtual bool ExecuteTextDialog(const std::u16string& caption, const std::u16string& note,
                                 std::u16string& text, const TTextCheck& check) = 0;
};

class TForm1 {
 public:
  // exeFullName: the running executable, from which the program folder and the settings file
  // are named.
  TForm1(TForm1Window& window, std::u16string exeFullName);

  void FormShow();
  // Asked before every close: false keeps the window open. A close without OK while the shown
  // table has edits that are not stored asks whether to store them.
  bool FormCloseQuery();
  void FormClose();
  // OK. On a selection with block insertions, a table that changes a width first asks whether
  // the blocks may go: the host deletes them from the drawing when it reads the converted file.
  void Button1Click();
  void Button2Click();  // Cancel
  void Button3Click();  // "ALL -1"
  void Button4Click();  // "ALL 0"
  void Button5Click();  // "JWF読込み"
  void TabControl1Changing();  // before a switch made by the user
  void TabControl1Change();    // after it

  void ShowLayTbl(int32_t n);
  void StoreLayTbl(int32_t n);

  // The editor. A cell's edit is being committed: text is what was typed; it becomes the width's
  // own text, or the edit is refused (false) and the status line says why. focusLost: the edit
  // ended because another control took the focus (the OK button, say).
  bool StringGrid1CommitCell(int32_t col, int32_t row, std::u16string& text, bool focusLost);
  void StringGrid1Command(gui::GridCommand command);
  bool CanRunCommand(gui::GridCommand command) const;
  // Enter in the comment box, and the box losing the focus: the comment is an edit of its own.
  void Edit1Enter();
  void Edit1Exit();
  // A check box was clicked.
  void CheckBoxClick();
  // A click of the mouse leaves the keys with the table: on a tab (after the switch it made) and
  // on a check box (when the button is released, whether or not the box changed). The keyboard
  // reaches the other controls only by the Tab key.
  void TabControl1Click();
  void CheckBoxMouseUp();
  // The keyboard focus moved; the status line says where the keys are when Enter there would
  // press OK.
  void KeysMoved(TKeysPlace place);
  // The grid's context menu: a width of the standard series into every selected cell, and every
  // selected cell of a used layer set to the width most of its elements have (one undo step each).
  void StandardWidthClick(int32_t width);
  void DrawingWidthsClick();
  // The context menu's 「曲線を保つ」: switches whether OK writes curve groups back whole; the
  // choice is kept in the settings file (Settings.KeepCurves, which the menu shows as its check).
  void KeepCurvesClick();
  // The context menu's layer-name rules (the file beside the program): every cell of the shown
  // table whose layer name a rule matches takes its width, as one undo step; and the dialog that
  // edits the file.
  void NameRulesFillClick();
  void NameRulesEditClick();
  // The grid is about to act on a key or a click: the note on the status line has been read.
  void StringGrid1UserAction();
  // After the message that StatusPending followed: writes the status line, if its text changed.
  void FlushStatus();
  // The grid's current cell moved.
  void StringGrid1SelectCell(int32_t col, int32_t row);
  // The tooltip of the tab at index: the comment of its table, the shown one as it stands in the
  // comment box.
  std::u16string TabControl1Hint(int32_t index) const;
  // The status line's tooltip: what OK will do, layer by layer, and what the write-back loses.
  std::u16string LabelMHint() const;
  // The tooltip of a data cell: its names, then every width its elements have, one a line; of a
  // header: the names of its group or of its layer in every group; empty for none.
  std::u16string StringGrid1CellHint(int32_t col, int32_t row) const;

  // What the preview shows: the drawing, the shown table with the edits and the check boxes as
  // they stand, and the current cell.
  TPictureSource PictureSource() const;

  // The model.
  std::u16string ExePath;
  std::u16string DatFile;
  bool OKflag = false;
  TSettings Settings;  // Fmx, Fmy, LayN, LayTbl, the check boxes and the stored import folder
  // The tables as the editor holds them: Settings.LayTbl as stored, and the shown table's edits.
  TTableEditor Tables{Settings.LayTbl};
  std::unique_ptr<TJGdata> JG;
  TOpenDialogState OpenDialog1;
  TExchangeRead Exchange;   // what was found of the exchange file when the window opened
  TSettingsRead Settings0;  // what was found of the settings file when the window opened

 private:
  bool EditorOpen() const;
  int32_t ShownTable() const;
  void ShowShownTable();
  void BeginAction();
  void RecordCommentChange();
  void FillSelection(int32_t width);
  bool CopySelection();
  void Paste();
  void Fill();
  void ShowChange(const std::optional<TTableChange>& change);
  void Note(const std::u16string& text);
  void ShowStatus(const std::u16string& text);
  std::u16string NameRulesFile() const;
  void ShowUsage();
  TCurveGroupsBack CurveGroupsBack() const;
  TElementKinds CheckedKinds() const;
  void Import();
  void ReportFilesAtStart();
  bool BlocksMayGo();
  void Convert(const TElementKinds& kinds);
  void SaveSettings();
  bool SaveSettingsAs(const std::u16string& file);

  TForm1Window& window_;
  std::u16string exeFullName_;
  bool refusedOnFocusLoss_ = false;  // an edit was refused as the focus left the grid
  // The drawing's elements per layer and width, counted once when the window opens.
  std::unique_ptr<TLayerUsage> usage_;
  TLayerNames names_;  // the drawing's layer names as shown, read once with the counts
  TWriteBackLosses losses_;  // what a write-back of this drawing cannot give back
  TJwwCurvePlan curvePlan_;  // the drawing's curve groups, as a write-back that keeps them sees them
  TOpenFacts openFacts_;     // what the window opened on: the exchange file, widths, blocks
  TOpenNotes openNotes_;     // what the window said when it opened, and its tooltip's notes
  std::array<bool, LayerTableCells> usedShown_{};  // the cells the grid shows as used
  bool usedShownSet_ = false;
  bool note_ = false;  // the status line holds a note that stays until the next action
  std::u16string statusText_;  // the status line's note or counts, without the keys' note
  TStatusLine statusLine_;     // what the status line shows and is to show
  TKeysPlace keysAt_ = TKeysPlace::Table;
  std::u16string noteHint_;  // the note's own tooltip of the status line, when it has one
  int32_t currentCol_ = 1;
  int32_t currentRow_ = 1;
};

// The texts of the window that the handlers set.
extern const std::u16string LayerLabelAbove;   // "レイヤ"
extern const std::u16string LayerLabelBeside;  // the word for layer group, one character a line
extern const std::u16string ConfirmFillMinus1;
extern const std::u16string ConfirmFillZero;
// The tab's mark of table n: "①" for 1 .. "⑳" for 20.
std::u16string TableMark(int32_t n);
// The question when the window closes with edits of table n not stored:
// "表①の変更を保存しますか？（図面は変わりません）".
std::u16string ConfirmStoreEdits(int32_t n);
// The question OK asks on a selection with block insertions that a conversion would delete.
std::u16string ConfirmBlockLoss(int64_t blockInserts);

// A file's failure in the drafter's words ("アクセスが拒否されました"), for the messages.
std::u16string Reason(const rtl::FileError& error);

// A path cut to at most length characters for the status line: its start gives way to "…".
std::u16string ShortenPath(const std::u16string& path, size_t length);
// path + suffix, with the path shortened as far as needed for fits to accept the whole.
std::u16string FittedPathNote(const std::u16string& path, const std::u16string& suffix,
                              const std::function<bool(const std::u16string&)>& fits);
