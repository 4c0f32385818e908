// Small helpers shared by the reader's tests.
#pragma once

#include <ostream>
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

// The records as rows, for the messages of a comparison that fails.
inline void PrintTo(const TJwwEntAttr& a, std::ostream* out) {
  *out << "{IPNo " << a.IPNo << ", LGrp " << a.LGrp << ", Lay " << a.Lay << ", Col " << a.Col
       << ", Ltp " << a.Ltp << ", Wid " << a.Wid << ", Attr " << a.Attr << "}";
}
inline void PrintTo(const TJwwEntLine& e, std::ostream* out) {
  *out << "{";
  PrintTo(e.att, out);
  *out << ", CrvNo " << e.CrvNo << ", " << e.x1 << " " << e.y1 << " " << e.x2 << " " << e.y2 << "}";
}
inline void PrintTo(const TJwwEntCircle& e, std::ostream* out) {
  *out << "{";
  PrintTo(e.att, out);
  *out << ", " << e.cx << " " << e.cy << " " << e.cr << "}";
}
inline void PrintTo(const TJwwEntArc& e, std::ostream* out) {
  *out << "{";
  PrintTo(e.att, out);
  *out << ", " << e.cx << " " << e.cy << " " << e.cr << " " << e.sa << " " << e.ea << " " << e.he
       << " " << e.ka << "}";
}
inline void PrintTo(const TJwwEntNo& e, std::ostream* out) { *out << "{yn " << e.yn << ", no " << e.no << "}"; }
