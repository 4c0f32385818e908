// Text files: whole-file loads, line cutting and whole-file saves.
//
//   "lg1\r\nly2\rlc3\nlt1\r\n"  -> "lg1", "ly2", "lc3", "lt1"
//   "\r\n"                      -> one empty line
//   ""                          -> no line
//
// Every line break the host or an editor may have written ends a line; a break at the very end
// ends the last line and opens none. Saving writes each line with CR LF, the last one included.
#include "platform/rtl/TextFile.h"

#include <utility>

#include "platform/rtl/FileSystem.h"

namespace rtl {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

size_t FindBreak(std::u16string_view text, size_t from) {
  size_t i = from;
  while (i < text.size() && text[i] != u'\r' && text[i] != u'\n') ++i;
  return i;
}

// Units taken by the break at text[at]: CR LF is one break of two.
size_t BreakLength(std::u16string_view text, size_t at) {
  if (at >= text.size()) return 0;
  const bool crLf = text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n';
  return crLf ? 2 : 1;
}

// Lines are encoded in batches of about this many UTF-16 units: one encoder call per line would be
// slow for a million-line file (the ANSI side sets up its converter on every call), one call for
// the whole text would need the whole text once more in memory. A batch ends at a line break, so
// no character is ever cut in two.
constexpr size_t EncodeBatchUnits = 1 << 16;

void AppendEncoded(std::u16string_view text, bool utf8, std::string& out) {
  if (utf8) {
    AppendUtf8(text, out);
  } else {
    AppendAnsi(text, out);
  }
}

// Most of a file is digits, blanks and keywords: one byte per unit is the usual size.
size_t EstimatedBytes(std::span<const std::u16string> lines) {
  size_t total = Utf8Mark.size();
  for (const std::u16string& line : lines) total += line.size() + 2;
  return total;
}

// Bytes decoded at a time by ByteLineCutter: large enough that a piece costs one decoder call among
// many lines, small enough that the piece's text is nothing beside the file.
constexpr size_t PieceBytes = 1 << 16;

// The encoding that the byte-order mark at the start names (as DecodeText reads it), and the
// mark's length.
TextEncoding EncodingOfMark(std::string_view bytes, size_t& markLength) {
  const auto startsWith = [&](std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
  };
  markLength = 0;
  if (startsWith(Utf8Mark)) {
    markLength = Utf8Mark.size();
    return TextEncoding::Utf8;
  }
  if (startsWith("\xFF\xFE")) return TextEncoding::Utf16LE;
  if (startsWith("\xFE\xFF")) return TextEncoding::Utf16BE;
  return TextEncoding::Ansi;
}

}  // namespace

std::string EncodeLines(std::span<const std::u16string> lines, bool utf8) {
  std::string bytes;
  bytes.reserve(EstimatedBytes(lines));
  if (utf8) bytes += Utf8Mark;
  std::u16string batch;
  batch.reserve(EncodeBatchUnits + 256);
  for (const std::u16string& line : lines) {
    batch.append(line);
    batch.append(u"\r\n");
    if (batch.size() < EncodeBatchUnits) continue;
    AppendEncoded(batch, utf8, bytes);
    batch.clear();
  }
  AppendEncoded(batch, utf8, bytes);
  return bytes;
}

bool LineCutter::Next(std::u16string_view& line) {
  if (pos_ >= text_.size()) return false;
  const size_t end = FindBreak(text_, pos_);
  line = text_.substr(pos_, end - pos_);
  pos_ = end + BreakLength(text_, end);
  return true;
}

FileBlocks::FileBlocks(FileReader& file) : file_(file), buffer_(new char[BlockSize]) {}

// A block is filled whole unless the file ends, so the first one holds any byte-order mark.
std::string_view FileBlocks::NextBlock() {
  size_t filled = 0;
  while (!done_ && !failed_ && filled < BlockSize) {
    size_t got = 0;
    if (!file_.Read(buffer_.get() + filled, BlockSize - filled, got, error_)) {
      failed_ = true;
    } else if (got == 0) {
      done_ = true;
    }
    filled += got;
  }
  if (failed_) return {};
  return std::string_view(buffer_.get(), filled);
}

ByteLineCutter::ByteLineCutter(std::string_view bytes) : whole_(bytes), source_(whole_) { Start(); }

ByteLineCutter::ByteLineCutter(ByteSource& source) : source_(source) { Start(); }

void ByteLineCutter::Start() {
  std::string_view first = source_.NextBlock();
  size_t markLength = 0;
  encoding_ = EncodingOfMark(first, markLength);
  if (encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE) {
    std::string bytes(first);
    for (std::string_view block = source_.NextBlock(); !block.empty(); block = source_.NextBlock()) {
      bytes.append(block);
    }
    text_ = DecodeText(bytes, encoding_);
    ended_ = true;
    return;
  }
  first.remove_prefix(markLength);
  TakeBlock(first);
}

// The block's bytes up to its last line feed become rest_; the others wait in carry_.
void ByteLineCutter::TakeBlock(std::string_view block) {
  std::string_view bytes = block;
  if (!carry_.empty()) {
    carry_.append(block);
    held_.swap(carry_);
    bytes = held_;
  }
  const size_t lineFeed = bytes.rfind('\n');
  const size_t cut = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
  carry_.assign(bytes.substr(cut));
  rest_ = bytes.substr(0, cut);
}

// Fills rest_ from the next blocks; at the end the last bytes without a line feed go too.
bool ByteLineCutter::Refill() {
  while (rest_.empty() && !ended_) {
    const std::string_view block = source_.NextBlock();
    if (!block.empty()) {
      TakeBlock(block);
      continue;
    }
    ended_ = true;
    held_.swap(carry_);
    carry_.clear();
    rest_ = held_;
  }
  return !rest_.empty();
}

void ByteLineCutter::DecodeNextPiece() {
  text_.erase(0, pos_);
  pos_ = 0;
  size_t cut = rest_.size();
  if (cut > PieceBytes) {
    const size_t lineFeed = rest_.find('\n', PieceBytes);
    if (lineFeed != std::string_view::npos) cut = lineFeed + 1;
  }
  const std::string_view piece = rest_.substr(0, cut);
  rest_.remove_prefix(cut);
  if (encoding_ == TextEncoding::Utf8) {
    AppendDecodedUtf8(piece, text_);
  } else {
    AppendDecodedAnsi(piece, text_);
  }
}

bool ByteLineCutter::Next(std::u16string_view& line) {
  for (;;) {
    const size_t end = FindBreak(text_, pos_);
    const bool more = !rest_.empty() || !ended_;  // bytes may follow
    // A CR that ends the decoded text may be the first half of a CR LF still undecoded.
    const bool openCr = end + 1 == text_.size() && text_[end] == u'\r' && more;
    if (end < text_.size() && !openCr) {
      line = std::u16string_view(text_).substr(pos_, end - pos_);
      pos_ = end + BreakLength(text_, end);
      return true;
    }
    if (!more) {
      if (pos_ >= text_.size()) return false;
      line = std::u16string_view(text_).substr(pos_);
      pos_ = text_.size();
      return true;
    }
    if (Refill()) DecodeNextPiece();
  }
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  LineCutter cutter(text);
  std::u16string_view line;
  while (cutter.Next(line)) lines.emplace_back(line);
  return lines;
}

bool LoadText(const std::u16string& path, std::u16string& text, TextEncoding& encoding,
              FileError& error) {
  error = FileError{};
  return CatchOutOfMemory(FileOperation::Read, path, error, [&] {
    std::string bytes;
    if (!ReadFileBytes(path, bytes, error)) return false;
    text = DecodeText(bytes, encoding);
    return true;
  });
}

bool LoadLines(const std::u16string& path, std::vector<std::u16string>& lines,
               TextEncoding& encoding, FileError& error) {
  return CatchOutOfMemory(FileOperation::Read, path, error, [&] {
    std::u16string text;
    if (!LoadText(path, text, encoding, error)) return false;
    lines = SplitLines(text);
    return true;
  });
}

bool SaveLines(const std::u16string& path, const std::vector<std::u16string>& lines, bool utf8,
               FileError& error) {
  error = FileError{};
  return CatchOutOfMemory(FileOperation::Replace, path, error, [&] {
    return ReplaceFileAtomically(path, EncodeLines(lines, utf8), error);
  });
}

}  // namespace rtl
