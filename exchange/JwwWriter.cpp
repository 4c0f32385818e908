// The command queue and the file the host reads back.
//
// Every command line goes through SendMem into t_Mem, which keeps it encoded as the file will hold
// it (in the encoding the host's file was read in, followed by CR LF); SaveTempFile writes the
// queue's bytes once:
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
#include "platform/rtl/Memory.h"
#include "platform/rtl/TextFile.h"

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view LineEnd = "\r\n";

bool IsAscii(std::u16string_view line) {
  return std::all_of(line.begin(), line.end(), [](char16_t c) { return c < 0x80; });
}

// Rare: the encoding changed after lines were queued, or fewer lines are written than queued.
std::string EncodeQueued(const TJwwQueue& queue, size_t count, bool utf8) {
  std::vector<std::u16string> lines;
  lines.reserve(count);
  for (size_t k = 0; k < count; ++k) lines.push_back(queue[k]);
  return rtl::EncodeLines(lines, utf8);
}

}  // namespace

void TJwwQueue::Push(std::u16string_view line, bool utf8) {
  if (ends_.empty()) {
    bytes_.clear();
    wide_.clear();
    utf8_ = utf8;
    if (utf8_) bytes_.append(Utf8Mark);
  }
  if (IsAscii(line)) {
    const size_t old = bytes_.size();
    bytes_.resize(old + line.size());
    std::transform(line.begin(), line.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(old),
                   [](char16_t c) { return static_cast<char>(c); });
  } else {
    wide_.emplace_back(ends_.size(), std::u16string(line));
    if (utf8_) {
      rtl::AppendUtf8(line, bytes_);
    } else {
      rtl::AppendAnsi(line, bytes_);
    }
  }
  bytes_.append(LineEnd);
  ends_.push_back(bytes_.size());
}

void TJwwQueue::Reserve(size_t lines, size_t bytes) {
  ends_.reserve(ends_.size() + lines);
  bytes_.reserve(bytes_.size() + Utf8Mark.size() + bytes);
  rtl::AdviseLargePages(ends_.data(), ends_.capacity() * sizeof ends_[0]);
  rtl::AdviseLargePages(bytes_.data(), bytes_.capacity());
}

void TJwwQueue::Truncate(size_t count) {
  if (count >= ends_.size()) return;
  ends_.resize(count);
  bytes_.resize(count == 0 ? 0 : ends_.back());
  while (!wide_.empty() && wide_.back().first >= count) wide_.pop_back();
}

void TJwwQueue::Release() {
  std::string().swap(bytes_);
  std::vector<size_t>().swap(ends_);
  std::vector<std::pair<size_t, std::u16string>>().swap(wide_);
}

std::u16string TJwwQueue::operator[](size_t index) const {
  const auto wide = std::lower_bound(
      wide_.begin(), wide_.end(), index,
      [](const std::pair<size_t, std::u16string>& entry, size_t k) { return entry.first < k; });
  if (wide != wide_.end() && wide->first == index) return wide->second;
  const size_t begin = index == 0 ? (utf8_ ? Utf8Mark.size() : 0) : ends_[index - 1];
  const size_t end = ends_[index] - LineEnd.size();
  std::u16string line(end - begin, u'\0');
  std::transform(bytes_.begin() + static_cast<std::ptrdiff_t>(begin),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(end), line.begin(),
                 [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
  return line;
}

std::string_view TJwwQueue::Bytes(size_t count) const {
  return std::string_view(bytes_).substr(0, count == 0 ? 0 : ends_[count - 1]);
}

void TJGdata::SendMem(const std::u16string& s) {
  // A count set back by hand drops the lines beyond it, as the old queue overwrote them.
  t_Mem.Truncate(static_cast<size_t>(std::max(t_MemN, 0)));
  t_Mem.Push(s, MojiCode);
  t_MemN = static_cast<int32_t>(t_Mem.size());
}

void TJGdata::SendMem(std::u16string&& s) { SendMem(static_cast<const std::u16string&>(s)); }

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
  t_Mem.Release();
}

// The queue's bytes are the file as it is when the encoding is the one read and every queued line
// is written; otherwise the lines are encoded once more.
bool TJGdata::SaveTempFile(const std::u16string& fn, rtl::FileError& error) {
  static const std::u16string nothingQueued[] = {u"hq"};
  const size_t count = t_MemN > 0 ? std::min(static_cast<size_t>(t_MemN), t_Mem.size()) : 0;
  error = rtl::FileError{};
  return rtl::CatchOutOfMemory(rtl::FileOperation::Replace, fn, error, [&] {
    if (count == 0) {
      return rtl::ReplaceFileAtomically(fn, rtl::EncodeLines(nothingQueued, MojiCode), error);
    }
    if (t_Mem.Utf8() == MojiCode) return rtl::ReplaceFileAtomically(fn, t_Mem.Bytes(count), error);
    return rtl::ReplaceFileAtomically(fn, EncodeQueued(t_Mem, count, MojiCode), error);
  });
}

bool TJGdata::SaveTempFile(const std::u16string& fn) {
  rtl::FileError ignored;
  return SaveTempFile(fn, ignored);
}
