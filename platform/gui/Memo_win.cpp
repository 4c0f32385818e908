// The read-only text: its lines, drawn from the one at the top of its scroll bar; the window keeps
// the text itself (WM_SETTEXT, WM_GETTEXT), split into lines at CR LF.
#include "platform/gui/Memo.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>

#include "platform/gui/GdiObjects.h"

namespace gui {

namespace {

std::vector<std::u16string> SplitLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    size_t length = end - start;
    if (length > 0 && text[start + length - 1] == u'\r') --length;
    lines.push_back(text.substr(start, length));
    start = end + 1;
  }
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();  // after the last line end
  return lines;
}

}  // namespace

Memo::Memo(HWND parent, const Bounds& bounds, const std::u16string& text, int id,
           COLORREF background)
    : background_(MakeSolidBrush(background)), lines_(SplitLines(text)) {
  CreateOwnWindow(L"k805.Memo", CS_DBLCLKS, text, WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                  WS_EX_CLIENTEDGE, parent, bounds, id);
  UpdateScrollBar(true);
}

int Memo::VisibleLines() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  return std::max(1, static_cast<int>(client.bottom) / lineHeight_);
}

void Memo::UpdateScrollBar(bool redraw) {
  const int count = static_cast<int>(lines_.size());
  const int visible = VisibleLines();
  const int top = std::clamp(top_, 0, std::max(0, count - visible));
  if (top != top_) {
    top_ = top;
    InvalidateRect(hwnd_, nullptr, FALSE);
  }
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = std::max(0, count - 1);
  info.nPage = static_cast<UINT>(visible);
  info.nPos = top_;
  SetScrollInfo(hwnd_, SB_VERT, &info, redraw ? TRUE : FALSE);
}

void Memo::ScrollTo(int top) {
  const int last = std::max(0, static_cast<int>(lines_.size()) - VisibleLines());
  top = std::clamp(top, 0, last);
  if (top == top_) return;
  ScrollWindowEx(hwnd_, 0, (top_ - top) * lineHeight_, nullptr, nullptr, nullptr, nullptr,
                 SW_INVALIDATE);
  top_ = top;
  UpdateScrollBar(true);
}

void Memo::OnScroll(WORD code) {
  const int page = VisibleLines();
  switch (code) {
    case SB_LINEUP: ScrollTo(top_ - 1); break;
    case SB_LINEDOWN: ScrollTo(top_ + 1); break;
    case SB_PAGEUP: ScrollTo(top_ - page); break;
    case SB_PAGEDOWN: ScrollTo(top_ + page); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(static_cast<int>(lines_.size())); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(hwnd_, SB_VERT, &info)) ScrollTo(info.nTrackPos);
      break;
    }
    default:
      break;
  }
}

// A notch is WHEEL_DELTA; the system's setting says how many lines it scrolls (or a page).
void Memo::OnWheel(int delta) {
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  wheel_ += delta;
  const int notches = wheel_ / WHEEL_DELTA;
  if (notches == 0) return;
  wheel_ -= notches * WHEEL_DELTA;
  const int step = lines == WHEEL_PAGESCROLL ? VisibleLines() : static_cast<int>(lines);
  ScrollTo(top_ - notches * step);
}

// The lines are drawn whole, never cut at the right edge, in the font given: a line wider than
// the room beside the scroll bar (the letters of the font are wider on some systems and at some
// DPIs than the design's) is drawn with its letters closer together, a pixel or two each, as
// much as it needs. The line height and the margin are the font's.
void Memo::FitLines() {
  spacing_.assign(lines_.size(), 0);
  const WindowDc dc(hwnd_);
  if (!dc.Valid() || !font_) return;
  const Selection selected(dc.Get(), font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.Get(), &metrics);
  lineHeight_ = std::max(1, static_cast<int>(metrics.tmHeight));
  margin_ = std::max(1, static_cast<int>(metrics.tmAveCharWidth) / 2);
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int room = static_cast<int>(client.right) - 2 * margin_;
  constexpr int ClosestSpacing = -3;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::u16string& line = lines_[i];
    RECT size{0, 0, 0, 0};
    DrawTextW(dc.Get(), WideText(line), static_cast<int>(line.size()), &size,
              DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | DT_CALCRECT);
    const int excess = static_cast<int>(size.right) - room;
    if (excess <= 0 || line.empty()) continue;
    const auto letters = static_cast<int>(line.size());
    spacing_[i] = std::max(ClosestSpacing, -((excess + letters - 1) / letters));
  }
}

void Memo::Paint() {
  const PaintScope paint(hwnd_);
  const HDC dc = paint.Get();
  if (!dc) return;
  FillRect(dc, &paint.Area(), background_.Get());
  const Selection font(dc, font_ ? font_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int first = top_ + static_cast<int>(paint.Area().top) / lineHeight_;
  // Whole lines only, as an edit control shows them: the room below the last one stays empty.
  const int last = std::min(top_ + VisibleLines(),
                            top_ + (static_cast<int>(paint.Area().bottom) + lineHeight_ - 1) / lineHeight_);
  for (int line = first; line < last && line < static_cast<int>(lines_.size()); ++line) {
    const std::u16string& text = lines_[static_cast<size_t>(line)];
    RECT place{margin_, (line - top_) * lineHeight_, client.right, (line - top_ + 1) * lineHeight_};
    const auto index = static_cast<size_t>(line);
    SetTextCharacterExtra(dc, index < spacing_.size() ? spacing_[index] : 0);
    DrawTextW(dc, WideText(text), static_cast<int>(text.size()), &place,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
  }
}

LRESULT Memo::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFONT: {
      font_ = reinterpret_cast<HFONT>(wParam);
      FitLines();
      shownLines_ = VisibleLines();
      UpdateScrollBar(true);
      if (LOWORD(lParam)) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: {
      const LRESULT result = Control::HandleMessage(message, wParam, lParam);
      const auto* text = reinterpret_cast<const wchar_t*>(lParam);
      lines_ = SplitLines(text ? FromWide(text, wcslen(text)) : std::u16string());
      top_ = 0;
      FitLines();
      UpdateScrollBar(true);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return result;
    }
    case WM_SIZE: {
      // The frame, and with it the scroll bar, is painted anew after a change of size. The system
      // copies the lines that stay; the last whole line may now be another, and below it the room
      // shows no line.
      const int shown = VisibleLines();
      if (shown != shownLines_) {
        RECT changed{};
        GetClientRect(hwnd_, &changed);
        changed.top = std::min(shown, shownLines_) * lineHeight_;
        InvalidateRect(hwnd_, &changed, FALSE);
        shownLines_ = shown;
      }
      UpdateScrollBar(false);
      return 0;
    }
    case WM_VSCROLL:
      OnScroll(LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills every pixel it paints
    case WM_PAINT:
      Paint();
      return 0;
    default:
      break;
  }
  return Control::HandleMessage(message, wParam, lParam);
}

}  // namespace gui
