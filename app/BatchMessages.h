// Everything k805-batch says, in English and in Japanese: one row a message.
//
//   {"table {1}: nothing to change; {2} left as it was",
//    "表 {1}: 変わる線幅はありません。{2} はそのままです"},
//
// The first text is the English one and names the message: the program says it by that text,
// Say("table {1}: ...", {number, file}), and a text that is not in the table does not compile.
// The second is the Japanese one, shown when the user's language is Japanese (rtl::UserLanguage).
// {1}, {2} ... are the numbers and names the message carries, in the order the caller gives them;
// both texts carry the same ones, so that a script finds the same numbers and files in either
// language. Texts are UTF-8 and never end with a line break (Say's callers add it).
//
// Adding a message is adding its row here.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/rtl/UserLanguage.h"

struct BatchMessageRow {
  std::string_view english;
  std::string_view japanese;
};

// What k805-batch --help prints; its Japanese text is the table's last row.
inline constexpr const char* BatchUsageText =
    "Usage: k805-batch [--table N] [--settings FILE] [--kinds LIST]\n"
    "                  [--keep-curves | --no-keep-curves] [--output FILE] [--svg FILE]\n"
    "                  [--name-rules FILE] [--dry-run] [--allow-block-loss] [EXCHANGE_FILE]\n"
    "\n"
    "Sets the line widths of the drawing in the host's exchange file from one of the twenty width\n"
    "tables that the k805 window keeps, without opening the window.\n"
    "\n"
    "  EXCHANGE_FILE    the host's exchange file (default: JWC_TEMP.TXT beside this program)\n"
    "  --table N        the table to apply, 1 to 20 (default: the table selected in the settings)\n"
    "  --settings FILE  the settings file with the tables (default: k805.dat beside this program;\n"
    "                   when that one does not exist, every table leaves every width as it is)\n"
    "  --kinds LIST     the element kinds that take part besides lines, circles and arcs: a comma\n"
    "                   list of points, dimensions, solids, any-colour, or none (default: the four\n"
    "                   check boxes of the window as the settings file keeps them)\n"
    "  --keep-curves    write each curve group (hatching, polylines, curves, fittings) back whole,\n"
    "                   in the form Jw_cad writes one; --no-keep-curves writes its segments as\n"
    "                   separate lines (default: the choice of the window's grid menu, as the\n"
    "                   settings file keeps it)\n"
    "  --output FILE    write the result to FILE instead of replacing EXCHANGE_FILE\n"
    "  --svg FILE       first draw the drawing as the conversion will leave it and write the\n"
    "                   picture to FILE as SVG: millimetres on the sheet (each layer group's\n"
    "                   scale applied), line widths in millimetres (a width of 100 is 1 mm), the\n"
    "                   elements' colours on white; then convert as usual. With --dry-run only\n"
    "                   the picture is written. A picture that cannot be written is exit\n"
    "                   status 1, and nothing is converted\n"
    "  --name-rules FILE\n"
    "                   first fill the table from the drawing's layer names by the rules in\n"
    "                   FILE (such as k805-names.txt, one rule a line: NAME = 50): a layer whose\n"
    "                   name a rule matches takes the rule's width, every other layer the\n"
    "                   table's. The host writes the names when the batch file has REM #gn; a\n"
    "                   drawing without them is converted by the table alone. A file with lines\n"
    "                   that are not rules is exit status 2, and nothing is converted\n"
    "  --dry-run        write nothing; print for each layer group and layer that has elements\n"
    "                   taking part (both in hexadecimal, as the host numbers them, with the\n"
    "                   drawing's names in brackets when it has them) how many there are of\n"
    "                   each width and the width the table gives them (with --name-rules, also\n"
    "                   whether the width came from a rule, and which, or from the table), then\n"
    "                   how many curve groups would come back whole and how many as separate\n"
    "                   lines, then how many elements would change width (for a file without\n"
    "                   width lines, that nothing would change) and whether block insertions\n"
    "                   stop the conversion\n"
    "  --allow-block-loss  convert a drawing with block insertions too: they are not written\n"
    "                   back, and the host deletes them from the drawing when it reads the\n"
    "                   converted file (without this option such a file is not converted)\n"
    "  --help           show this text\n"
    "\n"
    "A table that changes no element's width leaves EXCHANGE_FILE as it was (with --output, FILE\n"
    "gets its bytes unchanged): writing it back would change the drawing in other ways.\n"
    "The settings file is only read, never written.\n"
    "Exit status: 0 converted (with --dry-run: counted); 1 the result was not written (the old\n"
    "file is left as it was: it holds block insertions and --allow-block-loss was not given, or\n"
    "it could not be written) or the picture could not be written; 2 bad arguments, an input file\n"
    "that cannot be read, an exchange file that is not one the host writes, or a settings file\n"
    "that is not one (no file is touched).";

// clang-format off
inline constexpr BatchMessageRow BatchMessageTable[] = {
  // Arguments.
  {"option {1} needs a value",
   "オプション {1} には値が必要です"},
  {"more than one exchange file given",
   "交換ファイルが複数指定されています"},
  {"table number must be 1 to 20, not \"{1}\"",
   "表の番号は 1 から 20 で指定してください（「{1}」は指定できません）"},
  {"unknown element kind \"{1}\" (use points, dimensions, solids, any-colour or none)",
   "要素の種類「{1}」はありません（points, dimensions, solids, any-colour, none から指定してください）"},
  {"unknown option {1}",
   "{1} というオプションはありません"},
  {"(k805-batch --help explains the options)",
   "（オプションの説明は k805-batch --help で表示されます）"},
  {"--keep-curves and --no-keep-curves cannot both be given",
   "--keep-curves と --no-keep-curves は一緒には指定できません"},

  // Files that cannot be read or written, and why.
  {"cannot read settings file {1}: {2}",
   "設定ファイル {1} を読み込めません: {2}"},
  {"cannot read exchange file {1}: {2}",
   "交換ファイル {1} を読み込めません: {2}"},
  {"cannot read name rules file {1}: {2}",
   "レイヤ名の規則のファイル {1} を読み込めません: {2}"},
  {"cannot read {1}: {2}",
   "{1} を読み込めません: {2}"},
  {"cannot write {1}: {2}",
   "{1} に書き込めません: {2}"},
  {"it is a folder",
   "フォルダです"},
  {"no such file",
   "ファイルがありません"},
  // The reasons a drafter can act on are FileReasonText's (helpers/FileReasons.h).
  {"{1} is not a k805 settings file: line {2} does not read as an integer",
   "{1} は k805 の設定ファイルではありません: {2} 行目が整数として読めません"},
  {"{1} is not a Jw_cad exchange file: no line of it is one the host writes",
   "{1} は Jw_cad の外部変形の交換ファイルではありません: Jw_cad が書く行が見当たりません"},

  // Counts. "{1} element" is said of one element, "{1} elements" of any other number.
  {"{1} element",
   "{1} 個"},
  {"{1} elements",
   "{1} 個"},
  {"width {1}: {2}",
   "線幅 {1}: {2}"},
  {"unchanged",
   "変えない"},
  // A line of the dry run: the layer group's digit and name, the layer's digit and name, the
  // elements, their widths, the table's width.
  {"group {1}{2} layer {3}{4}: {5} ({6}) -> {7}",
   "レイヤグループ {1}{2} レイヤ {3}{4}: {5} ({6}) -> {7}"},

  // A line of the dry run for a file without width lines: no width after it.
  {"group {1}{2} layer {3}{4}: {5} ({6})",
   "レイヤグループ {1}{2} レイヤ {3}{4}: {5} ({6})"},
  // After a line of the dry run with name rules: where the layer's width came from.
  {" (rule on line {1}: {2})",
   "（{1} 行目の規則「{2}」）"},
  {" (from the table)",
   "（表から）"},

  // Curve groups. "{1} curve group" is said of one group, "{1} curve groups" of any other number.
  {"{1} curve group",
   "曲線 {1} 組"},
  {"{1} curve groups",
   "曲線 {1} 組"},
  {"{1} would come back as separate lines (--keep-curves keeps them whole)",
   "{1}は別々の線として書き戻されます（--keep-curves で曲線のまま保てます）"},
  {"{1} would come back whole",
   "{1}は曲線のまま書き戻されます"},
  {"{1} would come back split where the attributes of their lines change",
   "{1}は線の属性が変わる所で分かれて書き戻されます"},

  // What the host does with the file: it deletes the selected block insertions, which are never
  // written back, and takes widths only from a batch file with REM #zw.
  {"{1} block insertion",
   "ブロック図形 {1} 個"},
  {"{1} block insertions",
   "ブロック図形 {1} 個"},
  {"{1} holds {2}, which the host deletes when it reads the converted file; nothing was "
   "written (--allow-block-loss converts anyway)",
   "{1} には{2}があり、変換したファイルを Jw_cad が読むと図面から消えます。何も書き込んで"
   "いません（--allow-block-loss を付けると変換します）"},
  {"the file has no width lines (its batch file needs REM #zw): nothing would change",
   "ファイルに線幅の行がありません（バッチファイルに REM #zw が必要です）。何も変わりません"},

  // The layer-name rules (--name-rules).
  {"{1}: line {2} is not a rule ({3}): {4}",
   "{1}: {2} 行目は規則になっていません（{3}）: {4}"},
  {"{1} has lines that are not rules; nothing was converted",
   "{1} に規則でない行があるので、何も変換していません"},
  {"the drawing has no layer names (the host writes them when the batch file has REM #gn); "
   "converting by table {1} alone",
   "図面にレイヤ名がありません（バッチファイルに REM #gn があると Jw_cad が書きます）。"
   "表 {1} だけで変換します"},
  {"name rules {1}: layers given a rule's width: {2}; rules that matched no layer: {3}",
   "レイヤ名の規則 {1}: 規則の線幅になったレイヤ {2}、どのレイヤにも合わなかった規則 {3}"},
  {"no \"=\" between a name and a width",
   "「=」がありません（「名前 = 線幅」と書きます）"},
  {"no layer name before \"=\"",
   "「=」の前にレイヤ名がありません"},
  {"no layer group name before \"/\"",
   "「/」の前にレイヤグループ名がありません"},
  {"no layer name after \"/\"",
   "「/」の後にレイヤ名がありません"},
  {"no width after \"=\"",
   "「=」の後に線幅がありません"},
  {"a width is an integer from -1 to 30000, or 0 to 300 mm such as 0.35mm",
   "線幅は -1〜30000 の整数か、0〜300 mm（例: 0.35mm）で書きます"},

  // What was done.
  {"table {1}: {2} of {3} would change width; nothing was written",
   "表 {1}: {2} 個（全 {3}）の線幅が変わります。何も書き込んでいません"},
  {"table {1}: {2} of {3} changed width; wrote {4}",
   "表 {1}: {2} 個（全 {3}）の線幅を変えました。{4} に書き込みました"},
  {"table {1}: nothing to change; {2} left as it was",
   "表 {1}: 変わる線幅はありません。{2} はそのままです"},
  {"; copied to {1}",
   "（{1} にそのまま写しました）"},
  {"the picture was not written, so nothing was converted: {1}",
   "図を書き込めなかったので、変換していません: {1}"},
  {"{1} could not be drawn and are left out of the picture",
   "{1}の要素は描けないので、図から除きました"},
  {"the conversion did not complete; {1} was not written",
   "変換を最後まで行えませんでした。{1} には書き込んでいません"},
  {"out of memory; no file was written",
   "メモリが足りません。ファイルには何も書き込んでいません"},

  // k805-batch --help.
  {BatchUsageText,
   "使い方: k805-batch [--table N] [--settings FILE] [--kinds LIST]\n"
   "                   [--keep-curves | --no-keep-curves] [--output FILE] [--svg FILE]\n"
   "                   [--name-rules FILE] [--dry-run] [--allow-block-loss] [EXCHANGE_FILE]\n"
   "\n"
   "Jw_cad の外部変形の交換ファイルにある図形の線幅を、k805 の画面で設定する 20 の線幅表の\n"
   "どれかで、画面を開かずに変換します。\n"
   "\n"
   "  EXCHANGE_FILE    交換ファイル（省略時: このプログラムと同じフォルダの JWC_TEMP.TXT）\n"
   "  --table N        使う表の番号、1 から 20（省略時: 設定ファイルで選ばれている表）\n"
   "  --settings FILE  表を読む設定ファイル（省略時: このプログラムと同じフォルダの k805.dat。\n"
   "                   それがないときは、どの表も線幅を変えません）\n"
   "  --kinds LIST     線・円・円弧のほかに変換する要素の種類: points（点）, dimensions\n"
   "                   （寸法図形）, solids（ソリッド）, any-colour（任意色）をコンマで区切って\n"
   "                   並べるか、none（なし）（省略時: 設定ファイルにある画面の 4 つのチェック）\n"
   "  --keep-curves    曲線属性の線（ハッチング・連続線・曲線・建具など）を、Jw_cad が書く形で\n"
   "                   曲線のまま書き戻します。--no-keep-curves は別々の線として書き戻します\n"
   "                   （省略時: 設定ファイルにある画面の「曲線を保つ」のとおり）\n"
   "  --output FILE    EXCHANGE_FILE を置き換えずに、結果を FILE に書きます\n"
   "  --svg FILE       先に、変換後の図面の図を SVG で FILE に書き、それから変換します。図は\n"
   "                   用紙上のミリ単位（レイヤグループごとの縮尺を反映）、線幅もミリ単位\n"
   "                   （線幅 100 が 1 mm）、要素の色で白地に描きます。--dry-run と一緒なら\n"
   "                   図だけを書きます。図を書けないときは終了コード 1 で、変換しません\n"
   "  --name-rules FILE\n"
   "                   先に、FILE（k805-names.txt など。1 行に 1 つ、例: 壁 = 50）の規則で、図面の\n"
   "                   レイヤ名から表を埋めます。規則に合う名前のレイヤは規則の線幅に、ほかの\n"
   "                   レイヤは表の線幅になります。レイヤ名は、バッチファイルに REM #gn があると\n"
   "                   Jw_cad が書きます。名前のない図面は表だけで変換します。規則でない行のある\n"
   "                   FILE は終了コード 2 で、変換しません\n"
   "  --dry-run        何も書き込まず、変換する要素のあるレイヤグループとレイヤごとに（どちらも\n"
   "                   Jw_cad と同じ 16 進の番号で、図面に名前があれば括弧内に名前も）線幅ごと\n"
   "                   の要素の数と表の線幅（--name-rules のときは、規則の線幅か表の線幅かも）、\n"
   "                   曲線が曲線のまま戻るか別々の線になるか、線幅が変わる要素の数（線幅の行の\n"
   "                   ないファイルでは、何も変わらないこと）、ブロック図形で変換が止まるかを\n"
   "                   表示します\n"
   "  --allow-block-loss  ブロック図形のある図面も変換します。ブロック図形は書き戻されず、\n"
   "                   Jw_cad が変換後のファイルを読むときに図面から消えます（このオプション\n"
   "                   がないと、そのような図面は変換しません）\n"
   "  --help           この説明を表示します\n"
   "\n"
   "線幅が 1 つも変わらない表では、EXCHANGE_FILE をそのままにします（--output のときは、\n"
   "FILE に同じ内容を写します）。書き戻すと、図面がほかの点で変わってしまうためです。\n"
   "設定ファイルは読むだけで、書き込みません。\n"
   "終了コード: 0 変換した（--dry-run のときは数えた）。1 結果を書き込まなかった（元のファイルは\n"
   "そのまま。ブロック図形があり --allow-block-loss がないか、書き込めなかった）か、図を書けなかった。2 引数の誤り、読み込めない入力ファイル、Jw_cad が書く形では\n"
   "ない交換ファイル、設定ファイルではないファイル（どのファイルにも触れません）。"},
};
// clang-format on

namespace batch_messages_detail {

// The row of the message whose English text is english; not a constant when there is none, so a
// message missing from the table is a compile error at the line that says it.
consteval size_t RowOf(std::string_view english) {
  for (size_t i = 0; i < std::size(BatchMessageTable); ++i) {
    if (BatchMessageTable[i].english == english) return i;
  }
  throw "this message has no row in BatchMessageTable";
}

}  // namespace batch_messages_detail

// A message of the table, named by its English text.
class BatchMessage {
 public:
  consteval BatchMessage(const char* english) : row_(batch_messages_detail::RowOf(english)) {}
  const BatchMessageRow& Row() const { return BatchMessageTable[row_]; }

 private:
  size_t row_;
};

// The message in language with {1}, {2} ... replaced by the values.
std::string MessageText(BatchMessage message, rtl::Language language,
                        std::initializer_list<std::string> values = {});

// The message in the user's language.
std::string Say(BatchMessage message, std::initializer_list<std::string> values = {});
