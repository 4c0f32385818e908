// The main window's layout, kept in one table that reads like the design's: each control with its
// parent, kind, position and size (pixels from the top left of the parent's client area) at the
// window's default size, the edges it keeps to when the window grows, caption, identifier and what
// it adds to its kind. The numbers are the pixels of a 96-DPI display (100 %); the window scales
// them, the tab width and the font height to its display's DPI with gui::ScaleForDpi. The default
// size is also the smallest: the window grows from it, never shrinks below it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/grid/Anchors.h"
#include "platform/grid/Scaling.h"

enum class ControlName {
  Form1,
  Panel2,
  Button1,
  Button2,
  Button3,
  Button4,
  Button5,
  Panel1,
  TabControl1,
  Label1,
  Edit1,
  LabelL1,
  LabelL2,
  StringGrid1,
  Memo1,
  CheckBox1,
  CheckBox3,
  CheckBox4,
  CheckBox5,
  LabelM,
};
constexpr size_t ControlCount = static_cast<size_t>(ControlName::LabelM) + 1;

enum class ControlKind { Form, Panel, Button, Label, TabControl, Edit, Grid, Memo, CheckBox };

// What a row adds to its kind.
enum LayoutOption : unsigned {
  NoOption = 0,
  DefaultButton = 1u << 0,  // Enter presses it
  CancelButton = 1u << 1,   // Escape presses it
  GothicFont = 1u << 2,     // the Japanese monospaced font in place of the form's
  Centred = 1u << 3,        // text centred
  FitsText = 1u << 4,       // as large as its text, every line of it
};

struct ControlLayout {
  ControlName name = ControlName::Form1;
  ControlName parent = ControlName::Form1;  // Form1's own row names itself: it has no parent
  ControlKind kind = ControlKind::Form;
  int x = 0;
  int y = 0;
  int width = 0;  // Form1: the client area
  int height = 0;
  std::u16string_view caption;
  int id = 0;
  unsigned options = NoOption;
  unsigned anchors = gui::AnchorTopLeft;  // the parent's edges that the control's edges follow
};

// In the order of creation, which is also the order in which the controls lie on one another.
extern const std::array<ControlLayout, ControlCount> MainWindowLayout;
// Every control's rectangle in its parent's client area, in the order of MainWindowLayout, for a
// window whose client area is clientWidth x clientHeight pixels at dpi: the layout's rectangles
// scaled to dpi, then moved and stretched by their anchors as far as their parents grew. A client
// area smaller than the default size counts as the default size. Form1's own entry is its client
// area.
std::array<gui::Bounds, ControlCount> MainWindowBounds(int dpi, int clientWidth, int clientHeight);
// The default (and smallest) client area at dpi.
gui::Bounds DefaultClientArea(int dpi);

// The order of the Tab key.
extern const std::array<ControlName, 12> MainWindowTabOrder;

extern const std::u16string_view ApplicationTitle;  // also the window caption
extern const std::array<std::u16string_view, 20> TabCaptions;  // "①" .. "⑳"
constexpr int TabWidth = 26;
extern const std::u16string_view HelpText;  // Memo1: 36 lines joined by CR LF

// The colours, red, green and blue.
struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};
constexpr Rgb FormColour = {192, 220, 192};  // the form and both panels
constexpr Rgb HelpColour = {187, 235, 244};  // Memo1

// The fonts: the form's for every control, the Japanese monospaced one where a row asks for it.
extern const std::u16string_view FormFontFace;  // "Tahoma"
// "ＭＳ ゴシック" first, then faces that stand in for it where it is not installed.
extern const std::array<std::u16string_view, 7> GothicFontFaces;
constexpr int FontPixelHeight = 13;

// The grid's cells grow to fill the room the window gives it, once all of them fit, up to this
// many times their default size.
constexpr double GridCellGrowthLimit = 2.0;

// The program's icon in the resources.
constexpr int ProgramIconResource = 1;
