// k805-batch --svg as a user runs it: the picture is valid XML, renderers draw the widths in
// proportion, a dry run leaves the exchange file as it was, and a picture that cannot be written
// stops the conversion.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/PngImage.h"
#include "support/TempFolder.h"

namespace {

// Runs a shell command line in folder, in English (LC_ALL=C); the exit status, with standard
// error in err.
int Shell(const TempFolder& folder, const std::string& commandLine, std::string* err = nullptr) {
  const std::string errFile = (folder / ".err").string();
  const std::string shell = "cd '" + folder.Path().string() + "' && export LC_ALL=C && " +
                            commandLine + " >/dev/null 2>'" + errFile + "'";
  const int raw = std::system(shell.c_str());
  if (err) *err = ReadBytes(errFile);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

const std::string Batch = std::string("'") + K805_BATCH_EXE + "'";

// A settings file whose table 1 gives layer group 0 layer 0 width 200 and layer 1 width 50, and
// leaves every other cell as it is.
std::string WidthSettings() {
  std::string text = "50\r\n50\r\n\r\n0\r\n0\r\n0\r\n0\r\n1\r\n";
  for (int t = 1; t <= 20; ++t) {
    text += "\r\n";
    for (int i = 0; i < 256; ++i) {
      const int width = t != 1 ? -1 : i == 0 ? 200 : i == 1 ? 50 : -1;
      text += std::to_string(width) + "\r\n";
    }
  }
  return text;
}

// Two black horizontal lines 100 mm long, of width 1 in the file: one on layer 0 at y 0, one on
// layer 1 at y -20.
const std::string TwoLines = "lc2\r\nlw1\r\nly0\r\n0 0 100 0\r\nly1\r\n0 -20 100 -20\r\n";

// Every element kind, with texts that need escaping and characters beyond ASCII (UTF-8), and
// texts in a face that could break out of its quotes, in a face in angle brackets (ＭＳ 明朝), and
// top to bottom (縦).
const std::string EveryKind =
    "\xEF\xBB\xBFhs 1 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlw25\r\n0 0 100 0\r\nci 50 50 20\r\n"
    "ci 50 50 30 0 270 0.5 30\r\npt 1 1\r\npt 2 2 1 0 3\r\nch 0 10 1 0 \"a<b & c>d\r\n"
    "ch 0 20 0 1 \xE5\x9B\xB3\xE9\x9D\xA2\r\nmsg\r\n0 -10 100 -10\r\ncs 50 -9 1 0 \"100\r\n"
    "BL 5 5 <door&>\r\nsl 0 0 10 0\r\nsl 0 0 10 0 10 10\r\nsl 20 0 30 0 30 10 20 10\r\n"
    "lc10 255\r\nsc 0 0 10 1 0 0 90 0\r\nse 0 0 10 1 0 0 90 0\r\nso 0 0 10 1 0 0 90 5\r\n"
    "sg 0 0 10 1 0 0 90 0\r\nlg1\r\n0 0 5000 5000\r\n"
    "cn\"$x', 'IPAMincho\" a=\"&<b>\\\r\nch 0 30 1 0 \"hostile\r\n"
    "cn\"$<\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D>\r\nch 0 40 1 0 \"mincho\r\n"
    "cv 0 50 1 0 \xE7\xB8\xA6\r\n";

// The host's default face, first in the fallback.
const std::string HostDefault =
    "'\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF'";

// The lengths of the runs of pixels darker than half intensity down column x, top to bottom.
std::vector<uint32_t> DarkRuns(const PngImage& image, uint32_t x) {
  std::vector<uint32_t> runs;
  uint32_t run = 0;
  for (uint32_t y = 0; y < image.height; ++y) {
    if (image.Intensity(x, y) < 128) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  if (run > 0) runs.push_back(run);
  return runs;
}

// A drawing of segments on layer 1 (width 50 in the table: 0.5 mm) and on layer 2 at width 0 (one
// pixel), where a segment goes on from the last one's end, from either of its own ends, turns
// sharply back, repeats the last one reversed, starts apart, or starts where the last one started.
struct Segment {
  int x1, y1, x2, y2;
};
const std::vector<Segment> Layer1 = {{0, 0, 10, 15}, {10, 15, 12, 0}, {20, 3, 12, 0},
                                     {20, 3, 5, 1},  {5, 1, 20, 3},   {0, 0, 10, 15},
                                     {10, 15, 0, 14}, {10, 15, 20, 15}};
const std::vector<Segment> Layer2 = {{0, 18, 25, 18}, {25, 18, 25, 8}, {0, 18, 25, 8}};

std::string Lines(const std::vector<Segment>& segments) {
  std::string lines;
  for (const Segment& s : segments) {
    lines += std::to_string(s.x1) + " " + std::to_string(s.y1) + " " + std::to_string(s.x2) + " " +
             std::to_string(s.y2) + "\r\n";
  }
  return lines;
}

// The same segments as a path of one move and one line each, SVG's y downwards.
std::string Separate(const std::vector<Segment>& segments) {
  std::string d;
  for (const Segment& s : segments) {
    for (const auto& [command, x, y] : {std::tuple('M', s.x1, s.y1), std::tuple('L', s.x2, s.y2)}) {
      d += command;
      d += std::to_string(x);
      d += ' ';
      d += std::to_string(-y);
    }
  }
  return d;
}

// svg with the n-th path's d attribute (from 0) replaced by d.
std::string WithPath(std::string svg, int n, const std::string& d) {
  size_t at = 0;
  for (int k = 0; k <= n; ++k) at = svg.find(" d=\"", at) + 4;
  return svg.replace(at, svg.find('"', at) - at, d);
}

PngImage Rendered(const TempFolder& folder, const std::string& svg, const std::string& name) {
  WriteBytes(folder / (name + ".svg"), svg);
  PngImage image;
  std::string err, why;
  EXPECT_EQ(Shell(folder, "rsvg-convert -d 406.4 -p 406.4 -o " + name + ".png " + name + ".svg", &err), 0)
      << err;
  EXPECT_TRUE(DecodePng(ReadBytes(folder / (name + ".png")), image, why)) << why;
  return image;
}

}  // namespace

// The writer joins segments that meet into one line and leaves out a repeated one; a renderer must
// draw exactly what the segments drawn one by one give.
TEST(svg_test, joined_segments_draw_what_separate_ones_draw) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT",
             "lc2\r\nly1\r\n" + Lines(Layer1) + "lw0\r\nly2\r\n" + Lines(Layer2));
  WriteBytes(folder / "k805.dat", WidthSettings());
  ASSERT_EQ(Shell(folder, Batch + " --settings k805.dat --dry-run --svg joined.svg JWC_TEMP.TXT"), 0);
  const std::string joined = ReadBytes(folder / "joined.svg");
  ASSERT_NE(joined.find("d=\"M0 0L10 -15L12 0L20 -3L5 -1M0 0L10 -15L0 -14M10 -15L20 -15\""), std::string::npos)
      << joined;
  const std::string separate = WithPath(WithPath(joined, 0, Separate(Layer1)), 1, Separate(Layer2));
  const PngImage a = Rendered(folder, joined, "joined"), b = Rendered(folder, separate, "separate");
  ASSERT_EQ(std::pair(a.width, a.height), std::pair(b.width, b.height));
  // A renderer draws a round join and two round caps as curves of its own, so the edge pixels
  // at a join may differ by a shade; a line left out or drawn wrong differs by far more.
  int darkest = 255, largest = 0;
  for (uint32_t y = 0; y < a.height; ++y) {
    for (uint32_t x = 0; x < a.width; ++x) {
      darkest = std::min(darkest, a.Intensity(x, y));
      largest = std::max(largest, std::abs(a.Intensity(x, y) - b.Intensity(x, y)));
    }
  }
  EXPECT_LT(darkest, 128) << "the lines are drawn";
  EXPECT_LE(largest, 16) << "the largest difference of a pixel's intensity";
}

TEST(svg_test, the_picture_is_valid_xml) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", EveryKind);
  WriteBytes(folder / "k805.dat", WidthSettings());
  ASSERT_EQ(Shell(folder, Batch + " --settings k805.dat --dry-run --svg picture.svg JWC_TEMP.TXT"), 0);
  std::string err;
  EXPECT_EQ(Shell(folder, "xmllint --noout picture.svg", &err), 0) << err;
  EXPECT_NE(ReadBytes(folder / "picture.svg").find("\xE5\x9B\xB3\xE9\x9D\xA2"), std::string::npos);
  // What an XML reader hands to CSS: each face one quoted name, the fallback after it.
  const auto attribute = [&](const std::string& text, const std::string& name) {
    Shell(folder, "(xmllint --xpath 'string(//*[.=\"" + text + "\"]/@" + name +
                      ")' picture.svg >value.txt)");
    const std::string value = ReadBytes(folder / "value.txt");  // xmllint ends it with a newline
    return value.ends_with('\n') ? value.substr(0, value.size() - 1) : value;
  };
  EXPECT_TRUE(attribute("hostile", "font-family")
                  .starts_with("'x\\', \\'IPAMincho\" a=\"&<b>\\\\', " + HostDefault + ", "))
      << attribute("hostile", "font-family");
  EXPECT_TRUE(attribute("mincho", "font-family")
                  .starts_with("'\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D', " +
                               HostDefault))
      << attribute("mincho", "font-family");
  EXPECT_EQ(attribute("\xE7\xB8\xA6", "writing-mode"), "tb");
  EXPECT_EQ(attribute("\xE7\xB8\xA6", "style"), "text-orientation:upright");
}

// Texts for a renderer, 10 mm high and wide in the face that the font line names: 「壁」 from
// (20, 60), and 「壁壁壁」 top to bottom in a column whose top left corner is (60, 70).
std::string Texts(const std::string& face) {
  return "\xEF\xBB\xBF" "cn0 10 10 0 2\r\ncn\"$" + face +
         "\r\nch 20 60 1 0 \xE5\xA3\x81\r\ncv 60 70 1 0 \xE5\xA3\x81\xE5\xA3\x81\xE5\xA3\x81\r\n";
}

// The picture of a drawing as k805-batch writes it, drawn by rsvg-convert at 16 pixels a
// millimetre, and where a point of the sheet is in it.
struct RenderedSheet {
  PngImage image;
  double left = 0, top = 0;  // the sheet's point at the picture's top left corner

  // The pixels of the sheet's rectangle (x0, y0) to (x1, y1), grown by margin mm on each side.
  struct Pixels {
    int x0, y0, x1, y1;
  };
  Pixels Of(double x0, double y0, double x1, double y1, double margin = 0) const {
    const auto pixel = [](double mm) { return static_cast<int>(mm * 16); };
    return {pixel(x0 - margin - left), pixel(top - y1 - margin), pixel(x1 + margin - left),
            pixel(top - y0 + margin)};
  }
};

RenderedSheet RenderedDrawing(const TempFolder& folder, const std::string& lines,
                              const std::string& name) {
  WriteBytes(folder / "JWC_TEMP.TXT", lines);
  WriteBytes(folder / "k805.dat", WidthSettings());
  const std::string svgFile = name + ".svg";
  EXPECT_EQ(Shell(folder, Batch + " --settings k805.dat --dry-run --svg " + svgFile + " JWC_TEMP.TXT"),
            0);
  const std::string svg = ReadBytes(folder / svgFile);
  RenderedSheet sheet;
  const size_t box = svg.find("viewBox=\"");
  if (box == std::string::npos) {
    ADD_FAILURE() << svg;
    return sheet;
  }
  sheet.left = std::stod(svg.substr(box + 9));
  sheet.top = -std::stod(svg.substr(svg.find(' ', box + 9)));
  sheet.image = Rendered(folder, svg, name);
  return sheet;
}

// The share of dark pixels in the rectangle (clipped to the picture).
double Ink(const PngImage& image, RenderedSheet::Pixels r) {
  int dark = 0, all = 0;
  for (int y = std::max(r.y0, 0); y < std::min(r.y1, static_cast<int>(image.height)); ++y) {
    for (int x = std::max(r.x0, 0); x < std::min(r.x1, static_cast<int>(image.width)); ++x) {
      ++all;
      dark += image.Intensity(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) < 128 ? 1 : 0;
    }
  }
  return all == 0 ? 0 : static_cast<double>(dark) / all;
}

// The dark pixels outside the rectangles.
int InkOutside(const PngImage& image, const std::vector<RenderedSheet::Pixels>& boxes) {
  int dark = 0;
  for (uint32_t y = 0; y < image.height; ++y) {
    for (uint32_t x = 0; x < image.width; ++x) {
      const auto holds = [&](const RenderedSheet::Pixels& r) {
        return static_cast<int>(x) >= r.x0 && static_cast<int>(x) < r.x1 &&
               static_cast<int>(y) >= r.y0 && static_cast<int>(y) < r.y1;
      };
      const bool inside = std::any_of(boxes.begin(), boxes.end(), holds);
      dark += !inside && image.Intensity(x, y) < 128 ? 1 : 0;
    }
  }
  return dark;
}

// The number of pixels whose intensity differs by more than a quarter between two pictures.
int Differing(const PngImage& a, const PngImage& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (uint32_t y = 0; y < a.height; ++y) {
    for (uint32_t x = 0; x < a.width; ++x) {
      n += std::abs(a.Intensity(x, y) - b.Intensity(x, y)) > 64 ? 1 : 0;
    }
  }
  return n;
}

// A renderer draws each text's characters in the text's box: the horizontal one along its base
// line, the vertical one down its column, a character in each of its three cells, and nothing
// beyond the boxes.
TEST(svg_test, a_renderer_draws_the_texts_in_their_boxes) {
  TempFolder folder;
  const RenderedSheet sheet = RenderedDrawing(folder, Texts(""), "texts");
  const RenderedSheet::Pixels horizontal = sheet.Of(20, 60, 30, 70);
  EXPECT_GT(Ink(sheet.image, horizontal), 0.1) << "「壁」 in its cell";
  for (int cell = 0; cell < 3; ++cell) {
    EXPECT_GT(Ink(sheet.image, sheet.Of(60, 60 - 10 * cell, 70, 70 - 10 * cell)), 0.1)
        << "the vertical text's cell " << cell << " from the top";
  }
  const std::vector<RenderedSheet::Pixels> boxes = {sheet.Of(20, 60, 30, 70, 1.5),
                                                    sheet.Of(60, 40, 70, 70, 1.5)};
  EXPECT_EQ(InkOutside(sheet.image, boxes), 0) << "ink beyond the boxes (grown by 1.5 mm)";
}

// The face named in the drawing comes first, where the system has it; a face that is not there
// falls back to the Japanese faces, and one that would smuggle a face of its own into the list
// (x', 'IPAMincho) is a single name the system lacks.
TEST(svg_test, a_renderer_draws_the_face_that_the_drawing_names) {
  TempFolder folder;
  const PngImage fallback = RenderedDrawing(folder, Texts(""), "fallback").image;
  const PngImage mincho = RenderedDrawing(folder, Texts("<IPAMincho>"), "mincho").image;
  const PngImage smuggled = RenderedDrawing(folder, Texts("x', 'IPAMincho"), "smuggled").image;
  EXPECT_GT(Differing(fallback, mincho), 200) << "IPAMincho is not drawn as the fallback";
  EXPECT_EQ(Differing(fallback, smuggled), 0);
}

// At 16 pixels a millimetre 0.5 mm is 8 pixels: width 200 must come out four times as thick.
TEST(svg_test, a_renderer_draws_width_200_four_times_as_thick_as_width_50) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", TwoLines);
  WriteBytes(folder / "k805.dat", WidthSettings());
  ASSERT_EQ(Shell(folder, Batch + " --settings k805.dat --dry-run --svg picture.svg JWC_TEMP.TXT"), 0);
  std::string err;
  ASSERT_EQ(Shell(folder, "rsvg-convert -d 406.4 -p 406.4 -o picture.png picture.svg", &err), 0) << err;
  PngImage image;
  std::string why;
  ASSERT_TRUE(DecodePng(ReadBytes(folder / "picture.png"), image, why)) << why;
  const std::vector<uint32_t> runs = DarkRuns(image, image.width / 2);
  ASSERT_EQ(runs.size(), 2u) << "the two lines, width 200 above width 50";
  EXPECT_GE(runs[1], 6u);
  EXPECT_NEAR(static_cast<double>(runs[0]), 4.0 * runs[1], 1.0)
      << "width 200: " << runs[0] << " pixels, width 50: " << runs[1];
}

TEST(svg_test, a_dry_run_writes_only_the_picture) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", TwoLines);
  WriteBytes(folder / "k805.dat", WidthSettings());
  ASSERT_EQ(Shell(folder, Batch + " --settings k805.dat --dry-run --svg picture.svg JWC_TEMP.TXT"), 0);
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), TwoLines);
  EXPECT_NE(ReadBytes(folder / "picture.svg").find("stroke-width=\"2\""), std::string::npos);
}

TEST(svg_test, without_a_dry_run_the_picture_comes_first_then_the_conversion) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", TwoLines);
  WriteBytes(folder / "k805.dat", WidthSettings());
  ASSERT_EQ(Shell(folder, Batch + " --settings k805.dat --svg=picture.svg JWC_TEMP.TXT"), 0);
  EXPECT_NE(ReadBytes(folder / "JWC_TEMP.TXT").find("lw200"), std::string::npos);
  const std::string svg = ReadBytes(folder / "picture.svg");
  EXPECT_NE(svg.find("stroke-width=\"2\""), std::string::npos) << "drawn as converted";
  EXPECT_NE(svg.find("stroke-width=\"0.5\""), std::string::npos);
}

TEST(svg_test, a_picture_that_cannot_be_written_converts_nothing) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", TwoLines);
  WriteBytes(folder / "k805.dat", WidthSettings());
  std::string err;
  EXPECT_EQ(Shell(folder, Batch + " --settings k805.dat --svg no/such/folder/p.svg JWC_TEMP.TXT", &err), 1);
  EXPECT_NE(err.find("no/such/folder/p.svg"), std::string::npos) << err;
  EXPECT_NE(err.find("nothing was converted"), std::string::npos) << err;
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), TwoLines);
}

TEST(svg_test, elements_that_cannot_be_drawn_are_counted) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", "0 0 1 0\r\nci 0 0 0 0 90 1 0\r\nci 0 0 -1\r\n");
  WriteBytes(folder / "k805.dat", WidthSettings());
  std::string err;
  EXPECT_EQ(Shell(folder, Batch + " --settings k805.dat --dry-run --svg p.svg JWC_TEMP.TXT", &err), 0);
  EXPECT_NE(err.find("2 elements could not be drawn"), std::string::npos) << err;
}

TEST(svg_test, svg_needs_a_file) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", TwoLines);
  std::string err;
  EXPECT_EQ(Shell(folder, Batch + " JWC_TEMP.TXT --svg", &err), 2);
  EXPECT_NE(err.find("--svg needs a value"), std::string::npos) << err;
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), TwoLines);
}
