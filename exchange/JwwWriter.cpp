// The command queue and the file the host reads back.
//
// Every command line goes through SendMem into t_Mem; SaveTempFile writes the queue once, each
// line followed by CR LF, in the encoding the host's file was read in:
//
//   hd
//   lg1
//   0 0 100 0
//
// A queue with nothing in it is written as the single line "hq". The file is replaced atomically:
// when writing fails, the host's own file stays untouched and the host sees a run that changed
// nothing.
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "exchange/JwwAppend.h"
#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/TextFile.h"

void TJGdata::SendMem(const std::u16string& s) { SendMem(std::u16string(s)); }

void TJGdata::SendMem(std::u16string&& s) {
  ++t_MemN;
  GrowForCount(t_Mem, t_MemN);
  t_Mem[static_cast<size_t>(t_MemN) - 1] = std::move(s);
}

void TJGdata::S_Init() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = JwwDefaults::LGrp;
  w_Lay = JwwDefaults::Lay;
  w_Col = JwwDefaults::Col;
  w_Ltp = JwwDefaults::Ltp;
  w_Wid = JwwDefaults::Wid;
  w_Mjs = JwwDefaults::Mjs;
  w_MjsW = JwwDefaults::MjsW;
  w_MjsH = JwwDefaults::MjsH;
  w_MjsD = JwwDefaults::MjsD;
  w_MjsC = JwwDefaults::MjsC;
  w_Mbs = JwwDefaults::Mbs;
  w_Font = DefaultJwwFont;
  w_PtCol = JwwDefaults::PtCol;
  w_SlCol = JwwDefaults::SlCol;
}

void TJGdata::S_Comment(const std::u16string& s) { SendMem(u"h#" + s); }

void TJGdata::S_Area() {
  std::u16string line;
  line.reserve(80);
  line.append(u"hn");
  for (double v : {AreaX1, AreaY1, AreaX2, AreaY2}) {
    line.push_back(u' ');
    line.append(FloatToText(v));
  }
  SendMem(std::move(line));
}

// The working attributes stay: a command after the discard is still compared with the last value
// queued before it.
void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  std::vector<std::u16string>().swap(t_Mem);
}

bool TJGdata::SaveTempFile(const std::u16string& fn, std::string* error) {
  rtl::FileError failure;
  if (SaveTempFile(fn, &failure)) return true;
  if (error != nullptr) *error = failure.message;
  return false;
}

bool TJGdata::SaveTempFile(const std::u16string& fn, rtl::FileError* error) {
  if (error != nullptr) *error = rtl::FileError{};
  static const std::u16string nothingQueued[] = {u"hq"};
  const std::span<const std::u16string> queued = Used(t_Mem, t_MemN);
  const std::span<const std::u16string> lines = queued.empty() ? nothingQueued : queued;
  rtl::FileError failure;
  try {
    const std::string bytes = rtl::EncodeLines(lines, MojiCode);
    if (rtl::ReplaceFileAtomically(fn, bytes, failure)) return true;
  } catch (const std::exception& e) {  // no memory for the encoded text
    failure = {rtl::FileErrorKind::Other,
               "cannot write " + rtl::PathToNative(fn) + ": " + e.what()};
  }
  if (error != nullptr) *error = std::move(failure);
  return false;
}
