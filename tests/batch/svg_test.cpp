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

// Every element kind, with texts that need escaping and characters beyond ASCII (UTF-8).
const std::string EveryKind =
    "\xEF\xBB\xBFhs 1 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlw25\r\n0 0 100 0\r\nci 50 50 20\r\n"
    "ci 50 50 30 0 270 0.5 30\r\npt 1 1\r\npt 2 2 1 0 3\r\nch 0 10 1 0 \"a<b & c>d\r\n"
    "ch 0 20 0 1 \xE5\x9B\xB3\xE9\x9D\xA2\r\nmsg\r\n0 -10 100 -10\r\ncs 50 -9 1 0 \"100\r\n"
    "BL 5 5 <door&>\r\nsl 0 0 10 0\r\nsl 0 0 10 0 10 10\r\nsl 20 0 30 0 30 10 20 10\r\n"
    "lc10 255\r\nsc 0 0 10 1 0 0 90 0\r\nse 0 0 10 1 0 0 90 0\r\nso 0 0 10 1 0 0 90 5\r\n"
    "sg 0 0 10 1 0 0 90 0\r\nlg1\r\n0 0 5000 5000\r\n";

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
