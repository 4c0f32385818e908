// The names a drawing gives its layer groups and layers (the host writes them when the batch file
// asks with "REM #gn"), as the window and the dry run show them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "converter/LayerCell.h"
#include "converter/WidthTables.h"
#include "exchange/JwwGaibu.h"

// The longest name shown, in characters.
constexpr size_t ShownNameLength = 64;

// A name as shown: control characters dropped, blanks (also the ideographic blank) trimmed at both
// ends, at most ShownNameLength characters. The reader keeps what the host wrote; only the screen
// needs it tidy, and a name that is only blanks is no name.
std::u16string ShownLayerName(std::u16string_view name);
// The same without the cut: the whole name, as the layer-name rules compare it.
std::u16string WholeLayerName(std::u16string_view name);

// The first `length` characters of a shown name and "…" when it is longer; a pair of surrogates
// stays whole.
std::u16string ShortenedName(const std::u16string& name, size_t length);

// The shown names of one drawing; empty where it has none. Built from the store once, as the
// usage counts are, so that showing a cell never reads the store.
class TLayerNames {
 public:
  TLayerNames() = default;  // a drawing without names
  explicit TLayerNames(const TJGdata& JG);

  // Out of 0..15 (or 0..255): empty.
  const std::u16string& Group(int32_t group) const;
  const std::u16string& Layer(size_t cell) const;  // cell = group * 16 + layer
  bool Any() const { return any_; }

  // "G1 平面図 / L3 壁" for the cell, each name cut to nameLength characters (ShortenedName); a
  // missing name is left out ("G1 / L3 壁"), and a cell of no names is named as always, "G1 L3".
  std::u16string CellTitle(TLayerCell cell, size_t nameLength = ShownNameLength) const;
  // The titles of a group and of a layer as a whole, with the full names: of a group "G1 平面図";
  // of a layer a line "G1 L3 壁" for every group that names that layer. Empty where no name is
  // given, and out of 0..15.
  std::u16string GroupTitle(int32_t group) const;
  std::u16string LayerTitle(int32_t layer) const;
  // The longest name of the cell's group and layer, in characters.
  size_t LongestName(TLayerCell cell) const;

 private:
  std::array<std::u16string, JwwLayerCount> groups_{};
  std::array<std::u16string, LayerTableCells> layers_{};
  bool any_ = false;
};
