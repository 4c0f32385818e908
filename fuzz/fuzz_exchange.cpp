// Arbitrary bytes as the host's exchange file: read, drawn as a picture (display list and SVG),
// switched to writing, converted with a width table and element kinds drawn from the input,
// written back by S_EntAll, S_EntAllCurves or S_EntAllp, and the written file read again.
//
// The picture's properties: every element gives at most two primitives (a dimension's line and
// text, a block's mark and name) and is drawn or counted as left out; the SVG holds no number that
// is not one (NaN, infinity).
//
// Properties: the writer always succeeds here; the file written reads back without trouble and
// holds no more elements than the store had outside block insertions (the writer may only drop
// degenerate ones); writing that file again gives no more elements than it held, and the same
// points (a point has no geometry that could turn degenerate). The count may shrink in the second
// round: two ends that differ by a little more than the writer's tolerance can be written as the
// same 15-digit numbers, and the file read back then holds a zero-length line.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "converter/Conversion.h"
#include "exchange/JwwGaibu.h"
#include "fuzz/FuzzSupport.h"
#include "picture/DisplayList.h"
#include "picture/SvgPicture.h"

namespace {

using KindCounts = std::array<int32_t, 16>;  // index: kind code 1..15

KindCounts CountKinds(const TJGdata& JG) {
  KindCounts counts{};
  for (const TJwwEntNo& entry : Used(JG.EntNo, JG.EntN)) {
    if (entry.yn >= 1 && entry.yn <= 15) ++counts[static_cast<size_t>(entry.yn)];
  }
  return counts;
}

int32_t DrawableElements(const KindCounts& counts) {
  int32_t n = 0;
  for (int32_t yn = 1; yn <= 15; ++yn) {
    if (yn != kindBlock) n += counts[static_cast<size_t>(yn)];
  }
  return n;
}

TLayerTable TableFrom(uint64_t& random) {
  TLayerTable table;
  for (int32_t& cell : table.lay) {
    const uint64_t r = fuzz::NextRandom(random);
    // Mostly real widths, often "leave it", sometimes the extremes.
    switch (r % 4) {
      case 0: cell = KeepWidth; break;
      case 1: cell = (r >> 8) % 2 == 0 ? 0 : MaxWidth; break;
      default: cell = static_cast<int32_t>((r >> 8) % (MaxWidth + 1)); break;
    }
  }
  return table;
}

TElementKinds KindsFrom(uint64_t bits) {
  TElementKinds kinds;
  kinds.Points = (bits & 1) != 0;
  kinds.Dimensions = (bits & 2) != 0;
  kinds.Solids = (bits & 4) != 0;
  kinds.AnyColour = (bits & 8) != 0;
  return kinds;
}

// The overrides of S_EntAllp: mostly "keep", sometimes a value (in or out of range) to set.
int32_t OverrideFrom(uint64_t& random) {
  const uint64_t r = fuzz::NextRandom(random);
  if (r % 3 != 0) return -1;
  return static_cast<int32_t>(static_cast<uint32_t>(r >> 16)) % 40 - 5;
}

void CheckPicture(const TJGdata& JG, uint64_t& random) {
  const uint64_t choice = fuzz::NextRandom(random);
  const TPictureWidths widths = choice % 2 == 0 ? TPictureWidths::After : TPictureWidths::Before;
  const TDisplayList list = BuildDisplayList(JG, TableFrom(random), KindsFrom(choice >> 1), widths);
  const size_t elements = static_cast<size_t>(std::max(JG.EntN, 0));
  if (list.primitives.size() > 2 * elements) fuzz::Fail("more than two primitives an element");
  if (list.leftOut > elements) fuzz::Fail("more elements left out than there are");
  // The texts' own letters may spell "nan"; the numbers are what is checked.
  TDisplayList numbers = list;
  for (TSheetText& text : numbers.texts) text.text.clear();
  const std::string svg = SvgPicture(numbers);
  if (svg.find("nan") != std::string::npos || svg.find("inf") != std::string::npos) {
    fuzz::Fail("the picture holds a number that is none");
  }
  SvgPicture(list);
}

// Queues the store as the converter does (its curve groups kept or not), or through S_EntAllp with
// overrides, and writes it.
void WriteStore(TJGdata& JG, uint64_t& random, const std::u16string& file) {
  const uint64_t choice = fuzz::NextRandom(random);
  JG.S_Init();
  if (choice % 2 == 0) {
    const TCurveGroups curves =
        (choice >> 5) % 2 == 0 ? TCurveGroups::SeparateLines : TCurveGroups::KeepWhole;
    QueueConversion(JG, TableFrom(random), KindsFrom(choice >> 1), curves);
  } else {
    ApplyWidthTable(JG, TableFrom(random), KindsFrom(choice >> 1));
    JG.SendMem(u"hd");
    std::array<int32_t, 8> a{};
    for (int32_t& v : a) v = OverrideFrom(random);
    JG.S_EntAllp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  }
  rtl::FileError error;
  if (!JG.SaveTempFile(file, error)) fuzz::Fail("SaveTempFile: " + error.message);
}

void ReadBack(TJGdata& JG, const std::u16string& file) {
  rtl::FileError error;
  JG.OpenTempFile(file, error);
  if (error.Failed()) fuzz::Fail("reading the written file: " + error.message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::u16string input = fuzz::ScratchFile("JWC_TEMP.TXT");
  static const std::u16string first = fuzz::ScratchFile("first.txt");
  static const std::u16string second = fuzz::ScratchFile("second.txt");
  fuzz::WriteInput(input, data, size);
  uint64_t random = fuzz::HashInput(data, size);

  int32_t drawable = 0;
  {
    TJGdata JG;
    JG.OpenTempFile(input);
    drawable = DrawableElements(CountKinds(JG));
    CheckPicture(JG, random);
    WriteStore(JG, random, first);
  }
  KindCounts once{};
  {
    TJGdata JG;
    ReadBack(JG, first);
    once = CountKinds(JG);
    if (once[kindBlock] != 0) fuzz::Fail("a block insertion was written back");
    if (DrawableElements(once) > drawable) fuzz::Fail("the written file holds more elements");
    WriteStore(JG, random, second);
  }
  TJGdata JG;
  ReadBack(JG, second);
  const KindCounts twice = CountKinds(JG);
  if (DrawableElements(twice) > DrawableElements(once)) fuzz::Fail("a second round trip added elements");
  if (twice[kindPoint] != once[kindPoint]) fuzz::Fail("a second round trip changed the points");
  return 0;
}
