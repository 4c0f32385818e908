// The grid's input: the keys it takes from the dialog loop, the keyboard through the portable key
// maps (GridKeys.h), typing, the mouse, the scroll bars, the context menu and the in-place EDIT.
//
// The window runs a dialog-style message loop (IsDialogMessage), so the grid says through
// WM_GETDLGCODE which keys it takes: arrows, characters, Tab and Enter, and Escape only while it
// has a range to drop; otherwise Escape presses the window's Cancel button. The EDIT takes every
// key, Escape included, while it runs.
//
// The shortcuts that change cells (Delete, the clipboard's, undo and redo, Ctrl+Enter) are handed
// to the program as GridCommands: what a cell may hold is the program's business, not the grid's.
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <windowsx.h>

#include <optional>

#include "platform/grid/GridKeys.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/StringGridParts_win.h"

namespace gui {

using namespace grid_parts;

namespace {

// The portable key maps name the keys by their codes; these are the system's.
static_assert(VirtualKey::Tab == VK_TAB && VirtualKey::Enter == VK_RETURN &&
              VirtualKey::Escape == VK_ESCAPE && VirtualKey::PageUp == VK_PRIOR &&
              VirtualKey::PageDown == VK_NEXT && VirtualKey::End == VK_END &&
              VirtualKey::Home == VK_HOME && VirtualKey::Left == VK_LEFT &&
              VirtualKey::Up == VK_UP && VirtualKey::Right == VK_RIGHT &&
              VirtualKey::Down == VK_DOWN && VirtualKey::Insert == VK_INSERT &&
              VirtualKey::Delete == VK_DELETE && VirtualKey::F2 == VK_F2);

GridModifiers CurrentModifiers() {
  return {GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0};
}

bool AltDown() { return GetKeyState(VK_MENU) < 0; }

}  // namespace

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
  const std::optional<GridKey> key = GridKeyOf(static_cast<int>(virtualKey));
  if (!key) return false;
  const GridKeyResult result = model_.KeyDown(*key, CurrentModifiers());
  AfterModelChange();
  if (result.leave != GridLeave::Stay) LeaveToControl(result.leave == GridLeave::PreviousControl);
  return result.handled;
}

bool TStringGrid::RunShortcut(WPARAM virtualKey) {
  const std::optional<GridCommand> command =
      GridCommandOf(static_cast<int>(virtualKey), CurrentModifiers(), AltDown());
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
  return acceptsChar(WindowTextOf(edit_), start, end, static_cast<char16_t>(ch));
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

LRESULT CALLBACK TStringGrid::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TStringGrid*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self || !self->editProc_) return DefWindowProcW(hwnd, message, wParam, lParam);
  try {
    return self->HandleEditMessage(hwnd, message, wParam, lParam);
  } catch (...) {
    return CallWindowProcW(self->editProc_, hwnd, message, wParam, lParam);
  }
}

LRESULT TStringGrid::HandleEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter, Tab and Escape belong to the edit, not to the window's buttons; only a Tab that
      // leaves the grid is left to the window.
      const LRESULT code = CallWindowProcW(editProc_, edit, message, wParam, lParam);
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
      const std::optional<GridKey> key = GridKeyOf(static_cast<int>(wParam));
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
    case WM_NCDESTROY: {
      const WNDPROC own = editProc_;
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
      SetWindowLongPtrW(edit, GWLP_USERDATA, 0);
      editProc_ = nullptr;
      return CallWindowProcW(own, edit, message, wParam, lParam);
    }
    default:
      break;
  }
  return CallWindowProcW(editProc_, edit, message, wParam, lParam);
}

}  // namespace gui
