// Fonts for the controls, and the choice of an installed face from a list.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/gui/GdiObjects.h"

namespace gui {

class Font {
 public:
  // A font whose characters are pixelHeight pixels high (the em height, without the internal
  // leading above accents), in the given character set. When the system cannot create it,
  // Handle() is the system's stock font for dialogs, which every control can show.
  Font(const std::u16string& face, int pixelHeight, BYTE charset, BYTE pitchAndFamily);

  HFONT Handle() const;
  bool Created() const { return font_.Valid(); }

 private:
  OwnedFont font_;
};

// The same font in bold; not Valid() when it cannot be made.
OwnedFont BoldVariantOf(HFONT font);
// The same font at percent of its height; not Valid() when it cannot be made.
OwnedFont SmallerVariantOf(HFONT font, int percent);

// True when a font family of that name is installed with that character set.
bool FontInstalled(const std::u16string& face, BYTE charset);
// The first of faces that is installed with charset; the first of faces when none is, so that the
// system's font mapper picks the nearest font of that character set.
std::u16string FirstInstalledFace(const std::vector<std::u16string>& faces, BYTE charset);

// True when text drawn in face shows Japanese: the face has Japanese letters itself, or the
// system links it to an installed font that has them (the SystemLink list under FontLink in the
// registry, through which Windows draws the letters a face lacks from another one).
bool FaceShowsJapanese(const std::u16string& face);
// face where it shows Japanese; where it does not, the first Japanese UI font that is installed
// (those of Windows first, then those of Linux for Wine); face when none is.
std::u16string FaceForJapanese(const std::u16string& face);

}  // namespace gui
