// Measures the preview's raster: DrawPreview of a display list fitted into a 1000 x 700 image,
// beside a baseline measured in the same run on the same list (one pass that places every point
// in pixels and clears the image, drawing nothing), so that the figures say what drawing costs
// on this machine. The lists are generated (a million short segments, a million long ones) or
// built from an exchange file named on the command line.
//
//   k805-preview-bench [--runs N] [--zoom F [--at X Y]] [--highlight CELL] [--ppm OUT]
//                      [--label TEXT] [--size WIDTH HEIGHT [--band PIXELS]] [--screen]
//                      [--full-table] [DRAWING]
//
// --zoom zooms the fitted view about pixel (X, Y) (the centre by default); --ppm writes the last
// picture as a PPM file, to look at; --label names the drawing in the figures; --size draws into
// another image than 1000 x 700, --band leaves that many pixels at its bottom as the window leaves
// them for the legend; --screen draws the widths in screen pixels (step 0, 96 DPI) as the window
// does by default; --full-table takes the widths from a table of 100 * group + layer + 1, as the
// window bench's tables have them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "converter/LayerCell.h"
#include "exchange/ExchangeFile.h"
#include "picture/DisplayList.h"
#include "picture/PreviewRaster.h"
#include "picture/PreviewWidths.h"
#include "platform/rtl/Encoding.h"

namespace {

constexpr int32_t ImageWidth = 1000, ImageHeight = 700;

struct TOptions {
  int runs = 5;
  double zoom = 1;
  double atX = ImageWidth / 2.0, atY = ImageHeight / 2.0;  // the pixel the zoom keeps
  int32_t highlight = -1;
  std::string ppm, drawing, label;
  bool screen = false;
  bool fullTable = false;  // widths from a table of 100 * group + layer + 1, as the window bench has
  int width = ImageWidth, height = ImageHeight;
  int band = 0;  // pixels at the bottom that the fitted view leaves free, as the window's legend band
};

// Segments on a sheet of 1000 x 700 mm: each from a random point, of a random length up to
// longest mm, widths and layers varied as a drawing has them.
TDisplayList Segments(size_t count, double longest, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> x(0, 1000), y(0, 700), unit(-1, 1);
  TDisplayList list;
  list.primitives.reserve(count);
  list.points.reserve(2 * count);
  const double widths[] = {0, 0, 0.13, 0.18, 0.25, 0.35, 0.5, 1.0};
  for (size_t k = 0; k < count; ++k) {
    const double x0 = x(random), y0 = y(random);
    TPrimitive p;
    p.kind = TPrimitiveKind::Segment;
    p.cell = static_cast<int16_t>(k % 256);
    p.colour = static_cast<int32_t>((k / 1000) % 8) * 0x1F0F07;
    p.width = widths[k % 8];
    p.index = static_cast<uint32_t>(list.points.size());
    list.primitives.push_back(p);
    list.points.push_back({static_cast<float>(x0), static_cast<float>(y0)});
    list.points.push_back({static_cast<float>(x0 + unit(random) * longest),
                           static_cast<float>(y0 + unit(random) * longest)});
  }
  list.low = {0, 0};
  list.high = {1000, 700};
  list.empty = false;
  return list;
}

bool DrawingList(const std::string& path, bool fullTable, TDisplayList& list) {
  TJGdata JG;
  const std::u16string name = rtl::DecodeUtf8(path);
  const TExchangeRead read = ReadExchangeFile(JG, name);
  if (read.state != TExchangeState::Read) {
    std::fprintf(stderr, "%s\n", ExchangeReadMessage(read, name).c_str());
    return false;
  }
  TLayerTable table;
  for (size_t i = 0; i < table.lay.size(); ++i) {
    const TLayerCell cell = TLayerCell::At(i);
    table.lay[i] = 100 * cell.Group + cell.Layer + 1;
  }
  list = BuildDisplayList(JG, table, TElementKinds{true, true, true, true},
                          fullTable ? TPictureWidths::After : TPictureWidths::Before);
  return true;
}

// What every renderer of the list must do at least: read each primitive and place its points.
double Baseline(const TDisplayList& list, const TPreviewView& view, TPreviewImage& image) {
  image.pixels.assign(static_cast<size_t>(view.width) * static_cast<size_t>(view.height),
                      PreviewSheet);
  double sum = 0;
  for (const TPrimitive& p : list.primitives) {
    if (p.kind == TPrimitiveKind::Segment || p.kind == TPrimitiveKind::Mark ||
        p.kind == TPrimitiveKind::Polygon) {
      const uint32_t n = p.kind == TPrimitiveKind::Segment ? 2 : std::max(p.count, 1u);
      for (uint32_t k = 0; k < n && p.index + k < list.points.size(); ++k) {
        const TSheetVertex v = list.points[p.index + k];
        const TPixelPoint q = view.ToPixels({v.x, v.y});
        sum += q.x + q.y + p.width;
      }
    }
  }
  return sum;
}

// The median of runs timings of work, in milliseconds.
double Median(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int k = 0; k < runs; ++k) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void Measure(const char* label, const TDisplayList& list, const TOptions& options) {
  TPreviewView view = FitView(list, options.width, options.height, options.band);
  view = ZoomAbout(view, options.atX, options.atY, options.zoom);
  TRasterOptions raster;
  raster.highlightCell = options.highlight;
  if (options.screen) raster.screenPixelsPerMm = ScreenPixelsPerMm(0, 96);
  TPreviewImage image;
  volatile double sink = 0;
  const double baseline = Median(options.runs, [&] { sink = sink + Baseline(list, view, image); });
  const double drawn = Median(options.runs, [&] { DrawPreview(list, view, raster, image); });
  size_t inked = 0;
  for (const uint32_t pixel : image.pixels) inked += pixel != PreviewSheet;
  std::printf("%-34s %9zu primitives  baseline %8.1f ms  drawn %8.1f ms  %6.1f ns each  %5.1f %% inked\n",
              label, list.primitives.size(), baseline, drawn,
              drawn * 1e6 / static_cast<double>(std::max<size_t>(list.primitives.size(), 1)),
              100.0 * static_cast<double>(inked) / static_cast<double>(image.pixels.size()));
  if (options.ppm.empty()) return;
  FILE* file = std::fopen(options.ppm.c_str(), "wb");
  if (file == nullptr) return;
  std::fprintf(file, "P6 %d %d 255\n", image.width, image.height);
  for (const uint32_t pixel : image.pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                  static_cast<unsigned char>(pixel >> 8),
                                  static_cast<unsigned char>(pixel)};
    std::fwrite(rgb, 1, 3, file);
  }
  std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    const bool more = k + 1 < argc;
    if (arg == "--runs" && more) {
      options.runs = std::max(1, std::atoi(argv[++k]));
    } else if (arg == "--zoom" && more) {
      options.zoom = std::atof(argv[++k]);
    } else if (arg == "--at" && k + 2 < argc) {
      options.atX = std::atof(argv[++k]);
      options.atY = std::atof(argv[++k]);
    } else if (arg == "--highlight" && more) {
      options.highlight = std::atoi(argv[++k]);
    } else if (arg == "--label" && more) {
      options.label = argv[++k];
    } else if (arg == "--full-table") {
      options.fullTable = true;
    } else if (arg == "--size" && k + 2 < argc) {
      options.width = std::atoi(argv[++k]);
      options.height = std::atoi(argv[++k]);
    } else if (arg == "--band" && more) {
      options.band = std::atoi(argv[++k]);
    } else if (arg == "--screen") {
      options.screen = true;
    } else if (arg == "--ppm" && more) {
      options.ppm = argv[++k];
    } else {
      options.drawing = arg;
    }
  }
  if (!options.drawing.empty()) {
    TDisplayList list;
    if (!DrawingList(options.drawing, options.fullTable, list)) return 1;
    Measure((options.label.empty() ? options.drawing : options.label).c_str(), list, options);
    return 0;
  }
  Measure("1,000,000 segments up to 2 mm", Segments(1000000, 2, 1), options);
  Measure("1,000,000 segments up to 50 mm", Segments(1000000, 50, 2), options);
  return 0;
}
