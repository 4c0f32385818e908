// The main window: creates the controls row by row from MainWindowLayout and binds their events
// to TForm1's handlers.
#include "app/MainWindow.h"

#include <commdlg.h>

#include <iterator>
#include <utility>
#include <vector>

#include "converter/DrawingWidths.h"
#include "form/ControlIds.h"
#include "form/MainFormCells.h"
#include "form/TabHint.h"
#include "helpers/MyFunc.h"
#include "platform/gui/Button.h"
#include "platform/gui/CheckBox.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Label.h"
#include "platform/gui/Memo.h"
#include "platform/gui/Panel.h"
#include "platform/gui/TabControl.h"

namespace {

COLORREF ColourOf(Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

// Tahoma, where the system draws the Japanese letters it lacks from a linked font (as Windows
// does); a Japanese UI font where it does not, so that the tables' comments, the layer names and
// the captions show Japanese instead of empty boxes.
std::u16string FormFace() {
  static const std::u16string face = gui::FaceForJapanese(std::u16string(FormFontFace));
  return face;
}

std::vector<std::u16string> TabTexts() {
  std::vector<std::u16string> texts;
  for (std::u16string_view caption : TabCaptions) texts.emplace_back(caption);
  return texts;
}

}  // namespace

std::u16string GothicFace() {
  std::vector<std::u16string> faces;
  for (std::u16string_view face : GothicFontFaces) faces.emplace_back(face);
  return gui::FirstInstalledFace(faces, SHIFTJIS_CHARSET);
}

MainWindow::Fonts::Fonts(int dpi)
    : form(FormFace(), gui::ScaleForDpi(FontPixelHeight, dpi), DEFAULT_CHARSET, DEFAULT_PITCH),
      gothic(GothicFace(), gui::ScaleForDpi(FontPixelHeight, dpi), SHIFTJIS_CHARSET,
             FIXED_PITCH | FF_MODERN) {}

MainWindow::MainWindow(std::u16string exeFullName) : form1_(*this, std::move(exeFullName)) {
  CreateControls();
  preview_ = std::make_unique<PreviewWindow>(
      *form_, form1_.Settings.PreviewWidths, [this] { return form1_.PictureSource(); },
      [this](gui::GridCommand command) { form1_.StringGrid1Command(command); });
  BindEvents();
  SetUpOpenDialog();
}

void MainWindow::Show(int showCommand) { form_->Show(showCommand); }

// The controls are created at the layout's own pixels and then laid out for the form's DPI, by
// the same code that lays them out again when the DPI changes.
void MainWindow::CreateControls() {
  for (const ControlLayout& row : MainWindowLayout) {
    const HWND parent = row.kind == ControlKind::Form ? nullptr : HandleOf(row.parent);
    controls_[static_cast<size_t>(row.name)] = CreateControl(row, parent);
    ApplyOptions(row);
  }
  std::vector<HWND> tabOrder;
  for (ControlName name : MainWindowTabOrder) tabOrder.push_back(HandleOf(name));
  form_->SetTabOrder(std::move(tabOrder));
  LayOut(form_->Dpi());
}

// Every control of the layout at its rectangle for the window's size at dpi, told the DPI for the
// sizes of its own (the tab width, the grid's cells), then given its font for dpi. The new fonts
// are made before anything moves, and the old ones released only when no control uses them any
// more.
void MainWindow::LayOut(int dpi) {
  auto fonts = std::make_unique<Fonts>(dpi);
  PlaceControls();
  for (const ControlLayout& row : MainWindowLayout) {
    gui::Control* control = controls_[static_cast<size_t>(row.name)].get();
    if (!control || row.kind == ControlKind::Form) continue;
    control->SetDpi(dpi);
    control->SetFont((row.options & GothicFont) ? fonts->gothic.Handle() : fonts->form.Handle());
  }
  fonts_ = std::move(fonts);
}

// Every control at its rectangle for the window's client size now, by the one rule of
// MainWindowBounds. The children of each parent move together, the parents before their children
// (the table's order); what keeps its place is not touched, so a resize repaints only what moved
// or grew.
void MainWindow::PlaceControls() {
  const SIZE client = form_->ClientSize();
  const auto bounds = MainWindowBounds(form_->Dpi(), client.cx, client.cy);
  for (const ControlLayout& parent : MainWindowLayout) {
    std::vector<gui::Placement> children;
    for (const ControlLayout& row : MainWindowLayout) {
      gui::Control* control = controls_[static_cast<size_t>(row.name)].get();
      if (!control || row.kind == ControlKind::Form || row.parent != parent.name) continue;
      gui::Bounds place = bounds[static_cast<size_t>(row.name)];
      if (row.options & FitsText) {  // its size is its text's
        RECT now{};
        GetWindowRect(control->Handle(), &now);
        place.width = now.right - now.left;
        place.height = now.bottom - now.top;
      }
      children.push_back({control, place});
    }
    gui::PlaceTogether(children);
  }
}

std::unique_ptr<gui::Control> MainWindow::CreateControl(const ControlLayout& row, HWND parent) {
  const gui::Bounds bounds = {row.x, row.y, row.width, row.height};
  const std::u16string caption(row.caption);
  switch (row.kind) {
    case ControlKind::Form: {
      auto form = std::make_unique<gui::Form>(caption, row.width, row.height,
                                              ColourOf(FormColour), ProgramIconResource);
      form_ = form.get();
      return form;
    }
    case ControlKind::Panel:
      return std::make_unique<gui::Panel>(parent, bounds, ColourOf(FormColour), row.id);
    case ControlKind::Button:
      return std::make_unique<gui::Button>(parent, bounds, caption, row.id);
    case ControlKind::Label: {
      const auto alignment =
          (row.options & Centred) ? gui::LabelAlignment::Centre : gui::LabelAlignment::Left;
      return std::make_unique<gui::Label>(parent, bounds, caption, row.id, alignment,
                                          (row.options & FitsText) != 0);
    }
    case ControlKind::TabControl:
      return std::make_unique<gui::TabControl>(parent, bounds, TabTexts(), TabWidth, row.id);
    case ControlKind::Edit:
      return std::make_unique<gui::Edit>(parent, bounds, caption, row.id);
    case ControlKind::Memo:
      return std::make_unique<gui::Memo>(parent, bounds, caption, row.id, ColourOf(HelpColour));
    case ControlKind::CheckBox:
      return std::make_unique<gui::CheckBox>(parent, bounds, caption, row.id);
    case ControlKind::Grid: {
      auto grid = std::make_unique<gui::TStringGrid>(parent, bounds, StringGrid1Geometry, row.id);
      grid->SetGrowthLimit(GridCellGrowthLimit);
      grid_ = grid.get();
      return grid;
    }
  }
  return nullptr;
}

void MainWindow::ApplyOptions(const ControlLayout& row) {
  if (row.kind == ControlKind::Form) return;
  if (row.options & DefaultButton) form_->SetDefaultButton(&Get<gui::Button>(row.name));
  if (row.options & CancelButton) form_->SetCancelButton(&Get<gui::Button>(row.name));
}

void MainWindow::BindEvents() {
  form_->onDpiChanged = [this](int dpi) { LayOut(dpi); };
  form_->onResize = [this](int, int) { PlaceControls(); };
  form_->onMessage = [this](const MSG& message) { return OnFormMessage(message); };
  form_->onDeferred = [this] { form1_.FlushStatus(); };
  form_->AddSystemMenuItem(PreviewMenuItem, u"プレビュー(&V)\tF5");
  form_->onSystemCommand = [this](UINT id) {
    if (id != PreviewMenuItem) return false;
    preview_->Toggle();
    return true;
  };
  form_->onShow = [this] { form1_.FormShow(); };
  form_->onClose = [this] { form1_.FormClose(); };
  Get<gui::Button>(ControlName::Button1).onClick = [this] { form1_.Button1Click(); };
  Get<gui::Button>(ControlName::Button2).onClick = [this] { form1_.Button2Click(); };
  Get<gui::Button>(ControlName::Button3).onClick = [this] { form1_.Button3Click(); };
  Get<gui::Button>(ControlName::Button4).onClick = [this] { form1_.Button4Click(); };
  Get<gui::Button>(ControlName::Button5).onClick = [this] { form1_.Button5Click(); };
  auto& tabs = Get<gui::TabControl>(ControlName::TabControl1);
  tabs.onChanging = [this] { form1_.TabControl1Changing(); };
  tabs.onChange = [this] { form1_.TabControl1Change(); };
  tabs.onTabHint = [this](int index) { return form1_.TabControl1Hint(index); };
  Get<gui::Label>(ControlName::LabelM).SetHint([this] { return form1_.LabelMHint(); });
  form_->onCloseQuery = [this] { return form1_.FormCloseQuery(); };
  auto& comment = Get<gui::Edit>(ControlName::Edit1);
  comment.onEnter = [this] { form1_.Edit1Enter(); };
  comment.onExit = [this] { form1_.Edit1Exit(); };
  for (ControlName box : {ControlName::CheckBox1, ControlName::CheckBox3, ControlName::CheckBox4,
                          ControlName::CheckBox5}) {
    Get<gui::CheckBox>(box).onClick = [this] { form1_.CheckBoxClick(); };
    Get<gui::CheckBox>(box).onMouseUp = [this] { form1_.CheckBoxMouseUp(); };
  }
  tabs.onClick = [this] { form1_.TabControl1Click(); };
  form_->onFocusChange = [this](HWND focus) { OnFocusChange(focus); };
  BindGridEvents();
}

void MainWindow::BindGridEvents() {
  grid_->Model().onCommit = [this](int col, int row, std::u16string& text,
                                   gui::GridCommitCause cause) {
    return form1_.StringGrid1CommitCell(col, row, text, cause == gui::GridCommitCause::FocusLost);
  };
  grid_->onCommand = [this](gui::GridCommand command) {
    form1_.StringGrid1Command(command);
  };
  grid_->onContextMenu = [this](POINT screen) { ShowGridMenu(screen); };
  grid_->onUserAction = [this] { form1_.StringGrid1UserAction(); };
  grid_->onSelectCell = [this](int col, int row) { form1_.StringGrid1SelectCell(col, row); };
  grid_->onHint = [this](int col, int row) { return form1_.StringGrid1CellHint(col, row); };
}

namespace {

// The ids of the width items and the preview's, after those of the grid's commands.
constexpr int StandardWidthItem = 101;
constexpr int StandardWidthCount = static_cast<int>(StandardWidths.size());
constexpr int DrawingWidthsItem = 201;
constexpr int NameRulesFillItem = 211;
constexpr int NameRulesEditItem = 212;
constexpr int PreviewItem = 301;
constexpr int KeepCurvesItem = 401;

// The widths a drafter would pick: the standard series in a submenu, and the drawing's own.
void AddWidthItems(std::vector<gui::MenuItem>& items) {
  items.push_back({});
  gui::MenuItem standard{.id = 0, .text = u"標準の線幅(&W)", .enabled = true, .submenu = {}};
  for (size_t i = 0; i < StandardWidths.size(); ++i) {
    standard.submenu.push_back(
        {.id = StandardWidthItem + static_cast<int>(i),
         .text = IntToText(StandardWidths[i]),
         .enabled = true,
         .submenu = {}});
  }
  items.push_back(std::move(standard));
  items.push_back(
      {.id = DrawingWidthsItem, .text = u"図面の線幅を表に取り込む(&G)", .enabled = true, .submenu = {}});
}

// The widths by the drawing's layer names, from the rules file, and the rules' own editor.
void AddNameRuleItems(std::vector<gui::MenuItem>& items) {
  items.push_back(
      {.id = NameRulesFillItem, .text = u"レイヤ名の規則で埋める(&L)", .enabled = true, .submenu = {}});
  items.push_back(
      {.id = NameRulesEditItem, .text = u"レイヤ名の規則を編集(&E)…", .enabled = true, .submenu = {}});
}

}  // namespace

// The context menu holds the grid's commands with their shortcuts; what cannot act now is grey.
void MainWindow::ShowGridMenu(POINT screen) {
  struct Entry {
    gui::GridCommand command;
    const char16_t* text;
  };
  static constexpr Entry entries[] = {
      {gui::GridCommand::Undo, u"元に戻す(&U)\tCtrl+Z"},     {gui::GridCommand::Redo, u"やり直し(&R)\tCtrl+Y"},
      {gui::GridCommand::Cut, u"切り取り(&T)\tCtrl+X"},      {gui::GridCommand::Copy, u"コピー(&C)\tCtrl+C"},
      {gui::GridCommand::Paste, u"貼り付け(&P)\tCtrl+V"},    {gui::GridCommand::Clear, u"−1 にする(&D)\tDelete"},
      {gui::GridCommand::SelectAll, u"すべて選択(&A)\tCtrl+A"},
  };
  std::vector<gui::MenuItem> items;
  for (size_t i = 0; i < std::size(entries); ++i) {
    const Entry& entry = entries[i];
    if (entry.command == gui::GridCommand::Cut || entry.command == gui::GridCommand::SelectAll) {
      items.push_back({});  // separators before the clipboard's group and before the last item
    }
    // The item's id is its place in entries, counted from 1: 0 means nothing was chosen.
    items.push_back({static_cast<int>(i) + 1, entry.text, form1_.CanRunCommand(entry.command), {}});
  }
  AddWidthItems(items);
  AddNameRuleItems(items);
  items.push_back({});
  items.push_back({.id = PreviewItem, .text = u"プレビュー(&V)\tF5", .enabled = true, .submenu = {}});
  items.push_back({});
  items.push_back({.id = KeepCurvesItem, .text = u"曲線を保つ(&K)", .enabled = true, .submenu = {},
                   .checked = form1_.Settings.KeepCurves});
  const int chosen = gui::TrackContextMenu(form_->Handle(), screen, items);
  if (chosen >= 1 && chosen <= static_cast<int>(std::size(entries))) {
    form1_.StringGrid1Command(entries[static_cast<size_t>(chosen - 1)].command);
  } else if (chosen >= StandardWidthItem && chosen < StandardWidthItem + StandardWidthCount) {
    form1_.StandardWidthClick(StandardWidths[static_cast<size_t>(chosen - StandardWidthItem)]);
  } else if (chosen == DrawingWidthsItem) {
    form1_.DrawingWidthsClick();
  } else if (chosen == NameRulesFillItem) {
    form1_.NameRulesFillClick();
  } else if (chosen == NameRulesEditItem) {
    form1_.NameRulesEditClick();
  } else if (chosen == PreviewItem) {
    preview_->Toggle();
  } else if (chosen == KeepCurvesItem) {
    form1_.KeepCurvesClick();
  }
}

// The control of ours that holds window (or holds the window that holds it), by what Enter does
// there.
TKeysPlace MainWindow::KeysPlaceOf(HWND window) const {
  for (HWND hwnd = window; hwnd && hwnd != form_->Handle(); hwnd = GetParent(hwnd)) {
    for (const ControlLayout& row : MainWindowLayout) {
      if (HandleOf(row.name) != hwnd) continue;
      switch (row.kind) {
        case ControlKind::Grid: return TKeysPlace::Table;
        case ControlKind::Edit: return TKeysPlace::Comment;
        case ControlKind::TabControl: return TKeysPlace::TabStrip;
        case ControlKind::CheckBox: return TKeysPlace::KindBox;
        case ControlKind::Button: return TKeysPlace::Button;
        case ControlKind::Form:
        case ControlKind::Panel:
        case ControlKind::Label:
        case ControlKind::Memo: return TKeysPlace::Elsewhere;
      }
    }
  }
  return TKeysPlace::Elsewhere;
}

// A check box takes the focus when the mouse button goes down on it and gives it back to the grid
// when the button comes up: a focus held only for the press is not worth a word on the status
// line.
void MainWindow::OnFocusChange(HWND focus) {
  const TKeysPlace place = KeysPlaceOf(focus);
  if (place == TKeysPlace::KindBox && GetKeyState(VK_LBUTTON) < 0) return;
  form1_.KeysMoved(place);
}

// Ctrl+Z and Ctrl+Y (and Ctrl+Shift+Z) undo and redo the tables from every control but those that
// keep them for a text: the comment box, and the grid, whose cell editor has them while it runs
// and which hands them on to the tables itself otherwise.
bool MainWindow::TakeUndoKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  const gui::GridModifiers modifiers{.shift = GetKeyState(VK_SHIFT) < 0,
                                     .ctrl = GetKeyState(VK_CONTROL) < 0};
  const auto command =
      gui::GridCommandOf(static_cast<int>(message.wParam), modifiers, GetKeyState(VK_MENU) < 0);
  if (command != gui::GridCommand::Undo && command != gui::GridCommand::Redo) return false;
  const TKeysPlace place = KeysPlaceOf(GetFocus());
  if (place == TKeysPlace::Table || place == TKeysPlace::Comment) return false;
  form1_.StringGrid1Command(*command);
  return true;
}

// F5 opens and closes the preview from anywhere in the window, an open cell edit left as it is;
// the wheel, which the system gives to the focused control, zooms the preview when the cursor is
// over it.
bool MainWindow::OnFormMessage(const MSG& message) {
  if (message.message == WM_KEYDOWN && message.wParam == VK_F5) {
    preview_->Toggle();
    return true;
  }
  if (TakeUndoKey(message)) return true;
  if (message.message == WM_MOUSEWHEEL) {
    const POINT screen{static_cast<short>(LOWORD(message.lParam)),
                       static_cast<short>(HIWORD(message.lParam))};
    return preview_->TakeWheel(screen, GET_WHEEL_DELTA_WPARAM(message.wParam));
  }
  return false;
}

void MainWindow::ShowPreview(const TPreviewPlace& place) { preview_->Show(place); }

bool MainWindow::PreviewOpened() const { return preview_ && preview_->Opened(); }

TPreviewPlace MainWindow::PreviewPlace() const {
  return preview_ ? preview_->Place() : TPreviewPlace{};
}

void MainWindow::ResultChanged() {
  if (preview_) preview_->Follow();
}

// OpenDialog1: what stays the same for every opening. The folder and the name are set anew by
// TForm1 before each one.
void MainWindow::SetUpOpenDialog() {
  openDialog_.title = u"環境設定ファイル（JWF）を読込む";
  openDialog_.filters = {{u"環境設定ファイル(*.JWF)", u"*.jwf"}};
  openDialog_.defaultExtension = u"jwf";
  openDialog_.options = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                        OFN_ENABLESIZING | OFN_EXPLORER | OFN_NOCHANGEDIR;
}

HWND MainWindow::HandleOf(ControlName name) const {
  const auto& control = controls_[static_cast<size_t>(name)];
  return control ? control->Handle() : nullptr;
}
