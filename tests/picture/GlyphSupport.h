// Glyph sources of the tests' own, whose ink is known exactly: one that fills its cell (or a
// pattern of it), one that puts a single pixel at its cell's corner. Each keeps what it was asked.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "picture/Glyphs.h"

struct GlyphAsked {
  std::u16string face;
  char32_t code = 0;
  TGlyphShape shape;
};

class TestGlyphSource : public TGlyphSource {
 public:
  bool Ink(const std::u16string& face, char32_t code, const TGlyphShape& shape,
           std::vector<TGlyphRun>& runs) override {
    asked.push_back({face, code, shape});
    if (refused.find(code) != std::u32string::npos) return false;
    // A glyph far larger than any the raster should ask for is left blank: the test fails on
    // what was asked, not by drawing a million rows.
    const double wide = shape.height * std::fabs(shape.stretch);
    if (shape.height <= 4 * LargestGlyphPixels && wide <= 4 * LargestGlyphPixels) Draw(shape, runs);
    return true;
  }

  std::vector<GlyphAsked> asked;
  std::u32string refused;  // the characters it cannot draw

 protected:
  virtual void Draw(const TGlyphShape& shape, std::vector<TGlyphRun>& runs) = 0;
};

// Every pixel whose centre lies in the cell, turned by the shape's angle; with a pattern, only
// those of them whose row and column do not add up to a multiple of three (a glyph with holes,
// through which what lies under it shows).
class FillingSource : public TestGlyphSource {
 public:
  explicit FillingSource(bool pattern = false) : pattern_(pattern) {}

 protected:
  void Draw(const TGlyphShape& shape, std::vector<TGlyphRun>& runs) override {
    const double h = shape.height, w = h * shape.stretch * (shape.half ? 0.5 : 1);
    const double a = shape.angle * std::numbers::pi / 180;
    // On the screen y runs down: along the base line and up the character, turned
    // counterclockwise as the eye sees it.
    const double ax = w * std::cos(a), ay = -w * std::sin(a);
    const double ux = -h * std::sin(a), uy = -h * std::cos(a);
    const double det = ax * uy - ay * ux;
    if (!(std::fabs(det) > 0)) return;
    const auto low = [](double a0, double a1, double a2) {
      return static_cast<int>(std::floor(std::min({0.0, a0, a1, a2})));
    };
    const auto high = [](double a0, double a1, double a2) {
      return static_cast<int>(std::ceil(std::max({0.0, a0, a1, a2})));
    };
    for (int row = low(ay, uy, ay + uy); row < high(ay, uy, ay + uy); ++row) {
      int from = 0;
      bool open = false;
      const int right = high(ax, ux, ax + ux);
      for (int column = low(ax, ux, ax + ux); column <= right; ++column) {
        const double px = column + 0.5, py = row + 0.5;
        const double s = (px * uy - py * ux) / det, t = (ax * py - ay * px) / det;
        const bool in = column < right && s >= 0 && s < 1 && t >= 0 && t < 1 &&
                        (!pattern_ || (row + column) % 3 != 0);
        if (in && !open) from = column;
        if (!in && open) runs.push_back({row, from, column});
        open = in;
      }
    }
  }

 private:
  bool pattern_;
};

// One pixel: the one inside the cell at its lower left corner (the row above the corner).
class DotSource : public TestGlyphSource {
 protected:
  void Draw(const TGlyphShape&, std::vector<TGlyphRun>& runs) override { runs.push_back({-1, 0, 1}); }
};
