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
  font_ = OwnedFont(CreateFontIndirectW(&description));
}

HFONT Font::Handle() const {
  return font_.Valid() ? font_.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

OwnedFont BoldVariantOf(HFONT font) {
  LOGFONTW bold = {};
  if (!font || GetObjectW(font, sizeof(bold), &bold) != sizeof(bold)) return OwnedFont();
  bold.lfWeight = FW_BOLD;
  return OwnedFont(CreateFontIndirectW(&bold));
}

OwnedFont SmallerVariantOf(HFONT font, int percent) {
  LOGFONTW smaller = {};
  if (!font || GetObjectW(font, sizeof(smaller), &smaller) != sizeof(smaller)) return OwnedFont();
  smaller.lfHeight = MulDiv(smaller.lfHeight, percent, 100);
  smaller.lfWidth = MulDiv(smaller.lfWidth, percent, 100);
  return OwnedFont(CreateFontIndirectW(&smaller));
}

bool FontInstalled(const std::u16string& face, BYTE charset) {
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  LOGFONTW wanted = FontDescription(face, 0, charset, 0);
  bool found = false;
  const WindowDc screen(nullptr);
  if (!screen.Valid()) return false;
  EnumFontFamiliesExW(screen.Get(), &wanted, &NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

std::u16string FirstInstalledFace(const std::vector<std::u16string>& faces, BYTE charset) {
  for (const std::u16string& face : faces) {
    if (FontInstalled(face, charset)) return face;
  }
  return faces.empty() ? std::u16string() : faces.front();
}

}  // namespace gui
