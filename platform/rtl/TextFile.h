// Text files as the tool reads them: the whole file is loaded, decoded by its byte-order mark and
// cut into lines at CR LF, a lone CR or a lone LF; a break at the very end adds no empty line.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileError.h"

namespace rtl {

// Loads and decodes a file. On failure returns false and says why in error (when given). The
// file is read by ReadFileBytes, which waits a while for a file that another program holds.
// The FileError forms here and below leave error without a kind after a success.
bool LoadText(const std::u16string& path, std::u16string& text, TextEncoding& encoding,
              std::string* error = nullptr);
bool LoadText(const std::u16string& path, std::u16string& text, TextEncoding& encoding,
              FileError* error);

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

// Cuts a file's bytes into the lines that LoadText and LineCutter would give, decoding the bytes a
// piece at a time so that the whole text is never held as UTF-16 beside the bytes. A piece of the
// code page or of UTF-8 ends right after a line-feed byte: that byte begins no character in either,
// so a piece ends where a character ends (a lead byte that takes the line feed with it keeps it in
// the same piece) and decoding piece by piece gives what decoding the whole gives. A line the
// decoded text does not cut there runs on into the next piece. A UTF-16 file is decoded whole.
// The bytes must outlive the reader; a line stays valid until the next call.
class ByteLineCutter {
 public:
  explicit ByteLineCutter(std::string_view bytes);
  TextEncoding Encoding() const { return encoding_; }
  bool Next(std::u16string_view& line);

 private:
  void DecodeNextPiece();

  std::string_view rest_;   // bytes not decoded yet
  TextEncoding encoding_ = TextEncoding::Ansi;
  std::u16string text_;     // the unfinished line, then the last piece decoded
  size_t pos_ = 0;          // where the next line begins in text_
};

std::vector<std::u16string> SplitLines(std::u16string_view text);

// Loads a file as a list of lines (for the small files: settings, JWF).
bool LoadLines(const std::u16string& path, std::vector<std::u16string>& lines,
               TextEncoding& encoding, std::string* error = nullptr);
bool LoadLines(const std::u16string& path, std::vector<std::u16string>& lines,
               TextEncoding& encoding, FileError* error);

// The bytes of a file of these lines, each followed by CR LF: UTF-8 with its byte-order mark, or the
// ANSI code page without one. Both writers (the exchange file, SaveLines) make their bytes here.
std::string EncodeLines(std::span<const std::u16string> lines, bool utf8);

// Writes lines as EncodeLines makes them, replacing the file atomically (see
// ReplaceFileAtomically).
bool SaveLines(const std::u16string& path, const std::vector<std::u16string>& lines, bool utf8,
               std::string* error = nullptr);
bool SaveLines(const std::u16string& path, const std::vector<std::u16string>& lines, bool utf8,
               FileError* error);

}  // namespace rtl
