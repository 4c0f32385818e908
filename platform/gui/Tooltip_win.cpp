// One tool covers the whole control (TTF_IDISHWND) and the system relays the control's mouse
// messages to the tip itself (TTF_SUBCLASS), so the control needs no code for it. A maximum width
// makes the tip show CR LF as line breaks; the long wait before it goes leaves time to read a list.
#include "platform/gui/Tooltip.h"

#include <commctrl.h>

#include <stdexcept>
#include <utility>

#include "platform/grid/Scaling.h"

namespace gui {

namespace {

constexpr int MaxTipWidth = 640;          // pixels at 96 DPI
constexpr int ShownMilliseconds = 30000;  // the most the system allows is 32767

}  // namespace

Tooltip::Tooltip(HWND tool, std::function<std::u16string()> text) : text_(std::move(text)) {
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, tool,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!tip) throw std::runtime_error("cannot create a tooltip");
  Attach(tip);
  TOOLINFOW info{};
  info.cbSize = sizeof(info);
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = GetParent(tool);
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(hwnd_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  SendMessageW(hwnd_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(ShownMilliseconds, 0));
  SetDpi(LayoutDpi);
}

void Tooltip::Pop() { SendMessageW(hwnd_, TTM_POP, 0, 0); }

void Tooltip::SetDpi(int dpi) {
  SendMessageW(hwnd_, TTM_SETMAXTIPWIDTH, 0, ScaleForDpi(MaxTipWidth, dpi));
}

bool Tooltip::OnNotify(const NMHDR& header, LRESULT& result) {
  if (header.code != TTN_GETDISPINFOW) return false;
  auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
  shown_ = text_ ? text_() : std::u16string();
  info.lpszText = const_cast<wchar_t*>(WideText(shown_));
  result = 0;
  return true;
}

}  // namespace gui
