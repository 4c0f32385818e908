// The grid's painting: the model's cells, headers, lines, the selection and the focus, into a
// bitmap and then onto the screen.
#include <windows.h>

#include "platform/gui/GdiObjects.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/StringGridParts_win.h"

namespace gui {

using namespace grid_parts;

namespace {

bool HighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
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

// Painted into a bitmap first: a whole repaint after every key would flicker otherwise. Without
// the memory to do so it paints straight onto the screen. The bitmap is kept from paint to paint
// and made anew only when the grid outgrows it, with room to spare: a fresh bitmap of a large
// grid costs more in memory first touched than the painting itself, at every step of a resize.
void TStringGrid::OnPaint() {
  const PaintScope paint(hwnd_);
  const HDC dc = paint.Get();
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (dc && client.right > 0 && client.bottom > 0) {
    if (!backBuffer_.Valid() || backSize_.cx < client.right || backSize_.cy < client.bottom) {
      const auto roomy = [](LONG side) { return (side + 255) / 256 * 256; };
      backSize_ = {roomy(client.right), roomy(client.bottom)};
      backBuffer_ = OwnedBitmap(CreateCompatibleBitmap(dc, backSize_.cx, backSize_.cy));
    }
    const MemoryDc memory(dc);
    if (memory.Valid() && backBuffer_.Valid()) {
      {
        const Selection selected(memory.Get(), backBuffer_.Get());
        Paint(memory.Get());
        BitBlt(dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
      }
    } else {
      Paint(dc);
    }
  }
}

// The system's settings are asked once a paint: under Wine each question goes to the server.
void TStringGrid::Paint(HDC dc) const {
  highContrast_ = HighContrast();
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

namespace {

int TextWidth(HDC dc, const wchar_t* text, int length) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text, length, &size);
  return size.cx;
}

// Whether the room shows enough of a note to be read: all of it, or its first character and
// "…" (a surrogate pair counts as one character).
bool NoteFits(HDC dc, const std::u16string& note, int room) {
  if (room <= 0) return false;
  if (TextWidth(dc, WideText(note), static_cast<int>(note.size())) <= room) return true;
  const size_t first = note.size() > 1 && note[0] >= 0xD800 && note[0] < 0xDC00 ? 2 : 1;
  std::u16string start = note.substr(0, first);
  start += u'…';
  return TextWidth(dc, WideText(start), static_cast<int>(start.size())) <= room;
}

}  // namespace

// A note goes under a data cell's text when the cell is high enough for both, and beside a
// header's text when the header is wide enough for some of it; it is cut with "…" where it does
// not all fit, and left out where not even its first character would show. text is the room of
// the cell's own text, and gives up the note's part.
void TStringGrid::PaintNote(HDC dc, int col, int row, bool fixed, bool selected, RECT& text) const {
  const std::u16string& note = model_.Note(col, row);
  if (note.empty()) return;
  const HFONT font = noteFont_.Valid() ? noteFont_.Get() : font_;
  RECT room = text;
  if (fixed) {
    const Selection own(dc, font_);
    const std::u16string& value = model_.Cell(col, row);
    room.left = text.left + TextWidth(dc, WideText(value), static_cast<int>(value.size())) +
                Scaled(kTextMargin);
  } else {
    if (text.bottom - text.top < textHeight_ + noteHeight_) return;
    room.top = text.bottom - noteHeight_ - Scaled(kTextMargin) / 2;
  }
  const Selection selectedFont(dc, font);
  if (!NoteFits(dc, note, room.right - room.left)) return;
  if (!fixed) text.bottom = room.top;
  const COLORREF old = SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : kNoteColour);
  DrawTextW(dc, WideText(note), static_cast<int>(note.size()), &room,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SetTextColor(dc, old);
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
  const bool tinted = marked && !selected && !highContrast_;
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
    const int margin = Scaled(kTextMargin);
    RECT text{rect.left + margin, rect.top, rect.right - margin, rect.bottom};
    PaintNote(dc, col, row, fixed, selected, text);
    const Selection bold(dc, marked ? boldFont_.Get() : nullptr);
    const std::u16string& value = model_.Cell(col, row);
    DrawTextW(dc, WideText(value), static_cast<int>(value.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (current && range && !model_.IsEditing()) {
    FillFrame(dc, rect, Scaled(kRangeFrame), GetSysColor(COLOR_HIGHLIGHT));
  }
  if (current && !model_.IsEditing() && HasFocus()) DrawFocusFrame(dc, rect, Scaled(kFocusFrame));
}

}  // namespace gui
