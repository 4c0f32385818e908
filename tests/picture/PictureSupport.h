// Small drawings for the picture's tests: a store read from exchange-file lines, and a store
// filled record by record where the reader could never give the numbers (NaN, infinities).
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "picture/DisplayList.h"
#include "support/JGdataProbe.h"

struct PictureDrawing {
  explicit PictureDrawing(std::u16string_view lines) { TJGdataProbe{JG}.Read(lines); }
  TJGdata JG;
};

// A table giving every cell the same width.
inline TLayerTable EveryCell(int32_t width) {
  TLayerTable table;
  table.lay.fill(width);
  return table;
}

inline TElementKinds AllKinds() { return TElementKinds{true, true, true, true}; }

inline TDisplayList After(const TJGdata& JG, const TLayerTable& table,
                          const TElementKinds& kinds = AllKinds()) {
  return BuildDisplayList(JG, table, kinds, TPictureWidths::After);
}

// Appends a record of the given kind as the reader would, order list included.
template <class Record>
void Append(TJGdata& JG, std::vector<Record>& array, int32_t& count, int32_t kind,
            const Record& record) {
  JG.SetEntNo(kind, count);
  array.resize(static_cast<size_t>(count));
  array.push_back(record);
  ++count;
}

inline std::string KindName(TPrimitiveKind kind) {
  switch (kind) {
    case TPrimitiveKind::Segment: return "Segment";
    case TPrimitiveKind::Arc: return "Arc";
    case TPrimitiveKind::Polygon: return "Polygon";
    case TPrimitiveKind::ArcSolid: return "ArcSolid";
    case TPrimitiveKind::Mark: return "Mark";
    case TPrimitiveKind::Text: return "Text";
  }
  return "?";
}

// "Segment Text" for the kinds of the list's primitives in order.
inline std::string Kinds(const TDisplayList& list) {
  std::string kinds;
  for (const TPrimitive& p : list.primitives) {
    if (!kinds.empty()) kinds += ' ';
    kinds += KindName(p.kind);
  }
  return kinds;
}

// Names each case of a table by its name field.
struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& c) const {
    return c.param.name;
  }
};
