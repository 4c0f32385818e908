// The grid control: turns messages into model calls and shows a child EDIT over the current cell
// while an in-place edit runs. While the EDIT is shown it has the focus and the model's current
// cell holds the EDIT's text (kept in step through EN_CHANGE). The painting, the keyboard and mouse
// and the tooltip are in StringGridPaint_win.cpp, StringGridInput_win.cpp and
// StringGridTooltip_win.cpp.
#include "platform/gui/StringGrid.h"

#include <commctrl.h>
#include <windowsx.h>

#include <optional>
#include <stdexcept>

#include "platform/gui/Dpi.h"
#include "platform/gui/Font.h"
#include "platform/gui/StringGridParts_win.h"
#include "platform/gui/WindowTestMessages.h"

namespace gui {

using namespace grid_parts;

TStringGrid::TStringGrid(HWND parent, const Bounds& bounds, const GridGeometry& geometry, int id)
    : geometry_(geometry), model_(geometry) {
  colWidths_.reserve(static_cast<size_t>(model_.ColCount()));
  for (int col = 0; col < model_.ColCount(); ++col) colWidths_.push_back(model_.ColWidth(col));
  CreateOwnWindow(kClassName, CS_DBLCLKS, u"",
                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
                  WS_EX_CLIENTEDGE, parent, bounds, id);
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
  ApplySizes();
  AfterModelChange();
}

// The font comes after this, from the window, and sizes the in-place editor's text.
void TStringGrid::SetDpi(int dpi) {
  dpi_ = dpi;
  ApplySizes();
  AfterModelChange();
}

void TStringGrid::SetGrowthLimit(double maxGrowth) {
  maxGrowth_ = maxGrowth;
  ApplySizes();
  AfterModelChange();
}

void TStringGrid::SetNote(int col, int row, const std::u16string& note) {
  if (model_.Note(col, row) == note) return;
  model_.SetNote(col, row, note);
  if (col < model_.FixedCols()) ApplySizes();  // the header column wants room for it
  AfterModelChange();
}

bool TStringGrid::HasFixedNotes() const {
  if (!model_.HasNotes()) return false;
  for (int row = 0; row < model_.RowCount(); ++row) {
    for (int col = 0; col < model_.FixedCols(); ++col) {
      if (!model_.Note(col, row).empty()) return true;
    }
  }
  return false;
}

int TStringGrid::Scaled(int pixelsAt96) const { return ScaleForDpi(pixelsAt96, dpi_); }

// The room is the client area with no scroll bar: it stays the same whichever bars the cells'
// sizes show or hide, so the sizes and the bars settle at once.
GridRoom TStringGrid::Room(bool defaultSizes) const {
  GridRoom room;
  if (!hwnd_) return room;
  RECT client{};
  GetClientRect(hwnd_, &client);
  const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  room.barWidth = barWidth_;
  room.barHeight = barHeight_;
  room.areaWidth = client.right + ((style & WS_VSCROLL) ? room.barWidth : 0);
  room.areaHeight = client.bottom + ((style & WS_HSCROLL) ? room.barHeight : 0);
  for (int col = 0; col < model_.ColCount(); ++col) {
    room.colsWidth += defaultSizes ? Scaled(colWidths_[static_cast<size_t>(col)]) : model_.ColWidth(col);
  }
  for (int row = 0; row < model_.RowCount(); ++row) {
    room.rowsHeight += defaultSizes ? Scaled(geometry_.rowHeight) : model_.RowHeight(row);
  }
  room.linesWidth = model_.LineWidth() * model_.ColCount();
  room.linesHeight = model_.LineWidth() * model_.RowCount();
  if (defaultSizes && HasFixedNotes()) room.fixedColsWanted = Scaled(kFixedNoteRoom);
  return room;
}

SIZE TStringGrid::WholeWindowSize() const {
  RECT window{};
  if (!hwnd_ || !GetWindowRect(hwnd_, &window)) return {};
  const GridRoom room = Room(true);
  // The border is what the window has beyond the area its cells and its scroll bars take.
  const int borderWidth = (window.right - window.left) - room.areaWidth;
  const int borderHeight = (window.bottom - window.top) - room.areaHeight;
  return {room.colsWidth + room.linesWidth + borderWidth,
          room.rowsHeight + room.linesHeight + borderHeight};
}

// The scroll bars' thickness is asked for once a DPI: under Wine every question of a system
// metric goes to the server.
void TStringGrid::ApplySizes() {
  if (barsDpi_ != dpi_) {
    barWidth_ = SystemMetricForDpi(SM_CXVSCROLL, dpi_);
    barHeight_ = SystemMetricForDpi(SM_CYHSCROLL, dpi_);
    barsDpi_ = dpi_;
  }
  const GridGeometry scaled = ScaleForDpi(geometry_, dpi_);
  model_.SetLineWidth(scaled.lineWidth);
  const GridGrowth growth = maxGrowth_ > 1 ? GrowthToFill(Room(true), maxGrowth_) : GridGrowth{};
  const auto grown = [](int size, double factor) { return static_cast<int>(size * factor); };
  for (int row = 0; row < model_.RowCount(); ++row) {
    model_.SetRowHeight(row, grown(scaled.rowHeight, growth.rows));
  }
  for (int col = 0; col < model_.ColCount(); ++col) {
    const int extra = col < model_.FixedCols() && model_.FixedCols() > 0
                          ? growth.fixedColsExtra / model_.FixedCols()
                          : 0;
    model_.SetColWidth(col, grown(Scaled(colWidths_[static_cast<size_t>(col)]), growth.cols) + extra);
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

LRESULT TStringGrid::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate() ? 0 : -1;
    case WM_SIZE:
      sizing_ = true;
      model_.SetClientSize(LOWORD(lParam), HIWORD(lParam));
      ApplySizes();
      if (tooltip_) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = hwnd_;
        tool.uId = kTooltipId;
        GetClientRect(hwnd_, &tool.rect);
        SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
      }
      AfterModelChange();
      sizing_ = false;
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
      ++paintCount_;
      OnPaint();
      return 0;
    case PaintCountMessage:
      return paintCount_;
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
        model_.SetEditText(WindowTextOf(edit_));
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
  if (!edit_) return false;
  SetWindowLongPtrW(edit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  editProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TStringGrid::EditProc)));
  if (!editProc_) return false;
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
  // Without a bold font the marked cells still show their tint; without a small one the notes
  // are in the cell's font.
  boldFont_ = BoldVariantOf(font_);
  noteFont_ = SmallerVariantOf(font_, kNoteFontPercent);
  SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // The EDIT sets its own margins from the font; ours must match the painted text.
  SendMessageW(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
               MAKELPARAM(Scaled(kTextMargin), Scaled(kTextMargin)));
  const WindowDc dc(hwnd_);
  if (dc.Valid()) {
    const Selection selected(dc.Get(), font_);
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc.Get(), &metrics)) textHeight_ = metrics.tmHeight;
    const Selection note(dc.Get(), noteFont_.Valid() ? noteFont_.Get() : font_);
    if (GetTextMetricsW(dc.Get(), &metrics)) noteHeight_ = metrics.tmHeight;
  }
  SyncEdit();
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
  bool barsWait = false;
  // The model judges the bars by the client area they will leave, not by the one the bars shown
  // now leave: cells that fit only once a bar goes would otherwise keep it for ever.
  const GridRoom room = Room(false);
  const GridBars bars = BarsNeeded(room);
  model_.SetClientSize(room.areaWidth - (bars.down ? room.barWidth : 0),
                       room.areaHeight - (bars.across ? room.barHeight : 0));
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
    // While the grid takes a new size its frame is painted anew anyway: the bars wait for that
    // paint rather than each painting itself at once.
    SetScrollInfo(hwnd_, bar, &info, sizing_ ? FALSE : TRUE);
    barsWait = barsWait || sizing_;
  }
  if (barsWait) RedrawWindow(hwnd_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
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
  if (shown && editCol_ == model_.Col() && editRow_ == model_.Row()) {
    // A refused text stays to be corrected, all of it selected, so that typing replaces it; a
    // click on another cell gave the grid the focus, which goes back to the editor.
    if (model_.TakeEditTextSelection()) {
      SendMessageW(edit_, EM_SETSEL, 0, -1);
      if (GetFocus() == hwnd_) SetFocus(edit_);
    }
    return;
  }
  editCol_ = model_.Col();
  editRow_ = model_.Row();
  syncingEdit_ = true;
  SetWindowTextW(edit_, WideText(model_.EditText()));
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

}  // namespace gui
