// How an element enters the store: its entry in the order list first, then the record itself, both
// arrays growing in blocks of 1000 entries so that appending does not reallocate in between.
#pragma once

#include <cstdint>
#include <vector>

#include "exchange/JwwGaibu.h"

// Grows array when count has just become 1, 1001, 2001, ...: to the next multiple of 1000.
template <class T>
void GrowForCount(std::vector<T>& array, int32_t count) {
  if (count % 1000 == 1) array.resize(static_cast<size_t>(count) + 999);
}

// Appends one element of the given kind and returns its record, its att filled from the working
// attributes.
template <class T>
T& AppendElement(TJGdata& d, int32_t kind, std::vector<T>& array, int32_t& count) {
  d.SetEntNo(kind, count);
  ++count;
  GrowForCount(array, count);
  T& element = array[static_cast<size_t>(count) - 1];
  d.SetEntAttr(element.att);
  return element;
}
