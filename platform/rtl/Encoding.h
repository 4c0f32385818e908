// Text encodings of the files the tool reads and writes: byte-order marks, UTF-8, UTF-16 and the
// system's ANSI code page. Texts are UTF-16 in memory.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// The halves of a surrogate pair: a high unit (D800..DBFF) followed by a low one (DC00..DFFF) is
// one character beyond the 16-bit range; either half alone is no character, and the encoders write
// it as U+FFFD.
constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Decodes a whole file's bytes. A byte-order mark at the start (EF BB BF, FF FE, FE FF) names the
// encoding and is not part of the text; without one the bytes are in the ANSI code page.
// Never fails: bytes that are invalid in their encoding become U+FFFD, an odd last byte of a
// UTF-16 file is dropped.
std::u16string DecodeText(std::string_view bytes, TextEncoding& encoding);

// UTF-8 without a mark. Invalid sequences become U+FFFD, one per maximal invalid subpart. The
// append form adds the text to what text holds.
std::u16string DecodeUtf8(std::string_view bytes);
void AppendDecodedUtf8(std::string_view bytes, std::u16string& text);

// UTF-8 without a mark, appended to out. A lone surrogate is written as U+FFFD.
void AppendUtf8(std::u16string_view text, std::string& out);
std::string EncodeUtf8(std::u16string_view text);

// The system's ANSI code page: the real one on Windows, code page 932 elsewhere.
// Bytes that do not decode become U+FFFD; characters that the code page cannot hold become '?'.
std::u16string DecodeAnsi(std::string_view bytes);
void AppendDecodedAnsi(std::string_view bytes, std::u16string& text);
void AppendAnsi(std::u16string_view text, std::string& out);
std::string EncodeAnsi(std::u16string_view text);

}  // namespace rtl
