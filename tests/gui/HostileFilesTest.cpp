// k805.exe given files of random bytes (fixed seeds): a settings file that is pure noise, and JWF
// files that are noise, with or without valid LAYWID_ lines in between. The window must open, and
// each import must leave the grid as the import's rules say: every cell emptied (stored as 0),
// except the rows that a valid LAYWID_ line names.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "form/ControlIds.h"
#include "tests/gui/Drawings.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/SystemDialogs.h"
#include "tests/gui/Text.h"

namespace guitest {
namespace {

// count bytes that depend only on seed (the engine's output is the same on every platform).
std::string RandomBytes(uint32_t seed, size_t count) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Noise with valid LAYWID_ lines between, without a byte-order mark. Each stretch of noise ends in
// two plain letters, so that a double-byte lead byte at its end cannot swallow the line break.
std::string NoiseWithLayerWidths() {
  std::string bytes = "#";
  bytes += RandomBytes(2, 20000);
  bytes += "ab\r\nLAYWID_1=0,0,25,abc,-2,30001,7\r\n";
  bytes += RandomBytes(3, 20000);
  bytes += "ab\nLAYWID_e=12\r";
  bytes += RandomBytes(4, 20000);
  bytes += "ab\r\nLAYWID_F=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\r\n";
  bytes += RandomBytes(5, 20000);
  return bytes;
}

// What that file leaves in a table once the grid is stored: empty cells read as 0.
std::array<int, 256> WidthsOfNoiseWithLayerWidths() {
  WidthTable table;
  table.widths = WidthTable::Filled(0);
  const int group1[] = {0, 0, 25, 0, -1, -1, 7};
  for (int layer = 0; layer < 7; ++layer) table.At(1, layer) = group1[layer];
  table.At(14, 0) = 12;
  for (int layer = 0; layer < 16; ++layer) table.At(15, layer) = layer + 1;
  return table.widths;
}

void Import(K805Window& window, const std::wstring& file) {
  window.Click(IdButton5);
  ChooseFile(window, WaitForOpenDialog(window), file);
}

TEST(hostile_files_test, noise_as_settings_and_as_jwf_files_leaves_the_grid_as_the_rules_say) {
  K805Run run;
  std::filesystem::create_directories(std::filesystem::path(run.PathOf(L"env")));
  run.WriteFile(L"env\\noise.jwf", RandomBytes(1, 100000));
  run.WriteFile(L"env\\mixed.jwf", NoiseWithLayerWidths());
  run.WriteFile(L"JWC_TEMP.TXT", TypicalDrawing);
  run.WriteFile(L"k805.dat", RandomBytes(805, 60000));
  K805Window window(run, run.Start());
  window.Screenshot("opened");

  const int first = window.TabIndex();
  ASSERT_GE(first, 0);
  const int second = (first + 1) % 20;
  Import(window, run.PathOf(L"env\\noise.jwf"));
  window.Screenshot("noise");
  window.ClickTab(second);  // stores the first table
  ASSERT_EQ(window.TabIndex(), second);
  Import(window, run.PathOf(L"env\\mixed.jwf"));
  window.Screenshot("mixed");
  window.Click(IdButton1);

  EXPECT_EQ(run.WaitForEnd(), 0u);
  const WrittenSettings written = run.ReadSettings();
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.SelectedTable(), std::to_string(second + 1));
  EXPECT_EQ(written.Widths(first + 1), WidthTable::Filled(0)) << "noise names no row";
  EXPECT_EQ(written.Widths(second + 1), WidthsOfNoiseWithLayerWidths());
  // The drawing's segment lies on group 1, layer 2: the imported 25.
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("25"));
}

}  // namespace
}  // namespace guitest
