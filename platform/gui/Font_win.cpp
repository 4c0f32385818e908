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

// The faces of the registry's SystemLink list for face: each entry is "file,face" (with a scale
// after it on some systems) or only a file; a file alone names no face to look for.
std::vector<std::u16string> LinkedFaces(const std::u16string& face) {
  const wchar_t* const key =
      L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink";
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, key, WideText(face), RRF_RT_REG_MULTI_SZ, nullptr, nullptr,
                   &bytes) != ERROR_SUCCESS) {
    return {};
  }
  std::vector<wchar_t> list(bytes / sizeof(wchar_t) + 2, L'\0');
  if (RegGetValueW(HKEY_LOCAL_MACHINE, key, WideText(face), RRF_RT_REG_MULTI_SZ, nullptr,
                   list.data(), &bytes) != ERROR_SUCCESS) {
    return {};
  }
  std::vector<std::u16string> faces;
  for (const wchar_t* entry = list.data(); *entry != L'\0'; entry += wcslen(entry) + 1) {
    const std::u16string text(reinterpret_cast<const char16_t*>(entry));
    const size_t comma = text.find(u',');
    if (comma == std::u16string::npos) continue;
    faces.push_back(text.substr(comma + 1, text.find(u',', comma + 1) - comma - 1));
  }
  return faces;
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

bool FaceShowsJapanese(const std::u16string& face) {
  if (FontInstalled(face, SHIFTJIS_CHARSET)) return true;
  const std::vector<std::u16string> linked = LinkedFaces(face);
  return std::any_of(linked.begin(), linked.end(), [](const std::u16string& link) {
    return FontInstalled(link, SHIFTJIS_CHARSET);
  });
}

std::u16string FaceForJapanese(const std::u16string& face) {
  static const char16_t* const standIns[] = {
      u"MS UI Gothic", u"Meiryo UI",  u"Yu Gothic UI",    u"IPAPGothic",
      u"IPAPゴシック",   u"VL PGothic", u"Noto Sans CJK JP",
  };
  if (FaceShowsJapanese(face)) return face;
  for (const char16_t* standIn : standIns) {
    if (FontInstalled(standIn, SHIFTJIS_CHARSET)) return standIn;
  }
  return face;
}

std::u16string FirstInstalledFace(const std::vector<std::u16string>& faces, BYTE charset) {
  for (const std::u16string& face : faces) {
    if (FontInstalled(face, charset)) return face;
  }
  return faces.empty() ? std::u16string() : faces.front();
}

}  // namespace gui
