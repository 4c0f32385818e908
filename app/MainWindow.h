// The program's one window: the controls of MainWindowLayout over our control layer, shown to the
// handlers of TForm1 through TForm1Window. The handlers decide; this class only shows and reports.
// The layout's pixels are those of 96 DPI; the window lays its controls out, and makes its fonts,
// for the DPI of its display, again whenever that changes.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/MainWindowPreview.h"
#include "form/MainForm.h"
#include "form/MainWindowLayout.h"
#include "platform/gui/Control.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Font.h"
#include "platform/gui/Form.h"
#include "platform/gui/StringGrid.h"

namespace gui {
class CheckBox;
}  // namespace gui

// The first installed of the gothic faces the grid's numbers are drawn in.
std::u16string GothicFace();

class MainWindow final : public TForm1Window {
 public:
  // Creates the hidden window with all its controls. exeFullName names the program's files.
  explicit MainWindow(std::u16string exeFullName);

  // Shows the window; the first time, TForm1::FormShow runs before it appears.
  void Show(int showCommand);
  gui::Form& Form() { return *form_; }

  int32_t Left() const override;
  int32_t Top() const override;
  void SetPosition(int32_t left, int32_t top) override;
  TKeptSize KeptSize() const override;
  void ApplyKeptSize(const TKeptSize& kept) override;
  void Close() override;
  int32_t TabIndex() const override;
  void SetTabIndex(int32_t index) override;
  std::u16string CommentText() const override;
  void SetCommentText(const std::u16string& text) override;
  void ShowTable(const TLayerTable& table) override;
  void SetHeaders(const std::array<std::u16string, 16>& layers,
                  const std::array<std::u16string, 16>& groups) override;
  void SetColWidth(int32_t col, int32_t width) override;
  void SetUsedCells(const std::array<bool, 256>& used) override;
  void SetLayerNames(const TLayerNames& names) override;
  void ShowPreview(const TPreviewPlace& place) override;
  bool PreviewOpened() const override;
  TPreviewPlace PreviewPlace() const override;
  void ResultChanged() override;
  gui::GridCellRange Selection() const override;
  void SetSelection(const gui::GridCellRange& range) override;
  bool CommitCellEdit() override;
  std::optional<std::u16string> TakeCellEdit() override;
  void FocusGrid() override;
  std::u16string ClipboardText() const override;
  bool SetClipboardText(const std::u16string& text) override;
  void SetLayerLabels(const std::u16string& above, const std::u16string& beside) override;
  void SetStatusText(const std::u16string& text) override;
  void ShowProgress(const std::u16string& text) override;
  void StatusPending() override;
  bool StatusTextFits(const std::u16string& text) const override;
  bool Checked(TKindBox box) const override;
  void SetChecked(TKindBox box, bool checked) override;
  bool ConfirmYesNo(const std::u16string& text) override;
  bool ConfirmDefaultNo(const std::u16string& text) override;
  TCloseAnswer ConfirmYesNoCancel(const std::u16string& text) override;
  void ShowWarning(const std::u16string& text) override;
  bool AskRetryCancel(const std::u16string& text) override;
  bool ExecuteOpenDialog(TOpenDialogState& dialog) override;
  bool ExecuteTextDialog(const std::u16string& caption, const std::u16string& note,
                         std::u16string& text, const TTextCheck& check) override;

 private:
  // The two fonts of the window, for one DPI.
  struct Fonts {
    explicit Fonts(int dpi);
    gui::Font form;
    gui::Font gothic;
  };

  void CreateControls();
  std::unique_ptr<gui::Control> CreateControl(const ControlLayout& row, HWND parent);
  void ApplyOptions(const ControlLayout& row);
  void LayOut(int dpi);
  void PlaceControls();
  TClientSize WholeTableClientSize() const;
  void BindEvents();
  void BindGridEvents();
  void ShowGridMenu(POINT screen);
  bool OnFormMessage(const MSG& message);
  TKeysPlace KeysPlaceOf(HWND window) const;
  void OnFocusChange(HWND focus);
  bool TakeUndoKey(const MSG& message);
  void SetUpOpenDialog();
  HWND HandleOf(ControlName name) const;
  // The control of that name as the type that its kind in the layout gives it.
  template <class T>
  T& Get(ControlName name) const {
    return dynamic_cast<T&>(*controls_[static_cast<size_t>(name)]);
  }
  gui::CheckBox& BoxOf(TKindBox box) const;

  // Declared first, so that they outlive the controls that use them.
  std::unique_ptr<Fonts> fonts_;
  std::array<std::unique_ptr<gui::Control>, ControlCount> controls_;
  gui::Form* form_ = nullptr;         // controls_[Form1]
  gui::TStringGrid* grid_ = nullptr;  // controls_[StringGrid1]
  gui::OpenDialog openDialog_;
  TForm1 form1_;
  std::unique_ptr<PreviewWindow> preview_;  // after form1_, whose state it shows
};
