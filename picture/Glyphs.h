// The glyphs of the preview's texts. The raster lays each character out in its cell and asks a
// glyph source, which the program gives it, for the character's ink in the cell's pixels; the
// Windows program's source draws them with the system's fonts. Without a source (the native build
// and its tests), and for a character a source cannot draw, the raster draws the cell's outline.
//
// A drawing's texts share a few sizes and characters, so the ink of each is asked for once and
// kept for the drawings that follow, until the zoom has made too many of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Pixels from up to to (not included) of a row, relative to the pixel whose top left corner is
// the cell's lower left corner (rows run down the screen).
struct TGlyphRun {
  int32_t row = 0, from = 0, to = 0;
};

// A character's cell as the source draws it: its lower left corner at the grid point (0, 0),
// height pixels high, as wide as its width; turned counterclockwise by angle degrees about the
// corner. The character fills the cell as a font of that em height fills it, stretched across to
// the cell's width.
struct TGlyphShape {
  double height = 0;   // pixels
  double stretch = 1;  // a full-width character's width over its height
  double angle = 0;    // degrees, counterclockwise on the screen
  bool half = false;   // a half-width character: the cell is half as wide

  bool operator==(const TGlyphShape&) const = default;
};

class TGlyphSource {
 public:
  virtual ~TGlyphSource() = default;
  // The ink of the character code in the font face (empty: the system's Japanese UI font, which
  // also stands in for a face the system lacks) in a cell of that shape, appended to runs. False
  // when it cannot draw the character at all; a blank is true with no runs.
  virtual bool Ink(const std::u16string& face, char32_t code, const TGlyphShape& shape,
                   std::vector<TGlyphRun>& runs) = 0;
};

// The largest glyph asked of a source, in pixels high or wide: a larger one is asked at this size
// and drawn enlarged, so that a text zoomed to fill the screen, or one of characters far wider
// than high, costs what a large glyph costs.
inline constexpr double LargestGlyphPixels = 256;

class TGlyphCache {
 public:
  explicit TGlyphCache(TGlyphSource& source) : source_(source) {}

  // The cache's number for a font face (asked once a text, not once a character).
  uint32_t Face(const std::u16string& face);
  // The ink of the character in the face of that number and that shape, as the source drew it
  // (the shape's height, stretch and angle are rounded a little first, so that texts of nearly
  // one size share it); nullptr when the source cannot draw it.
  const std::vector<TGlyphRun>* Ink(uint32_t face, char32_t code, TGlyphShape shape);
  // How many glyphs were asked of the source, for the tests.
  size_t Asked() const { return asked_; }

 private:
  struct TKey {
    uint32_t face = 0;
    char32_t code = 0;
    int32_t height = 0, stretch = 0, angle = 0;
    bool half = false;
    bool operator==(const TKey&) const = default;
  };
  struct THash {
    size_t operator()(const TKey& key) const;
  };
  struct TInk {
    bool drawn = false;
    std::vector<TGlyphRun> runs;
  };

  TGlyphSource& source_;
  std::vector<std::u16string> faces_;
  std::unordered_map<std::u16string, uint32_t> faceNumbers_;
  std::unordered_map<TKey, TInk, THash> inks_;
  size_t bytes_ = 0;
  size_t asked_ = 0;
};
