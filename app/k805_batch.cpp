// k805-batch: the conversion of the k805 window without the window, for scripts and for a
// one-click external transformation of the host.
//
//   k805-batch [--table N] [--settings FILE] [--kinds LIST] [--output FILE] [--svg FILE]
//              [--dry-run] [--allow-block-loss] [EXCHANGE_FILE]
//
// Exit status 0: converted, or left as it was when the table changes no width (with --dry-run:
// counted, nothing written). 1: the result was not written (the old file is left as it was): the
// drawing holds block insertions that the conversion would delete and --allow-block-loss was not
// given, or the picture asked for could not be written (nothing was converted). 2: bad arguments,
// an input file that cannot be read, an exchange file that is not the host's or a settings file
// that is plainly not one (no file is touched).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "converter/DisplayList.h"
#include "converter/ExchangeFile.h"
#include "converter/LayerNames.h"
#include "converter/LayerUsage.h"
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
    "Usage: k805-batch [--table N] [--settings FILE] [--kinds LIST] [--output FILE] [--svg FILE]\n"
    "                  [--dry-run] [--allow-block-loss] [EXCHANGE_FILE]\n"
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
    "  --output FILE    write the result to FILE instead of replacing EXCHANGE_FILE\n"
    "  --svg FILE       first draw the drawing as the conversion will leave it and write the\n"
    "                   picture to FILE as SVG: millimetres on the sheet (each layer group's\n"
    "                   scale applied), line widths in millimetres (a width of 100 is 1 mm), the\n"
    "                   elements' colours on white; then convert as usual. With --dry-run only\n"
    "                   the picture is written. A picture that cannot be written is exit\n"
    "                   status 1, and nothing is converted\n"
    "  --dry-run        write nothing; print for each layer group and layer that has elements\n"
    "                   taking part (both in hexadecimal, as the host numbers them, with the\n"
    "                   drawing's names in brackets when it has them) how many there are of\n"
    "                   each width and the width the table gives them, then how many elements\n"
    "                   would change width (for a file without width lines, that nothing\n"
    "                   would change) and whether block insertions stop the conversion\n"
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
  std::optional<std::u16string> outputFile;
  std::optional<std::u16string> svgFile;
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
  if (rtl::FileError failure; !rtl::LoadLines(file, lines, encoding, &failure)) {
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
                     bool widthsWritten, int32_t tableWidth) {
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
  return line + "\n";
}

// What the table would do to each cell that has elements taking part, and to the whole drawing.
void PrintDryRun(const TLayerUsage& usage, const TLayerNames& names, int32_t tableNo,
                 const TLayerTable& table, const TElementKinds& kinds) {
  std::string text;
  for (size_t cell = 0; cell < static_cast<size_t>(LayerTableCells); ++cell) {
    const TCellUsage cellUsage = usage.Cell(cell, kinds);
    if (cellUsage.Elements > 0) {
      text += CellLine(names, cell, cellUsage, usage.WidthsWritten(), table.lay[cell]);
    }
  }
  if (!usage.WidthsWritten()) {
    rtl::WriteOutput(text + NoWidthsMessage);
    return;
  }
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
  const TLayerTable& table = settings.LayTbl[tableNo];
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
    PrintDryRun(usage, TLayerNames(JG), tableNo, table, kinds);
    if (blocksStop) rtl::WriteOutput(BlockLossMessage(input, JG.EntBlkN));
    return ExitConverted;
  }
  const std::u16string output = options.outputFile.value_or(input);
  if (!ChangesAnyWidth(JG, table, kinds)) return LeaveAsItWas(tableNo, input, output);
  JG.S_Init();

  QueueConversion(JG, table, kinds);
  if (!ConversionComplete(JG)) {
    rtl::WriteError("k805-batch: the conversion did not complete; " + Utf8(output) +
                    " was not written\n");
    return ExitNotWritten;
  }
  if (rtl::FileError failure; !JG.SaveTempFile(output, &failure)) {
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
