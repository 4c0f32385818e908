// The grid control: paints GridModel, turns messages into model calls and shows a child EDIT
// over the current cell while an in-place edit runs. While the EDIT is shown it has the focus and
// the model's current cell holds the EDIT's text (kept in step through EN_CHANGE).
//
// The window runs a dialog-style message loop (IsDialogMessage), so the grid says through
// WM_GETDLGCODE which keys it takes: arrows, characters, Tab and Enter, and Escape only while it
// has a range to drop; otherwise Escape presses the window's Cancel button. The EDIT takes every
// key, Escape included, while it runs.
//
// The shortcuts that change cells (Delete, the clipboard's, undo and redo, Ctrl+Enter) are handed
// to the program as GridCommands: what a cell may hold is the program's business, not the grid's.
#include "platform/gui/StringGrid.h"

#include <commctrl.h>
#include <windowsx.h>

#include <optional>
#include <stdexcept>

#include "platform/gui/Font.h"

namespace gui {
namespace {

constexpr wchar_t kClassName[] = L"K805StringGrid";
// Posted to the grid when the EDIT lost the focus to another control; the EDIT is hidden then,
// not inside WM_KILLFOCUS, where hiding the focus window could pull the focus back.
constexpr UINT kSyncEditMessage = WM_USER + 1;
// While the mouse drags a selection beyond the cells shown, the view scrolls on this timer.
constexpr UINT_PTR kDragScrollTimer = 1;
constexpr UINT kDragScrollMilliseconds = 80;
// The sizes of the painting at 96 DPI, scaled like the cells.
constexpr int kTextMargin = 2;   // between a cell's edge and its text
constexpr int kRangeFrame = 2;   // the frame of the current cell inside a range
constexpr int kFocusFrame = 1;   // the dotted frame of the focused cell
constexpr int kHeaderEdge = 1;   // the light edge at the top and left of a header cell
constexpr int kTooltipWidth = 400;
constexpr COLORREF kDataLineColour = RGB(192, 192, 192);
// The light tint behind the cells and headers of the layers that the drawing uses; readable with
// the window's black text and apart from the selection's highlight. In the system's high-contrast
// mode the system's colours stay and only the bold text marks them.
constexpr COLORREF kMarkedTint = RGB(255, 236, 179);
constexpr UINT_PTR kTooltipId = 1;

bool HighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

std::u16string WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  if (length <= 0) return {};
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  const int copied = GetWindowTextW(hwnd, reinterpret_cast<wchar_t*>(text.data()), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

std::optional<GridKey> KeyFromVirtualKey(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_LEFT: return GridKey::Left;
    case VK_RIGHT: return GridKey::Right;
    case VK_UP: return GridKey::Up;
    case VK_DOWN: return GridKey::Down;
    case VK_TAB: return GridKey::Tab;
    case VK_RETURN: return GridKey::Enter;
    case VK_HOME: return GridKey::Home;
    case VK_END: return GridKey::End;
    case VK_PRIOR: return GridKey::PageUp;
    case VK_NEXT: return GridKey::PageDown;
    case VK_F2: return GridKey::F2;
    case VK_ESCAPE: return GridKey::Escape;
    case VK_DELETE: return GridKey::Delete;
    default: return std::nullopt;
  }
}

GridModifiers CurrentModifiers() {
  return {GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0};
}

// The shortcuts of the grid's commands, as spreadsheets and Windows' edit boxes have them.
std::optional<GridCommand> CommandOfKey(WPARAM virtualKey, GridModifiers modifiers) {
  if (GetKeyState(VK_MENU) < 0) return std::nullopt;
  if (modifiers.ctrl) {
    switch (virtualKey) {
      case 'Z': return modifiers.shift ? GridCommand::Redo : GridCommand::Undo;
      case 'Y': return GridCommand::Redo;
      case 'X': return GridCommand::Cut;
      case 'C': return GridCommand::Copy;
      case VK_INSERT: return GridCommand::Copy;
      case 'V': return GridCommand::Paste;
      case 'A': return GridCommand::SelectAll;
      case VK_RETURN: return GridCommand::Fill;
      default: return std::nullopt;
    }
  }
  if (virtualKey == VK_INSERT && modifiers.shift) return GridCommand::Paste;
  if (virtualKey == VK_DELETE && !modifiers.shift) return GridCommand::Clear;
  return std::nullopt;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// The dotted frame of the focused cell, thickness pixels wide. DrawFocusRect would do at one
// pixel, but Wine draws it by XOR with the window text colour, which is black and so leaves no
// trace; this inverts every other pixel, as Windows does.
void DrawFocusFrame(HDC dc, const RECT& rect, int thickness) {
  static const WORD kChecker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  const OwnedBitmap pattern(CreateBitmap(8, 8, 1, 1, kChecker));
  if (!pattern.Valid()) return;
  const OwnedBrush brush(CreatePatternBrush(pattern.Get()));
  if (!brush.Valid()) return;
  const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
  {
    const Selection selected(dc, brush.Get());
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int side = height - 2 * thickness;
    PatBlt(dc, rect.left, rect.top, width, thickness, PATINVERT);
    PatBlt(dc, rect.left, rect.bottom - thickness, width, thickness, PATINVERT);
    PatBlt(dc, rect.left, rect.top + thickness, thickness, side, PATINVERT);
    PatBlt(dc, rect.right - thickness, rect.top + thickness, thickness, side, PATINVERT);
  }
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
}

// A frame of thickness pixels just inside rect.
void FillFrame(HDC dc, const RECT& rect, int thickness, COLORREF colour) {
  FillSolid(dc, {rect.left, rect.top, rect.right, rect.top + thickness}, colour);
  FillSolid(dc, {rect.left, rect.bottom - thickness, rect.right, rect.bottom}, colour);
  FillSolid(dc, {rect.left, rect.top, rect.left + thickness, rect.bottom}, colour);
  FillSolid(dc, {rect.right - thickness, rect.top, rect.right, rect.bottom}, colour);
}

}  // namespace

TStringGrid::TStringGrid(HWND parent, const Bounds& bounds, const GridGeometry& geometry, int id)
    : geometry_(geometry), model_(geometry) {
  colWidths_.reserve(static_cast<size_t>(model_.ColCount()));
  for (int col = 0; col < model_.ColCount(); ++col) colWidths_.push_back(model_.ColWidth(col));
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  if (!GetClassInfoExW(instance, kClassName, &windowClass)) {
    windowClass = WNDCLASSEXW{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExW(&windowClass)) throw std::runtime_error("cannot register the grid");
  }
  const HWND hwnd = CreateWindowExW(
      WS_EX_CLIENTEDGE, kClassName, L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, bounds.x,
      bounds.y, bounds.width, bounds.height, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
  if (!hwnd) throw std::runtime_error("cannot create the grid");
  Attach(hwnd);
}

// The window goes first, while the whole object can still answer the messages of its end.
TStringGrid::~TStringGrid() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

std::u16string TStringGrid::Cell(int col, int row) const { return model_.Cell(col, row); }

void TStringGrid::SetCell(int col, int row, const std::u16string& text) {
  model_.SetCell(col, row, text);
  AfterModelChange();
}

void TStringGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= model_.ColCount()) return;
  colWidths_[static_cast<size_t>(col)] = width;
  model_.SetColWidth(col, Scaled(width));
  AfterModelChange();
}

// The font comes after this, from the window, and sizes the in-place editor's text.
void TStringGrid::SetDpi(int dpi) {
  dpi_ = dpi;
  ApplySizes();
  AfterModelChange();
}

int TStringGrid::Scaled(int pixelsAt96) const { return ScaleForDpi(pixelsAt96, dpi_); }

void TStringGrid::ApplySizes() {
  const GridGeometry scaled = ScaleForDpi(geometry_, dpi_);
  model_.SetLineWidth(scaled.lineWidth);
  for (int row = 0; row < model_.RowCount(); ++row) model_.SetRowHeight(row, scaled.rowHeight);
  for (int col = 0; col < model_.ColCount(); ++col) {
    model_.SetColWidth(col, Scaled(colWidths_[static_cast<size_t>(col)]));
  }
  if (edit_) {
    SendMessageW(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(Scaled(kTextMargin), Scaled(kTextMargin)));
  }
  if (tooltip_) SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scaled(kTooltipWidth));
}

void TStringGrid::BeginUpdate() { ++updateDepth_; }

void TStringGrid::EndUpdate() {
  if (updateDepth_ > 0) --updateDepth_;
  if (updateDepth_ == 0 && changedInUpdate_) {
    changedInUpdate_ = false;
    AfterModelChange();
  }
}

bool TStringGrid::CommitEdit() {
  const bool accepted = model_.CommitEdit(GridCommitCause::Program);
  AfterModelChange();
  return accepted;
}

bool TStringGrid::TakeEdit(std::u16string& text) {
  if (!model_.IsEditing()) return false;
  text = model_.EditText();
  model_.CancelEdit();
  AfterModelChange();
  return true;
}

void TStringGrid::Select(int anchorCol, int anchorRow, int col, int row) {
  model_.Select(anchorCol, anchorRow, col, row);
  AfterModelChange();
}

GridModel& TStringGrid::Model() { return model_; }

void TStringGrid::SetMarked(const std::vector<bool>& marked) {
  size_t i = 0;
  for (int row = model_.FixedRows(); row < model_.RowCount(); ++row) {
    for (int col = model_.FixedCols(); col < model_.ColCount(); ++col, ++i) {
      model_.SetMarked(col, row, i < marked.size() && marked[i]);
    }
  }
  AfterModelChange();
}

void TStringGrid::UserAction() {
  if (onUserAction) onUserAction();
}

LRESULT CALLBACK TStringGrid::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* created = static_cast<TStringGrid*>(create->lpCreateParams);
    created->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* grid = reinterpret_cast<TStringGrid*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!grid) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The object is the window's owner's (the main window's list of controls), not the window's.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    grid->Detach();
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  // No exception may cross into the system's code that called us.
  try {
    return grid->HandleMessage(message, wParam, lParam);
  } catch (...) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

LRESULT TStringGrid::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate() ? 0 : -1;
    case WM_SIZE:
      model_.SetClientSize(LOWORD(lParam), HIWORD(lParam));
      if (tooltip_) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = hwnd_;
        tool.uId = kTooltipId;
        GetClientRect(hwnd_, &tool.rect);
        SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
      }
      AfterModelChange();
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_SETFONT:
      OnFont(reinterpret_cast<HFONT>(wParam));
      if (LOWORD(lParam)) InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_GETDLGCODE:
      return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_KEYDOWN:
      if (wParam != VK_SHIFT && wParam != VK_CONTROL) UserAction();  // a modifier alone is none
      if (wParam == VK_APPS) {
        OnContextMenu(-1);
        return 0;
      }
      if (OnKeyDown(wParam)) return 0;
      break;
    case WM_KEYUP:
      if (wParam == VK_APPS) return 0;  // the system would ask for the menu a second time
      break;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      // Shift+F10 is the menu key's twin; F10 alone would enter the window's menu.
      if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
        if (message == WM_SYSKEYDOWN) OnContextMenu(-1);
        return 0;
      }
      break;
    case WM_CHAR:
      // The control characters that follow Ctrl+V and the like are no action of their own: the
      // key before them was, and a note it left must stay.
      if (wParam >= 0x20 || wParam == '\b') UserAction();
      OnChar(wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      UserAction();
      OnMouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), message == WM_LBUTTONDBLCLK,
                  (wParam & MK_SHIFT) != 0);
      return 0;
    case WM_MOUSEMOVE:
      if (model_.IsDragging()) OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      OnHover(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd_) ReleaseCapture();
      OnMouseUp();
      return 0;
    case WM_CAPTURECHANGED:
      OnMouseUp();
      return 0;
    case WM_TIMER:
      if (wParam == kDragScrollTimer && model_.IsDragging()) {
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(hwnd_, &cursor);
        OnMouseMove(cursor.x, cursor.y);
      }
      return 0;
    case WM_RBUTTONDOWN:
      UserAction();
      OnRightButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_CONTEXTMENU:
      // The keyboard's requests (lParam -1) were answered on the key itself.
      if (lParam != -1) OnContextMenu(lParam);
      return 0;
    case WM_MOUSEWHEEL:
      OnWheel(-GET_WHEEL_DELTA_WPARAM(wParam), GridAxis::Vertical);
      return 0;
    case WM_MOUSEHWHEEL:
      OnWheel(GET_WHEEL_DELTA_WPARAM(wParam), GridAxis::Horizontal);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      OnScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
      return 0;
    case WM_SETFOCUS:
      if (model_.IsEditing() && edit_) SetFocus(edit_);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == edit_ && HIWORD(wParam) == EN_CHANGE && !syncingEdit_) {
        model_.SetEditText(WindowText(edit_));
      }
      return 0;
    case kSyncEditMessage:
      AfterModelChange();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool TStringGrid::OnCreate() {
  edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_LEFT | ES_AUTOHSCROLL, 0, 0, 0, 0, hwnd_,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!edit_ || !SetWindowSubclass(edit_, EditProc, 0, reinterpret_cast<DWORD_PTR>(this))) {
    return false;
  }
  CreateTooltip();
  OnFont(font_);
  ApplySizes();
  RECT client{};
  GetClientRect(hwnd_, &client);
  model_.SetClientSize(client.right, client.bottom);
  UpdateScrollBars();
  return true;
}

void TStringGrid::OnFont(HFONT font) {
  font_ = font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  // Without a bold font the marked cells still show their tint.
  boldFont_ = BoldVariantOf(font_);
  SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // The EDIT sets its own margins from the font; ours must match the painted text.
  SendMessageW(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
               MAKELPARAM(Scaled(kTextMargin), Scaled(kTextMargin)));
  const WindowDc dc(hwnd_);
  if (dc.Valid()) {
    const Selection selected(dc.Get(), font_);
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc.Get(), &metrics)) textHeight_ = metrics.tmHeight;
  }
  SyncEdit();
}

// Painted into a bitmap first: a whole repaint after every key would flicker otherwise. Without
// the memory to do so it paints straight onto the screen.
void TStringGrid::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd_, &paint);
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (dc && client.right > 0 && client.bottom > 0) {
    const MemoryDc memory(dc);
    const OwnedBitmap bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    if (memory.Valid() && bitmap.Valid()) {
      {
        const Selection selected(memory.Get(), bitmap.Get());
        Paint(memory.Get());
        BitBlt(dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
      }
    } else {
      Paint(dc);
    }
  }
  EndPaint(hwnd_, &paint);
}

void TStringGrid::Paint(HDC dc) const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
  const Selection font(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  const GridSpan rows = model_.VisibleRows();
  const GridSpan cols = model_.VisibleCols();
  auto paintRow = [&](int row) {
    for (int col = 0; col < model_.FixedCols(); ++col) PaintCell(dc, col, row);
    for (int col = cols.first; col <= cols.last; ++col) PaintCell(dc, col, row);
  };
  for (int row = 0; row < model_.FixedRows(); ++row) paintRow(row);
  for (int row = rows.first; row <= rows.last; ++row) paintRow(row);
}

// Without a range the current cell is drawn highlighted. With one, the range is highlighted and
// the current cell inside it stays plain with a frame, as spreadsheets show where typing goes.
void TStringGrid::PaintCell(HDC dc, int col, int row) const {
  const std::optional<GridRect> cell = model_.CellRect(col, row);
  if (!cell) return;
  const RECT rect{cell->left, cell->top, cell->right, cell->bottom};
  const bool fixed = !model_.IsDataCell(col, row);
  const bool current = col == model_.Col() && row == model_.Row();
  const bool range = model_.HasRange();
  const bool selected = !fixed && (range ? model_.Selection().Contains(col, row) && !current
                                         : current && !model_.IsEditing());
  const int line = model_.LineWidth();
  const COLORREF lineColour = fixed ? GetSysColor(COLOR_BTNSHADOW) : kDataLineColour;
  FillSolid(dc, {rect.right, rect.top, rect.right + line, rect.bottom + line}, lineColour);
  FillSolid(dc, {rect.left, rect.bottom, rect.right + line, rect.bottom + line}, lineColour);
  const bool marked = model_.IsMarked(col, row);
  const bool tinted = marked && !selected && !HighContrast();
  if (fixed) {
    // The raised look of a header: its inner light edge at the top and left, as DrawEdge draws
    // BDR_RAISEDINNER, but as thick as the DPI wants.
    FillSolid(dc, rect, tinted ? kMarkedTint : GetSysColor(COLOR_BTNFACE));
    const int edge = Scaled(kHeaderEdge);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    FillSolid(dc, {rect.left, rect.top, rect.right, rect.top + edge}, light);
    FillSolid(dc, {rect.left, rect.top, rect.left + edge, rect.bottom}, light);
  } else {
    FillSolid(dc, rect, selected ? GetSysColor(COLOR_HIGHLIGHT)
                                 : tinted ? kMarkedTint : GetSysColor(COLOR_WINDOW));
  }
  SetTextColor(dc, GetSysColor(fixed ? COLOR_BTNTEXT
                                     : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  {
    const Selection bold(dc, marked ? boldFont_.Get() : nullptr);
    const int margin = Scaled(kTextMargin);
    RECT text{rect.left + margin, rect.top, rect.right - margin, rect.bottom};
    const std::u16string& value = model_.Cell(col, row);
    DrawTextW(dc, Wide(value), static_cast<int>(value.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (current && range && !model_.IsEditing()) {
    FillFrame(dc, rect, Scaled(kRangeFrame), GetSysColor(COLOR_HIGHLIGHT));
  }
  if (current && !model_.IsEditing() && HasFocus()) DrawFocusFrame(dc, rect, Scaled(kFocusFrame));
}

// The grid takes the arrows, the characters, Tab and Enter. Escape stays the window's (Cancel),
// and so does a Tab that leaves the grid, so that the window moves the focus in its own order.
LRESULT TStringGrid::DialogCode(const MSG* msg) const {
  LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (!IsTabOut(msg)) code |= DLGC_WANTTAB;
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && model_.WantsEscape()) {
    code |= DLGC_WANTMESSAGE;
  }
  return code;
}

bool TStringGrid::IsTabOut(const MSG* msg) const {
  if (!msg || msg->message != WM_KEYDOWN || msg->wParam != VK_TAB) return false;
  return model_.TabLeavesGrid(GetKeyState(VK_SHIFT) < 0);
}

void TStringGrid::OnScroll(int bar, int request) {
  const GridAxis axis = bar == SB_HORZ ? GridAxis::Horizontal : GridAxis::Vertical;
  switch (request) {
    case SB_LINEUP: model_.ScrollBy(axis, -1); break;
    case SB_LINEDOWN: model_.ScrollBy(axis, 1); break;
    case SB_PAGEUP: model_.ScrollPage(axis, -1); break;
    case SB_PAGEDOWN: model_.ScrollPage(axis, 1); break;
    case SB_TOP: model_.ScrollTo(axis, 0); break;
    case SB_BOTTOM: model_.ScrollTo(axis, model_.ScrollRange(axis).max); break;
    case SB_THUMBTRACK:  // the view follows the thumb while it is dragged
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_TRACKPOS;
      if (!GetScrollInfo(hwnd_, bar, &info)) return;
      model_.ScrollTo(axis, info.nTrackPos);
      break;
    }
    default:
      return;
  }
  AfterModelChange();
}

void TStringGrid::OnWheel(int delta, GridAxis axis) {
  wheelRemainder_ += delta;
  const int notches = wheelRemainder_ / WHEEL_DELTA;
  wheelRemainder_ %= WHEEL_DELTA;
  if (notches == 0) return;
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  if (lines == WHEEL_PAGESCROLL) {
    model_.ScrollPage(axis, notches);
  } else {
    model_.ScrollBy(axis, notches * static_cast<int>(lines > 100 ? 100 : lines));
  }
  AfterModelChange();
}

bool TStringGrid::OnKeyDown(WPARAM virtualKey) {
  if (RunShortcut(virtualKey)) return true;
  const std::optional<GridKey> key = KeyFromVirtualKey(virtualKey);
  if (!key) return false;
  const GridKeyResult result = model_.KeyDown(*key, CurrentModifiers());
  AfterModelChange();
  if (result.leave != GridLeave::Stay) LeaveToControl(result.leave == GridLeave::PreviousControl);
  return result.handled;
}

bool TStringGrid::RunShortcut(WPARAM virtualKey) {
  const std::optional<GridCommand> command = CommandOfKey(virtualKey, CurrentModifiers());
  if (!command) return false;
  Command(*command);
  return true;
}

void TStringGrid::Command(GridCommand command) {
  if (onCommand) onCommand(command);
  AfterModelChange();
}

// Characters typed quickly after the first one of an edit may still arrive here, and so do the
// characters an input method delivers (WM_IME_CHAR becomes WM_CHAR).
void TStringGrid::OnChar(WPARAM ch) {
  if (model_.IsEditing()) {
    SendMessageW(edit_, WM_CHAR, ch, 0);
    return;
  }
  if (!Accepts(ch)) {
    MessageBeep(MB_OK);
    return;
  }
  if (model_.TypeChar(static_cast<char16_t>(ch))) AfterModelChange();
}

// Control characters (Backspace, Enter) are not typing and pass; the rest as the program says.
bool TStringGrid::Accepts(WPARAM ch) const {
  if (ch < 0x20 || ch == 0x7F || !acceptsChar) return true;
  return acceptsChar(std::u16string(), 0, 0, static_cast<char16_t>(ch));
}

bool TStringGrid::EditorAccepts(WPARAM ch) const {
  if (ch < 0x20 || ch == 0x7F || !acceptsChar) return true;
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return acceptsChar(WindowText(edit_), start, end, static_cast<char16_t>(ch));
}

// Shift as the click itself carries it: the keyboard's state read later may already be another.
void TStringGrid::OnMouseDown(int x, int y, bool doubleClick, bool shift) {
  if (!HasFocus()) SetFocus(hwnd_);
  model_.MouseDown(x, y, doubleClick, shift);
  if (model_.IsDragging()) {
    SetCapture(hwnd_);
    SetTimer(hwnd_, kDragScrollTimer, kDragScrollMilliseconds, nullptr);
  }
  AfterModelChange();
}

void TStringGrid::OnMouseMove(int x, int y) {
  if (model_.MouseMove(x, y)) AfterModelChange();
}

void TStringGrid::OnMouseUp() {
  if (!model_.IsDragging()) return;
  model_.MouseUp();
  KillTimer(hwnd_, kDragScrollTimer);
}

// A right click outside the selection selects the cell under it first, as in a spreadsheet, so
// that the menu acts on what the drafter pointed at.
void TStringGrid::OnRightButtonDown(int x, int y) {
  if (!HasFocus()) SetFocus(hwnd_);
  const GridHit hit = model_.HitTest(x, y);
  if (hit.area == GridArea::Data && !model_.Selection().Contains(hit.col, hit.row)) {
    model_.SetCurrent(hit.col, hit.row);
    AfterModelChange();
  }
}

void TStringGrid::OnContextMenu(LPARAM screenPoint) {
  if (model_.IsEditing()) {
    model_.CommitEdit(GridCommitCause::Key);
    AfterModelChange();
  }
  POINT point{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  if (screenPoint == -1) {
    // From the keyboard: below the current cell, or the grid's corner when it is out of view.
    const std::optional<GridRect> cell = model_.CellRect(model_.Col(), model_.Row());
    point = cell ? POINT{cell->left, cell->bottom} : POINT{0, 0};
    ClientToScreen(hwnd_, &point);
  }
  if (onContextMenu) onContextMenu(point);
  AfterModelChange();
}

// Reached when a Tab that leaves the grid was not taken by the window's message loop. A dialog
// moves the focus on WM_NEXTDLGCTL; an ordinary window ignores that message, so the focus is moved
// the way IsDialogMessage moves it there.
void TStringGrid::LeaveToControl(bool previous) {
  HWND root = GetAncestor(hwnd_, GA_ROOT);
  if (!root) return;
  if (GetClassLongPtrW(root, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG)) {
    SendMessageW(root, WM_NEXTDLGCTL, previous ? 1 : 0, FALSE);
    return;
  }
  HWND next = GetNextDlgTabItem(root, hwnd_, previous ? TRUE : FALSE);
  if (!next || next == hwnd_) return;
  if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    SendMessageW(next, EM_SETSEL, 0, -1);
  }
  SetFocus(next);
}

void TStringGrid::AfterModelChange() {
  if (!hwnd_) return;
  if (updateDepth_ > 0) {
    changedInUpdate_ = true;
    return;
  }
  if (model_.Col() != reportedCol_ || model_.Row() != reportedRow_) {
    reportedCol_ = model_.Col();
    reportedRow_ = model_.Row();
    if (onSelectCell) onSelectCell(reportedCol_, reportedRow_);
  }
  UpdateScrollBars();
  SyncEdit();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void TStringGrid::UpdateScrollBars() {
  // Showing or hiding a bar resizes the client area, and WM_SIZE comes back here.
  if (updatingScrollBars_) return;
  updatingScrollBars_ = true;
  for (int bar : {SB_HORZ, SB_VERT}) {
    const GridScrollRange range =
        model_.ScrollRange(bar == SB_HORZ ? GridAxis::Horizontal : GridAxis::Vertical);
    // Setting a bar redraws it even when nothing changed, which made every cell's update cost a
    // repaint of both bars.
    GridScrollRange& shown = shownRanges_[bar == SB_HORZ ? 0 : 1];
    if (range.max == shown.max && range.page == shown.page && range.position == shown.position) {
      continue;
    }
    shown = range;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = range.max;
    info.nPage = static_cast<UINT>(range.page);
    info.nPos = range.position;
    SetScrollInfo(hwnd_, bar, &info, TRUE);
  }
  updatingScrollBars_ = false;
}

// Shows, moves or hides the EDIT so that it matches the model's editing state.
void TStringGrid::SyncEdit() {
  if (!edit_) return;
  const bool shown = editCol_ >= 0;
  const std::optional<GridRect> cell =
      model_.IsEditing() ? model_.CellRect(model_.Col(), model_.Row()) : std::nullopt;
  if (!cell) {
    // An edit whose cell left the view (a smaller window) ends there.
    if (model_.IsEditing()) model_.CommitEdit();
    if (!shown) return;
    editCol_ = editRow_ = -1;
    if (GetFocus() == edit_) SetFocus(hwnd_);
    ShowWindow(edit_, SW_HIDE);
    return;
  }
  // A single-line EDIT draws at its top, so it is as high as the text and centred in the cell
  // like the painted text.
  const int cellHeight = cell->bottom - cell->top;
  const int height = textHeight_ < cellHeight ? textHeight_ : cellHeight;
  const int right = cell->right < model_.ClientWidth() ? cell->right : model_.ClientWidth();
  const int width = right - cell->left;
  SetWindowPos(edit_, HWND_TOP, cell->left, cell->top + (cellHeight - height) / 2, width, height,
               SWP_NOACTIVATE);
  if (shown && editCol_ == model_.Col() && editRow_ == model_.Row()) return;
  editCol_ = model_.Col();
  editRow_ = model_.Row();
  syncingEdit_ = true;
  SetWindowTextW(edit_, Wide(model_.EditText()));
  syncingEdit_ = false;
  const auto end = static_cast<LPARAM>(model_.EditText().size());
  SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(end), end);
  ShowWindow(edit_, SW_SHOW);
  SetFocus(edit_);
}

bool TStringGrid::HasFocus() const {
  const HWND focus = GetFocus();
  return focus && (focus == hwnd_ || focus == edit_);
}

LRESULT CALLBACK TStringGrid::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) {
  try {
    return reinterpret_cast<TStringGrid*>(self)->HandleEditMessage(hwnd, message, wParam, lParam);
  } catch (...) {
    return DefSubclassProc(hwnd, message, wParam, lParam);
  }
}

LRESULT TStringGrid::HandleEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter, Tab and Escape belong to the edit, not to the window's buttons; only a Tab that
      // leaves the grid is left to the window.
      const LRESULT code = DefSubclassProc(edit, message, wParam, lParam);
      if (IsTabOut(reinterpret_cast<const MSG*>(lParam))) return code & ~DLGC_WANTTAB;
      return code | DLGC_WANTALLKEYS;
    }
    case WM_KEYDOWN: {
      UserAction();
      const GridModifiers modifiers = CurrentModifiers();
      if (wParam == VK_RETURN && modifiers.ctrl) {
        Command(GridCommand::Fill);
        return 0;
      }
      const std::optional<GridKey> key = KeyFromVirtualKey(wParam);
      if (key && !model_.KeyGoesToEditor(*key, modifiers)) {
        OnKeyDown(wParam);
        return 0;
      }
      break;
    }
    case WM_CHAR:
      // The characters of the keys handled above; a single-line EDIT would beep at them.
      if (wParam == '\r' || wParam == '\t' || wParam == 0x1B || wParam == '\n') return 0;
      if (!EditorAccepts(wParam)) {
        MessageBeep(MB_OK);
        return 0;
      }
      break;
    case WM_KILLFOCUS:
      if (reinterpret_cast<HWND>(wParam) != hwnd_ && model_.IsEditing()) {
        model_.CommitEdit(GridCommitCause::FocusLost);
        PostMessageW(hwnd_, kSyncEditMessage, 0, 0);
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, EditProc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

// One tool covers the client area; its text is asked for when it shows, for the cell under the
// mouse, and the tip is taken down when the mouse moves on to another cell.
void TStringGrid::CreateTooltip() {
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!tooltip_) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = hwnd_;
  tool.uId = kTooltipId;
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  GetClientRect(hwnd_, &tool.rect);
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scaled(kTooltipWidth));  // lines as given
}

void TStringGrid::OnHover(int x, int y) {
  const GridHit hit = model_.HitTest(x, y);
  const int col = hit.area == GridArea::Data ? hit.col : -1;
  const int row = hit.area == GridArea::Data ? hit.row : -1;
  if (col == hintCol_ && row == hintRow_) return;
  hintCol_ = col;
  hintRow_ = row;
  if (tooltip_) SendMessageW(tooltip_, TTM_POP, 0, 0);
}

LRESULT TStringGrid::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != tooltip_ || header.code != TTN_GETDISPINFOW) return 0;
  auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
  hintText_ = (hintCol_ >= 0 && onHint) ? onHint(hintCol_, hintRow_) : std::u16string();
  info.lpszText = const_cast<wchar_t*>(Wide(hintText_));
  return 0;
}

}  // namespace gui
