// The settings file beside the executable (the executable's name with ".dat"): window position,
// the import folder, the four element-kind check boxes, the selected table and all twenty tables,
// then the window's kept size, then whether the preview was open and where.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "converter/WidthDrawing.h"
#include "converter/WidthTables.h"
#include "converter/WindowSize.h"
#include "platform/rtl/FileError.h"

// The window's client size in pixels at 96 DPI when it was last closed (its restored size when it
// was maximised), and whether it was maximised. 0 x 0: the file keeps no size.
struct TKeptSize {
  TClientSize Size;
  bool Maximised = false;

  bool operator==(const TKeptSize&) const = default;
};

// Where the preview window was when it was last closed, and whether it was open when the
// program closed. No place (HasPlace false): it opens at its default place beside the window.
struct TPreviewPlace {
  bool Open = false;
  bool HasPlace = false;
  int32_t Left = 0, Top = 0;      // the window's top-left corner, screen pixels (like lines 1, 2)
  int32_t Width = 0, Height = 0;  // its client size in pixels at 96 DPI

  bool operator==(const TPreviewPlace&) const = default;
};

struct TSettings {
  int32_t Fmx = 50;  // window left
  int32_t Fmy = 50;  // window top
  std::u16string ImportFolder;  // folder of the JWF import dialog
  TElementKinds Kinds;  // the four check boxes "点", "寸法図形", "ソリッド", "任意色"
  int32_t LayN = 1;  // selected table, 1..20
  TLayerTables LayTbl;
  TKeptSize Kept;  // lines 5149..5151
  TPreviewPlace Preview;  // lines 5152..5156, as read
  // The preview was opened in this run: the save writes lines 5152..5156 from Preview. Until then
  // the save writes back the lines it read there, whatever they held (or none, from a shorter
  // file), so that a run that never shows the preview changes nothing of them.
  bool PreviewOpened = false;
  // Line 5157: the write-back keeps curve groups whole ("1"; anything else, or no line, is off).
  // The save writes the line only when the choice differs from what was read; otherwise the line
  // goes back as read.
  bool KeepCurves = false;
  // Lines 5158..5160: how the preview draws widths and whether its legend shows. Each line is
  // written back as read while its value stays what the line reads as.
  TWidthDrawing PreviewWidths;
  // Lines 5152 onward, as read. Those after 5160 are reserved for what a later version keeps
  // there, which this one must not lose when it saves: they are written back unchanged.
  std::vector<std::u16string> LaterLines;
};

// Lines in the file: 8 header lines, then per table a comment line and 256 widths.
constexpr int32_t SettingsHeaderLines = 8;
constexpr int32_t SettingsLinesPerTable = 1 + LayerTableCells;
// The lines that every version reads and writes alike: a program that reads only these reads the
// same tables from a file written now.
constexpr int32_t SettingsFileLines = SettingsHeaderLines + LayerTableCount * SettingsLinesPerTable;
// Then the kept size: width, height, maximised ("1" or "0").
constexpr int32_t SettingsKeptSizeLines = 3;
constexpr int32_t SettingsWrittenLines = SettingsFileLines + SettingsKeptSizeLines;
// A kept width or height above this reads as no size: no screen is that large, so the line was
// not written by the window.
constexpr int32_t KeptSizeLimit = 100000;
// Then the preview: open ("1" or "0"), left, top, client width, client height.
constexpr int32_t SettingsPreviewLines = 5;
// A preview's left or top beyond this, either way, reads as no place: no desktop reaches it.
constexpr int32_t PreviewPositionLimit = 1000000;
// Then whether the write-back keeps curve groups whole: line 5157, "1" or "0".
constexpr int32_t SettingsCurveGroupLine = SettingsWrittenLines + SettingsPreviewLines + 1;
// Then the preview's width drawing: the way ("0" screen pixels, "1" to scale), the step, the
// legend ("1" or "0").
constexpr int32_t SettingsWidthWayLine = SettingsCurveGroupLine + 1;
constexpr int32_t SettingsWidthStepLine = SettingsCurveGroupLine + 2;
constexpr int32_t SettingsLegendLine = SettingsCurveGroupLine + 3;

enum class TSettingsState {
  Read,        // the file's lines were applied
  Missing,     // no file: the defaults, as on the first start
  Unreadable,  // the file is there but could not be read, after waiting for it a while: the
               // defaults stand in, and the file must not be saved over
  Foreign,     // read, but plainly not a settings file (LooksLikeSettingsFile): the defaults
               // stand in; only when the options refuse such a file
};

// What a reader of the settings file asks of it.
struct TSettingsReadOptions {
  bool mustExist = false;      // a missing file is a failure, not the first start
  bool refuseForeign = false;  // a file that plainly is not a settings file is not applied
};

struct TSettingsRead {
  TSettingsState state = TSettingsState::Missing;
  rtl::FileError error;  // the file layer's failure when Missing or Unreadable
  int32_t badLine = 0;   // when Foreign: the first line that shows it (LooksLikeSettingsFile)
  bool mustExist = false;

  // The settings can be used: the file was read, or it is missing where that is the first start.
  bool Usable() const {
    return state == TSettingsState::Read || (state == TSettingsState::Missing && !mustExist);
  }
};

// The one reader of the settings file: sets settings to the defaults, then applies the file's
// lines when the file exists, loads and (with refuseForeign) looks like a settings file. Says what
// it found; whatever it found, settings is usable (the defaults where nothing was applied).
// Malformed numbers read as 0, then clamp.
TSettingsRead ReadSettingsFile(const std::u16string& DatFile, TSettings& settings,
                               const TSettingsReadOptions& options = {});

// Writes the 5151 lines (then the preview's five lines and the later lines read) as UTF-8 with a byte-order mark, replacing the
// file atomically: on failure the old file stays as it was. Returns false on failure, with the
// reason in error.
// Before that, a copy of the old file, whatever it holds, is kept beside it as "k805.dat.bak"
// (BackupFileOf); an old file that cannot be read leaves the copy as it was, and a copy that
// cannot be written does not stop the save.
bool SaveDatFile(const std::u16string& DatFile, const TSettings& settings, rtl::FileError& error);

// The settings file's name with ".bak" added.
std::u16string BackupFileOf(const std::u16string& DatFile);

// The save of SaveDatFile for any of the program's own files: the old file's bytes copied to
// BackupFileOf(file) first, then lines written as UTF-8 with the mark and CR LF, atomically.
bool SaveLinesWithBackup(const std::u16string& file, const std::vector<std::u16string>& lines,
                         rtl::FileError& error);

// True unless the lines are plainly not a settings file: line 1, line 2, line 8 or a width line
// that does not read as an integer. Every file the window writes passes, and so does every shorter
// one; the comments, the folder and the check boxes are not looked at. badLine (when given) gets
// the number of the first line that fails, or 0.
bool LooksLikeSettingsFile(const std::vector<std::u16string>& lines, int32_t* badLine = nullptr);

// The two halves of the file format, for the functions above and for the tests.
void ApplySettingsLines(const std::vector<std::u16string>& lines, TSettings& settings);
std::vector<std::u16string> SettingsLines(const TSettings& settings);
