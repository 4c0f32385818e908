// The host's limits and names in its exchange file, each stated once: the reader, the commands, the
// adders and the converter's tables all take them from here.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Layer groups and layers are numbered 0..15 (one hexadecimal digit in "lg" and "ly").
constexpr int32_t JwwLayerCount = 16;
// The layer tables, the width tables and the converter's cells address a layer by
// group * 16 + layer: 256 cells.
constexpr int32_t JwwLayerCells = JwwLayerCount * JwwLayerCount;

constexpr bool IsLayerNumber(int32_t v) { return v >= 0 && v < JwwLayerCount; }

// The cell of a layer group and layer, or -1 when either is outside 0..15.
constexpr int32_t LayerCell(int32_t group, int32_t layer) {
  if (!IsLayerNumber(group) || !IsLayerNumber(layer)) return -1;
  return group * JwwLayerCount + layer;
}

// Line widths the host takes: 0..30000 ("lw").
constexpr int32_t JwwMaxWidth = 30000;

// Colour number 10 is the arbitrary colour: its colour value travels with it ("lc10 value").
constexpr int32_t ArbitraryColour = 10;
// A colour value is red + 256 green + 65536 blue: 24 bits.
constexpr int32_t JwwMaxColourValue = 0xFFFFFF;

// The "cc" value of texts: 0..8 (one decimal digit in "cc").
constexpr int32_t JwwMaxMbs = 8;

// The text-style rows 1..10 of the header ("hcw" .. "hcc"); any other style number is free size.
constexpr int32_t JwwStyleRows = 10;
constexpr bool IsStyleRow(int32_t mjs) { return mjs >= 1 && mjs <= JwwStyleRows; }

// Mark codes the host draws: -7..11; anything else is written as its mark -3.
constexpr int32_t JwwMinMarkCode = -7;
constexpr int32_t JwwMaxMarkCode = 11;
constexpr int32_t JwwFallbackMarkCode = -3;
constexpr int32_t MarkCode(int32_t cod) {
  return (cod < JwwMinMarkCode || cod > JwwMaxMarkCode) ? JwwFallbackMarkCode : cod;
}

// The ten text keywords, in the order of their kind numbers 0..9 ("cs" is also a dimension's text).
constexpr std::array<std::u16string_view, 10> JwwTextKeywords = {
    u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};

// The keyword of text kind no; a kind outside 0..9 is written as "ch".
constexpr std::u16string_view TextKeyword(int32_t no) {
  if (no < 0 || no >= static_cast<int32_t>(JwwTextKeywords.size())) return JwwTextKeywords[0];
  return JwwTextKeywords[static_cast<size_t>(no)];
}

// The kind number of a text keyword, or -1 when f0 is none.
constexpr int32_t TextKind(std::u16string_view f0) {
  for (size_t k = 0; k < JwwTextKeywords.size(); ++k) {
    if (f0 == JwwTextKeywords[k]) return static_cast<int32_t>(k);
  }
  return -1;
}
