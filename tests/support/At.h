// A store's arrays are indexed by the store's own int32_t counts and numbers. In a test an index
// that disagrees with its array is a fault to report, not memory to read: At checks it.
#pragma once

#include <cstddef>
#include <cstdint>

template <class Container>
const auto& At(const Container& container, int32_t index) {
  return container.at(static_cast<size_t>(index));  // a negative index is far out of range too
}
