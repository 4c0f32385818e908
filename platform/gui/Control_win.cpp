// The base of the controls and the one window procedure of all our own window classes (the form,
// the panels, the grid).
//
// A system control (button, edit, tab control) tells its parent what happened through WM_COMMAND,
// WM_NOTIFY and WM_CTLCOLOR*; the parent finds the child's object in a table by window handle and
// hands the message on, so that each control handles its own notifications. The table is the
// program's own: a window property would do the same at the price of a call to the system for
// every lookup, and every paint of a control looks its object up for the colours. Our own windows
// also keep their object in GWLP_USERDATA, which system controls may use for themselves.
//
// Each system control gets our procedure in front of its own (GWLP_WNDPROC), so that its object
// sees its messages and lets go of it when it ends; what the object does not handle goes on to the
// control's own procedure. (The common controls' SetWindowSubclass does the same through a window
// property, looked up twice for every message.)
#include "platform/gui/Control.h"

#include "platform/gui/Form.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace gui {

namespace {

// The objects of the windows made by this layer, by handle; a window is in it from its creation
// until WM_NCDESTROY. All of them belong to the one thread that runs the window.
std::unordered_map<HWND, Control*>& Objects() {
  static std::unordered_map<HWND, Control*> objects;
  return objects;
}

HINSTANCE ProgramInstance() { return GetModuleHandleW(nullptr); }

void RegisterOwnClass(const wchar_t* className, UINT classStyle, WNDPROC procedure) {
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(ProgramInstance(), className, &existing)) return;
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = classStyle;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = ProgramInstance();
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = className;
  if (!RegisterClassExW(&windowClass)) throw std::runtime_error("cannot register a window class");
}

COLORREF BrushColour(HBRUSH brush) {
  LOGBRUSH info = {};
  GetObjectW(brush, sizeof(info), &info);
  return info.lbColor;
}

bool IsColourMessage(UINT message) {
  return message == WM_CTLCOLORSTATIC || message == WM_CTLCOLOREDIT ||
         message == WM_CTLCOLORBTN || message == WM_CTLCOLORLISTBOX ||
         message == WM_CTLCOLORSCROLLBAR;
}

// Every window of ours tells its form where the focus went, so that the form learns of each move
// without asking the system after every message. WM_KILLFOCUS names the window that takes the
// focus, which may be none of ours (a message box, another program).
void ReportFocusMove(HWND hwnd, UINT message, WPARAM wParam) {
  if (message != WM_SETFOCUS && message != WM_KILLFOCUS) return;
  Form* form = Form::Of(hwnd);
  if (!form) return;
  try {
    form->FocusMoved(message == WM_SETFOCUS ? hwnd : reinterpret_cast<HWND>(wParam));
  } catch (...) {
    // what the form shows of the focus is not worth failing the move for
  }
}

}  // namespace

// A window that has ended has let go of its object (WM_NCDESTROY), so a handle that the system has
// reused for another window since is not destroyed.
Control::~Control() {
  if (hwnd_ && FromHandle(hwnd_) == this) DestroyWindow(hwnd_);
  if (hwnd_) Detach();
}

std::u16string WindowTextOf(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  if (length <= 0) return {};
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  const int copied = GetWindowTextW(hwnd, buffer.data(), length + 1);
  return FromWide(buffer.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

std::u16string Control::Text() const { return WindowTextOf(hwnd_); }

void Control::SetText(const std::u16string& text) { SetWindowTextW(hwnd_, WideText(text)); }

void Control::SetFont(HFONT font) {
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Control::Focus() { SetFocus(hwnd_); }

// Without SWP_NOCOPYBITS the system would copy what the screen showed at the control's old place
// to its new one, and no paint would follow: when a window grows, the old place of the check
// boxes lies under the grown tab strip, and they would show a piece of the strip.
void Control::Place(const Bounds& bounds) {
  SetWindowPos(hwnd_, nullptr, bounds.x, bounds.y, bounds.width, bounds.height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void Control::MoveTo(int x, int y) {
  SetWindowPos(hwnd_, nullptr, x, y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

// The children that move go first, while the screen still shows them where they were: the
// system then copies their pixels to the new place instead of having them paint themselves again.
// Those that grow follow, and paint only what is new. Erasing waits for the paint, so that nothing
// is drawn over a place before the pixels there have been copied away.
void PlaceTogether(const std::vector<Placement>& placements) {
  struct Move {
    HWND hwnd;
    Bounds bounds;
    UINT flags;
    bool moved;
  };
  std::vector<Move> moves;
  for (const Placement& p : placements) {
    if (!p.control || !p.control->Handle()) continue;
    const HWND hwnd = p.control->Handle();
    RECT now{};
    GetWindowRect(hwnd, &now);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&now), 2);
    const Bounds current{now.left, now.top, now.right - now.left, now.bottom - now.top};
    if (current == p.bounds) continue;
    const bool moved = current.x != p.bounds.x || current.y != p.bounds.y;
    moves.push_back({hwnd, p.bounds, SWP_NOZORDER | SWP_NOACTIVATE | SWP_DEFERERASE, moved});
  }
  if (moves.empty()) return;
  std::stable_partition(moves.begin(), moves.end(), [](const Move& m) { return m.moved; });
  HDWP batch = BeginDeferWindowPos(static_cast<int>(moves.size()));
  for (const Move& m : moves) {
    if (!batch) break;
    batch = DeferWindowPos(batch, m.hwnd, nullptr, m.bounds.x, m.bounds.y, m.bounds.width,
                           m.bounds.height, m.flags);
  }
  if (batch) {
    EndDeferWindowPos(batch);
    return;
  }
  for (const Move& m : moves) {  // one at a time after all
    SetWindowPos(m.hwnd, nullptr, m.bounds.x, m.bounds.y, m.bounds.width, m.bounds.height, m.flags);
  }
}

Control* Control::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  const auto found = Objects().find(hwnd);
  return found == Objects().end() ? nullptr : found->second;
}

void Control::CreateChild(const wchar_t* className, const std::u16string& text, DWORD style,
                          DWORD exStyle, HWND parent, const Bounds& bounds, int id) {
  HWND hwnd = CreateWindowExW(exStyle, className, WideText(text), style | WS_CHILD | WS_VISIBLE,
                              bounds.x, bounds.y, bounds.width, bounds.height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              ProgramInstance(), nullptr);
  if (!hwnd) throw std::runtime_error("cannot create a control");
  Attach(hwnd);
}

void Control::CreateOwnWindow(const wchar_t* className, UINT classStyle,
                              const std::u16string& text, DWORD style, DWORD exStyle, HWND parent,
                              const Bounds& bounds, int id) {
  RegisterOwnClass(className, classStyle, &Control::OwnWindowProc);
  // A top-level window takes a menu handle where a child takes its identifier.
  HMENU menuOrId = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr;
  if (!CreateWindowExW(exStyle, className, WideText(text), style, bounds.x, bounds.y,
                       bounds.width, bounds.height, parent, menuOrId, ProgramInstance(), this)) {
    throw std::runtime_error("cannot create a window");
  }
}

LRESULT Control::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (controlProc_) return CallWindowProcW(controlProc_, hwnd_, message, wParam, lParam);
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// The object comes with WM_NCCREATE and is kept in GWLP_USERDATA, which system controls may use
// for themselves but our own classes leave to us. The object belongs to whoever made it (the main
// window's list of controls), not to the window: the window's end only lets go of it.
LRESULT CALLBACK Control::OwnWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created =
        static_cast<Control*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    created->Register(hwnd);
  }
  auto* self = reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // A top-level window receives WM_GETMINMAXINFO before WM_NCCREATE.
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->Detach();
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  // An exception must not unwind through the system's frames; the handlers fail silently.
  LRESULT result = 0;
  try {
    result = self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  ReportFocusMove(hwnd, message, wParam);
  return result;
}

// The control's own procedure stays with the object until the window ends, and takes its place
// again then, so that the control's own end runs as it would without us.
LRESULT CALLBACK Control::SystemControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Control* self = FromHandle(hwnd);
  if (!self || !self->controlProc_) return DefWindowProcW(hwnd, message, wParam, lParam);
  const WNDPROC controlProc = self->controlProc_;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlProc));
    self->Detach();
    return CallWindowProcW(controlProc, hwnd, message, wParam, lParam);
  }
  // An exception must not unwind through the system's frames; the handlers fail silently.
  LRESULT result = 0;
  try {
    result = self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    return CallWindowProcW(controlProc, hwnd, message, wParam, lParam);
  }
  ReportFocusMove(hwnd, message, wParam);
  return result;
}

void Control::Attach(HWND hwnd) {
  if (!hwnd) return;
  Register(hwnd);
  controlProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::SystemControlProc)));
}

void Control::Register(HWND hwnd) {
  hwnd_ = hwnd;
  if (hwnd_) Objects()[hwnd_] = this;
}

void Control::Detach() {
  const auto found = Objects().find(hwnd_);
  if (found != Objects().end() && found->second == this) Objects().erase(found);
  hwnd_ = nullptr;
  controlProc_ = nullptr;
}

bool RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_COMMAND) {
    // lParam 0 is a menu or an accelerator, not a control.
    Control* child = Control::FromHandle(reinterpret_cast<HWND>(lParam));
    if (!child) return false;
    child->OnCommand(HIWORD(wParam));
    result = 0;
    return true;
  }
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    Control* child = header ? Control::FromHandle(header->hwndFrom) : nullptr;
    return child && child->OnNotify(*header, result);
  }
  if (IsColourMessage(message)) {
    Control* child = Control::FromHandle(reinterpret_cast<HWND>(lParam));
    HBRUSH brush = child ? child->OnColor(reinterpret_cast<HDC>(wParam)) : nullptr;
    if (!brush) return false;
    result = reinterpret_cast<LRESULT>(brush);
    return true;
  }
  return false;
}

HBRUSH ShowParentBackground(HWND child, HDC dc) {
  HWND parent = GetParent(child);
  Control* owner = Control::FromHandle(parent);
  if (owner && owner->BackgroundBrush()) {
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, BrushColour(owner->BackgroundBrush()));
    return owner->BackgroundBrush();
  }
  // A parent without a plain colour (the tab control, themed or not) paints itself into the
  // child's device context, shifted so that its own coordinates line up; this is what the
  // theme library's DrawThemeParentBackground does, without needing that library.
  POINT origin = {0, 0};
  MapWindowPoints(child, parent, &origin, 1);
  const int saved = SaveDC(dc);
  OffsetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  RestoreDC(dc, saved);
  SetBkMode(dc, TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

ContainerWindow::ContainerWindow(COLORREF background)
    : background_(MakeSolidBrush(background)) {}

ContainerWindow::~ContainerWindow() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void ContainerWindow::CreateOwn(const wchar_t* className, const std::u16string& text, DWORD style,
                                DWORD exStyle, HWND parent, const Bounds& bounds, int id) {
  CreateOwnWindow(className, 0, text, style, exStyle, parent, bounds, id);
}

LRESULT ContainerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (RouteToChild(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_ERASEBKGND:
      FillBackground(reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PRINTCLIENT:
      FillBackground(reinterpret_cast<HDC>(wParam));
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

void ContainerWindow::FillBackground(HDC dc) const {
  RECT client = {};
  GetClientRect(hwnd_, &client);
  FillRect(dc, &client, background_.Get());
}

}  // namespace gui
