// k805-batch: the conversion of the k805 window without the window, for scripts and for a
// one-click external transformation of the host.
//
//   k805-batch [--table N] [--settings FILE] [--kinds LIST] [--output FILE] [--svg FILE]
//              [--dry-run] [EXCHANGE_FILE]
//
// Exit status 0: converted, or left as it was when the table changes no width (with --dry-run:
// counted, nothing written). 1: the result was not written (the old file is left as it was), or
// the picture asked for could not be written (nothing was converted). 2: bad arguments, an input
// file that cannot be read, an
// exchange file that is not the host's or a settings file that is plainly not one (no file is
// touched).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/BatchMessages.h"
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

struct Options {
  std::optional<int32_t> table;
  std::optional<std::u16string> settingsFile;
  std::optional<TElementKinds> kinds;
  std::optional<std::u16string> outputFile;
  std::optional<std::u16string> svgFile;
  std::optional<std::u16string> exchangeFile;
  bool dryRun = false;
  bool help = false;
};

std::string Utf8(const std::u16string& text) { return rtl::EncodeUtf8(text); }

// What a file that could not be read is to the batch command, for the message that names it.
enum class FileRole { Any, Settings, Exchange };

// The reason in words for the failures a drafter can act on; the system's own text for the rest.

std::string ReasonOf(const rtl::FileError& error, const std::string& systemText) {
  switch (error.kind) {
    case rtl::FileErrorKind::NotFound: return Say("no such file or folder");
    case rtl::FileErrorKind::AccessDenied: return Say("access denied");
    case rtl::FileErrorKind::SharingViolation:
      return Say("another program (a virus scanner, the search indexer) holds the file");
    case rtl::FileErrorKind::ReadOnly: return Say("the file is read-only");
    case rtl::FileErrorKind::DiskFull: return Say("the disk is full");
    case rtl::FileErrorKind::None:
    case rtl::FileErrorKind::Other: break;
  }
  // The file layer's own words for a file too large for the memory (rtl::CatchOutOfMemory).
  if (systemText == "out of memory") return Say("out of memory");
  return systemText;
}

// A file that could not be read or written, in the user's language. The file layer's message
// reads "cannot read <file>: <reason>" or "cannot write <file>: <reason>".
std::string FileFailure(const rtl::FileError& error, FileRole role = FileRole::Any) {
  const bool writing = error.message.rfind("cannot write ", 0) == 0;
  const std::string file = rtl::PathToNative(error.path);
  const std::string head = (writing ? "cannot write " : "cannot read ") + file + ": ";
  if (error.path.empty() || error.message.rfind(head, 0) != 0) return error.message;
  const std::string reason = ReasonOf(error, error.message.substr(head.size()));
  if (writing) return Say("cannot write {1}: {2}", {file, reason});
  switch (role) {
    case FileRole::Settings: return Say("cannot read settings file {1}: {2}", {file, reason});
    case FileRole::Exchange: return Say("cannot read exchange file {1}: {2}", {file, reason});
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
    } else {
      throw BadArguments{Say("unknown option {1}", {Utf8(arg)})};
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
    error = Say("cannot read settings file {1}: {2}",
                {rtl::PathToNative(file),
                 rtl::FolderExists(file) ? Say("it is a folder") : Say("no such file")});
    return false;
  }
  if (rtl::FileError failure; !rtl::LoadLines(file, lines, encoding, &failure)) {
    error = FileFailure(failure, FileRole::Settings);
    return false;
  }
  // Tables read from a file that was never a settings file would be tables of zeros.
  int32_t badLine = 0;
  if (!LooksLikeSettingsFile(lines, &badLine)) {
    error = Say("{1} is not a k805 settings file: line {2} does not read as an integer",
                {rtl::PathToNative(file), std::to_string(badLine)});
    return false;
  }
  ApplySettingsLines(lines, settings);
  return true;
}

TElementKinds KindsOf(const TSettings& settings) { return settings.Kinds; }

std::string Grouped(int64_t n) { return Utf8(GroupedNumber(n)); }

// "1 element", "1,234 elements".
std::string Elements(int64_t n) {
  return n == 1 ? Say("{1} element", {Grouped(n)}) : Say("{1} elements", {Grouped(n)});
}

// " (平面図)" after a group or layer with a name; nothing after one without.
std::string NameNote(const std::u16string& name) {
  return name.empty() ? std::string() : " (" + Utf8(name) + ")";
}

// "group 1 layer A: 1,234 elements (width 13: 1,000; width 25: 234) -> 25", and with the
// drawing's names "group 1 (平面図) layer A (壁): ...".
std::string CellLine(const TLayerNames& names, size_t cell, const TCellUsage& usage,
                     int32_t tableWidth) {
  const auto digit = [](size_t value) { return Utf8(HexText(static_cast<int32_t>(value))); };
  std::string widths;
  for (size_t k = 0; k < usage.Widths.size(); ++k) {
    if (k > 0) widths += "; ";
    widths += Say("width {1}: {2}", {std::to_string(usage.Widths[k].Width),
                                     Grouped(usage.Widths[k].Elements)});
  }
  const std::string result =
      tableWidth == KeepWidth ? Say("unchanged") : std::to_string(tableWidth);
  return Say("group {1}{2} layer {3}{4}: {5} ({6}) -> {7}",
             {digit(cell / 16), NameNote(names.Group(static_cast<int32_t>(cell / 16))),
              digit(cell % 16), NameNote(names.Layer(cell)), Elements(usage.Elements), widths,
              result}) +
         "\n";
}

// What the table would do to each cell that has elements taking part, and to the whole drawing.
void PrintDryRun(const TLayerUsage& usage, const TLayerNames& names, int32_t tableNo,
                 const TLayerTable& table, const TElementKinds& kinds) {
  std::string text;
  for (size_t cell = 0; cell < static_cast<size_t>(LayerTableCells); ++cell) {
    const TCellUsage cellUsage = usage.Cell(cell, kinds);
    if (cellUsage.Elements > 0) text += CellLine(names, cell, cellUsage, table.lay[cell]);
  }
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
  const TLayerTable& table = settings.LayTbl[tableNo];
  // Counted before the conversion sets the widths.
  const TLayerUsage usage(JG);
  if (options.svgFile && !WritePicture(JG, table, kinds, *options.svgFile)) return ExitNotWritten;
  if (options.dryRun) {
    PrintDryRun(usage, TLayerNames(JG), tableNo, table, kinds);
    return ExitConverted;
  }
  const std::u16string output = options.outputFile.value_or(input);
  if (!ChangesAnyWidth(JG, table, kinds)) return LeaveAsItWas(tableNo, input, output);
  JG.S_Init();

  QueueConversion(JG, table, kinds);
  if (!ConversionComplete(JG)) {
    rtl::WriteError("k805-batch: " +
                    Say("the conversion did not complete; {1} was not written",
                        {rtl::PathToNative(output)}) +
                    "\n");
    return ExitNotWritten;
  }
  if (rtl::FileError failure; !JG.SaveTempFile(output, &failure)) {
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
