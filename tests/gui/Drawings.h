// The exchange files and settings that the window tests start from.
#pragma once

#include <string>

#include "tests/gui/SettingsFile.h"
#include "tests/support/Drawings.h"

namespace guitest {

using ::TypicalDrawing;
using ::TypicalDrawingWithWidth;

// Settings in which every table tells itself apart: table t holds 100 + t for group 1, layer 2,
// and its comment is "table t". Table 20 holds 30001 for group F, layer F, which the program
// writes back as -1: a sign that it wrote the file anew.
inline Settings NumberedTables() {
  Settings settings;
  for (int t = 1; t <= 20; ++t) {
    settings.Table(t).comment = L"table " + std::to_wstring(t);
    settings.Table(t).At(1, 2) = 100 + t;
  }
  settings.Table(20).At(15, 15) = 30001;
  return settings;
}

// Settings whose table 1 holds 100 * group + layer in every cell, so that a copied block tells
// where it came from; the drawing's segment then takes 102. Its comment is "table 1"; the other
// tables are as in a program without settings.
inline Settings CountingTable() {
  Settings settings;
  settings.Table(1).comment = L"table 1";
  for (int group = 0; group < 16; ++group) {
    for (int layer = 0; layer < 16; ++layer) settings.Table(1).At(group, layer) = 100 * group + layer;
  }
  return settings;
}

}  // namespace guitest
