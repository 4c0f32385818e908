// k805-batch: the conversion of the k805 window without the window, for scripts and for a
// one-click external transformation of the host.
//
//   k805-batch [--table N] [--settings FILE] [--kinds LIST] [--keep-curves | --no-keep-curves]
//              [--output FILE] [--svg FILE] [--name-rules FILE] [--dry-run] [--allow-block-loss]
//              [EXCHANGE_FILE]
//
// Exit status 0: converted, or left as it was when the table changes no width (with --dry-run:
// counted, nothing written). 1: the result was not written (the old file is left as it was): the
// drawing holds block insertions that the conversion would delete and --allow-block-loss was not
// given, or the picture asked for could not be written (nothing was converted). 2: bad arguments,
// an input file that cannot be read, an exchange file that is not the host's or a settings file
// that is plainly not one (no file is touched).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter/ChangeSummary.h"
#include "converter/DisplayList.h"
#include "converter/ExchangeFile.h"
#include "converter/LayerNames.h"
#include "converter/LayerUsage.h"
#include "converter/NameRules.h"
#include "converter/NameRulesFile.h"
#include "converter/SvgPicture.h"
#include "converter/Unit1.h"
#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "platform/rtl/Console.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/TextFile.h"

namespace {

constexpr int ExitConverted = 0;
constexpr int ExitNotWritten = 1;
constexpr int ExitBadInput = 2;

const char* const UsageText =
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
    "                   separate lines (default: the window's choice 曲線を保つ, as the settings\n"
    "                   file keeps it)\n"
    "  --output FILE    write the result to FILE instead of replacing EXCHANGE_FILE\n"
    "  --svg FILE       first draw the drawing as the conversion will leave it and write the\n"
    "                   picture to FILE as SVG: millimetres on the sheet (each layer group's\n"
    "                   scale applied), line widths in millimetres (a width of 100 is 1 mm), the\n"
    "                   elements' colours on white; then convert as usual. With --dry-run only\n"
    "                   the picture is written. A picture that cannot be written is exit\n"
    "                   status 1, and nothing is converted\n"
    "  --name-rules FILE\n"
    "                   first fill the table from the drawing's layer names by the rules in\n"
    "                   FILE (such as k805-names.txt, one rule a line: 壁 = 50): a layer whose\n"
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
    "that is not one (no file is touched).\n";

struct Options {
  std::optional<int32_t> table;
  std::optional<std::u16string> settingsFile;
  std::optional<TElementKinds> kinds;
  std::optional<TCurveGroups> curves;
  std::optional<std::u16string> outputFile;
  std::optional<std::u16string> svgFile;
  std::optional<std::u16string> nameRulesFile;
  std::optional<std::u16string> exchangeFile;
  bool dryRun = false;
  bool allowBlockLoss = false;
  bool help = false;
};

std::string Utf8(const std::u16string& text) { return rtl::EncodeUtf8(text); }

// The file layer's messages read "cannot read <file>: <reason>"; say which file it is.
std::string NamingKind(const std::string& error, const std::string& kind) {
  const std::string prefix = "cannot read ";
  if (error.compare(0, prefix.size(), prefix) != 0) return error;
  return prefix + kind + " " + error.substr(prefix.size());
}

struct BadArguments {
  std::string message;
};

std::optional<TElementKinds> ParseKinds(const std::u16string& list) {
  TElementKinds kinds;
  if (list == u"none") return kinds;
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(u',', start);
    if (comma == std::u16string::npos) comma = list.size();
    const std::u16string name = list.substr(start, comma - start);
    if (name == u"points") {
      kinds.Points = true;
    } else if (name == u"dimensions") {
      kinds.Dimensions = true;
    } else if (name == u"solids") {
      kinds.Solids = true;
    } else if (name == u"any-colour") {
      kinds.AnyColour = true;
    } else {
      return std::nullopt;
    }
    start = comma + 1;
  }
  return kinds;
}

// Accepts "--name value" and "--name=value".
bool TakeValue(const std::vector<std::u16string>& args, size_t& i, const std::u16string& name,
               std::u16string& value) {
  const std::u16string& arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) throw BadArguments{"option " + Utf8(name) + " needs a value"};
    value = args[++i];
    return true;
  }
  if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
      arg[name.size()] == u'=') {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

Options ParseArguments(const std::vector<std::u16string>& args) {
  Options options;
  bool onlyFiles = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::u16string& arg = args[i];
    std::u16string value;
    if (onlyFiles || arg.empty() || arg[0] != u'-' || arg == u"-") {
      if (options.exchangeFile) throw BadArguments{"more than one exchange file given"};
      options.exchangeFile = arg;
    } else if (arg == u"--") {
      onlyFiles = true;
    } else if (arg == u"--help" || arg == u"-h") {
      options.help = true;
    } else if (arg == u"--dry-run") {
      options.dryRun = true;
    } else if (arg == u"--keep-curves" || arg == u"--no-keep-curves") {
      const TCurveGroups curves =
          arg == u"--keep-curves" ? TCurveGroups::KeepWhole : TCurveGroups::SeparateLines;
      if (options.curves && *options.curves != curves) {
        throw BadArguments{"--keep-curves and --no-keep-curves cannot both be given"};
      }
      options.curves = curves;
    } else if (arg == u"--allow-block-loss") {
      options.allowBlockLoss = true;
    } else if (TakeValue(args, i, u"--table", value)) {
      const int32_t n = TextToInt(value);
      if (n < 1 || n > LayerTableCount) {
        throw BadArguments{"table number must be 1 to 20, not \"" + Utf8(value) + "\""};
      }
      options.table = n;
    } else if (TakeValue(args, i, u"--settings", value)) {
      options.settingsFile = value;
    } else if (TakeValue(args, i, u"--kinds", value)) {
      options.kinds = ParseKinds(value);
      if (!options.kinds) {
        throw BadArguments{"unknown element kinds \"" + Utf8(value) +
                           "\" (use points, dimensions, solids, any-colour or none)"};
      }
    } else if (TakeValue(args, i, u"--output", value)) {
      options.outputFile = value;
    } else if (TakeValue(args, i, u"--svg", value)) {
      options.svgFile = value;
    } else if (TakeValue(args, i, u"--name-rules", value)) {
      options.nameRulesFile = value;
    } else {
      throw BadArguments{"unknown option " + Utf8(arg)};
    }
  }
  return options;
}

// The settings file must be readable when it exists or was named; the default one may be absent.
bool LoadSettings(const Options& options, const std::u16string& exePath, TSettings& settings,
                  std::string& error) {
  const std::u16string file = options.settingsFile.value_or(exePath + u"k805.dat");
  settings = TSettings{};
  if (!options.settingsFile && !rtl::FileExists(file) && !rtl::FolderExists(file)) return true;
  std::vector<std::u16string> lines;
  rtl::TextEncoding encoding = rtl::TextEncoding::Ansi;
  if (!rtl::FileExists(file)) {
    error = "cannot read settings file " + Utf8(file) + ": " +
            (rtl::FolderExists(file) ? "it is a folder" : "no such file");
    return false;
  }
  if (rtl::FileError failure; !rtl::LoadLines(file, lines, encoding, failure)) {
    error = NamingKind(failure.message, "settings file");
    return false;
  }
  // Tables read from a file that was never a settings file would be tables of zeros.
  int32_t badLine = 0;
  if (!LooksLikeSettingsFile(lines, &badLine)) {
    error = Utf8(file) + " is not a k805 settings file: line " + std::to_string(badLine) +
            " does not read as an integer";
    return false;
  }
  ApplySettingsLines(lines, settings);
  return true;
}

TElementKinds KindsOf(const TSettings& settings) { return settings.Kinds; }

std::string Grouped(int64_t n) { return Utf8(GroupedNumber(n)); }

// "1 element", "1,234 elements".
std::string Elements(int64_t n) { return Grouped(n) + (n == 1 ? " element" : " elements"); }

// The messages of the layer-name rules in both languages, each once; "{1}", "{2}", ... stand for
// what Say puts in. The English ones are printed.
struct Message {
  const char* english;
  const char* japanese;
};

namespace rule_messages {
constexpr Message Unreadable = {"cannot read name rules file {1}: {2}",
                                "レイヤ名の規則のファイル {1} を読めません: {2}"};
constexpr Message BadLine = {"{1}: line {2} is not a rule ({3}): {4}",
                             "{1}: {2} 行目は規則になっていません（{3}）: {4}"};
constexpr Message NothingConverted = {"{1} has lines that are not rules; nothing was converted",
                                      "{1} に規則でない行があるので、何も変換していません"};
constexpr Message NoNames = {
    "the drawing has no layer names (the host writes them when the batch file has REM #gn); "
    "converting by table {1} alone",
    "図面にレイヤ名がありません（バッチファイルに REM #gn があると Jw_cad が書きます）。"
    "表{1}だけで変換します"};
constexpr Message Summary = {
    "name rules {1}: layers given a rule's width: {2}; rules that matched no layer: {3}",
    "レイヤ名の規則 {1}: 規則の線幅になったレイヤ {2}、どのレイヤにも合わなかった規則 {3}"};
constexpr Message FromRule = {" (rule on line {1}: {2})", "（{1} 行目の規則「{2}」）"};
constexpr Message FromTable = {" (from the table)", "（表から）"};
// The reasons a line is no rule, in the order of TNameRuleProblem.
constexpr Message NoEquals = {"no \"=\" between a name and a width",
                              "「=」がありません（「名前 = 線幅」と書きます）"};
constexpr Message EmptyName = {"no layer name before \"=\"", "「=」の前にレイヤ名がありません"};
constexpr Message EmptyGroup = {"no layer group name before \"/\"",
                                "「/」の前にレイヤグループ名がありません"};
constexpr Message EmptyLayer = {"no layer name after \"/\"", "「/」の後にレイヤ名がありません"};
constexpr Message NoWidth = {"no width after \"=\"", "「=」の後に線幅がありません"};
constexpr Message BadWidth = {
    "a width is an integer from -1 to 30000, or 0 to 300 mm such as 0.35mm",
    "線幅は -1〜30000 の整数か、0〜300 mm（例: 0.35mm）で書きます"};
}  // namespace rule_messages

// The message in the language printed, with {1}, {2}, ... replaced by the arguments.
std::string Say(const Message& message, const std::vector<std::string>& arguments = {}) {
  const std::string_view pattern = message.english;
  std::string text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const size_t k = i + 2 < pattern.size() && pattern[i] == '{' && pattern[i + 2] == '}'
                         ? static_cast<size_t>(pattern[i + 1] - '0')
                         : 0;
    if (k >= 1 && k <= arguments.size()) {
      text += arguments[k - 1];
      i += 2;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

const Message& ProblemMessage(TNameRuleProblem problem) {
  switch (problem) {
    case TNameRuleProblem::NoEquals: return rule_messages::NoEquals;
    case TNameRuleProblem::EmptyName: return rule_messages::EmptyName;
    case TNameRuleProblem::EmptyGroup: return rule_messages::EmptyGroup;
    case TNameRuleProblem::EmptyLayer: return rule_messages::EmptyLayer;
    case TNameRuleProblem::NoWidth: return rule_messages::NoWidth;
    case TNameRuleProblem::BadWidth: return rule_messages::BadWidth;
  }
  return rule_messages::BadWidth;
}

// The rules of the file, or nullopt when it cannot be read or has a line that is not a rule:
// every such line is named then.
std::optional<TNameRules> LoadNameRules(const std::u16string& file) {
  const TNameRulesText read = LoadNameRulesFile(file);
  if (read.State != TNameRulesState::Read) {
    std::string reason = read.Error.message;
    if (const size_t colon = reason.rfind(": "); colon != std::string::npos) {
      reason = reason.substr(colon + 2);
    }
    rtl::WriteError("k805-batch: " + Say(rule_messages::Unreadable, {Utf8(file), reason}) + "\n");
    return std::nullopt;
  }
  TNameRules rules = ReadNameRules(read.Text);
  if (rules.Errors.empty()) return rules;
  std::string text;
  for (const TNameRuleError& error : rules.Errors) {
    text += "k805-batch: " +
            Say(rule_messages::BadLine, {Utf8(file), std::to_string(error.Line),
                                         Say(ProblemMessage(error.Problem)), Utf8(error.Text)}) +
            "\n";
  }
  rtl::WriteError(text + "k805-batch: " + Say(rule_messages::NothingConverted, {Utf8(file)}) + "\n");
  return std::nullopt;
}

// Where each cell's width comes from when the table is filled by name rules.
struct WidthSources {
  const TNameRules* rules = nullptr;  // none: every width is the table's, and nothing is said
  std::array<std::optional<size_t>, LayerTableCells> ruleOf{};
};

std::string SourceNote(const WidthSources& sources, size_t cell) {
  if (!sources.rules) return {};
  const std::optional<size_t> rule = sources.ruleOf[cell];
  if (!rule) return Say(rule_messages::FromTable);
  const TNameRule& used = sources.rules->Rules[*rule];
  return Say(rule_messages::FromRule, {std::to_string(used.Line), Utf8(used.Text)});
}
// What the host does with the file, said to the user: one message each.
//
// The host deletes every selected original when it reads the converted file, and block
// insertions are never written back.
std::string BlockLossMessage(const std::u16string& file, int64_t blocks) {
  return "k805-batch: " + Utf8(file) + " holds " + Grouped(blocks) +
         (blocks == 1 ? " block insertion" : " block insertions") +
         ", which the host deletes when it reads the converted file; nothing was written "
         "(--allow-block-loss converts anyway)\n";
}
// The host writes "lw" lines only when the batch file asks with REM #zw, and ignores widths it
// reads back without it.
const char* const NoWidthsMessage =
    "k805-batch: the file has no width lines (its batch file needs REM #zw): "
    "nothing would change\n";

// " (平面図)" after a group or layer with a name; nothing after one without.
std::string NameNote(const std::u16string& name) {
  return name.empty() ? std::string() : " (" + Utf8(name) + ")";
}

// "group 1 layer A: 1,234 elements (width 13: 1,000; width 25: 234) -> 25", and with the
// drawing's names "group 1 (平面図) layer A (壁): ..."; without "-> ..." when the file gets no
// widths back.
std::string CellLine(const TLayerNames& names, size_t cell, const TCellUsage& usage,
                     bool widthsWritten, int32_t tableWidth, const WidthSources& sources) {
  const auto digit = [](size_t value) { return Utf8(HexText(static_cast<int32_t>(value))); };
  std::string line = "group " + digit(cell / 16) +
                     NameNote(names.Group(static_cast<int32_t>(cell / 16))) + " layer " +
                     digit(cell % 16) + NameNote(names.Layer(cell)) + ": " +
                     Elements(usage.Elements) + " (";
  for (size_t k = 0; k < usage.Widths.size(); ++k) {
    if (k > 0) line += "; ";
    line += "width " + std::to_string(usage.Widths[k].Width) + ": " +
            Grouped(usage.Widths[k].Elements);
  }
  line += ")";
  if (!widthsWritten) return line + "\n";
  line += " -> ";
  line += tableWidth == KeepWidth ? std::string("unchanged") : std::to_string(tableWidth);
  return line + SourceNote(sources, cell) + "\n";
}

// "1 curve group", "3 curve groups".
std::string CurveGroups(int64_t n) { return Grouped(n) + (n == 1 ? " curve group" : " curve groups"); }

// What the write-back makes of the curve groups, a line each; nothing for a drawing without any,
// or when the table changes no width (the file is then left as it was).
std::string CurveGroupLines(const TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds,
                            TCurveGroups curves) {
  const int64_t groups = CountWriteBackLosses(JG).CurveGroups;
  if (groups == 0 || !ChangesAnyWidth(JG, table, kinds)) return {};
  if (curves == TCurveGroups::SeparateLines) {
    return "k805-batch: " + CurveGroups(groups) +
           " would come back as separate lines (--keep-curves keeps them whole)\n";
  }
  const TKeptCurveGroups kept = CountKeptCurveGroups(JG, JG.PlanCurveGroups(), table, kinds);
  std::string text;
  if (kept.Whole > 0) text += "k805-batch: " + CurveGroups(kept.Whole) + " would come back whole\n";
  if (kept.Split > 0) {
    text += "k805-batch: " + CurveGroups(kept.Split) +
            " would come back split where the attributes of their lines change\n";
  }
  return text;
}

// What the table would do to each cell that has elements taking part, and to the whole drawing.
void PrintDryRun(const TJGdata& JG, const TLayerUsage& usage, const TLayerNames& names,
                 int32_t tableNo, const TLayerTable& table, const TElementKinds& kinds,
                 TCurveGroups curves, const WidthSources& sources) {
  std::string text;
  for (size_t cell = 0; cell < static_cast<size_t>(LayerTableCells); ++cell) {
    const TCellUsage cellUsage = usage.Cell(cell, kinds);
    if (cellUsage.Elements > 0) {
      text += CellLine(names, cell, cellUsage, usage.WidthsWritten(), table.lay[cell], sources);
    }
  }
  if (!usage.WidthsWritten()) {
    rtl::WriteOutput(text + NoWidthsMessage);
    return;
  }
  text += CurveGroupLines(JG, table, kinds, curves);
  text += "k805-batch: table " + std::to_string(tableNo) + ": " +
          Grouped(usage.Changing(table, kinds)) + " of " + Elements(usage.Taking(kinds)) +
          " would change width; nothing was written\n";
  rtl::WriteOutput(text);
}

// A table that changes no width leaves the drawing exactly as the host wrote it: the write-back
// would turn curve groups into lines, leave out block insertions and fill in blank dimension
// values. An output file other than the input gets the input's bytes.
int LeaveAsItWas(int32_t tableNo, const std::u16string& input, const std::u16string& output) {
  std::string text = "k805-batch: table " + std::to_string(tableNo) + ": nothing to change; " +
                     Utf8(input) + " left as it was";
  if (output != input) {
    std::string bytes;
    rtl::FileError error;
    if (!rtl::ReadFileBytes(input, bytes, error) ||
        !rtl::ReplaceFileAtomically(output, bytes, error)) {
      rtl::WriteError("k805-batch: " + error.message + "\n");
      return ExitNotWritten;
    }
    text += "; copied to " + Utf8(output);
  }
  rtl::WriteOutput(text + "\n");
  return ExitConverted;
}

// The drawing as OK would leave it, written as SVG before anything is converted.
bool WritePicture(const TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds,
                  const std::u16string& file) {
  const TDisplayList list = BuildDisplayList(JG, table, kinds, TPictureWidths::After);
  rtl::FileError error;
  if (!SaveSvgPicture(list, file, error)) {
    rtl::WriteError("k805-batch: the picture was not written, so nothing was converted: " +
                    error.message + "\n");
    return false;
  }
  if (list.leftOut > 0) {
    rtl::WriteError("k805-batch: " + Elements(static_cast<int64_t>(list.leftOut)) +
                    " could not be drawn and are left out of the picture\n");
  }
  return true;
}

// The table filled from the drawing's layer names by the rules, with what filled each cell; a
// drawing without names is said so and keeps the table as it is.
TLayerTable TableByNames(const TJGdata& JG, const TNameRules& rules, const std::u16string& file,
                         int32_t tableNo, const TLayerTable& table, WidthSources& sources) {
  const TDrawingNames names(JG);
  if (!names.AnyLayer()) {
    rtl::WriteError("k805-batch: " + Say(rule_messages::NoNames, {std::to_string(tableNo)}) + "\n");
    return table;
  }
  const TNameRulesFill fill = ApplyNameRules(rules, names, table);
  sources.rules = &rules;
  sources.ruleOf = fill.RuleOf;
  rtl::WriteOutput("k805-batch: " +
                   Say(rule_messages::Summary, {Utf8(file), std::to_string(fill.Filled),
                                                std::to_string(fill.Unmatched.size())}) +
                   "\n");
  return fill.Table;
}

int Run(const std::vector<std::u16string>& args) {
  Options options;
  try {
    options = ParseArguments(args);
  } catch (const BadArguments& bad) {
    rtl::WriteError("k805-batch: " + bad.message + "\n(k805-batch --help explains the options)\n");
    return ExitBadInput;
  }
  if (options.help) {
    rtl::WriteOutput(UsageText);
    return ExitConverted;
  }

  const std::u16string exePath = ExePathOf(rtl::ExecutableFullName());
  TSettings settings;
  std::string error;
  if (!LoadSettings(options, exePath, settings, error)) {
    rtl::WriteError("k805-batch: " + error + "\n");
    return ExitBadInput;
  }
  const int32_t tableNo = options.table.value_or(settings.LayN);
  const TElementKinds kinds = options.kinds.value_or(KindsOf(settings));
  const TCurveGroups curves = options.curves.value_or(
      settings.KeepCurves ? TCurveGroups::KeepWhole : TCurveGroups::SeparateLines);
  std::optional<TNameRules> rules;
  if (options.nameRulesFile) {
    rules = LoadNameRules(*options.nameRulesFile);
    if (!rules) return ExitBadInput;
  }

  const std::u16string input = options.exchangeFile.value_or(exePath + ExchangeFileName);
  TJGdata JG;
  // The window program lets the drafter stop a long conversion with Escape. A console program has
  // no window of its own that the key could be meant for: an Escape pressed in any other window
  // of the desktop must not stop it.
  JG.StopProbe = [] { return false; };
  const TExchangeRead read = ReadExchangeFile(JG, input);
  if (read.state != TExchangeState::Read) {
    rtl::WriteError("k805-batch: " + NamingKind(ExchangeReadMessage(read, input), "exchange file") +
                    "\n");
    return ExitBadInput;
  }
  WidthSources sources;
  const TLayerTable table =
      rules ? TableByNames(JG, *rules, *options.nameRulesFile, tableNo, settings.LayTbl[tableNo], sources)
            : settings.LayTbl[tableNo];
  // Counted before the conversion sets the widths.
  const TLayerUsage usage(JG);
  // A table that changes no width leaves the file, blocks and all, as the host wrote it.
  const bool blocksStop =
      !options.allowBlockLoss && JG.EntBlkN > 0 && usage.Changing(table, kinds) > 0;
  if (blocksStop && !options.dryRun) {
    rtl::WriteError(BlockLossMessage(input, JG.EntBlkN));
    return ExitNotWritten;
  }
  if (options.svgFile && !WritePicture(JG, table, kinds, *options.svgFile)) return ExitNotWritten;
  if (options.dryRun) {
    PrintDryRun(JG, usage, TLayerNames(JG), tableNo, table, kinds, curves, sources);
    if (blocksStop) rtl::WriteOutput(BlockLossMessage(input, JG.EntBlkN));
    return ExitConverted;
  }
  const std::u16string output = options.outputFile.value_or(input);
  if (!ChangesAnyWidth(JG, table, kinds)) return LeaveAsItWas(tableNo, input, output);
  JG.S_Init();

  QueueConversion(JG, table, kinds, curves);
  if (!ConversionComplete(JG)) {
    rtl::WriteError("k805-batch: the conversion did not complete; " + Utf8(output) +
                    " was not written\n");
    return ExitNotWritten;
  }
  if (rtl::FileError failure; !JG.SaveTempFile(output, failure)) {
    rtl::WriteError("k805-batch: " + failure.message + "\n");
    return ExitNotWritten;
  }
  rtl::WriteOutput("k805-batch: table " + std::to_string(tableNo) + ": " +
                   Grouped(usage.Changing(table, kinds)) + " of " + Elements(usage.Taking(kinds)) +
                   " changed width; wrote " + Utf8(output) + "\n");
  return ExitConverted;
}

}  // namespace

int main(int argc, char** argv) {
  rtl::IgnoreFileSizeSignal();
  try {
    return Run(rtl::CommandLineArguments(argc, argv));
  } catch (const std::bad_alloc&) {
    rtl::WriteError("k805-batch: out of memory; no file was written\n");
    return ExitNotWritten;
  }
}
