// Text files as the tool reads them: decoded by their byte-order mark (the code page without one)
// and cut into lines at CR LF, a lone CR or a lone LF; a break at the very end adds no empty line.
// A small file is loaded whole; the host's exchange file is read in blocks (FileReader below).
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileError.h"

namespace rtl {

// Loads and decodes a file. On failure returns false and says why in error. The
// file is read by ReadFileBytes, which waits a while for a file that another program holds.
// Here and below error is left without a kind after a success; memory that runs out is a failure
// like any other (see CatchOutOfMemory).
bool LoadText(const std::u16string& path, std::u16string& text, TextEncoding& encoding,
              FileError& error);

// Cuts a text into lines without copying them; the views point into text.
class LineCutter {
 public:
  explicit LineCutter(std::u16string_view text) : text_(text) {}
  // Gives the next line; false when the text is used up.
  bool Next(std::u16string_view& line);

 private:
  std::u16string_view text_;
  size_t pos_ = 0;
};

// Where a ByteLineCutter's bytes come from: the next block of them in order, or an empty view at
// the end. A block stays valid until the next call.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::string_view NextBlock() = 0;
};

class FileReader;

// The blocks of an open file from where it stands, BlockSize bytes at a time through one buffer.
// A read error ends the blocks; Failed() and Error() then say so.
class FileBlocks final : public ByteSource {
 public:
  static constexpr size_t BlockSize = size_t{1} << 20;
  explicit FileBlocks(FileReader& file);
  std::string_view NextBlock() override;
  bool Failed() const { return failed_; }
  const FileError& Error() const { return error_; }

 private:
  FileReader& file_;
  std::unique_ptr<char[]> buffer_;  // not zeroed: every byte shown was read first
  bool done_ = false;
  bool failed_ = false;
  FileError error_;
};

// Cuts a file's bytes into the lines that LoadText and LineCutter would give, decoding the bytes a
// piece at a time so that the whole text is never held as UTF-16 beside the bytes, and, from a
// ByteSource, without the whole file in memory either. A piece of the code page or of UTF-8 ends
// right after a line-feed byte: that byte begins no character in either, so a piece ends where a
// character ends (a lead byte that takes the line feed with it keeps it in the same piece) and
// decoding piece by piece gives what decoding the whole gives. The bytes after a block's last line
// feed wait for the next block; a line the decoded text does not cut at a piece's end runs on into
// the next piece. A UTF-16 file is decoded whole.
// The bytes or the source must outlive the cutter; a line stays valid until the next call.
class ByteLineCutter {
 public:
  explicit ByteLineCutter(std::string_view bytes);
  explicit ByteLineCutter(ByteSource& source);
  ByteLineCutter(const ByteLineCutter&) = delete;
  ByteLineCutter& operator=(const ByteLineCutter&) = delete;
  TextEncoding Encoding() const { return encoding_; }
  bool Next(std::u16string_view& line);

 private:
  // All the bytes as one block.
  class WholeBytes final : public ByteSource {
   public:
    explicit WholeBytes(std::string_view bytes) : bytes_(bytes) {}
    std::string_view NextBlock() override { return std::exchange(bytes_, std::string_view()); }

   private:
    std::string_view bytes_;
  };

  void Start();
  void TakeBlock(std::string_view block);
  bool Refill();
  void DecodeNextPiece();

  WholeBytes whole_{std::string_view()};
  ByteSource& source_;
  bool ended_ = false;      // the source has given its last block
  std::string carry_;       // bytes after the last line feed so far, waiting for the next block
  std::string held_;        // the carry and a block joined, while rest_ points into it
  std::string_view rest_;   // bytes that end after a line feed (or at the end), not decoded yet
  TextEncoding encoding_ = TextEncoding::Ansi;
  std::u16string text_;     // the unfinished line, then the last piece decoded
  size_t pos_ = 0;          // where the next line begins in text_
};

std::vector<std::u16string> SplitLines(std::u16string_view text);

// Loads a file as a list of lines (for the small files: settings, JWF).
bool LoadLines(const std::u16string& path, std::vector<std::u16string>& lines,
               TextEncoding& encoding, FileError& error);

// The bytes of a file of these lines, each followed by CR LF: UTF-8 with its byte-order mark, or the
// ANSI code page without one. Both writers (the exchange file, SaveLines) make their bytes here.
std::string EncodeLines(std::span<const std::u16string> lines, bool utf8);

// Writes lines as EncodeLines makes them, replacing the file atomically (see
// ReplaceFileAtomically).
bool SaveLines(const std::u16string& path, const std::vector<std::u16string>& lines, bool utf8,
               FileError& error);

}  // namespace rtl
