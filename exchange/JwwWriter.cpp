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

namespace {

// Lines are converted in batches of about this many UTF-16 units: one encoder call per line would
// be slow for a million-line queue, one call for the whole text would double the memory.
constexpr size_t EncodeBatchUnits = 1 << 16;

void AppendEncoded(std::u16string_view text, bool utf8, std::string& out) {
  if (utf8) {
    rtl::AppendUtf8(text, out);
  } else {
    rtl::AppendAnsi(text, out);
  }
}

// Most of the file is digits, blanks and keywords: one byte per unit is the usual size.
size_t EstimatedBytes(const std::vector<std::u16string>& lines, size_t count) {
  size_t total = 3;
  for (size_t k = 0; k < count; ++k) total += lines[k].size() + 2;
  return total;
}

std::string EncodeLines(const std::vector<std::u16string>& lines, size_t count, bool utf8) {
  std::string bytes;
  bytes.reserve(EstimatedBytes(lines, count));
  if (utf8) bytes.append("\xEF\xBB\xBF");
  std::u16string batch;
  batch.reserve(EncodeBatchUnits + 256);
  for (size_t k = 0; k < count; ++k) {
    batch.append(lines[k]);
    batch.append(u"\r\n");
    if (batch.size() < EncodeBatchUnits) continue;
    AppendEncoded(batch, utf8, bytes);
    batch.clear();
  }
  AppendEncoded(batch, utf8, bytes);
  return bytes;
}

}  // namespace

void TJGdata::SendMem(const std::u16string& s) { SendMem(std::u16string(s)); }

void TJGdata::SendMem(std::u16string&& s) {
  ++t_MemN;
  GrowForCount(t_Mem, t_MemN);
  t_Mem[static_cast<size_t>(t_MemN) - 1] = std::move(s);
}

void TJGdata::S_Init() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = DefaultJwwFont;
  w_PtCol = 1;
  w_SlCol = 0;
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
  static const std::vector<std::u16string> nothingQueued{u"hq"};
  const size_t queued = std::min(static_cast<size_t>(std::max(t_MemN, 0)), t_Mem.size());
  const std::vector<std::u16string>& lines = queued == 0 ? nothingQueued : t_Mem;
  const size_t count = queued == 0 ? 1 : queued;
  rtl::FileError failure;
  try {
    const std::string bytes = EncodeLines(lines, count, MojiCode);
    if (rtl::ReplaceFileAtomically(fn, bytes, failure)) return true;
  } catch (const std::exception& e) {  // no memory for the encoded text
    failure = {rtl::FileErrorKind::Other,
               "cannot write " + rtl::PathToNative(fn) + ": " + e.what()};
  }
  if (error != nullptr) *error = std::move(failure);
  return false;
}
