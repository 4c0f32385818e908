// The preview's picture as the editor's state makes it: the display list of the drawing with the
// shown table and check boxes (or with the widths the file has), drawn through the view with the
// current cell's layer highlighted, its widths in screen pixels or to scale, with the legend of its
// widths and (to scale) a scale bar. It builds the list only when the widths, the check boxes or
// the choice of widths changed, and draws only when something the picture shows changed, so that
// a move to another cell costs one drawing and no rebuild.
#pragma once

#include <cstdint>
#include <memory>

#include "converter/LayerNames.h"
#include "picture/DisplayList.h"
#include "picture/Glyphs.h"
#include "picture/PictureSource.h"
#include "picture/PreviewLegend.h"
#include "picture/PreviewRaster.h"
#include "picture/PreviewView.h"
#include "picture/PreviewWidths.h"

class TPreviewPicture {
 public:
  // Takes the editor's state; true when the picture changed and must be shown again.
  bool Take(const TPictureSource& source);
  // "Before": the widths the host's file has; otherwise those OK would give.
  bool Before() const { return before_; }
  bool SetBefore(bool before);
  // How the widths are drawn, and whether the legend shows.
  const TWidthDrawing& WidthDrawing() const { return drawing_; }
  bool SetWidthDrawing(const TWidthDrawing& drawing);
  // The window's DPI and how it measures text: the screen widths, the band and the legend follow
  // them.
  void SetStyle(const TOverlayStyle& style);
  // Where the texts' glyphs come from (kept by the caller; nullptr: each character is its cell's
  // outline). The glyphs drawn are kept for the drawings that follow.
  void SetGlyphs(TGlyphSource* source);
  // The picture's area in pixels. The first size fits the drawing; later ones keep the centre
  // and the scale.
  bool Resize(int32_t width, int32_t height);
  // The mouse on the picture: a wheel step zooms about the point, a drag moves the picture, and
  // Fit shows the whole selection again. Each changes the picture.
  void ZoomAbout(double x, double y, double factor);
  void Pan(double dx, double dy);
  void Fit();
  const TPreviewView& View() const { return view_; }

  // The image of the picture now, drawn anew when something changed since the last call.
  const TPreviewImage& Image();
  // What the window writes over the image just drawn: the legend's and the scale bar's texts.
  const std::vector<TPictureText>& Texts() const { return texts_; }
  // The legend of the list now (built with it).
  const TLegend& Legend() const { return legend_; }
  // How many times the list was built and the image drawn, for the tests.
  int32_t Builds() const { return builds_; }
  int32_t Draws() const { return draws_; }

 private:
  bool SameWidths(const TPictureSource& source) const;

  int32_t Band() const;
  double ScreenPixelsPerMm() const;
  void DrawOverlay();

  TPictureSource source_;
  TWidthDrawing drawing_;
  TOverlayStyle style_;
  TLegend legend_;
  std::vector<TPictureText> texts_;
  bool haveSource_ = false;
  bool before_ = false;
  bool listStale_ = true;
  bool imageStale_ = true;
  bool fitted_ = false;
  TDisplayList list_;
  TPreviewView view_;
  TPreviewImage image_;
  std::unique_ptr<TGlyphCache> glyphs_;
  int32_t builds_ = 0;
  int32_t draws_ = 0;
};
