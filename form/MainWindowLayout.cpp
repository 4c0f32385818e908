// The main window's layout. Read it like the design's table: control, parent, kind, x, y, width,
// height, caption, identifier, options.
#include "form/MainWindowLayout.h"

#include "form/ControlIds.h"

#include <algorithm>

namespace {

using enum ControlName;
using enum ControlKind;

// The anchors, short, for the table.
constexpr unsigned L = gui::AnchorLeft;
constexpr unsigned T = gui::AnchorTop;
constexpr unsigned R = gui::AnchorRight;
constexpr unsigned B = gui::AnchorBottom;

}  // namespace

const std::u16string_view ApplicationTitle = u"k805－レイヤ→線幅変換";

// clang-format off
// Anchors: the grid takes the room when the window grows, with the tab strip and the comment box
// around it; the help text keeps its width at the right and takes the height; the check boxes stay
// under the grid, the status line spans the window and the buttons stay in the bar at the bottom.
const std::array<ControlLayout, ControlCount> MainWindowLayout = {{
  // control     parent       kind        x    y    width height caption              id             options        anchors
  {Form1,        Form1,       Form,       0,   0,   516, 339,   ApplicationTitle,    0,             NoOption,      L | T},
  {Panel2,       Form1,       Panel,      0,   298, 516, 41,    u"",                 IdPanel2,      NoOption,      L | R | B},
  {Button1,      Panel2,      Button,     4,   4,   85,  35,    u"ＯＫ (&Y)",        IdButton1,     DefaultButton, L | T},
  {Button2,      Panel2,      Button,     95,  5,   130, 35,    u"キャンセル (&N)",  IdButton2,     CancelButton,  L | T},
  {Button3,      Panel2,      Button,     248, 4,   80,  35,    u"ALL -1",           IdButton3,     GothicFont,    L | T},
  {Button4,      Panel2,      Button,     335, 4,   80,  35,    u"ALL 0",            IdButton4,     GothicFont,    L | T},
  {Button5,      Panel2,      Button,     421, 4,   92,  35,    u"JWF読込み",        IdButton5,     GothicFont,    L | T},
  {Panel1,       Form1,       Panel,      0,   0,   516, 298,   u"",                 IdPanel1,      NoOption,      L | T | R | B},
  {TabControl1,  Panel1,      TabControl, 8,   8,   321, 253,   u"",                 IdTabControl1, NoOption,      L | T | R | B},
  {Label1,       TabControl1, Label,      4,   28,  42,  16,    u"コメント",         IdLabel1,      FitsText,      L | T},
  {Edit1,        TabControl1, Edit,       64,  24,  249, 24,    u"",                 IdEdit1,       NoOption,      L | T | R},
  {LabelL1,      TabControl1, Label,      48,  48,  43,  16,    u"",                 IdLabelL1,     FitsText,      L | T},
  {LabelL2,      TabControl1, Label,      8,   96,  43,  16,    u"",                 IdLabelL2,     FitsText,      L | T},
  {StringGrid1,  TabControl1, Grid,       24,  64,  289, 185,   u"",                 IdStringGrid1, NoOption,      L | T | R | B},
  {Memo1,        Panel1,      Memo,       335, 0,   178, 281,   HelpText,            IdMemo1,       NoOption,      T | R | B},
  {CheckBox1,    Panel1,      CheckBox,   8,   263, 41,  17,    u"点",               IdCheckBox1,   NoOption,      L | B},
  {CheckBox3,    Panel1,      CheckBox,   55,  263, 92,  17,    u"寸法図形",         IdCheckBox3,   NoOption,      L | B},
  {CheckBox4,    Panel1,      CheckBox,   153, 263, 77,  17,    u"ソリッド",         IdCheckBox4,   NoOption,      L | B},
  {CheckBox5,    Panel1,      CheckBox,   236, 263, 85,  17,    u"任意色",           IdCheckBox5,   NoOption,      L | B},
  {LabelM,       Panel1,      Label,      1,   281, 514, 16,    u"",                 IdLabelM,      Centred,       L | R | B},
  // The import reads its file's lines without a window of its own; OpenDialog1 is the system's
  // file-open dialog, set up in MainWindow.
}};
// clang-format on

gui::Bounds DefaultClientArea(int dpi) {
  const ControlLayout& form = MainWindowLayout[static_cast<size_t>(Form1)];
  return gui::ScaleForDpi(gui::Bounds{0, 0, form.width, form.height}, dpi);
}

// Parents come before their children in the table, so one pass in its order sees every parent's
// growth before its children need it.
std::array<gui::Bounds, ControlCount> MainWindowBounds(int dpi, int clientWidth, int clientHeight) {
  std::array<gui::Bounds, ControlCount> bounds{};
  std::array<gui::Growth, ControlCount> growth{};
  const gui::Bounds client = DefaultClientArea(dpi);
  growth[static_cast<size_t>(Form1)] = {std::max(0, clientWidth - client.width),
                                        std::max(0, clientHeight - client.height)};
  bounds[static_cast<size_t>(Form1)] = {0, 0, client.width + growth[0].width,
                                        client.height + growth[0].height};
  for (const ControlLayout& row : MainWindowLayout) {
    if (row.kind == ControlKind::Form) continue;
    const auto index = static_cast<size_t>(row.name);
    const gui::Bounds design =
        gui::ScaleForDpi(gui::Bounds{row.x, row.y, row.width, row.height}, dpi);
    bounds[index] = gui::Anchored(design, row.anchors, growth[static_cast<size_t>(row.parent)]);
    growth[index] = gui::GrowthOf(design, bounds[index]);
  }
  return bounds;
}

// In Panel1 the tab strip, then inside it the comment box and the grid, then the check boxes;
// then in Panel2 the buttons. Memo1 is skipped.
const std::array<ControlName, 12> MainWindowTabOrder = {
    TabControl1, Edit1,   StringGrid1, CheckBox1, CheckBox3, CheckBox4,
    CheckBox5,   Button1, Button2,     Button3,   Button4,   Button5,
};

const std::array<std::u16string_view, 20> TabCaptions = {
    u"①", u"②", u"③", u"④", u"⑤", u"⑥", u"⑦", u"⑧", u"⑨", u"⑩",
    u"⑪", u"⑫", u"⑬", u"⑭", u"⑮", u"⑯", u"⑰", u"⑱", u"⑲", u"⑳",
};

const std::u16string_view FormFontFace = u"Tahoma";

const std::array<std::u16string_view, 7> GothicFontFaces = {
    u"ＭＳ ゴシック", u"MS Gothic", u"IPAゴシック", u"IPAGothic",
    u"VL ゴシック",   u"VL Gothic", u"Noto Sans Mono CJK JP",
};

// The help text, line for line. Lines 3 to 6, 8 to 10, 13 to 15, 17, 18, 23, 26 to 33, 35 and 36
// begin with one ideographic space (U+3000), lines 11, 19, 21 and 22 with two; line 24 is a single
// ideographic space.
const std::u16string_view HelpText =
    u"◆-1値は変換しません\r\n"
    u"（※JWFでの設定とは\r\n"
    u"　異なりますので注意\r\n"
    u"　[JWF読込み]での\r\n"
    u"　-1値、-2値は双方とも\r\n"
    u"　-1として読込みます）\r\n"
    u"◆左下部分のチェックを\r\n"
    u"　していない要素は\r\n"
    u"　変換しません\r\n"
    u"　（任意色＝任意色の\r\n"
    u"　　ソリッド図形）\r\n"
    u"◆線幅値は\r\n"
    u"　0～30000で指定可能\r\n"
    u"　1/100mm単位時の\r\n"
    u"　整数値(*100)にて指定\r\n"
    u"◆寸法図形のチェックは\r\n"
    u"　寸法値線の線幅指定\r\n"
    u"　※寸法図形解除を行わ\r\n"
    u"　　ないと反映されない\r\n"
    u"◆ブロックのチェックは\r\n"
    u"　　・線形ソリッド\r\n"
    u"　　・円周ソリッド\r\n"
    u"　に指定可能\r\n"
    u"　\r\n"
    u"◆ブロック図形内のものは\r\n"
    u"　処理出来ませんので\r\n"
    u"　御注意下さい。\r\n"
    u"　ブロック編集内で行う\r\n"
    u"　場合には、本ソフトを\r\n"
    u"　Jw_cadのインストール・\r\n"
    u"　フォルダに配置して\r\n"
    u"　実行を行う必要がある\r\n"
    u"　場合があります。\r\n"
    u"◆曲線属性・寸法グループ\r\n"
    u"　は消失しますので\r\n"
    u"　御注意下さい。";
