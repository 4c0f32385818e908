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

#include "app/BatchMessages.h"
#include "converter/Conversion.h"
#include "converter/LayerNames.h"
#include "converter/LayerUsage.h"
#include "converter/NameRules.h"
#include "converter/NameRulesFile.h"
#include "converter/ProgramFiles.h"
#include "converter/SettingsFile.h"
#include "exchange/ExchangeFile.h"
#include "exchange/JwwGaibu.h"
#include "form/ChangeSummary.h"
#include "form/UsageText.h"
#include "helpers/FileReasons.h"
#include "helpers/MyFunc.h"
#include "picture/DisplayList.h"
#include "picture/SvgPicture.h"
#include "platform/rtl/Console.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/TextFile.h"

namespace {

constexpr int ExitConverted = 0;
constexpr int ExitNotWritten = 1;
constexpr int ExitBadInput = 2;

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

// What a file that could not be read is to the batch command, for the message that names it.
enum class FileRole { Any, Settings, Exchange, NameRules };

// A file that could not be read or written, in the user's language, made from the failure's parts.
std::string FileFailure(const rtl::FileError& error, FileRole role = FileRole::Any) {
  if (error.path.empty()) return error.message;  // a failure that names no file
  const std::string file = rtl::PathToNative(error.path);
  const std::string reason = FileReasonText(error, rtl::UserLanguage());
  if (error.operation == rtl::FileOperation::Replace) {
    return Say("cannot write {1}: {2}", {file, reason});
  }
  switch (role) {
    case FileRole::Settings: return Say("cannot read settings file {1}: {2}", {file, reason});
    case FileRole::Exchange: return Say("cannot read exchange file {1}: {2}", {file, reason});
    case FileRole::NameRules: return Say("cannot read name rules file {1}: {2}", {file, reason});
    case FileRole::Any: break;
  }
  return Say("cannot read {1}: {2}", {file, reason});
}

std::string ExchangeFailure(const TExchangeRead& read, const std::u16string& input) {
  if (read.state == TExchangeState::Foreign) {
    return Say("{1} is not a Jw_cad exchange file: no line of it is one the host writes",
               {rtl::PathToNative(input)});
  }
  return FileFailure(read.error, FileRole::Exchange);
}

struct BadArguments {
  std::string message;
};

// The kinds of a comma list; a name that is none of them is an error that names it alone.
TElementKinds ParseKinds(const std::u16string& list) {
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
      throw BadArguments{Say(
          "unknown element kind \"{1}\" (use points, dimensions, solids, any-colour or none)",
          {Utf8(name)})};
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
    if (i + 1 >= args.size()) throw BadArguments{Say("option {1} needs a value", {Utf8(name)})};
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
      if (options.exchangeFile) throw BadArguments{Say("more than one exchange file given")};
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
        throw BadArguments{Say("--keep-curves and --no-keep-curves cannot both be given")};
      }
      options.curves = curves;
    } else if (arg == u"--allow-block-loss") {
      options.allowBlockLoss = true;
    } else if (TakeValue(args, i, u"--table", value)) {
      const int32_t n = TextToInt(value);
      if (n < 1 || n > LayerTableCount) {
        throw BadArguments{Say("table number must be 1 to 20, not \"{1}\"", {Utf8(value)})};
      }
      options.table = n;
    } else if (TakeValue(args, i, u"--settings", value)) {
      options.settingsFile = value;
    } else if (TakeValue(args, i, u"--kinds", value)) {
      options.kinds = ParseKinds(value);
    } else if (TakeValue(args, i, u"--output", value)) {
      options.outputFile = value;
    } else if (TakeValue(args, i, u"--svg", value)) {
      options.svgFile = value;
    } else if (TakeValue(args, i, u"--name-rules", value)) {
      options.nameRulesFile = value;
    } else {
      throw BadArguments{Say("unknown option {1}", {Utf8(arg)})};
    }
  }
  return options;
}

// The settings file must be readable when it exists or was named; the default one, the window
// program's beside this one, may be absent (every table then leaves every width as it is).
bool LoadSettings(const Options& options, const std::u16string& exePath, TSettings& settings,
                  std::string& error) {
  const std::u16string file = options.settingsFile.value_or(DatFileOf(exePath + WindowProgramName));
  const std::string name = rtl::PathToNative(file);
  settings = TSettings{};
  if (rtl::FolderExists(file)) {
    error = Say("cannot read settings file {1}: {2}", {name, Say("it is a folder")});
    return false;
  }
  const TSettingsRead read = ReadSettingsFile(
      file, settings, {.mustExist = options.settingsFile.has_value(), .refuseForeign = true});
  if (read.Usable()) return true;
  switch (read.state) {
    case TSettingsState::Missing:
      error = Say("cannot read settings file {1}: {2}", {name, Say("no such file")});
      break;
    case TSettingsState::Foreign:
      error = Say("{1} is not a k805 settings file: line {2} does not read as an integer",
                  {name, std::to_string(read.badLine)});
      break;
    case TSettingsState::Unreadable:
    case TSettingsState::Read:
      error = FileFailure(read.error, FileRole::Settings);
      break;
  }
  return false;
}

TElementKinds KindsOf(const TSettings& settings) { return settings.Kinds; }

std::string Grouped(int64_t n) { return Utf8(GroupedNumber(n)); }

// "1 element", "1,234 elements".
std::string Elements(int64_t n) {
  return n == 1 ? Say("{1} element", {Grouped(n)}) : Say("{1} elements", {Grouped(n)});
}

// Why a line of the rules file is no rule.
BatchMessage ProblemMessage(TNameRuleProblem problem) {
  switch (problem) {
    case TNameRuleProblem::NoEquals: return "no \"=\" between a name and a width";
    case TNameRuleProblem::EmptyName: return "no layer name before \"=\"";
    case TNameRuleProblem::EmptyGroup: return "no layer group name before \"/\"";
    case TNameRuleProblem::EmptyLayer: return "no layer name after \"/\"";
    case TNameRuleProblem::NoWidth: return "no width after \"=\"";
    case TNameRuleProblem::BadWidth: break;
  }
  return "a width is an integer from -1 to 30000, or 0 to 300 mm such as 0.35mm";
}

// The rules of the file, or nullopt when it cannot be read or has a line that is not a rule:
// every such line is named then.
std::optional<TNameRules> LoadNameRules(const std::u16string& file) {
  const TNameRulesText read = LoadNameRulesFile(file);
  if (read.State != TNameRulesState::Read) {
    rtl::WriteError("k805-batch: " + FileFailure(read.Error, FileRole::NameRules) + "\n");
    return std::nullopt;
  }
  TNameRules rules = ReadNameRules(read.Text);
  if (rules.Errors.empty()) return rules;
  std::string text;
  for (const TNameRuleError& error : rules.Errors) {
    text += "k805-batch: " +
            Say("{1}: line {2} is not a rule ({3}): {4}",
                {Utf8(file), std::to_string(error.Line), Say(ProblemMessage(error.Problem)),
                 Utf8(error.Text)}) +
            "\n";
  }
  rtl::WriteError(text + "k805-batch: " + Say("{1} has lines that are not rules; nothing was converted", {Utf8(file)}) + "\n");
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
  if (!rule) return Say(" (from the table)");
  const TNameRule& used = sources.rules->Rules[*rule];
  return Say(" (rule on line {1}: {2})", {std::to_string(used.Line), Utf8(used.Text)});
}
// What the host does with the file, said to the user: one message each.
//
// The host deletes every selected original when it reads the converted file, and block
// insertions are never written back.
std::string BlockLossMessage(const std::u16string& file, int64_t blocks) {
  const std::string count =
      blocks == 1 ? Say("{1} block insertion", {Grouped(blocks)})
                  : Say("{1} block insertions", {Grouped(blocks)});
  return "k805-batch: " +
         Say("{1} holds {2}, which the host deletes when it reads the converted file; nothing was "
             "written (--allow-block-loss converts anyway)",
             {rtl::PathToNative(file), count}) +
         "\n";
}
// The host writes "lw" lines only when the batch file asks with REM #zw, and ignores widths it
// reads back without it.
std::string NoWidthsMessage() {
  return "k805-batch: " +
         Say("the file has no width lines (its batch file needs REM #zw): nothing would change") +
         "\n";
}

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
  std::string widths;
  for (size_t k = 0; k < usage.Widths.size(); ++k) {
    if (k > 0) widths += "; ";
    widths += Say("width {1}: {2}", {std::to_string(usage.Widths[k].Width),
                                     Grouped(usage.Widths[k].Elements)});
  }
  const std::string result =
      tableWidth == KeepWidth ? Say("unchanged") : std::to_string(tableWidth);
  const TLayerCell at = TLayerCell::At(cell);
  const std::string group = digit(static_cast<size_t>(at.Group));
  const std::string groupName = NameNote(names.Group(at.Group));
  const std::string layer = digit(static_cast<size_t>(at.Layer));
  const std::string layerName = NameNote(names.Layer(cell));
  if (!widthsWritten) {
    return Say("group {1}{2} layer {3}{4}: {5} ({6})",
               {group, groupName, layer, layerName, Elements(usage.Elements), widths}) +
           "\n";
  }
  return Say("group {1}{2} layer {3}{4}: {5} ({6}) -> {7}",
             {group, groupName, layer, layerName, Elements(usage.Elements), widths, result}) +
         SourceNote(sources, cell) + "\n";
}

// "1 curve group", "3 curve groups".
std::string CurveGroups(int64_t n) {
  return n == 1 ? Say("{1} curve group", {Grouped(n)}) : Say("{1} curve groups", {Grouped(n)});
}

// What the write-back makes of the curve groups, a line each; nothing for a drawing without any,
// or when the table changes no width (the file is then left as it was).
std::string CurveGroupLines(const TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds,
                            TCurveGroups curves) {
  const int64_t groups = CountWriteBackLosses(JG).CurveGroups;
  if (groups == 0 || !ChangesAnyWidth(JG, table, kinds)) return {};
  if (curves == TCurveGroups::SeparateLines) {
    return "k805-batch: " +
           Say("{1} would come back as separate lines (--keep-curves keeps them whole)",
               {CurveGroups(groups)}) +
           "\n";
  }
  const TKeptCurveGroups kept = CountKeptCurveGroups(JG, JG.PlanCurveGroups(), table, kinds);
  std::string text;
  if (kept.Whole > 0) {
    text += "k805-batch: " + Say("{1} would come back whole", {CurveGroups(kept.Whole)}) + "\n";
  }
  if (kept.Split > 0) {
    text += "k805-batch: " +
            Say("{1} would come back split where the attributes of their lines change",
                {CurveGroups(kept.Split)}) +
            "\n";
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
    rtl::WriteOutput(text + NoWidthsMessage());
    return;
  }
  text += CurveGroupLines(JG, table, kinds, curves);
  text += "k805-batch: " +
          Say("table {1}: {2} of {3} would change width; nothing was written",
              {std::to_string(tableNo), Grouped(usage.Changing(table, kinds)),
               Elements(usage.Taking(kinds))}) +
          "\n";
  rtl::WriteOutput(text);
}

// A table that changes no width leaves the drawing exactly as the host wrote it: the write-back
// would turn curve groups into lines, leave out block insertions and fill in blank dimension
// values. An output file other than the input gets the input's bytes.
int LeaveAsItWas(int32_t tableNo, const std::u16string& input, const std::u16string& output) {
  std::string text = "k805-batch: " + Say("table {1}: nothing to change; {2} left as it was",
                                           {std::to_string(tableNo), rtl::PathToNative(input)});
  if (output != input) {
    std::string bytes;
    rtl::FileError error;
    if (!rtl::ReadFileBytes(input, bytes, error) ||
        !rtl::ReplaceFileAtomically(output, bytes, error)) {
      rtl::WriteError("k805-batch: " + FileFailure(error) + "\n");
      return ExitNotWritten;
    }
    text += Say("; copied to {1}", {rtl::PathToNative(output)});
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
    rtl::WriteError("k805-batch: " +
                    Say("the picture was not written, so nothing was converted: {1}",
                        {FileFailure(error)}) +
                    "\n");
    return false;
  }
  if (list.leftOut > 0) {
    rtl::WriteError("k805-batch: " +
                    Say("{1} could not be drawn and are left out of the picture",
                        {Elements(static_cast<int64_t>(list.leftOut))}) +
                    "\n");
  }
  return true;
}

// The table filled from the drawing's layer names by the rules, with what filled each cell; a
// drawing without names is said so and keeps the table as it is.
TLayerTable TableByNames(const TJGdata& JG, const TNameRules& rules, const std::u16string& file,
                         int32_t tableNo, const TLayerTable& table, WidthSources& sources) {
  const TDrawingNames names(JG);
  if (!names.AnyLayer()) {
    rtl::WriteError("k805-batch: " + Say("the drawing has no layer names (the host writes them when the batch file has REM #gn); "
                        "converting by table {1} alone",
                        {std::to_string(tableNo)}) + "\n");
    return table;
  }
  const TNameRulesFill fill = ApplyNameRules(rules, names, table);
  sources.rules = &rules;
  sources.ruleOf = fill.RuleOf;
  rtl::WriteOutput("k805-batch: " +
                   Say("name rules {1}: layers given a rule's width: {2}; rules that matched no layer: {3}", {Utf8(file), std::to_string(fill.Filled),
                                                std::to_string(fill.Unmatched.size())}) +
                   "\n");
  return fill.Table;
}

int Run(const std::vector<std::u16string>& args) {
  Options options;
  try {
    options = ParseArguments(args);
  } catch (const BadArguments& bad) {
    rtl::WriteError("k805-batch: " + bad.message + "\n" +
                    Say("(k805-batch --help explains the options)") + "\n");
    return ExitBadInput;
  }
  if (options.help) {
    rtl::WriteOutput(Say(BatchUsageText) + "\n");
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
    rtl::WriteError("k805-batch: " + ExchangeFailure(read, input) + "\n");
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
    rtl::WriteError("k805-batch: " +
                    Say("the conversion did not complete; {1} was not written",
                        {rtl::PathToNative(output)}) +
                    "\n");
    return ExitNotWritten;
  }
  if (rtl::FileError failure; !JG.SaveTempFile(output, failure)) {
    rtl::WriteError("k805-batch: " + FileFailure(failure) + "\n");
    return ExitNotWritten;
  }
  rtl::WriteOutput("k805-batch: " +
                   Say("table {1}: {2} of {3} changed width; wrote {4}",
                       {std::to_string(tableNo), Grouped(usage.Changing(table, kinds)),
                        Elements(usage.Taking(kinds)), rtl::PathToNative(output)}) +
                   "\n");
  return ExitConverted;
}

}  // namespace

int main(int argc, char** argv) {
  rtl::IgnoreFileSizeSignal();
  try {
    return Run(rtl::CommandLineArguments(argc, argv));
  } catch (const std::bad_alloc&) {
    rtl::WriteError("k805-batch: " + Say("out of memory; no file was written") + "\n");
    return ExitNotWritten;
  }
}
