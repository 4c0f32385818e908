// Fonts for the controls, and the choice of an installed face from a list.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace gui {

class Font {
 public:
  // A font whose characters are pixelHeight pixels high (the em height, without the internal
  // leading above accents), in the given character set.
  Font(const std::u16string& face, int pixelHeight, BYTE charset, BYTE pitchAndFamily);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  HFONT Handle() const { return font_; }

 private:
  HFONT font_ = nullptr;
};

// True when a font family of that name is installed with that character set.
bool FontInstalled(const std::u16string& face, BYTE charset);
// The first of faces that is installed with charset; the first of faces when none is, so that the
// system's font mapper picks the nearest font of that character set.
std::u16string FirstInstalledFace(const std::vector<std::u16string>& faces, BYTE charset);

}  // namespace gui
