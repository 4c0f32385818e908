// The settings file beside the executable (the executable's name with ".dat"): window position,
// the import folder, the four element-kind check boxes, the selected table and all twenty tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "converter/WidthTables.h"
#include "platform/rtl/FileError.h"

struct TSettings {
  int32_t Fmx = 50;  // window left
  int32_t Fmy = 50;  // window top
  std::u16string ImportFolder;  // folder of the JWF import dialog
  TElementKinds Kinds;  // the four check boxes "点", "寸法図形", "ソリッド", "任意色"
  int32_t LayN = 1;  // selected table, 1..20
  TLayerTables LayTbl;
};

// Lines in the file: 8 header lines, then per table a comment line and 256 widths.
constexpr int32_t SettingsHeaderLines = 8;
constexpr int32_t SettingsLinesPerTable = 1 + LayerTableCells;
constexpr int32_t SettingsFileLines = SettingsHeaderLines + LayerTableCount * SettingsLinesPerTable;

// Sets settings to the defaults, then applies the file's lines when the file exists and loads.
// Missing or unreadable file: the defaults stay, silently. Malformed numbers read as 0, then clamp.
void OpenDatFile(const std::u16string& DatFile, TSettings& settings);

enum class TSettingsState {
  Read,        // the file's lines were applied
  Missing,     // no file: the defaults, as on the first start
  Unreadable,  // the file is there but could not be read, after waiting for it a while: the
               // defaults stand in, and the file must not be saved over
};

struct TSettingsRead {
  TSettingsState state = TSettingsState::Missing;
  rtl::FileError error;  // the file layer's failure when Missing or Unreadable
};

// OpenDatFile that says what it found.
TSettingsRead OpenDatFileChecked(const std::u16string& DatFile, TSettings& settings);

// Writes the 5148 lines as UTF-8 with a byte-order mark, replacing the file atomically: on failure
// the old file stays as it was. Returns false on failure, with the reason in error.
// Before that, a copy of the old file, whatever it holds, is kept beside it as "k805.dat.bak"
// (BackupFileOf); an old file that cannot be read leaves the copy as it was, and a copy that
// cannot be written does not stop the save.
bool SaveDatFile(const std::u16string& DatFile, const TSettings& settings, rtl::FileError& error);

// The settings file's name with ".bak" added.
std::u16string BackupFileOf(const std::u16string& DatFile);

// True unless the lines are plainly not a settings file: line 1, line 2, line 8 or a width line
// that does not read as an integer. Every file the window writes passes, and so does every shorter
// one; the comments, the folder and the check boxes are not looked at. badLine (when given) gets
// the number of the first line that fails, or 0.
bool LooksLikeSettingsFile(const std::vector<std::u16string>& lines, int32_t* badLine = nullptr);

// The two halves of the file format, for the functions above and for the tests.
void ApplySettingsLines(const std::vector<std::u16string>& lines, TSettings& settings);
std::vector<std::u16string> SettingsLines(const TSettings& settings);
