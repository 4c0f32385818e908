// What each attribute value stands for, as one table per attribute: the adders' setters (A_Wid,
// A_Mbs ...) store it and the attribute commands (S_Wid, S_Mbs ...) write it, so the adder tests
// and the command tests run the same rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace attribute_rules {

constexpr int32_t IntMin = INT32_MIN;
constexpr int32_t IntMax = INT32_MAX;

struct WidthRow {
  int32_t curWid, wid, expected;  // the first-seen width, the given one, what it stands for
};
inline const std::vector<WidthRow> Widths = {
    {50, -1, 50}, {30001, -1, 0}, {-1, -1, 0},        {0, 30001, 0},  {0, 30000, 30000},
    {0, -2, 0},   {0, 0, 0},      {7, 12, 12},        {0, IntMin, 0}, {0, IntMax, 0},
};

struct IntRow {
  int32_t given, expected;
};
// The texts' "cc" value, 0..8.
inline const std::vector<IntRow> Mbs = {
    {0, 0}, {3, 3}, {8, 8}, {9, 0}, {-1, 0}, {IntMin, 0}, {IntMax, 0},
};
// A solid's colour value, 0..0xFFFFFF.
inline const std::vector<IntRow> SolidColours = {
    {0, 0}, {255, 255}, {0xFFFFFF, 0xFFFFFF}, {0x1000000, 0}, {-1, 0}, {IntMin, 0}, {IntMax, 0},
};
// The marks z1 .. z5 as bits 1 .. 16; the host knows z4 only without z5.
inline const std::vector<IntRow> Marks = {
    {0, 0},   {1, 1},    {8, 8},   {16, 16}, {24, 16}, {31, 23},
    {15, 15}, {32, 0},   {-1, 23}, {40, 8},  {IntMin, 0},
};

struct RgbRow {
  int32_t r, g, b, expected;  // a component outside 0..255 counts as 0
};
inline const std::vector<RgbRow> SolidRgb = {
    {255, 0, 0, 255},         {0, 0, 255, 0xFF0000},  {255, 300, 0, 255},
    {-1, 255, 1, 0x01FF00},   {255, 255, 255, 0xFFFFFF}, {256, -1, IntMax, 0},
};

struct FontRow {
  std::u16string given, expected;  // "<cur>" is the first-seen font
};
inline const std::vector<FontRow> Fonts = {
    {u"", u"<cur>"},          {u"<>", u"<cur>"},          {u"<Arial>", u"<Arial>"},
    {u" <a b> ", u" <a b> "}, {u"<ARIAL>", u"<ARIAL>"},   {u"< >", u"< >"},
    {u"<ＭＳ 明朝>", u"<ＭＳ 明朝>"},
};

// The lines the marks stand for, as S_Attr writes them.
inline std::vector<std::u16string> MarkLines(int32_t bits) {
  std::vector<std::u16string> lines;
  for (int k = 0; k < 5; ++k) {
    if ((bits & (1 << k)) != 0) lines.push_back(u"z" + std::u16string(1, static_cast<char16_t>(u'1' + k)));
  }
  return lines;
}

}  // namespace attribute_rules
