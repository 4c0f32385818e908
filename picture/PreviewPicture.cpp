/*
 * Brings the preview up to date lazily. The setters compare or store what they are given and only
 * mark what went stale; Image then does the work in a fixed order: display list and legend, fitted
 * view, pixels, overlay. Each stage reads the one before it, so Texts and Legend match the state
 * only after Image has run.
 */
#include "picture/PreviewPicture.h"

#include <algorithm>
#include <cmath>

bool TPreviewPicture::SameWidths(const TPictureSource& source) const {
  if (!haveSource_ || source.drawing != source_.drawing) return false;
  if (before_) return true;  // the file's widths do not depend on the table or the boxes
  return source.table.lay == source_.table.lay && source.kinds == source_.kinds;
}

bool TPreviewPicture::Take(const TPictureSource& source) {
  const bool sameWidths = SameWidths(source);
  const bool sameCell = haveSource_ && source.cell == source_.cell;
  if (sameWidths && sameCell) return false;
  // Raised here but not lowered: a change not yet drawn must survive a later call that moves only
  // the cell.
  if (!sameWidths) listStale_ = true;
  source_ = source;
  haveSource_ = true;
  imageStale_ = true;
  return true;
}

bool TPreviewPicture::SetBefore(bool before) {
  if (before == before_) return false;
  before_ = before;
  // The list is rebuilt from source_, which Take kept current even where a new table left the
  // "before" list valid.
  listStale_ = true;
  imageStale_ = true;
  return true;
}

bool TPreviewPicture::SetWidthDrawing(const TWidthDrawing& drawing) {
  TWidthDrawing kept = drawing;
  // Clamped before the comparison, so a step past the limit counts as no change once the limit is
  // held.
  kept.Step = std::clamp(drawing.Step, MinWidthStep, MaxWidthStep);
  if (kept == drawing_) return false;
  drawing_ = kept;
  imageStale_ = true;
  return true;
}

void TPreviewPicture::SetStyle(const TOverlayStyle& style) {
  // The band is pixels at the DPI, in the font's lines.
  if (style.dpi != style_.dpi || style.lineHeight != style_.lineHeight) fitted_ = false;
  style_ = style;
  imageStale_ = true;
}

void TPreviewPicture::SetGlyphs(TGlyphSource* source) {
  glyphs_ = source ? std::make_unique<TGlyphCache>(*source) : nullptr;
  imageStale_ = true;
}

int32_t TPreviewPicture::Band() const {
  return LegendBandHeight(style_);
}

double TPreviewPicture::ScreenPixelsPerMm() const {
  return drawing_.Way == TWidthWay::Screen ? ::ScreenPixelsPerMm(drawing_.Step, style_.dpi) : 0;
}

bool TPreviewPicture::Resize(int32_t width, int32_t height) {
  // With a fit still pending, even an unchanged size goes on and reports a change.
  if (width == view_.width && height == view_.height && fitted_) return false;
  view_ = Resized(view_, width, height);
  imageStale_ = true;
  return true;
}

void TPreviewPicture::ZoomAbout(double x, double y, double factor) {
  // The :: reaches the free function, which the member of the same name hides.
  view_ = ::ZoomAbout(view_, x, y, factor);
  imageStale_ = true;
}

void TPreviewPicture::Pan(double dx, double dy) {
  view_ = ::Pan(view_, dx, dy);
  imageStale_ = true;
}

void TPreviewPicture::Fit() {
  fitted_ = false;
  imageStale_ = true;
}

const TPreviewImage& TPreviewPicture::Image() {
  if (listStale_) {
    list_ = source_.drawing
                ? BuildDisplayList(*source_.drawing, source_.table, source_.kinds,
                                   before_ ? TPictureWidths::Before : TPictureWidths::After)
                : TDisplayList{};
    legend_ = LegendOf(list_, source_.drawing ? source_.names : nullptr);
    listStale_ = false;
    ++builds_;
  }
  if (!fitted_) {
    // Needs the new list and the size Resize stored. A rebuilt list alone does not come here, so
    // an edit keeps the user's zoom.
    view_ = FitView(list_, view_.width, view_.height, Band());
    fitted_ = true;
    imageStale_ = true;
  }
  if (imageStale_) {
    TRasterOptions options;
    options.highlightCell = source_.cell;
    options.screenPixelsPerMm = ScreenPixelsPerMm();
    options.glyphs = glyphs_.get();
    DrawPreview(list_, view_, options, image_);
    // Must follow DrawPreview, which refills every pixel with the sheet's colour.
    DrawOverlay();
    imageStale_ = false;
    ++draws_;
  }
  return image_;
}

// The legend's samples are drawn as the picture draws its lines: the same thickness rule.
void TPreviewPicture::DrawOverlay() {
  // Cleared ahead of the early returns, so that an empty image or a hidden legend leaves no old
  // texts.
  texts_.clear();
  if (image_.pixels.empty()) return;
  if (drawing_.Way == TWidthWay::Sheet) DrawScaleBar(view_, style_, image_, texts_);
  if (!drawing_.Legend) return;
  const double scale = view_.scale, perMm = ScreenPixelsPerMm();
  const TLegendLayout layout = LayOutLegend(
      legend_, image_.width, image_.height,
      [&](double width) { return StrokeThickness(width, scale, perMm); }, style_);
  DrawLegend(layout, image_);
  texts_.insert(texts_.end(), layout.texts.begin(), layout.texts.end());
}
