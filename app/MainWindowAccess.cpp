// What TForm1's handlers read from the window and set in it.
#include "app/MainWindow.h"

#include "form/MainFormCells.h"

#include <algorithm>
#include <vector>

#include "helpers/MyFunc.h"
#include "platform/gui/CheckBox.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/Edit.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Label.h"
#include "platform/gui/TabControl.h"
#include "platform/gui/TextDialog.h"

int32_t MainWindow::Left() const { return form_->Left(); }

int32_t MainWindow::Top() const { return form_->Top(); }

void MainWindow::SetPosition(int32_t left, int32_t top) { form_->SetPosition(left, top); }

TKeptSize MainWindow::KeptSize() const {
  const SIZE size = form_->RestoredClientSize();
  return {{size.cx, size.cy}, form_->Maximised()};
}

// The kept size is in 96-DPI pixels; the window's display may have another DPI and another size
// than the one it was kept on. Without a kept size the window opens showing the whole table.
void MainWindow::ApplyKeptSize(const TKeptSize& kept) {
  const int dpi = form_->Dpi();
  const gui::Bounds minimum = DefaultClientArea(dpi);
  const SIZE workArea = form_->WorkAreaClientSize();
  const SIZE room = form_->RoomClientSize();
  TClientSize size = kept.Size;
  if (size.Width > 0 && size.Height > 0) {
    size = {gui::ScaleForDpi(size.Width, dpi), gui::ScaleForDpi(size.Height, dpi)};
  }
  const TClientSize fitted =
      OpeningWindowSize(size, WholeTableClientSize(), {minimum.width, minimum.height},
                        {workArea.cx, workArea.cy}, {room.cx, room.cy});
  form_->SetClientSize(fitted.Width, fitted.Height);
  form_->MaximiseOnShow(kept.Maximised);
}

// The client size at which the grid shows every cell whole and the tab strip every tab: the
// default size, grown by what each of them lacks there. Both stretch one for one with the
// window.
TClientSize MainWindow::WholeTableClientSize() const {
  const int dpi = form_->Dpi();
  const gui::Bounds client = DefaultClientArea(dpi);
  const auto bounds = MainWindowBounds(dpi, client.width, client.height);
  const gui::Bounds grid = bounds[static_cast<size_t>(ControlName::StringGrid1)];
  const gui::Bounds tabs = bounds[static_cast<size_t>(ControlName::TabControl1)];
  const SIZE wholeGrid = grid_->WholeWindowSize();
  const int wholeTabs = Get<gui::TabControl>(ControlName::TabControl1).WholeRowWidth();
  const int wider =
      std::max({0, static_cast<int>(wholeGrid.cx) - grid.width, wholeTabs - tabs.width});
  const int taller = std::max(0, static_cast<int>(wholeGrid.cy) - grid.height);
  return {client.width + wider, client.height + taller};
}

void MainWindow::SetLayerNames(const TLayerNames& names) {
  grid_->BeginUpdate();
  for (int32_t group = 0; group < LayerSide; ++group) {
    grid_->SetNote(0, GridRow({group, 0}), names.Group(group));
  }
  ForEachCell(TLayerRange::Whole(), [&](TLayerCell cell) {
    grid_->SetNote(GridCol(cell), GridRow(cell), names.Layer(cell.Index()));
  });
  grid_->EndUpdate();
}

void MainWindow::Close() { form_->Close(); }

int32_t MainWindow::TabIndex() const { return Get<gui::TabControl>(ControlName::TabControl1).Index(); }

void MainWindow::SetTabIndex(int32_t index) {
  Get<gui::TabControl>(ControlName::TabControl1).SetIndex(index);
}

std::u16string MainWindow::CommentText() const { return Get<gui::Edit>(ControlName::Edit1).Text(); }

void MainWindow::SetCommentText(const std::u16string& text) {
  Get<gui::Edit>(ControlName::Edit1).SetText(text);
}

// The whole table with one repaint: one by one, each cell's update repainted the grid. The texts
// are made from the numbers here, for the screen.
void MainWindow::ShowTable(const TLayerTable& table) {
  SetCommentText(table.Comment);
  grid_->BeginUpdate();
  PutWidths(*grid_, table);
  grid_->EndUpdate();
}

void MainWindow::SetHeaders(const std::array<std::u16string, 16>& layers,
                            const std::array<std::u16string, 16>& groups) {
  grid_->BeginUpdate();
  for (size_t i = 0; i < layers.size(); ++i) {
    grid_->SetCell(static_cast<int>(i) + 1, 0, layers[i]);
    grid_->SetCell(0, static_cast<int>(i) + 1, groups[i]);
  }
  grid_->EndUpdate();
}

void MainWindow::SetColWidth(int32_t col, int32_t width) { grid_->SetColWidth(col, width); }

void MainWindow::SetUsedCells(const std::array<bool, 256>& used) {
  grid_->SetMarked(std::vector<bool>(used.begin(), used.end()));
}

gui::GridCellRange MainWindow::Selection() const { return grid_->Model().Selection(); }

void MainWindow::SetSelection(const gui::GridCellRange& range) {
  // The far corner first, so that the view scrolls to show it, then the top-left corner, which
  // becomes the current cell.
  grid_->BeginUpdate();
  grid_->Select(range.right, range.bottom, range.right, range.bottom);
  grid_->Select(range.right, range.bottom, range.left, range.top);
  grid_->EndUpdate();
}

bool MainWindow::CommitCellEdit() { return grid_->CommitEdit(); }

std::optional<std::u16string> MainWindow::TakeCellEdit() {
  std::u16string text;
  if (!grid_->TakeEdit(text)) return std::nullopt;
  return text;
}

// Before the window is shown the focus cannot be set; the form then gives it to the grid when it
// is first activated.
void MainWindow::FocusGrid() {
  form_->SetFirstFocus(grid_->Handle());
  if (IsWindowVisible(form_->Handle())) SetFocus(grid_->Handle());
}

std::u16string MainWindow::ClipboardText() const { return gui::ClipboardText(form_->Handle()); }

bool MainWindow::SetClipboardText(const std::u16string& text) {
  return gui::SetClipboardText(form_->Handle(), text);
}

void MainWindow::SetLayerLabels(const std::u16string& above, const std::u16string& beside) {
  Get<gui::Label>(ControlName::LabelL1).SetCaption(above);
  Get<gui::Label>(ControlName::LabelL2).SetCaption(beside);
}

void MainWindow::SetStatusText(const std::u16string& text) {
  Get<gui::Label>(ControlName::LabelM).SetCaption(text);
}

// During the conversion the message loop does not run: the progress is painted at once.
void MainWindow::ShowProgress(const std::u16string& text) {
  Get<gui::Label>(ControlName::LabelM).SetCaptionNow(text);
}

void MainWindow::StatusPending() { form_->RequestDeferred(); }

// Measured with the label's own font at its DPI, against its client width less a margin for the
// centring.
bool MainWindow::StatusTextFits(const std::u16string& text) const {
  const HWND label = HandleOf(ControlName::LabelM);
  RECT client{};
  GetClientRect(label, &client);
  const gui::WindowDc dc(label);
  if (!dc.Valid()) return true;
  const gui::Selection font(dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
  SIZE size{};
  const BOOL measured = GetTextExtentPoint32W(dc.Get(), reinterpret_cast<LPCWSTR>(text.c_str()),
                                              static_cast<int>(text.size()), &size);
  return !measured || size.cx <= client.right - client.left;
}

gui::CheckBox& MainWindow::BoxOf(TKindBox box) const {
  switch (box) {
    case TKindBox::Points:
      return Get<gui::CheckBox>(ControlName::CheckBox1);
    case TKindBox::Dimensions:
      return Get<gui::CheckBox>(ControlName::CheckBox3);
    case TKindBox::Solids:
      return Get<gui::CheckBox>(ControlName::CheckBox4);
    case TKindBox::AnyColour:
      break;
  }
  return Get<gui::CheckBox>(ControlName::CheckBox5);
}

bool MainWindow::Checked(TKindBox box) const { return BoxOf(box).Checked(); }

void MainWindow::SetChecked(TKindBox box, bool checked) { BoxOf(box).SetChecked(checked); }

bool MainWindow::ConfirmYesNo(const std::u16string& text) {
  return gui::ConfirmYesNo(form_->Handle(), text, std::u16string(ApplicationTitle));
}

bool MainWindow::ConfirmDefaultNo(const std::u16string& text) {
  return gui::ConfirmYesNoDefaultNo(form_->Handle(), text, std::u16string(ApplicationTitle));
}

TCloseAnswer MainWindow::ConfirmYesNoCancel(const std::u16string& text) {
  switch (gui::AskYesNoCancel(form_->Handle(), text, std::u16string(ApplicationTitle))) {
    case gui::Answer::Yes: return TCloseAnswer::Yes;
    case gui::Answer::No: return TCloseAnswer::No;
    case gui::Answer::Cancel: break;
  }
  return TCloseAnswer::Cancel;
}

void MainWindow::ShowWarning(const std::u16string& text) {
  gui::ShowWarning(form_->Handle(), text, std::u16string(ApplicationTitle));
}

bool MainWindow::AskRetryCancel(const std::u16string& text) {
  return gui::AskRetryCancel(form_->Handle(), text, std::u16string(ApplicationTitle));
}

bool MainWindow::ExecuteOpenDialog(TOpenDialogState& dialog) {
  openDialog_.initialDir = dialog.InitialDir;
  openDialog_.fileName = dialog.FileName;
  if (!openDialog_.Execute(form_->Handle())) return false;
  dialog.FileName = openDialog_.fileName;
  return true;
}

// In the window's gothic face: a rule file's names line up as typed.
bool MainWindow::ExecuteTextDialog(const std::u16string& caption, const std::u16string& note,
                                   std::u16string& text, const TTextCheck& check) {
  const gui::TextDialogOptions options{
      .caption = caption, .note = note, .fontFace = GothicFace()};
  return gui::EditTextModal(form_->Handle(), options, text,
                            [&check](const std::u16string& edited) -> std::optional<gui::TextRefusal> {
                              const std::optional<TTextRefusal> refusal = check(edited);
                              if (!refusal) return std::nullopt;
                              return gui::TextRefusal{refusal->Message, refusal->Line};
                            });
}
