// A stand-in for the window's measure of its status line, for tests that run without a window:
// the 514 pixels of the line and what its 13-pixel Tahoma gives each character, rounded up. The
// digits and the punctuation of the status texts are narrower than the half of a Japanese
// character that a plain count would give them; the Japanese words, the full-width brackets and
// the ellipsis come from the linked Japanese font at a full 13 pixels.
#pragma once

#include <cstdint>
#include <string_view>

inline int32_t EstimatedStatusPixels(std::u16string_view text) {
  int32_t pixels = 0;
  for (const char16_t c : text) {
    if (c == u' ' || c == u',' || c == u':' || c == u'.') {
      pixels += 4;
    } else if (c == u'/' || c == u'-') {
      pixels += 5;
    } else if (c >= u'0' && c <= u'9') {
      pixels += 7;
    } else if (c < 0x80) {
      pixels += 8;
    } else {
      pixels += 13;
    }
  }
  return pixels;
}

inline bool FitsStatusLine(std::u16string_view text) {
  constexpr int32_t StatusLinePixels = 514;
  return EstimatedStatusPixels(text) <= StatusLinePixels;
}
