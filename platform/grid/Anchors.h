// How a control follows its parent when the parent grows: each edge is anchored to the parent's
// edge on its side. A control anchored left and right widens with its parent; one anchored right
// only moves with the right edge and keeps its width; the same for top and bottom. The window's
// layout table gives every control its anchors, so one rule lays out every size of the window.
// Portable, so that the rule is tested without a window.
#pragma once

#include "platform/grid/Scaling.h"

namespace gui {

enum Anchor : unsigned {
  AnchorLeft = 1u << 0,
  AnchorTop = 1u << 1,
  AnchorRight = 1u << 2,
  AnchorBottom = 1u << 3,
  AnchorTopLeft = AnchorLeft | AnchorTop,
  AnchorAll = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom,
};

// The growth of a parent's client area beyond its size in the design, in pixels; never negative,
// since the design's size is the smallest the window takes.
struct Growth {
  int width = 0;
  int height = 0;

  bool operator==(const Growth&) const = default;
};

namespace detail {

// One axis: the near edge stays unless only the far edge is anchored; the far edge follows the
// parent's far edge when it is anchored to it.
constexpr void AnchorAxis(int& position, int& size, bool nearAnchored, bool farAnchored,
                          int growth) {
  if (!farAnchored) return;
  if (nearAnchored) {
    size += growth;
  } else {
    position += growth;
  }
}

}  // namespace detail

// Where a control placed at design (in a parent of the design's size) sits once its parent has
// grown by growth.
constexpr Bounds Anchored(Bounds design, unsigned anchors, Growth growth) {
  detail::AnchorAxis(design.x, design.width, (anchors & AnchorLeft) != 0,
                     (anchors & AnchorRight) != 0, growth.width);
  detail::AnchorAxis(design.y, design.height, (anchors & AnchorTop) != 0,
                     (anchors & AnchorBottom) != 0, growth.height);
  return design;
}

// How much a control itself grew: what its own children follow.
constexpr Growth GrowthOf(const Bounds& design, const Bounds& placed) {
  return {placed.width - design.width, placed.height - design.height};
}

}  // namespace gui
