// What the picture of the result is made from: the editor's state as the form hands it over.
#pragma once

#include <cstdint>

#include "converter/LayerNames.h"
#include "converter/WidthTables.h"
#include "exchange/JwwGaibu.h"

// What the editor shows now.
struct TPictureSource {
  const TJGdata* drawing = nullptr;  // none: an empty sheet
  TLayerTable table;                 // the shown table's widths (its comment does not count)
  TElementKinds kinds;
  int32_t cell = -1;                 // the current cell's layer group * 16 + layer; -1: none
  const TLayerNames* names = nullptr;  // the drawing's layer names, for the legend; none: null
};
