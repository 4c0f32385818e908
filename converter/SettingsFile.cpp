// The settings file: one value a line, no keys; a line's meaning is given by its number alone.
//
//   50            window left
//   50            window top
//   C:\jww\       folder of the JWF import dialog
//   1 0 0 0       the check boxes "点", "寸法図形", "ソリッド", "任意色" (one a line)
//   3             selected table
//   then for tables 1 to 20: the comment, then 256 widths (group 0 layers 0..F, group 1, ...)
//   516           line 5149: the window's client width at 96 DPI
//   339           line 5150: its client height at 96 DPI
//   0             line 5151: "1" when it was maximised
//   1             line 5152: "1" when the preview was open
//   -1200         line 5153: the preview's left, screen pixels
//   80            line 5154: its top
//   480           line 5155: its client width at 96 DPI
//   360           line 5156: its client height at 96 DPI
//   1             line 5157: "1" when the write-back keeps curve groups whole
//   0             line 5158: the preview's widths, "0" in screen pixels, "1" to scale
//   0             line 5159: the step of the screen widths, -4 to 4
//   1             line 5160: "1" when the legend shows
//   then reserved lines, kept as read
//
// Reading is forgiving: a short file fills what it has, a malformed number reads as 0 and is then
// clamped like any other value. A size that is not a positive number up to KeptSizeLimit on both
// lines reads as no size (the window makes what it reads fit the screen). A file of only the
// first 5148 lines, as older versions write, has no kept size. The preview's five lines count
// only all together: a file that ends before line 5156, an open line other than "1" or "0", a
// position that is no integer within PreviewPositionLimit or a size that is not one up to
// KeptSizeLimit all read as closed, at the default place. A run that never opens the preview
// writes those lines back as they were read. Line 5157 is on only when it reads "1". Lines
// 5158..5160 count each on its own: a missing one or another text reads as the default (screen
// pixels, step 0, the legend shown). Each of 5157..5160 is written back as read until its value
// changes. A save that must write a line past the end of what was read writes the lines before it
// that the file lacks as "none": "0" for the preview's place (five times, which reads as no place)
// and for line 5157, the default for the others.
// LooksLikeSettingsFile is
// the strict question, for the batch command, which would otherwise apply tables of zeros read
// from a file that was never a settings file.
#include "converter/SettingsFile.h"

#include <algorithm>
#include <string>
#include <utility>

#include "helpers/MyFunc.h"
#include "helpers/NumberFields.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/TextFile.h"

namespace {

// A text as the file can hold it: the round trip through the UTF-8 the file is written in. UTF-8
// has no form for half a surrogate pair (the save writes U+FFFD), so a UTF-16 file's lone
// surrogate reads as U+FFFD at once; otherwise every save would change what the previous read gave.
std::u16string AsSaved(const std::u16string& text) { return rtl::DecodeUtf8(rtl::EncodeUtf8(text)); }

void ApplyHeaderLine(int32_t lineNo, const std::u16string& line, TSettings& s) {
  switch (lineNo) {
    case 1: s.Fmx = TextToInt(line); break;
    case 2: s.Fmy = TextToInt(line); break;
    case 3: s.ImportFolder = AsSaved(line); break;
    case 4: s.Kinds.Points = TextToBool(line); break;
    case 5: s.Kinds.Dimensions = TextToBool(line); break;
    case 6: s.Kinds.Solids = TextToBool(line); break;
    case 7: s.Kinds.AnyColour = TextToBool(line); break;
    case 8: {
      const int32_t n = TextToInt(line);
      s.LayN = (n < 1 || n > LayerTableCount) ? 1 : n;
      break;
    }
    default: break;
  }
}

void ApplyTableLine(int32_t lineNo, const std::u16string& line, TSettings& s) {
  const int32_t offset = lineNo - SettingsHeaderLines - 1;
  TLayerTable& table = s.LayTbl[offset / SettingsLinesPerTable + 1];
  const int32_t k = offset % SettingsLinesPerTable;
  if (k == 0) {
    table.Comment = AsSaved(line);
  } else {
    table.lay[static_cast<size_t>(k - 1)] = ClampWidth(TextToInt(line));
  }
}

// A value is one line of the file: a line break inside a comment would shift every later line.
std::u16string OneLine(std::u16string text) {
  for (char16_t& c : text) {
    if (c == u'\r' || c == u'\n') c = u' ';
  }
  return text;
}

// Lines 5149..5151; line is 1, 2 or 3.
void ApplyKeptSizeLine(int32_t line, const std::u16string& text, TKeptSize& kept) {
  if (line == 3) {
    kept.Maximised = text == u"1";
    return;
  }
  (line == 1 ? kept.Size.Width : kept.Size.Height) = IsIntegerText(text) ? TextToInt(text) : 0;
}

bool IsKeptSide(int32_t n) { return n > 0 && n <= KeptSizeLimit; }

// A side out of range leaves no size at all: half a size is not one.
TKeptSize WholeSize(TKeptSize kept) {
  if (!IsKeptSide(kept.Size.Width) || !IsKeptSide(kept.Size.Height)) kept.Size = {};
  return kept;
}

bool IsPreviewPosition(const std::u16string& text) {
  if (!IsIntegerText(text)) return false;
  const int32_t n = TextToInt(text);
  return n >= -PreviewPositionLimit && n <= PreviewPositionLimit;
}

bool IsPreviewSide(const std::u16string& text) {
  return IsIntegerText(text) && IsKeptSide(TextToInt(text));
}

bool IsWholePlace(const TPreviewPlace& p) {
  return p.Left >= -PreviewPositionLimit && p.Left <= PreviewPositionLimit &&
         p.Top >= -PreviewPositionLimit && p.Top <= PreviewPositionLimit && IsKeptSide(p.Width) &&
         IsKeptSide(p.Height);
}

// Lines 5152..5156, the first of them at lines[0]; all five or nothing.
TPreviewPlace ReadPreviewPlace(const std::u16string* lines) {
  const bool open = lines[0] == u"1";
  if (!(open || lines[0] == u"0") || !IsPreviewPosition(lines[1]) ||
      !IsPreviewPosition(lines[2]) || !IsPreviewSide(lines[3]) || !IsPreviewSide(lines[4])) {
    return {};
  }
  return {open, true, TextToInt(lines[1]), TextToInt(lines[2]), TextToInt(lines[3]),
          TextToInt(lines[4])};
}

// A record without a whole place is written as the reader takes it: closed, at no place.
void AppendPreviewLines(const TPreviewPlace& p, std::vector<std::u16string>& lines) {
  const TPreviewPlace place = (p.HasPlace && IsWholePlace(p)) ? p : TPreviewPlace{};
  lines.push_back(BoolToText(place.Open));
  for (const int32_t n : {place.Left, place.Top, place.Width, place.Height}) {
    lines.push_back(IntToText(n));
  }
}

// Lines 5152 onward, by their place after the kept size.
constexpr size_t PreviewPlaceAt = 0;  // 5152..5156
constexpr size_t CurveGroupAt = SettingsCurveGroupLine - SettingsWrittenLines - 1;
constexpr size_t WidthWayAt = SettingsWidthWayLine - SettingsWrittenLines - 1;
constexpr size_t WidthStepAt = SettingsWidthStepLine - SettingsWrittenLines - 1;
constexpr size_t LegendAt = SettingsLegendLine - SettingsWrittenLines - 1;

bool KeepCurvesRead(const std::vector<std::u16string>& later) {
  return later.size() > CurveGroupAt && later[CurveGroupAt] == u"1";
}

TWidthWay ReadWidthWay(const std::u16string& text) {
  return text == u"1" ? TWidthWay::Sheet : TWidthWay::Screen;
}

int32_t ReadWidthStep(const std::u16string& text) {
  if (!IsIntegerText(text)) return 0;
  const int32_t n = TextToInt(text);
  return (n >= MinWidthStep && n <= MaxWidthStep) ? n : 0;
}

bool ReadLegend(const std::u16string& text) { return text != u"0"; }

std::u16string WidthWayText(TWidthWay way) { return way == TWidthWay::Sheet ? u"1" : u"0"; }

// What a later line that the file lacks is written as, when a line after it must be written.
std::u16string NoneForm(size_t at) {
  if (at == WidthWayAt) return WidthWayText(TWidthDrawing{}.Way);
  if (at == WidthStepAt) return IntToText(TWidthDrawing{}.Step);
  if (at == LegendAt) return BoolToText(TWidthDrawing{}.Legend);
  return u"0";  // the preview's place (no place), and the curve-group line (off)
}

// The later lines reach at least to the line at `at`, the missing ones in their none form.
void Reach(std::vector<std::u16string>& later, size_t at) {
  while (later.size() <= at) later.push_back(NoneForm(later.size()));
}

// A line is written anew only when its value is no longer what the line read as (a line the file
// lacks reads as the default, so a default value writes nothing).
void PutLater(std::vector<std::u16string>& later, size_t at, bool same, std::u16string text) {
  if (same) return;
  Reach(later, at);
  later[at] = std::move(text);
}

void ApplyWidthDrawing(const std::vector<std::u16string>& later, TWidthDrawing& drawing) {
  if (later.size() > WidthWayAt) drawing.Way = ReadWidthWay(later[WidthWayAt]);
  if (later.size() > WidthStepAt) drawing.Step = ReadWidthStep(later[WidthStepAt]);
  if (later.size() > LegendAt) drawing.Legend = ReadLegend(later[LegendAt]);
}

void PutWidthDrawing(const TWidthDrawing& d, std::vector<std::u16string>& later) {
  TWidthDrawing read;
  ApplyWidthDrawing(later, read);
  PutLater(later, WidthWayAt, d.Way == read.Way, WidthWayText(d.Way));
  const int32_t step = std::clamp(d.Step, MinWidthStep, MaxWidthStep);
  PutLater(later, WidthStepAt, step == read.Step, IntToText(step));
  PutLater(later, LegendAt, d.Legend == read.Legend, BoolToText(d.Legend));
}

void PutPreviewPlace(const TPreviewPlace& place, std::vector<std::u16string>& later) {
  std::vector<std::u16string> lines;
  AppendPreviewLines(place, lines);
  Reach(later, PreviewPlaceAt + lines.size() - 1);
  std::copy(lines.begin(), lines.end(), later.begin() + PreviewPlaceAt);
}

}  // namespace

void ApplySettingsLines(const std::vector<std::u16string>& lines, TSettings& settings) {
  const int32_t count = static_cast<int32_t>(
      std::min<size_t>(lines.size(), static_cast<size_t>(SettingsFileLines)));
  for (int32_t lineNo = 1; lineNo <= count; ++lineNo) {
    const std::u16string& line = lines[static_cast<size_t>(lineNo) - 1];
    if (lineNo <= SettingsHeaderLines) {
      ApplyHeaderLine(lineNo, line, settings);
    } else {
      ApplyTableLine(lineNo, line, settings);
    }
  }
  for (size_t i = SettingsFileLines; i < std::min<size_t>(lines.size(), SettingsWrittenLines); ++i) {
    ApplyKeptSizeLine(static_cast<int32_t>(i) - SettingsFileLines + 1, lines[i], settings.Kept);
  }
  settings.Kept = WholeSize(settings.Kept);
  if (lines.size() > static_cast<size_t>(SettingsWrittenLines)) {
    settings.LaterLines.assign(lines.begin() + SettingsWrittenLines, lines.end());
  }
  if (settings.LaterLines.size() >= static_cast<size_t>(SettingsPreviewLines)) {
    settings.Preview = ReadPreviewPlace(settings.LaterLines.data());
  }
  settings.KeepCurves = KeepCurvesRead(settings.LaterLines);
  ApplyWidthDrawing(settings.LaterLines, settings.PreviewWidths);
}

std::vector<std::u16string> SettingsLines(const TSettings& s) {
  std::vector<std::u16string> lines;
  lines.reserve(SettingsWrittenLines + SettingsPreviewLines + s.LaterLines.size());
  lines.push_back(IntToText(s.Fmx));
  lines.push_back(IntToText(s.Fmy));
  lines.push_back(OneLine(s.ImportFolder));
  lines.push_back(BoolToText(s.Kinds.Points));
  lines.push_back(BoolToText(s.Kinds.Dimensions));
  lines.push_back(BoolToText(s.Kinds.Solids));
  lines.push_back(BoolToText(s.Kinds.AnyColour));
  lines.push_back(IntToText(s.LayN));
  for (int32_t t = 1; t <= LayerTableCount; ++t) {
    const TLayerTable& table = s.LayTbl[t];
    lines.push_back(OneLine(table.Comment));
    for (int32_t width : table.lay) lines.push_back(IntToText(ClampWidth(width)));
  }
  const TKeptSize kept = WholeSize(s.Kept);
  lines.push_back(IntToText(kept.Size.Width));
  lines.push_back(IntToText(kept.Size.Height));
  lines.push_back(BoolToText(kept.Maximised));
  std::vector<std::u16string> later = s.LaterLines;
  if (s.PreviewOpened) PutPreviewPlace(s.Preview, later);
  PutLater(later, CurveGroupAt, s.KeepCurves == KeepCurvesRead(s.LaterLines),
           BoolToText(s.KeepCurves));
  PutWidthDrawing(s.PreviewWidths, later);
  for (std::u16string& line : later) lines.push_back(OneLine(std::move(line)));
  return lines;
}

TSettingsRead ReadSettingsFile(const std::u16string& DatFile, TSettings& settings,
                               const TSettingsReadOptions& options) {
  settings = TSettings{};
  TSettingsRead read;
  read.mustExist = options.mustExist;
  std::vector<std::u16string> lines;
  rtl::TextEncoding encoding = rtl::TextEncoding::Ansi;
  if (!rtl::LoadLines(DatFile, lines, encoding, read.error)) {
    read.state = read.error.kind == rtl::FileErrorKind::NotFound ? TSettingsState::Missing
                                                                  : TSettingsState::Unreadable;
    return read;
  }
  // Tables read from a file that was never a settings file would be tables of zeros.
  if (options.refuseForeign && !LooksLikeSettingsFile(lines, &read.badLine)) {
    read.state = TSettingsState::Foreign;
    return read;
  }
  ApplySettingsLines(lines, settings);
  read.state = TSettingsState::Read;
  return read;
}

std::u16string BackupFileOf(const std::u16string& DatFile) { return DatFile + u".bak"; }

// The copy is made of the old file's bytes, not by renaming it: the settings file is never missing,
// not even for a moment, and the copy is replaced atomically as well.
bool SaveLinesWithBackup(const std::u16string& file, const std::vector<std::u16string>& lines,
                         rtl::FileError& error) {
  std::string old;
  rtl::FileError unread;
  if (rtl::ReadFileBytes(file, old, unread)) {
    rtl::FileError uncopied;
    rtl::ReplaceFileAtomically(BackupFileOf(file), old, uncopied);
  }
  return rtl::SaveLines(file, lines, /*utf8=*/true, error);
}

bool SaveDatFile(const std::u16string& DatFile, const TSettings& settings, rtl::FileError& error) {
  return SaveLinesWithBackup(DatFile, SettingsLines(settings), error);
}

bool LooksLikeSettingsFile(const std::vector<std::u16string>& lines, int32_t* badLine) {
  const int32_t count = static_cast<int32_t>(
      std::min<size_t>(lines.size(), static_cast<size_t>(SettingsFileLines)));
  for (int32_t lineNo = 1; lineNo <= count; ++lineNo) {
    const bool comment = lineNo > SettingsHeaderLines &&
                         (lineNo - SettingsHeaderLines - 1) % SettingsLinesPerTable == 0;
    const bool number = lineNo == 1 || lineNo == 2 || lineNo == SettingsHeaderLines ||
                        (lineNo > SettingsHeaderLines && !comment);
    if (number && !IsIntegerText(lines[static_cast<size_t>(lineNo) - 1])) {
      if (badLine != nullptr) *badLine = lineNo;
      return false;
    }
  }
  if (badLine != nullptr) *badLine = 0;
  return true;
}
