#include "app/MainWindowGlyphs.h"

#include <cmath>
#include <numbers>

#include "platform/gui/Font.h"

namespace {

// Every face is opened this many pixels high and its outlines scaled to the cell by the glyph's
// matrix: one font a face, whatever the zoom.
constexpr int EmPixels = 256;
// A pixel at least this many 64ths covered is ink.
constexpr BYTE InkCoverage = 24;

FIXED Fixed(double value) {
  const auto whole = static_cast<LONG>(std::lround(value * 65536));
  FIXED f{};
  f.fract = static_cast<WORD>(whole & 0xFFFF);
  f.value = static_cast<short>(whole >> 16);
  return f;
}

// The system's Japanese UI font: the message font where it shows Japanese, else a stand-in.
std::u16string JapaneseUiFace() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  std::u16string face = u"MS UI Gothic";
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) &&
      metrics.lfMessageFont.lfFaceName[0] != L'\0') {
    face = reinterpret_cast<const char16_t*>(metrics.lfMessageFont.lfFaceName);
  }
  return gui::FaceForJapanese(face);
}

}  // namespace

PreviewGlyphs::PreviewGlyphs() : fallbackName_(JapaneseUiFace()) { fallback_ = Open(fallbackName_); }

PreviewGlyphs::TFace PreviewGlyphs::Open(const std::u16string& face) const {
  TFace opened;
  if (!dc_.Valid() || face.empty() || face.size() >= LF_FACESIZE) return opened;
  LOGFONTW description{};
  description.lfHeight = -EmPixels;
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfOutPrecision = OUT_TT_PRECIS;
  description.lfQuality = ANTIALIASED_QUALITY;
  std::copy(face.begin(), face.end(), description.lfFaceName);
  opened.font = gui::OwnedFont(CreateFontIndirectW(&description));
  if (!opened.font.Valid()) return opened;
  const gui::Selection selected(dc_.Get(), opened.font.Get());
  OUTLINETEXTMETRICW metrics{};
  metrics.otmSize = sizeof(metrics);
  if (GetOutlineTextMetricsW(dc_.Get(), sizeof(metrics), &metrics) != 0) {
    opened.descent = -static_cast<double>(metrics.otmDescent) / EmPixels;
  } else {
    TEXTMETRICW text{};
    if (GetTextMetricsW(dc_.Get(), &text) == 0) return opened;
    opened.descent = static_cast<double>(text.tmDescent) / EmPixels;
  }
  opened.valid = true;
  return opened;
}

// A face the system lacks draws in the fallback: the system would otherwise choose any font of
// its own for the name, one that may have no Japanese.
const PreviewGlyphs::TFace& PreviewGlyphs::FaceFor(const std::u16string& face) {
  if (face.empty() || face == fallbackName_) return fallback_;
  auto found = faces_.find(face);
  if (found == faces_.end()) {
    TFace opened = gui::FontInstalled(face, DEFAULT_CHARSET) ? Open(face) : TFace{};
    found = faces_.emplace(face, std::move(opened)).first;
  }
  return found->second.valid ? found->second : fallback_;
}

bool PreviewGlyphs::HasGlyph(const TFace& face, char16_t code) const {
  const gui::Selection selected(dc_.Get(), face.font.Get());
  WORD index = 0;
  const WCHAR character = code;
  return GetGlyphIndicesW(dc_.Get(), &character, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
         index != 0xFFFF;
}

bool PreviewGlyphs::Ink(const std::u16string& face, char32_t code, const TGlyphShape& shape,
                        std::vector<TGlyphRun>& runs) {
  if (code > 0xFFFF || code < 0x20 || !(shape.height > 0)) return false;  // no glyph by its code
  const auto character = static_cast<char16_t>(code);
  const TFace* drawn = &FaceFor(face);
  if (drawn != &fallback_ && !HasGlyph(*drawn, character)) drawn = &fallback_;
  if (!drawn->valid || !HasGlyph(*drawn, character)) return false;  // its cell's outline then
  return Draw(*drawn, character, shape, runs);
}

// The glyph's pen starts on the base line, the font's descent above the cell's lower edge, and
// its advance is centred in the cell; the outline is stretched across, then turned.
bool PreviewGlyphs::Draw(const TFace& face, char16_t code, const TGlyphShape& shape,
                         std::vector<TGlyphRun>& runs) {
  const gui::Selection selected(dc_.Get(), face.font.Get());
  const MAT2 identity{Fixed(1), Fixed(0), Fixed(0), Fixed(1)};
  GLYPHMETRICS plain{};
  if (GetGlyphOutlineW(dc_.Get(), code, GGO_METRICS, &plain, 0, nullptr, &identity) == GDI_ERROR) {
    return false;
  }
  const double scale = shape.height / EmPixels, stretch = shape.stretch;
  const double angle = shape.angle * std::numbers::pi / 180;
  const double c = std::cos(angle), s = std::sin(angle);
  const MAT2 matrix{Fixed(scale * stretch * c), Fixed(scale * stretch * s), Fixed(-scale * s),
                    Fixed(scale * c)};
  GLYPHMETRICS metrics{};
  const DWORD bytes = GetGlyphOutlineW(dc_.Get(), code, GGO_GRAY8_BITMAP, &metrics, 0, nullptr, &matrix);
  if (bytes == GDI_ERROR) return false;
  const double cell = shape.height * stretch * (shape.half ? 0.5 : 1);
  const double across = (cell - plain.gmCellIncX * scale * stretch) / 2, up = face.descent * shape.height;
  // The pen in the cell's pixels (y down), its corner at (0, 0).
  const auto penX = static_cast<int32_t>(std::lround(across * c - up * s));
  const auto penY = static_cast<int32_t>(std::lround(-(across * s + up * c)));
  if (bytes == 0 || metrics.gmBlackBoxX == 0) return true;  // a blank
  coverage_.resize(bytes);
  if (GetGlyphOutlineW(dc_.Get(), code, GGO_GRAY8_BITMAP, &metrics, bytes, coverage_.data(),
                       &matrix) == GDI_ERROR) {
    return false;
  }
  const size_t stride = (metrics.gmBlackBoxX + 3) & ~3u;
  const int32_t left = penX + metrics.gmptGlyphOrigin.x, top = penY - metrics.gmptGlyphOrigin.y;
  for (UINT row = 0; row < metrics.gmBlackBoxY && (row + 1) * stride <= bytes; ++row) {
    const BYTE* line = coverage_.data() + row * stride;
    for (UINT x = 0; x < metrics.gmBlackBoxX;) {
      if (line[x] < InkCoverage) {
        ++x;
        continue;
      }
      const UINT from = x;
      while (x < metrics.gmBlackBoxX && line[x] >= InkCoverage) ++x;
      runs.push_back({top + static_cast<int32_t>(row), left + static_cast<int32_t>(from),
                      left + static_cast<int32_t>(x)});
    }
  }
  return true;
}
