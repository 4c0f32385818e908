// The ANSI code page on Windows: the system's own (CP_ACP), through the conversion functions of
// the system. Bytes that do not decode become U+FFFD, characters that the code page cannot hold
// become the default character '?', as the system does it.
#include <windows.h>

#include <algorithm>

#include "platform/rtl/Encoding.h"

namespace rtl {
namespace {

// The conversion functions take int lengths; larger texts go in pieces of this size at most.
constexpr size_t MaxPiece = size_t{1} << 30;

// A piece of bytes must not cut a two-byte character: it ends after a line feed, which is never a
// lead byte. (It can be a trail byte: code page 932 reads a lead byte and the line feed after it
// as one character. The cut then falls after that character, which is just as good.)
size_t BytePieceLength(std::string_view bytes) {
  if (bytes.size() <= MaxPiece) return bytes.size();
  const size_t lineEnd = bytes.substr(0, MaxPiece).rfind('\n');
  return lineEnd == std::string_view::npos ? MaxPiece : lineEnd + 1;
}

// A piece of units must not cut a surrogate pair.
size_t UnitPieceLength(std::u16string_view text) {
  if (text.size() <= MaxPiece) return text.size();
  const char16_t last = text[MaxPiece - 1];
  return last >= 0xD800 && last <= 0xDBFF ? MaxPiece - 1 : MaxPiece;
}

// Through the system's conversion, however many units it takes.
void AppendSystemDecoded(std::string_view piece, std::u16string& text) {
  const int length = static_cast<int>(piece.size());
  const int units = MultiByteToWideChar(CP_ACP, 0, piece.data(), length, nullptr, 0);
  if (units <= 0) return;
  const size_t old = text.size();
  text.resize(old + static_cast<size_t>(units));
  auto* dest = reinterpret_cast<wchar_t*>(text.data() + old);
  const int written = MultiByteToWideChar(CP_ACP, 0, piece.data(), length, dest, units);
  text.resize(old + static_cast<size_t>(written > 0 ? written : 0));
}

// Most of a drawing's lines are ASCII alone, and a byte below 0x80 that begins a character is that
// character in every ANSI code page; such lines are widened here. Lines with any other byte go
// through the system's conversion, a run of them at a time. A line begins where a character
// begins: after a line feed, which is never a lead byte.
void AppendDecodedPiece(std::string_view piece, std::u16string& text) {
  size_t at = 0;
  size_t other = 0;  // where the lines for the system's conversion begin
  while (at < piece.size()) {
    const size_t lineFeed = piece.find('\n', at);
    const size_t end = lineFeed == std::string_view::npos ? piece.size() : lineFeed + 1;
    const std::string_view line = piece.substr(at, end - at);
    const bool ascii = std::all_of(line.begin(), line.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
      if (other < at) AppendSystemDecoded(piece.substr(other, at - other), text);
      const size_t old = text.size();
      text.resize(old + line.size());
      std::copy(line.begin(), line.end(), text.begin() + static_cast<std::ptrdiff_t>(old));
      other = end;
    }
    at = end;
  }
  if (other < piece.size()) AppendSystemDecoded(piece.substr(other), text);
}

void AppendEncodedPiece(std::u16string_view piece, std::string& out) {
  const auto* source = reinterpret_cast<const wchar_t*>(piece.data());
  const int length = static_cast<int>(piece.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, source, length, nullptr, 0, "?", nullptr);
  if (bytes <= 0) return;
  const size_t old = out.size();
  out.resize(old + static_cast<size_t>(bytes));
  const int written =
      WideCharToMultiByte(CP_ACP, 0, source, length, out.data() + old, bytes, "?", nullptr);
  out.resize(old + static_cast<size_t>(written > 0 ? written : 0));
}

}  // namespace

void AppendDecodedAnsi(std::string_view bytes, std::u16string& text) {
  text.reserve(text.size() + bytes.size());
  while (!bytes.empty()) {
    const size_t piece = BytePieceLength(bytes);
    AppendDecodedPiece(bytes.substr(0, piece), text);
    bytes.remove_prefix(piece);
  }
}

void AppendAnsi(std::u16string_view text, std::string& out) {
  // With UTF-8 as the system's code page the conversion refuses a default character; our own
  // encoder gives the same bytes.
  if (GetACP() == CP_UTF8) {
    AppendUtf8(text, out);
    return;
  }
  while (!text.empty()) {
    const size_t piece = UnitPieceLength(text);
    AppendEncodedPiece(text.substr(0, piece), out);
    text.remove_prefix(piece);
  }
}

}  // namespace rtl
