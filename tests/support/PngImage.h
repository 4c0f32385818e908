// Reads the PNG files that rsvg-convert writes (8 bits a channel, RGB or RGBA, not interlaced), so
// that a test can measure what a renderer drew.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Turns PNG bytes into plain RGB pixels and lets a test sample their brightness. DecodePng walks
// the chunks, takes size and format from IHDR, joins and inflates the IDAT data, undoes each row's
// filter and blends the result onto white into rgb. Sample only after it returned true: on failure
// width and height may already be set while rgb was not filled.
struct PngImage {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;  // three bytes a pixel, row after row

  // The mean of red, green and blue at (x, y): 0 black, 255 white.
  int Intensity(uint32_t x, uint32_t y) const {
    // x must be below width and y below height. With width 10, pixel (2, 1) starts at byte (1 * 10
    // + 2) * 3 = 36.
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return (p[0] + p[1] + p[2]) / 3;
  }
};

namespace png_detail {

// Each char passes through uint8_t first, since a negative char would otherwise sign-extend into
// the higher bits.
inline uint32_t BigEndian(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

// Picks whichever of left (a), above (b) and above left (c) is nearest to a + b - c; ties must go
// to a, then b, to match the encoder. For 10, 20, 15 the distances are 5, 5, 0, so c wins.
inline int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

}  // namespace png_detail

// False with why set when the bytes are not such a PNG.
inline bool DecodePng(const std::string& bytes, PngImage& image, std::string& why) {
  using png_detail::BigEndian;
  if (bytes.size() < 33 || bytes.compare(1, 3, "PNG") != 0) return why = "not a PNG", false;
  std::string idat;
  uint32_t channels = 0;
  for (size_t at = 8; at + 8 <= bytes.size();) {
    const uint32_t length = BigEndian(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (at + 12 + length > bytes.size()) return why = "cut short", false;
    if (type == "IHDR") {
      image.width = BigEndian(bytes, at + 8);
      image.height = BigEndian(bytes, at + 12);
      const int depth = bytes[at + 16], colour = bytes[at + 17], interlace = bytes[at + 20];
      if (depth != 8 || interlace != 0 || (colour != 2 && colour != 6)) {
        return why = "not 8-bit RGB(A) without interlace", false;
      }
      channels = colour == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks and inflates only when joined
      // in order.
      idat += bytes.substr(at + 8, length);
    }
    at += 12 + length;
  }
  const size_t stride = static_cast<size_t>(image.width) * channels;
  // Every row starts with one filter byte, hence stride + 1.
  std::vector<uint8_t> raw((stride + 1) * image.height);
  uLongf size = static_cast<uLongf>(raw.size());
  if (channels == 0 ||
      uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(idat.data()),
                 static_cast<uLong>(idat.size())) != Z_OK || size != raw.size()) {
    return why = "bad image data", false;
  }
  std::vector<uint8_t> pixels(stride * image.height);
  for (size_t y = 0; y < image.height; ++y) {
    const uint8_t filter = raw[y * (stride + 1)];
    const uint8_t* in = &raw[y * (stride + 1) + 1];
    uint8_t* out = &pixels[y * stride];
    const uint8_t* up = y > 0 ? &pixels[(y - 1) * stride] : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      // Neighbours come from already restored bytes, so rows and bytes must run forwards; those
      // outside the image count as 0.
      const int a = i >= channels ? out[i - channels] : 0, b = up ? up[i] : 0;
      const int c = (up && i >= channels) ? up[i - channels] : 0;
      int predicted = 0;
      switch (filter) {
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = png_detail::Paeth(a, b, c); break;
        default: break;
      }
      // The cast keeps the sum modulo 256, as the filters require: 200 + 100 gives 44.
      out[i] = static_cast<uint8_t>(in[i] + predicted);
    }
  }
  // Transparent parts are shown on white.
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  for (size_t k = 0; k < static_cast<size_t>(image.width) * image.height; ++k) {
    const uint8_t* p = &pixels[k * channels];
    const int alpha = channels == 4 ? p[3] : 255;
    for (size_t ch = 0; ch < 3; ++ch) {
      image.rgb[k * 3 + ch] = static_cast<uint8_t>((p[ch] * alpha + 255 * (255 - alpha)) / 255);
    }
  }
  return true;
}
