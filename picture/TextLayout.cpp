/*
 * Turns a text of the display list into geometry: FrameOf makes two unit vectors from its angle,
 * and the cells, the box and the base line are stepped off from the origin along them. LayOutText
 * works in sheet millimetres, and CellInPixels takes its cells through the view into pixels.
 * ReachOfText falls back on a coarser bound when CellsInBox finds that the box may not hold the
 * cells. No state is kept between calls.
 */
#include "picture/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Radians = std::numbers::pi / 180;

TSheetPoint Plus(TSheetPoint p, TSheetPoint v, double k) { return {p.x + v.x * k, p.y + v.y * k}; }

}  // namespace

// Most texts stand at 0 or 90 degrees: exact there, and without the cost of a sine.
TTextFrame FrameOf(const TSheetText& text) {
  TSheetPoint along{1, 0};
  if (text.angle == 90) {
    along = {0, 1};
  } else if (text.angle == -90) {
    along = {0, -1};
  } else if (text.angle == 180) {
    along = {-1, 0};
  } else if (text.angle != 0) {
    const double angle = text.angle * Radians;
    along = {std::cos(angle), std::sin(angle)};
  }
  // Up is along turned a quarter turn anticlockwise: at 90 degrees along is (0, 1) and up is (-1,
  // 0).
  return {along, {-along.y, along.x}};
}

bool IsBlank(char32_t code) { return code == u' ' || code == u'\t' || code == u'\u3000'; }

bool IsHalfWidth(char32_t code) { return code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F); }

// i must be below text.size() on entry. The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600 and moves i by two.
char32_t NextCharacter(std::u16string_view text, size_t& i) {
  const char32_t c = text[i++];
  if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  }
  return c;
}

void LayOutText(const TSheetText& text, std::vector<TCharacterCell>& cells) {
  cells.clear();
  const TTextFrame frame = FrameOf(text);
  double advanced = 0;  // along the base line, or down the column
  for (size_t i = 0; i < text.text.size();) {
    TCharacterCell cell;
    cell.code = NextCharacter(text.text, i);
    cell.half = IsHalfWidth(cell.code);
    cell.width = cell.half ? text.width / 2 : text.width;
    if (text.vertical) {
      const double inset = (text.width - cell.width) / 2;
      // The corner is the cell's lower one, hence the extra height: with height 5 and spacing 1
      // the corners lie 5, 11 and 17 below the origin.
      cell.corner = Plus(Plus(text.origin, frame.along, inset), frame.up, -(advanced + text.height));
      advanced += text.height + text.spacing;
    } else {
      cell.corner = Plus(text.origin, frame.along, advanced);
      advanced += cell.width + text.spacing;
    }
    cells.push_back(cell);
  }
}

TPixelCell CellInPixels(const TSheetText& text, const TCharacterCell& cell,
                        const TPreviewView& view) {
  return CellInPixels(FrameOf(text), text, cell, view);
}

TPixelCell CellInPixels(const TTextFrame& frame, const TSheetText& text,
                        const TCharacterCell& cell, const TPreviewView& view) {
  const TPixelPoint corner = view.ToPixels(cell.corner);
  const TPixelPoint right = view.ToPixels(Plus(cell.corner, frame.along, cell.width));
  const TPixelPoint top = view.ToPixels(Plus(cell.corner, frame.up, text.height));
  return {cell.code,
          cell.half,
          corner,
          {right.x - corner.x, right.y - corner.y},
          {top.x - corner.x, top.y - corner.y}};
}

bool CellsInBox(const TSheetText& text) {
  // With a width of 4 the limit is -2, where the step past a half-width cell, 2 + spacing, is just
  // zero.
  return text.vertical ? text.spacing >= -text.height : text.spacing >= -text.width / 2;
}

// Each step from one cell to the next is at most a character and the spacing long, and the last
// cell reaches a character's width and height beyond its corner.
double ReachOfText(const TSheetText& text) {
  const double character = std::max(text.height, text.width);
  // No point of the box is farther from the origin than its two sides together, and the side
  // across the length is at most character.
  if (CellsInBox(text)) return text.Length() + character;
  double characters = 0;
  for (size_t i = 0; i < text.text.size(); ++characters) NextCharacter(text.text, i);
  // The max keeps an empty text from counting -1 steps. Three characters of 4 by 4 with spacing -5
  // give 2 * (4 + 5) + 4 + 4 = 26.
  return std::max(characters - 1, 0.0) * (character + std::fabs(text.spacing)) + text.height + text.width;
}

bool DrawnAsLine(const TSheetText& text, double scale) {
  // Negated so that a height or scale that is NaN also gives the line.
  return !(text.height * scale >= SmallestTextPixels);
}

std::array<TSheetPoint, 2> LineOfText(const TSheetText& text) {
  const TTextFrame frame = FrameOf(text);
  const double length = text.Length();
  if (text.vertical) {
    const TSheetPoint top = Plus(text.origin, frame.along, text.width / 2);
    return {top, Plus(top, frame.up, -length)};
  }
  return {text.origin, Plus(text.origin, frame.along, length)};
}

std::array<TSheetPoint, 4> BoxOfText(const TSheetText& text) {
  const TTextFrame frame = FrameOf(text);
  const double length = text.Length();
  if (text.vertical) {
    const TSheetPoint bottom = Plus(text.origin, frame.up, -length);
    const TSheetPoint right = Plus(bottom, frame.along, text.width);
    return {bottom, right, Plus(right, frame.up, length), text.origin};
  }
  const TSheetPoint end = Plus(text.origin, frame.along, length);
  return {text.origin, end, Plus(end, frame.up, text.height), Plus(text.origin, frame.up, text.height)};
}

std::u16string FontFace(const std::u16string& name) {
  size_t from = 0, to = name.size();
  while (from < to && IsBlank(name[from])) ++from;
  while (to > from && IsBlank(name[to - 1])) --to;
  // The length test keeps name[to - 1] from being read for an empty name. A bracket on one side
  // only stays part of the name, and "<>" gives an empty one.
  if (to - from >= 2 && name[from] == u'<' && name[to - 1] == u'>') {
    ++from;
    --to;
    while (from < to && IsBlank(name[from])) ++from;
    while (to > from && IsBlank(name[to - 1])) --to;
  }
  return name.substr(from, to - from);
}
