// A label: text on its parent's background, which shows through around the letters.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gui/Control.h"
#include "platform/gui/Tooltip.h"

namespace gui {

enum class LabelAlignment { Left, Centre };

class Label : public Control {
 public:
  // autoSize: the label takes the size of its text (all its lines) whenever the text is set,
  // keeping its top left corner; otherwise it keeps the size it was given.
  Label(HWND parent, const Bounds& bounds, const std::u16string& caption, int id,
        LabelAlignment alignment, bool autoSize);

  // Sets the text; it shows with the window's next paint.
  void SetCaption(const std::u16string& text);
  // Sets the text and paints it at once, even while the message loop is not running.
  void SetCaptionNow(const std::u16string& text);
  void SetFont(HFONT font) override;
  void SetDpi(int dpi) override;
  // Gives the label a tooltip whose text hint makes each time it is about to show (empty: none).
  // Only labels that ask for one get it: the label must then take the mouse, which the other
  // labels let through to what lies under them.
  void SetHint(std::function<std::u16string()> hint);

  HBRUSH OnColor(HDC dc) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FitToText();

  bool centred_ = false;
  bool autoSize_ = false;
  std::unique_ptr<Tooltip> tooltip_;
};

}  // namespace gui
