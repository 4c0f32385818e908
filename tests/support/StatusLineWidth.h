// How wide the test windows take a status line's text to be: the window's status line is 514
// pixels wide at 96 DPI, and these are the widths its 13-pixel Tahoma gives each character,
// rounded up (the Japanese words, the full-width brackets and the ellipsis come from the linked
// Japanese font at a full 13 pixels). The real window measures with its font instead.
#pragma once

#include <cstdint>
#include <string_view>

constexpr int32_t StatusLinePixels = 514;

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
  return EstimatedStatusPixels(text) <= StatusLinePixels;
}
