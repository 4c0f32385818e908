// Small helpers shared by the reader's tests.
#pragma once

#include <string_view>

#include "exchange/JwwGaibu.h"
#include "support/JGdataProbe.h"

// A store that has read the given lines, with the probe that shows its working attributes.
struct ReadDrawing {
  TJGdata d;
  TJGdataProbe p{d};

  ReadDrawing() = default;
  explicit ReadDrawing(std::u16string_view text) { p.Read(text); }
};

inline bool operator==(const TJwwEntNo& a, const TJwwEntNo& b) { return a.yn == b.yn && a.no == b.no; }
