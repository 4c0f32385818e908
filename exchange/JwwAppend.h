// How an element enters the store: its entry in the order list first, then the record itself.
#pragma once

#include <cstdint>
#include <vector>

#include "exchange/JwwGaibu.h"

// Makes room for entry count - 1. The array grows by one record at a time, into the room that the
// reader reserved from its first count (or by doubling past it): growing in zeroed blocks would
// write each record twice and touch memory that may never be used.
template <class T>
void GrowForCount(std::vector<T>& array, int32_t count) {
  if (count > 0 && array.size() < static_cast<size_t>(count)) {
    array.resize(static_cast<size_t>(count));
  }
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
