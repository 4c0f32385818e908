// The elements whose width differs between two stores of the same drawing: the other route to what
// a conversion changed, element by element (the width lines of a file cannot tell it, since a
// repeated width is not written again).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"

namespace width_differences {

template <class T, class WidthOf>
int64_t Differing(const std::vector<T>& before, int32_t beforeN, const std::vector<T>& after,
                  int32_t afterN, WidthOf widthOf) {
  EXPECT_EQ(beforeN, afterN) << "the stores do not hold the same elements";
  int64_t differing = 0;
  for (size_t i = 0; i < static_cast<size_t>(std::min(beforeN, afterN)); ++i) {
    if (widthOf(before[i]) != widthOf(after[i])) ++differing;
  }
  return differing;
}

}  // namespace width_differences

// Every kind that has a width of its own; a dimension's is its measure line's.
inline int64_t WidthsThatDiffer(const TJGdata& before, const TJGdata& after) {
  using width_differences::Differing;
  const auto own = [](const auto& e) { return e.att.Wid; };
  const auto line = [](const TJwwEntDim& e) { return e.lin.att.Wid; };
  return Differing(before.EntLine, before.EntLineN, after.EntLine, after.EntLineN, own) +
         Differing(before.EntCirc, before.EntCircN, after.EntCirc, after.EntCircN, own) +
         Differing(before.EntArc, before.EntArcN, after.EntArc, after.EntArcN, own) +
         Differing(before.EntPnt, before.EntPntN, after.EntPnt, after.EntPntN, own) +
         Differing(before.EntMark, before.EntMarkN, after.EntMark, after.EntMarkN, own) +
         Differing(before.EntDim, before.EntDimN, after.EntDim, after.EntDimN, line) +
         Differing(before.EntSld2, before.EntSld2N, after.EntSld2, after.EntSld2N, own) +
         Differing(before.EntSldE, before.EntSldEN, after.EntSldE, after.EntSldEN, own);
}
