// Which elements of a drawing lie on which layer group and layer, and with which widths: counted
// once when the drawing is read, so that the window can say at once what a table would change
// whatever cell, table or check box the drafter picks next.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "converter/Conversion.h"
#include "converter/LayerCell.h"
#include "converter/WidthTables.h"
#include "exchange/JwwGaibu.h"

struct TWidthCount {
  int32_t Width = 0;     // an element width as the drawing holds it
  int64_t Elements = 0;  // how many elements have it

  bool operator==(const TWidthCount&) const = default;
};

// The elements of one cell that take part in the conversion.
struct TCellUsage {
  int64_t Elements = 0;
  std::vector<TWidthCount> Widths;  // the most common width first; equal counts by width ascending

  bool operator==(const TCellUsage&) const = default;
};

// The elements that the conversion would touch, counted per cell and per check box, so that every
// question below costs at most a look at each cell's distinct widths, never a pass over the store.
class TLayerUsage {
 public:
  explicit TLayerUsage(const TJGdata& JG);

  // A cell outside the table is an empty cell; so is an index outside 0..255 (TLayerCell::Index).
  TCellUsage Cell(TLayerCell cell, const TElementKinds& kinds) const {
    return cell.InTable() ? Cell(cell.Index(), kinds) : TCellUsage{};
  }
  TCellUsage Cell(size_t index, const TElementKinds& kinds) const;
  // Every element that takes part, also those whose layer group or layer has no cell.
  int64_t Taking(const TElementKinds& kinds) const;
  // How many elements the table would give another width, as ChangesWidth decides: in a file
  // without "lw" lines none, and a width the write-back writes as the table's is no change.
  int64_t Changing(const TLayerTable& table, const TElementKinds& kinds) const;
  // Whether the file written back carries widths at all: not when the host's file had no "lw"
  // line, and then no table changes anything.
  bool WidthsWritten() const { return widthsWritten_; }

 private:
  // Elements fall into the groups that the check boxes switch as a whole (TWidthGroup).
  static constexpr size_t BucketCount = static_cast<size_t>(LayerTableCells) * WidthGroupCount;

  struct Entry {
    int32_t width = 0;
    int32_t written = 0;  // the width the write-back writes for it (JG.WrittenWid)
    int64_t elements = 0;
  };

  static size_t BucketOf(size_t cell, TWidthGroup group) {
    return cell * WidthGroupCount + static_cast<size_t>(group);
  }
  int64_t ChangingInBucket(size_t bucket, int32_t tableWidth) const;

  // Whether the write-back writes widths at all; when it does, a table's width (0..30000) is
  // written as it is.
  bool widthsWritten_ = false;

  std::array<int64_t, WidthGroupCount> taking_{};  // with the elements outside every cell
  std::array<int64_t, BucketCount> bucketElements_{};
  // The (cell, category) buckets' widths, each bucket's run sorted by width and starting at
  // bucketStart_[bucket]; the last start is the end of the last run.
  std::vector<Entry> entries_;
  std::array<uint32_t, BucketCount + 1> bucketStart_{};
};
