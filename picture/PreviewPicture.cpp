#include "picture/PreviewPicture.h"

bool TPreviewPicture::SameWidths(const TPictureSource& source) const {
  if (!haveSource_ || source.drawing != source_.drawing) return false;
  if (before_) return true;  // the file's widths do not depend on the table or the boxes
  return source.table.lay == source_.table.lay && source.kinds == source_.kinds;
}

bool TPreviewPicture::Take(const TPictureSource& source) {
  const bool sameWidths = SameWidths(source);
  const bool sameCell = haveSource_ && source.cell == source_.cell;
  if (sameWidths && sameCell) return false;
  if (!sameWidths) listStale_ = true;
  source_ = source;
  haveSource_ = true;
  imageStale_ = true;
  return true;
}

bool TPreviewPicture::SetBefore(bool before) {
  if (before == before_) return false;
  before_ = before;
  listStale_ = true;
  imageStale_ = true;
  return true;
}

bool TPreviewPicture::Resize(int32_t width, int32_t height) {
  if (width == view_.width && height == view_.height && fitted_) return false;
  view_ = Resized(view_, width, height);
  imageStale_ = true;
  return true;
}

void TPreviewPicture::ZoomAbout(double x, double y, double factor) {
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
    listStale_ = false;
    ++builds_;
  }
  if (!fitted_) {
    view_ = FitView(list_, view_.width, view_.height);
    fitted_ = true;
    imageStale_ = true;
  }
  if (imageStale_) {
    TRasterOptions options;
    options.highlightCell = source_.cell;
    DrawPreview(list_, view_, options, image_);
    imageStale_ = false;
    ++draws_;
  }
  return image_;
}
