// The preview's glyphs from the system's fonts: each character's outline as the font has it,
// turned and stretched to its cell by the glyph's matrix, as a bitmap of coverage whose pixels
// at least three eighths covered are ink.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "picture/Glyphs.h"
#include "platform/gui/GdiObjects.h"

class PreviewGlyphs : public TGlyphSource {
 public:
  PreviewGlyphs();
  bool Ink(const std::u16string& face, char32_t code, const TGlyphShape& shape,
           std::vector<TGlyphRun>& runs) override;

 private:
  struct TFace {
    gui::OwnedFont font;
    double descent = 0;  // below the base line, a share of the em
    bool valid = false;
  };
  // The face the system draws for a drawing's face: itself where installed, else the fallback.
  const TFace& FaceFor(const std::u16string& face);
  TFace Open(const std::u16string& face) const;
  bool HasGlyph(const TFace& face, char16_t code) const;
  bool Draw(const TFace& face, char16_t code, const TGlyphShape& shape,
            std::vector<TGlyphRun>& runs);

  gui::MemoryDc dc_{nullptr};
  std::u16string fallbackName_;
  TFace fallback_;
  std::map<std::u16string, TFace> faces_;
  std::vector<BYTE> coverage_;
};
