// Shared pieces of the write-back and adder tests: the queue as readable lines, a store prepared
// for writing, elements put straight into the store, and a scripted Escape key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/JwwAppend.h"
#include "exchange/JwwGaibu.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Keyboard.h"
#include "support/ScriptedEscape.h"

namespace entall_test {

// The queued lines in UTF-8, so that a failing comparison prints them readably.
inline std::vector<std::string> Queued(const TJGdata& d) {
  std::vector<std::string> lines;
  for (int32_t k = 0; k < d.t_MemN && static_cast<size_t>(k) < d.t_Mem.size(); ++k) {
    lines.push_back(rtl::EncodeUtf8(d.t_Mem[static_cast<size_t>(k)]));
  }
  return lines;
}

// The queued lines as the written file holds them, each ended by CR LF.
inline std::u16string Joined(const TJGdata& d) {
  std::u16string text;
  for (int32_t k = 0; k < d.t_MemN; ++k) {
    text += d.t_Mem[static_cast<size_t>(k)];
    text += u"\r\n";
  }
  return text;
}

inline TJwwEntAttr Attr(int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                        int32_t marks) {
  TJwwEntAttr at;
  at.LGrp = lgrp;
  at.Lay = lay;
  at.Col = col;
  at.Ltp = ltp;
  at.Wid = wid;
  at.Attr = marks;
  return at;
}

// Group 1, layer 2, colour 3, line type 4, width 5, mark z1: the attributes of most test elements.
inline TJwwEntAttr Usual() { return Attr(1, 2, 3, 4, 5, 1); }

// A store switched to writing, with the host's file having had widths; the restoring commands
// at the end of a write-back are silent for elements on group 1, layer 2.
inline void PrepareForWriting(TJGdata& d) {
  d.WidF = true;
  d.CurLGrp = 1;
  d.CurLay = 2;
  d.S_Init();
}

// Elements put straight into the store (the adders are tested on their own).
inline TJwwEntLine& PutLine(TJGdata& d, const TJwwEntAttr& at, double x1, double y1, double x2,
                            double y2, int32_t crvNo = 0) {
  TJwwEntLine& e = AppendElement(d, kindLine, d.EntLine, d.EntLineN);
  e.att = at;
  e.CrvNo = crvNo;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  return e;
}

inline TJwwEntCircle& PutCircle(TJGdata& d, const TJwwEntAttr& at, double cx, double cy,
                                double cr) {
  TJwwEntCircle& e = AppendElement(d, kindCircle, d.EntCirc, d.EntCircN);
  e.att = at;
  e.cx = cx;
  e.cy = cy;
  e.cr = cr;
  return e;
}

using ::ScriptedEscape;

}  // namespace entall_test
