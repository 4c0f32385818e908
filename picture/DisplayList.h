// The picture of a drawing as data: every stored element as drawing primitives on the sheet, with
// the width the exchange file written by OK would give it ("after") or the width it has now
// ("before"). Renderers (the SVG writer, a preview window) walk the one flat array of primitives;
// the points, arcs and texts they refer to sit in arrays of their own.
//
// Coordinates are millimetres on the sheet, y upwards as the host has them: the host's numbers
// divided by the scale of the element's layer group, unless the file says they are already on
// paper. Widths are millimetres too: a width w of the table's unit is w / 100 mm; 0 means as thin
// as the device draws (one pixel), and so should anything thinner than one device pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "converter/WidthTables.h"
#include "exchange/JwwGaibu.h"

enum class TPrimitiveKind : uint8_t {
  Segment,   // a stroked line, points[index] to points[index + 1] (shared with the segment
             // before it where they are the same points)
  Arc,       // a stroked circle, arc or elliptic arc, arcs[index]
  Polygon,   // a filled polygon of count corners from points[index]
  ArcSolid,  // a filled elliptic sector, segment or band, arcs[index]
  Mark,      // a small mark of MarkSize at points[index] (points, marks, block insertions)
  Text,      // texts[index]
};

// The side of the small mark that stands for a point, a mark or a block insertion, in mm.
inline constexpr double MarkSize = 1.0;
// The height of a block insertion's name written beside its mark, in mm.
inline constexpr double BlockNameHeight = 2.0;

struct TSheetPoint {
  double x = 0, y = 0;
};

// A corner or end kept in the list: single precision, as renderers draw (a thousandth of a
// millimetre on a sheet of a metre), and half the memory on a drawing of millions of segments.
struct TSheetVertex {
  float x = 0, y = 0;
};

// A circle, an arc or an elliptic arc, stroked or filled. The host's arc line gives centre, radius,
// start and end angle in degrees, flatness (the second radius over the first) and tilt in degrees;
// the angles are measured in the ellipse's own frame before the tilt turns it.
struct TSheetArc {
  TSheetPoint centre;
  double radius = 0;     // along the ellipse's own x axis, mm, > 0
  double flatness = 1;   // > 0
  double tilt = 0;       // degrees, counterclockwise
  double start = 0;      // degrees, in the ellipse's own frame
  double sweep = 360;    // degrees counterclockwise from start, 0 < sweep <= 360
  double inner = 0;      // a filled band: its inner radius in mm (0: none)
  bool chord = false;    // a filled segment closed by its chord rather than a sector
};

// A text: drawn as text where the renderer has fonts, as its box otherwise (picture/TextLayout.h
// places its characters).
struct TSheetText {
  TSheetPoint origin;     // start of the base line; a vertical text's top left corner
  double angle = 0;       // degrees, counterclockwise
  double height = 0;      // of a character, mm
  double width = 0;       // of a full-width character, mm
  double spacing = 0;     // between characters, mm
  bool vertical = false;  // written top to bottom (the host's "cv")
  uint16_t font = 0;      // its font's face in the list's fonts
  std::u16string text;

  // The length of the text: along the base line, the characters and the spaces between them; a
  // vertical text's down its column.
  double Length() const;
};

struct TPrimitive {
  TPrimitiveKind kind = TPrimitiveKind::Segment;
  int16_t cell = -1;     // layer group * 16 + layer, -1 when out of range
  int32_t colour = 0;    // red + 256 green + 65536 blue
  double width = 0;      // stroke width in mm; 0: one device pixel
  uint32_t index = 0;    // into points, arcs or texts, by kind
  uint32_t count = 0;    // corners of a polygon
};

// Which widths the picture shows.
enum class TPictureWidths {
  Before,  // the widths the host's file has
  After,   // the widths the file written by OK will have
};

struct TDisplayList {
  std::vector<TPrimitive> primitives;  // in the order the host keeps the elements
  std::vector<TSheetVertex> points;
  std::vector<TSheetArc> arcs;
  std::vector<TSheetText> texts;
  // The font faces the texts name, each once (the first is the empty face: none named, the
  // system's Japanese font draws it).
  std::vector<std::u16string> fonts{std::u16string()};
  size_t leftOut = 0;  // elements that could not be drawn (numbers that are no place on a sheet)
  // The box around everything drawn, widths and marks included; empty when nothing is drawn.
  TSheetPoint low{0, 0}, high{0, 0};
  bool empty = true;

  // The primitives of one layer (for a highlight), by their index in primitives.
  std::vector<size_t> OfLayer(int32_t group, int32_t layer) const;
  // Bytes held, for the tests that keep hostile drawings within bounds.
  size_t Bytes() const;
};

// The point at fraction t (0: start, 1: end) of the arc's outline (its outer outline for a band).
TSheetPoint PointOnArc(const TSheetArc& arc, double t);

// The picture of every stored element with the table and check boxes as OK would apply them.
TDisplayList BuildDisplayList(const TJGdata& JG, const TLayerTable& table,
                              const TElementKinds& kinds, TPictureWidths widths);
