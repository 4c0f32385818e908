// The main window's logic: the run sequence (show, OK, Cancel, close), the width-table editor
// (showing and storing tables, switching tabs, the two fill buttons) and the JWF import. It works
// on the window through TForm1Window, so the same code runs in the real window and in the tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "converter/Unit1.h"
#include "exchange/JwwGaibu.h"

// The four element-kind check boxes.
enum class TKindBox { Points, Dimensions, Solids, AnyColour };  // CheckBox1, 3, 4, 5

// The settings of the JWF import's file-open dialog that last for the run.
struct TOpenDialogState {
  std::u16string InitialDir;
  std::u16string FileName;  // the full name of the file chosen last, or a name to propose
};

// What the handlers need of the window. Grid cells are addressed (column, row), both 0..16; row 0
// and column 0 are the headers.
class TForm1Window {
 public:
  virtual ~TForm1Window() = default;

  virtual int32_t Left() const = 0;
  virtual int32_t Top() const = 0;
  virtual void SetPosition(int32_t left, int32_t top) = 0;
  // Closes the window; the window then calls TForm1::FormClose.
  virtual void Close() = 0;

  // The tab strip; setting the index from the program runs no tab-switch handler.
  virtual int32_t TabIndex() const = 0;
  virtual void SetTabIndex(int32_t index) = 0;

  virtual std::u16string CommentText() const = 0;  // Edit1
  virtual void SetCommentText(const std::u16string& text) = 0;

  // StringGrid1. A cell being edited reads as the text typed so far.
  virtual std::u16string Cell(int32_t col, int32_t row) const = 0;
  virtual void SetCell(int32_t col, int32_t row, const std::u16string& text) = 0;
  virtual void SetColWidth(int32_t col, int32_t width) = 0;

  virtual void SetLayerLabels(const std::u16string& above, const std::u16string& beside) = 0;
  // LabelM, repainted at once: the message loop does not run while the conversion does.
  virtual void SetStatusText(const std::u16string& text) = 0;

  virtual bool Checked(TKindBox box) const = 0;
  virtual void SetChecked(TKindBox box, bool checked) = 0;

  // The confirmation box: question icon, Yes and No, centred on the screen. True for Yes.
  virtual bool ConfirmYesNo(const std::u16string& text) = 0;
  // The file-open dialog of the JWF import, opened with dialog's folder and file name. True when
  // the user chose a file; dialog.FileName is then its full name.
  virtual bool ExecuteOpenDialog(TOpenDialogState& dialog) = 0;
};

class TForm1 {
 public:
  // exeFullName: the running executable, from which the program folder and the settings file
  // are named.
  TForm1(TForm1Window& window, std::u16string exeFullName);

  void FormShow();
  void FormClose();
  void Button1Click();  // OK
  void Button2Click();  // Cancel
  void Button3Click();  // "ALL -1"
  void Button4Click();  // "ALL 0"
  void Button5Click();  // "JWF読込み"
  void TabControl1Changing();  // before a switch made by the user
  void TabControl1Change();    // after it

  void ShowLayTbl(int32_t n);
  void StoreLayTbl(int32_t n);
  void ReadJwfLayWid();

  // The model.
  std::u16string ExePath;
  std::u16string DatFile;
  bool OKflag = false;
  TSettings Settings;  // Fmx, Fmy, LayN, LayTbl, the check boxes and the stored import folder
  std::unique_ptr<TJGdata> JG;
  std::vector<std::u16string> MemoT;  // the JWF import's line buffer
  TOpenDialogState OpenDialog1;

 private:
  TForm1Window& window_;
  std::u16string exeFullName_;
};

// The texts of the window that the handlers set.
extern const std::u16string LayerLabelAbove;   // "レイヤ"
extern const std::u16string LayerLabelBeside;  // the word for layer group, one character a line
extern const std::u16string ConfirmFillMinus1;
extern const std::u16string ConfirmFillZero;
