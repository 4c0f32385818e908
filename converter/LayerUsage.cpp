#include "converter/LayerUsage.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "converter/LayerCell.h"
#include "helpers/MyFunc.h"

namespace {

// The cell of an attribute record, or LayerTableCells when its layer group or layer has none (the
// conversion leaves such an element as it is).
size_t CellOf(const TJwwEntAttr& a) {
  const int32_t cell = LayerCell(a.LGrp, a.Lay);
  return cell < 0 ? static_cast<size_t>(LayerTableCells) : static_cast<size_t>(cell);
}

// Counts (bucket, width) pairs. Elements come in runs of equal attributes, as the host writes them,
// so a run is counted on its own and reaches the map only when it ends.
class PairCounter {
 public:
  void Add(size_t bucket, int32_t width) {
    const uint64_t key = KeyOf(bucket, width);
    if (runLength_ > 0 && key == runKey_) {
      ++runLength_;
      return;
    }
    EndRun();
    runKey_ = key;
    runLength_ = 1;
  }

  // The pairs sorted by bucket, then by width ascending.
  std::vector<std::pair<uint64_t, int64_t>> Sorted() {
    EndRun();
    std::vector<std::pair<uint64_t, int64_t>> pairs(counts_.begin(), counts_.end());
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }

  // Flipping the sign bit makes the unsigned order of the key's low half that of signed widths.
  static uint64_t KeyOf(size_t bucket, int32_t width) {
    return (static_cast<uint64_t>(bucket) << 32) | (static_cast<uint32_t>(width) ^ 0x80000000u);
  }
  static size_t BucketOfKey(uint64_t key) { return static_cast<size_t>(key >> 32); }
  static int32_t WidthOfKey(uint64_t key) {
    return static_cast<int32_t>(static_cast<uint32_t>(key) ^ 0x80000000u);
  }

 private:
  void EndRun() {
    if (runLength_ > 0) counts_[runKey_] += runLength_;
    runLength_ = 0;
  }

  std::unordered_map<uint64_t, int64_t> counts_;
  uint64_t runKey_ = 0;
  int64_t runLength_ = 0;
};

}  // namespace

// WrittenWid says -1 for every width when the write-back writes none.
TLayerUsage::TLayerUsage(const TJGdata& JG) : widthsWritten_(JG.WrittenWid(0) == 0) {
  PairCounter pairs;
  ForEachWidthRecord(JG, [&](const TJwwEntAttr& a, TWidthGroup group) {
    ++taking_[static_cast<size_t>(group)];
    const size_t cell = CellOf(a);
    if (cell < static_cast<size_t>(LayerTableCells)) pairs.Add(BucketOf(cell, group), a.Wid);
  });

  const std::vector<std::pair<uint64_t, int64_t>> sorted = pairs.Sorted();
  entries_.reserve(sorted.size());
  size_t bucket = 0;
  for (const auto& [key, elements] : sorted) {
    const size_t own = PairCounter::BucketOfKey(key);
    while (bucket < own) bucketStart_[++bucket] = static_cast<uint32_t>(entries_.size());
    const int32_t width = PairCounter::WidthOfKey(key);
    entries_.push_back(Entry{width, JG.WrittenWid(width), elements});
    bucketElements_[own] += elements;
  }
  while (bucket < BucketCount) bucketStart_[++bucket] = static_cast<uint32_t>(entries_.size());
}

// ChangesWidth for each width of the bucket, asked of the widths as the write-back writes them.
int64_t TLayerUsage::ChangingInBucket(size_t bucket, int32_t tableWidth) const {
  const int32_t writtenAfter = widthsWritten_ ? tableWidth : -1;
  int64_t total = 0;
  for (uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
    if (entries_[k].written != writtenAfter) total += entries_[k].elements;
  }
  return total;
}

TCellUsage TLayerUsage::Cell(size_t index, const TElementKinds& kinds) const {
  TCellUsage usage;
  if (index >= static_cast<size_t>(LayerTableCells)) return usage;
  for (size_t c = 0; c < WidthGroupCount; ++c) {
    const TWidthGroup group = static_cast<TWidthGroup>(c);
    if (!TakesPart(group, kinds)) continue;
    const size_t bucket = BucketOf(index, group);
    usage.Elements += bucketElements_[bucket];
    for (uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
      usage.Widths.push_back(TWidthCount{entries_[k].width, entries_[k].elements});
    }
  }
  // The categories' runs are each sorted by width: merge equal widths, then most common first.
  std::sort(usage.Widths.begin(), usage.Widths.end(),
            [](const TWidthCount& a, const TWidthCount& b) { return a.Width < b.Width; });
  std::vector<TWidthCount> merged;
  for (const TWidthCount& w : usage.Widths) {
    if (!merged.empty() && merged.back().Width == w.Width) {
      merged.back().Elements += w.Elements;
    } else {
      merged.push_back(w);
    }
  }
  std::stable_sort(merged.begin(), merged.end(), [](const TWidthCount& a, const TWidthCount& b) {
    return a.Elements > b.Elements;
  });
  usage.Widths = std::move(merged);
  return usage;
}

int64_t TLayerUsage::Taking(const TElementKinds& kinds) const {
  int64_t total = 0;
  for (size_t c = 0; c < WidthGroupCount; ++c) {
    if (TakesPart(static_cast<TWidthGroup>(c), kinds)) total += taking_[c];
  }
  return total;
}

int64_t TLayerUsage::Changing(const TLayerTable& table, const TElementKinds& kinds) const {
  int64_t total = 0;
  for (size_t cell = 0; cell < static_cast<size_t>(LayerTableCells); ++cell) {
    const int32_t width = table.lay[cell];
    if (width < 0) continue;  // as ApplyWidthRule: -1 leaves the width
    for (size_t c = 0; c < WidthGroupCount; ++c) {
      const TWidthGroup group = static_cast<TWidthGroup>(c);
      if (!TakesPart(group, kinds)) continue;
      total += ChangingInBucket(BucketOf(cell, group), width);
    }
  }
  return total;
}
