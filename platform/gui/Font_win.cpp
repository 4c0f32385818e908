// Fonts. A negative LOGFONT height asks for the em height: "13 pixels high" is then the size of
// the characters themselves, as a font size in pixels means, rather than of the whole cell with
// its leading, which would give smaller letters.
#include "platform/gui/Font.h"

#include <algorithm>

#include "platform/gui/Control.h"

namespace gui {

namespace {

LOGFONTW FontDescription(const std::u16string& face, int pixelHeight, BYTE charset,
                         BYTE pitchAndFamily) {
  LOGFONTW font = {};
  font.lfHeight = -pixelHeight;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = charset;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = pitchAndFamily;
  const size_t length = std::min(face.size(), static_cast<size_t>(LF_FACESIZE - 1));
  std::copy_n(WideText(face), length, font.lfFaceName);
  return font;
}

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

}  // namespace

Font::Font(const std::u16string& face, int pixelHeight, BYTE charset, BYTE pitchAndFamily) {
  const LOGFONTW description = FontDescription(face, pixelHeight, charset, pitchAndFamily);
  font_ = CreateFontIndirectW(&description);
}

Font::~Font() {
  if (font_) DeleteObject(font_);
}

bool FontInstalled(const std::u16string& face, BYTE charset) {
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  LOGFONTW wanted = FontDescription(face, 0, charset, 0);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, &NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

std::u16string FirstInstalledFace(const std::vector<std::u16string>& faces, BYTE charset) {
  for (const std::u16string& face : faces) {
    if (FontInstalled(face, charset)) return face;
  }
  return faces.empty() ? std::u16string() : faces.front();
}

}  // namespace gui
