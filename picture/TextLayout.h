// How a text stands on the sheet, as the host places its characters: each character in a cell as
// high as the text and as wide as its character width (half as wide for a half-width character),
// the cells one after another along the base line from the origin with the spacing between them.
// A vertical text's cells run down from the origin in the text's own frame, one under the other,
// each a character high with the spacing between, in a column a character wide whose top left
// corner is the origin; a half-width character stands in the middle of its row.
//
// The renderers draw what this lays out: the raster puts each character's glyph in its cell (or
// the cell's outline where it has no glyphs), the SVG writes the texts in the same box.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "picture/DisplayList.h"
#include "picture/PreviewView.h"

// A text less than this many pixels high is drawn as its base line: its glyphs would be a smudge.
inline constexpr double SmallestTextPixels = 4;

// The text's frame on the sheet: unit vectors along its base line and up its characters.
struct TTextFrame {
  TSheetPoint along{1, 0}, up{0, 1};
};
TTextFrame FrameOf(const TSheetText& text);

struct TCharacterCell {
  char32_t code = 0;
  bool half = false;   // a half-width character
  TSheetPoint corner;  // the cell's lower left corner in the text's frame, on the sheet
  double width = 0;    // along the base line, mm (the text's height up it)
};

// The cells of the text's characters, in its order (cells is cleared first; a text's characters
// are its Unicode characters, a pair of surrogates one of them).
void LayOutText(const TSheetText& text, std::vector<TCharacterCell>& cells);

// A cell in the picture's pixels: corner is the lower left corner, along the cell's width and up
// its height as vectors (on the screen y runs down, so up points up the screen for an upright
// character).
struct TPixelCell {
  char32_t code = 0;
  bool half = false;
  TPixelPoint corner, along, up;
};
TPixelCell CellInPixels(const TSheetText& text, const TCharacterCell& cell,
                        const TPreviewView& view);
// The same with the text's frame worked out once for all its cells.
TPixelCell CellInPixels(const TTextFrame& frame, const TSheetText& text,
                        const TCharacterCell& cell, const TPreviewView& view);

// True when the text's box (BoxOfText) holds all its cells: each cell starts no earlier than the
// one before it. Characters spaced back over one another (a spacing more negative than a
// half-width character is wide, a vertical text's than a character is high) run back past it.
bool CellsInBox(const TSheetText& text);
// How far from its origin the text's cells reach at most, mm, however its spacing runs.
double ReachOfText(const TSheetText& text);

// True when the text is drawn as a line at the view's scale (less than SmallestTextPixels high).
bool DrawnAsLine(const TSheetText& text, double scale);
// The line drawn in its place: the base line, for a vertical text the middle of its column.
std::array<TSheetPoint, 2> LineOfText(const TSheetText& text);
// The corners of the text's box: the start and the end of its base line, then the end and the
// start of its top line (a vertical text: its column's bottom left, bottom right, top right and
// top left).
std::array<TSheetPoint, 4> BoxOfText(const TSheetText& text);

// The font a text's font line names: a name written in angle brackets, as the host writes its
// default 「<ＭＳ ゴシック>」, is the font inside them; blanks around it are not part of it.
std::u16string FontFace(const std::u16string& name);

// True for a blank (a space, full-width or not, or a tab): it takes its cell and has no ink.
bool IsBlank(char32_t code);
// True for a half-width character: ASCII and the half-width katakana.
bool IsHalfWidth(char32_t code);
// The character at text[i] (a pair of surrogates read as one), i moved past it; a lone surrogate
// is a character of its own.
char32_t NextCharacter(std::u16string_view text, size_t& i);
