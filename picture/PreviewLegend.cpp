/*
 * Sums up the strokes of a display list as a legend of line widths and paints it, with a scale
 * bar, over an image. Data passes through three steps: LegendOf groups strokes by width and names
 * their layers, LayOutLegend turns the groups into pixel positions at the image's bottom right
 * corner, and DrawLegend paints the box and samples from those positions. The scale bar goes to
 * the bottom left and depends on the view alone. Texts are only placed here, never painted: they
 * are handed back in the layout or appended to the caller's list.
 */
#include "picture/PreviewLegend.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <map>

#include "helpers/MyFunc.h"
#include "picture/PreviewCanvas.h"
#include "picture/PreviewWidths.h"

namespace {

// At 96 DPI: the space inside the box and around it, the sample stroke's length, the gap between
// it and the text, and between two columns.
constexpr int32_t Padding = 4;
constexpr int32_t Margin = 6;
constexpr int32_t SampleLength = 32;
constexpr int32_t SampleGap = 8;
constexpr int32_t ColumnGap = 12;
// The scale bar: its thickness and the ticks at its ends.
constexpr int32_t BarThickness = 3;
constexpr int32_t TickHeight = 5;

constexpr uint32_t Ink = 0x000000;
constexpr uint32_t Frame = 0x808080;

bool IsStroke(TPrimitiveKind kind) {
  return kind == TPrimitiveKind::Segment || kind == TPrimitiveKind::Arc ||
         kind == TPrimitiveKind::Mark;
}

// Widths are hundredths of a millimetre in the tables: the key that keeps 0.35 and 0.35 together
// whatever the double made of them.
int64_t KeyOf(double width) {
  // The clamp keeps the product within int64_t, and a width that is not finite falls under key 0.
  // Both 0.35 and 0.352 give 35.
  return std::isfinite(width) ? std::llround(std::clamp(width, -1e9, 1e9) * 100) : 0;
}

// Names come in cell order, each shown once, up to LegendNameLimit. The text opens with a space
// because it is appended straight to the width's text; it is empty without a name table or when no
// marked cell has a name.
std::u16string NamesText(const std::bitset<LayerTableCells>& cells, const TLayerNames* names) {
  if (names == nullptr) return {};
  std::vector<std::u16string> shown;
  size_t more = 0;
  for (size_t cell = 0; cell < LayerTableCells; ++cell) {
    if (!cells[cell]) continue;
    const std::u16string& name = names->Layer(cell);
    if (name.empty() || std::find(shown.begin(), shown.end(), name) != shown.end()) continue;
    if (shown.size() < LegendNameLimit) {
      shown.push_back(name);
    } else {
      ++more;
    }
  }
  std::u16string text;
  for (const std::u16string& name : shown) {
    text += text.empty() ? u" " : u", ";
    text += name;
  }
  if (more > 0) text += u" ほか " + IntToText(static_cast<int32_t>(more));
  return text;
}

// 6 pixels at 144 DPI become 9; a DPI below 1 counts as 1.
int32_t Scaled(int32_t pixels, int32_t dpi) {
  return static_cast<int32_t>(std::lround(pixels * std::max(dpi, 1) / 96.0));
}

// Without a measuring function a text counts 7 pixels for each UTF-16 unit, so "0.35 mm" is 49
// wide.
int32_t Measured(const TOverlayStyle& style, const std::u16string& text) {
  return style.measure ? style.measure(text) : static_cast<int32_t>(text.size()) * 7;
}

// A pixel is lit when its centre is inside, so with whole coordinates right and bottom are not
// included: left 10 and right 13 light columns 10 to 12.
void FillBox(TPixelCanvas& canvas, double left, double top, double right, double bottom,
             uint32_t colour) {
  canvas.Begin();
  canvas.Edge({left, top}, {right, top});
  canvas.Edge({right, top}, {right, bottom});
  canvas.Edge({right, bottom}, {left, bottom});
  canvas.Edge({left, bottom}, {left, top});
  canvas.Fill(colour);
}

}  // namespace

// Printed from the rounded key, not from the width itself, so that the text agrees with the
// grouping. The clamp in KeyOf also bounds its length, well within the buffer.
std::u16string LegendWidthText(double width) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f mm", static_cast<double>(KeyOf(width)) / 100);
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

TLegend LegendOf(const TDisplayList& list, const TLayerNames* names) {
  std::map<int64_t, std::bitset<LayerTableCells>> widths;
  // Neighbours mostly share a width: the map is looked up once for each run of them.
  std::bitset<LayerTableCells>* last = nullptr;
  int64_t lastKey = 0;
  for (const TPrimitive& p : list.primitives) {
    if (!IsStroke(p.kind)) continue;
    const int64_t key = KeyOf(p.width);
    if (last == nullptr || key != lastKey) {
      // The pointer stays valid while later widths are added, as a std::map does not move its
      // elements.
      last = &widths[key];
      lastKey = key;
    }
    // A stroke with no valid cell still gives its width a row, only without a layer name.
    if (p.cell >= 0 && p.cell < LayerTableCells) last->set(static_cast<size_t>(p.cell));
  }
  TLegend legend;
  // The map ascends by key, so walking it backwards lists the widest first, and the thinnest are
  // the ones left to moreWidths.
  for (auto it = widths.rbegin(); it != widths.rend(); ++it) {
    if (legend.rows.size() == LegendRowLimit) {
      ++legend.moreWidths;
      continue;
    }
    const double width = static_cast<double>(it->first) / 100;
    legend.rows.push_back({width, LegendWidthText(width) + NamesText(it->second, names)});
  }
  if (legend.moreWidths > 0) {
    legend.moreText = u"ほか " + IntToText(static_cast<int32_t>(legend.moreWidths)) + u" 種類";
  }
  return legend;
}

int32_t LegendBandHeight(const TOverlayStyle& style) {
  return Scaled(Margin + 2 * Padding, style.dpi) +
         static_cast<int32_t>(LegendBandRows) * std::max(style.lineHeight, 1);
}

TLegendLayout LayOutLegend(const TLegend& legend, int32_t width, int32_t height,
                           const std::function<double(double)>& thickness,
                           const TOverlayStyle& style) {
  TLegendLayout layout;
  if (legend.rows.empty()) return layout;
  // At least 3, so that the cap of rowHeight - 2 below leaves a sample one pixel or more.
  const int32_t dpi = style.dpi, rowHeight = std::max(style.lineHeight, 3);
  const int32_t padding = Scaled(Padding, dpi), sample = Scaled(SampleLength, dpi);
  const int32_t gap = Scaled(SampleGap, dpi), columnGap = Scaled(ColumnGap, dpi);
  // The entries, column by column: the rows, then the 「ほか」 line.
  const size_t entries = legend.rows.size() + (legend.moreText.empty() ? 0 : 1);
  // Rounded up: LegendBandRows + 1 entries need a second column.
  const size_t columns = (entries + LegendBandRows - 1) / LegendBandRows;
  const size_t rows = std::min(entries, LegendBandRows);
  std::vector<int32_t> textWidths(columns, 0);
  for (size_t k = 0; k < entries; ++k) {
    const std::u16string& text = k < legend.rows.size() ? legend.rows[k].text : legend.moreText;
    int32_t& widest = textWidths[k / LegendBandRows];
    widest = std::max(widest, Measured(style, text));
  }
  int32_t inner = 0;
  for (const int32_t w : textWidths) inner += sample + gap + w;
  inner += static_cast<int32_t>(columns - 1) * columnGap;
  const int32_t margin = Scaled(Margin, dpi);
  // Worked back from the bottom right corner, so a wide legend grows to the left; left may become
  // negative, and the canvas clips what falls outside.
  layout.right = width - margin;
  layout.bottom = height - margin;
  layout.left = layout.right - (padding + inner + padding);
  layout.top = layout.bottom - (padding + static_cast<int32_t>(rows) * rowHeight + padding);
  int32_t x = layout.left + padding;
  for (size_t k = 0; k < entries; ++k) {
    const size_t row = k % LegendBandRows;
    // The first entry of a new column steps over the whole previous column, whose width is that of
    // its widest text.
    if (k > 0 && row == 0) x += sample + gap + textWidths[k / LegendBandRows - 1] + columnGap;
    const int32_t y = layout.top + padding + static_cast<int32_t>(row) * rowHeight;
    if (k == legend.rows.size()) {
      layout.texts.push_back({x + sample + gap, y, legend.moreText});
      break;
    }
    // A filled stroke of a whole number of pixels covers that many rows wherever its middle is,
    // as the picture's lines do; the one-pixel line takes the row its middle is in.
    const double t = std::min<double>(thickness(legend.rows[k].width), rowHeight - 2);
    layout.strokes.push_back({static_cast<double>(x), static_cast<double>(x + sample),
                              y + rowHeight / 2.0, t > 1 ? t : 0});
    layout.texts.push_back({x + sample + gap, y, legend.rows[k].text});
  }
  return layout;
}

void DrawLegend(const TLegendLayout& layout, TPreviewImage& image) {
  if (layout.strokes.empty()) return;
  TPixelCanvas canvas(image.pixels.data(), image.width, image.height);
  // The order matters, as later fills cover earlier ones: the sheet colour, one pixel smaller on
  // each side, leaves the frame as a one-pixel border, and the samples go on top.
  FillBox(canvas, layout.left, layout.top, layout.right, layout.bottom, Frame);
  FillBox(canvas, layout.left + 1, layout.top + 1, layout.right - 1, layout.bottom - 1,
          PreviewSheet);
  for (const TLegendStroke& s : layout.strokes) {
    if (s.thickness > 0) {
      FillBox(canvas, s.x0, s.y - s.thickness / 2, s.x1, s.y + s.thickness / 2, Ink);
    } else {
      // Line lights both end pixels, so the half pixels make it cover the same columns as a filled
      // sample, x0 to x1 - 1.
      canvas.Line({s.x0 + 0.5, s.y}, {s.x1 - 0.5, s.y}, Ink);
    }
  }
}

void DrawScaleBar(const TPreviewView& view, const TOverlayStyle& style, TPreviewImage& image,
                  std::vector<TPictureText>& texts) {
  const TScaleBar bar = ScaleBarFor(view.scale, style.dpi);
  if (!bar.shown) return;
  const int32_t dpi = style.dpi;
  // Raises the bar to the middle of its text's line: with a line height of 15 and a bar 3 thick,
  // it sits 6 pixels above the line's bottom.
  const double left = Scaled(Margin, dpi), bottom = image.height - Scaled(Margin, dpi) -
                                                    (style.lineHeight - Scaled(BarThickness, dpi)) / 2;
  const double right = left + std::round(bar.pixels), thick = Scaled(BarThickness, dpi);
  const double tick = Scaled(TickHeight, dpi);
  TPixelCanvas canvas(image.pixels.data(), image.width, image.height);
  FillBox(canvas, left, bottom - thick, right, bottom, Ink);
  // The ticks lie inside the bar's length, so that their outer edges are exactly the rounded
  // bar.pixels apart.
  FillBox(canvas, left, bottom - thick - tick, left + 1, bottom, Ink);
  FillBox(canvas, right - 1, bottom - thick - tick, right, bottom, Ink);
  std::u16string text = IntToText(static_cast<int32_t>(bar.millimetres)) + u" mm";
  texts.push_back({static_cast<int32_t>(right) + Scaled(SampleGap, dpi),
                   image.height - Scaled(Margin, dpi) - style.lineHeight, std::move(text)});
}
