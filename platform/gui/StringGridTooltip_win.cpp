// The grid's tooltip: the hint of the cell under the mouse.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "platform/gui/StringGrid.h"
#include "platform/gui/StringGridParts_win.h"

namespace gui {

using namespace grid_parts;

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
  const int col = hit.area != GridArea::Outside ? hit.col : -1;
  const int row = hit.area != GridArea::Outside ? hit.row : -1;
  if (col == hintCol_ && row == hintRow_) return;
  hintCol_ = col;
  hintRow_ = row;
  if (tooltip_) SendMessageW(tooltip_, TTM_POP, 0, 0);
}

LRESULT TStringGrid::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != tooltip_ || header.code != TTN_GETDISPINFOW) return 0;
  auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
  hintText_ = (hintCol_ >= 0 && onHint) ? onHint(hintCol_, hintRow_) : std::u16string();
  info.lpszText = const_cast<wchar_t*>(WideText(hintText_));
  return 0;
}

}  // namespace gui
