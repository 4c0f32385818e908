#include "tests/gui/K805Window.h"

#include "platform/gui/WindowTestMessages.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "form/ControlIds.h"
#include "form/MainFormCells.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/Driver.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/Text.h"

namespace guitest {
namespace {

// The cell at (col, row) of the view, the headers at 0, in a grid laid out for dpi: each column
// and row is followed by its grid line.
RECT CellRect(int col, int row, int dpi) {
  const gui::GridGeometry grid = gui::ScaleForDpi(StringGrid1Geometry, dpi);
  const int colPitch = grid.colWidth + grid.lineWidth;
  const int rowPitch = grid.rowHeight + grid.lineWidth;
  const int left = col == 0 ? 0 : grid.fixedColWidth + grid.lineWidth + (col - 1) * colPitch;
  const int top = row * rowPitch;
  return RECT{left, top, left + (col == 0 ? grid.fixedColWidth : grid.colWidth), top + grid.rowHeight};
}

}  // namespace

HWND K805Window::Control(int id) const {
  // The buttons have the IDs IDOK and IDCANCEL, which a control's own child (the tab strip's
  // scroll arrows, say) may carry too: for them only a button will do.
  const bool okOrCancel = id == IdButton1 || id == IdButton2;
  HWND control = FindDescendant(window_, id, okOrCancel ? L"Button" : L"");
  if (!control) throw std::runtime_error("k805's window has no control with the ID " + std::to_string(id));
  return control;
}

void K805Window::Settle() const { guitest::Settle(window_); }

void K805Window::Click(int id) {
  RECT rect{};
  HWND control = Control(id);
  GetClientRect(control, &rect);
  ClickInControl(control, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void K805Window::ClickInControl(HWND control, int x, int y) {
  ClickAt(ClientPointToScreen(control, x, y));
  Settle();
}

void K805Window::ClickTab(int index) {
  const RECT rect = TabRect(index);
  ClickInControl(Control(IdTabControl1), (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

POINT K805Window::CellCentre(int col, int row) const {
  HWND grid = Control(IdStringGrid1);
  const RECT cell = CellRect(col, row, dpi_);
  RECT client{};
  GetClientRect(grid, &client);
  // A cell cut off by the edge would scroll the view when clicked, and the next click would miss.
  if (col < 0 || row < 0 || cell.right > client.right || cell.bottom > client.bottom) {
    throw std::runtime_error("cell (" + std::to_string(col) + ", " + std::to_string(row) +
                             ") is not wholly in the grid's view");
  }
  const POINT centre = CentreOf(cell);
  return ClientPointToScreen(grid, centre.x, centre.y);
}

void K805Window::ClickCell(int col, int row, MouseClick click) {
  ClickAt(CellCentre(col, row), click);
  Settle();
}

void K805Window::DragCells(int fromCol, int fromRow, int toCol, int toRow) {
  DragMouse(CellCentre(fromCol, fromRow), CellCentre(toCol, toRow));
  Settle();
}

void K805Window::Type(std::wstring_view text) {
  // One character at a time: the first one typed into the grid opens its in-place editor, which
  // must have the focus before the next one arrives.
  for (wchar_t ch : text) {
    TypeCharacter(ch);
    Settle();
  }
}

void K805Window::Press(KeyChord chord) {
  PressKey(chord);
  Settle();
}

int K805Window::TabIndex() const {
  return static_cast<int>(SendMessageW(Control(IdTabControl1), TCM_GETCURSEL, 0, 0));
}

int K805Window::TabCount() const {
  return static_cast<int>(SendMessageW(Control(IdTabControl1), TCM_GETITEMCOUNT, 0, 0));
}

std::wstring K805Window::TabText(int index) const {
  // The item and its text buffer in memory lent by k805's process, as for TCM_GETITEMRECT.
  struct RemoteItem {
    TCITEMW item;
    wchar_t text[64];
  };
  auto* remote = static_cast<RemoteItem*>(
      VirtualAllocEx(run_.Process(), nullptr, sizeof(RemoteItem), MEM_COMMIT, PAGE_READWRITE));
  if (!remote) throw std::runtime_error("cannot lend memory in k805's process");
  RemoteItem local{};
  local.item.mask = TCIF_TEXT;
  local.item.pszText = remote->text;
  local.item.cchTextMax = static_cast<int>(std::size(local.text));
  const bool got = WriteProcessMemory(run_.Process(), remote, &local, sizeof(local), nullptr) &&
                   SendMessageW(Control(IdTabControl1), TCM_GETITEMW, static_cast<WPARAM>(index),
                                reinterpret_cast<LPARAM>(remote)) &&
                   ReadProcessMemory(run_.Process(), remote, &local, sizeof(local), nullptr);
  VirtualFreeEx(run_.Process(), remote, 0, MEM_RELEASE);
  local.text[std::size(local.text) - 1] = L'\0';
  return got ? std::wstring(local.text) : L"<no tab " + std::to_wstring(index) + L">";
}

bool K805Window::Checked(int id) const {
  return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

HWND K805Window::Focus() const { return FocusedWindowOf(window_); }

std::wstring K805Window::StatusText() const { return WindowText(Control(IdLabelM)); }

void K805Window::ClickCloseBox() {
  ClickAt(NonClientPoint(HTCLOSE));
}

void K805Window::ClickMaximiseBox() {
  ClickAt(NonClientPoint(HTMAXBUTTON));
  Settle();
}

void K805Window::DragCornerBy(int dx, int dy) {
  // The sizing border's bottom right corner, found by the hit test along the frame's diagonal.
  const RECT frame = ScreenRect(window_);
  POINT corner{frame.right - 1, frame.bottom - 1};
  for (int inset = 1; inset < 12; ++inset) {
    const POINT at{frame.right - inset, frame.bottom - inset};
    if (SendMessageW(window_, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) == HTBOTTOMRIGHT) {
      corner = at;
      break;
    }
  }
  DragMouse(corner, POINT{corner.x + dx, corner.y + dy});
  Settle();
}

void K805Window::ResizeClientTo(int width, int height) {
  RECT frame = ScreenRect(window_);
  RECT client{};
  GetClientRect(window_, &client);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left - client.right + width,
               frame.bottom - frame.top - client.bottom + height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Settle();
}

SIZE K805Window::ClientSize() const {
  RECT client{};
  GetClientRect(window_, &client);
  return {client.right, client.bottom};
}

int K805Window::GridPaintCount() const {
  return static_cast<int>(SendMessageW(Control(IdStringGrid1), gui::PaintCountMessage, 0, 0));
}

void K805Window::DragTitleBarBy(int dx, int dy) {
  const POINT from = NonClientPoint(HTCAPTION);
  DragMouse(from, POINT{from.x + dx, from.y + dy});
  Settle();
}

RECT K805Window::TabRect(int index) const {
  // TCM_GETITEMRECT writes into the caller's memory, which Windows does not carry across
  // processes: the rectangle is written into memory lent by k805's process and read back.
  HWND tab = Control(IdTabControl1);
  void* remote = VirtualAllocEx(run_.Process(), nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  if (!remote) throw std::runtime_error("cannot lend memory in k805's process");
  RECT rect{};
  const bool got = SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                                reinterpret_cast<LPARAM>(remote)) &&
                   ReadProcessMemory(run_.Process(), remote, &rect, sizeof(rect), nullptr);
  VirtualFreeEx(run_.Process(), remote, 0, MEM_RELEASE);
  RECT client{};
  GetClientRect(tab, &client);
  const POINT centre = CentreOf(rect);
  if (!got || !PtInRect(&client, centre)) {
    throw std::runtime_error("tab " + std::to_string(index + 1) + " is not in the tab strip's view");
  }
  return rect;
}

POINT K805Window::NonClientPoint(UINT hit) const {
  // Scans the title bar's middle row (then the rows around it) from the right, where the close
  // box sits, for the part that answers WM_NCHITTEST with hit.
  TITLEBARINFO title{};
  title.cbSize = sizeof(title);
  const RECT window = ScreenRect(window_);
  RECT bar = window;
  bar.bottom = bar.top + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFIXEDFRAME);
  if (GetTitleBarInfo(window_, &title) && title.rcTitleBar.bottom > title.rcTitleBar.top) bar = title.rcTitleBar;
  const int middle = (bar.top + bar.bottom) / 2;
  for (int offset = 0; offset < bar.bottom - bar.top; ++offset) {
    const int y = middle + (offset % 2 ? -(offset + 1) / 2 : offset / 2);
    int first = -1;
    int last = -1;
    for (int x = window.right - 1; x >= window.left; --x) {
      if (static_cast<UINT>(SendMessageW(window_, WM_NCHITTEST, 0, MAKELPARAM(x, y))) == hit) {
        if (last < 0) last = x;
        first = x;
      } else if (last >= 0 && hit != HTCAPTION) {
        break;
      }
    }
    if (last < 0) continue;
    // A box by its middle; the caption near its left end, clear of the buttons.
    return POINT{hit != HTCAPTION ? (first + last) / 2 : first + 40, y};
  }
  throw std::runtime_error("no part of k805's title bar answers the hit test " + std::to_string(hit));
}

void K805Window::Screenshot(const std::string& what, HWND dialog) const {
  RECT rect = ScreenRect(window_);
  if (dialog) {
    const RECT dialogRect = ScreenRect(dialog);
    UnionRect(&rect, &rect, &dialogRect);
  }
  RequestScreenshot(what.empty() ? CurrentTestName() : CurrentTestName() + "-" + what, rect);
}

std::string CurrentTestName() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return test ? test->name() : "driver";
}

void RequestScreenshot(const std::string& name, const RECT& rect) {
  // Never throws: it also runs while a failed test unwinds.
  const std::wstring folder = Options().screenshotFolder;
  if (folder.empty()) return;
  const std::filesystem::path request = std::filesystem::path(folder) / (name + ".request");
  const std::filesystem::path draft = std::filesystem::path(folder) / (name + ".draft");
  {
    std::ofstream out(draft, std::ios::binary);
    out << rect.left << ' ' << rect.top << ' ' << (rect.right - rect.left) << ' ' << (rect.bottom - rect.top)
        << '\n';
  }
  // Renamed into place whole, so the script never reads half a request.
  std::error_code error;
  std::filesystem::rename(draft, request, error);
  if (error) {
    ADD_FAILURE() << "cannot ask for the screenshot " << name << ": " << error.message();
    return;
  }
  const ULONGLONG deadline = GetTickCount64() + 20000;
  while (std::filesystem::exists(request, error)) {
    if (GetTickCount64() > deadline) {
      ADD_FAILURE() << "nobody took the screenshot " << name << " (is the driver run by scripts/gui-tests.sh?)";
      return;
    }
    Sleep(20);
  }
}

}  // namespace guitest
