// The settings file beside the executable (the executable's name with ".dat"): window position,
// the import folder, the four element-kind check boxes, the selected table and all twenty tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "converter/WidthTables.h"

struct TSettings {
  int32_t Fmx = 50;  // window left
  int32_t Fmy = 50;  // window top
  std::u16string ImportFolder;  // folder of the JWF import dialog
  bool PointsChecked = false;      // "点": points and marks
  bool DimensionsChecked = false;  // "寸法図形": the lines of dimensions
  bool SolidsChecked = false;      // "ソリッド": two-corner and "se" solids
  bool AnyColourChecked = false;   // "任意色": among those, the solids of the arbitrary colour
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
// Writes the 5148 lines as UTF-8 with a byte-order mark, replacing the file atomically: on failure
// the old file stays as it was. Returns false on failure, with the reason in error when given.
bool SaveDatFile(const std::u16string& DatFile, const TSettings& settings,
                 std::string* error = nullptr);

// The two halves of the file format, for the functions above and for the tests.
void ApplySettingsLines(const std::vector<std::u16string>& lines, TSettings& settings);
std::vector<std::u16string> SettingsLines(const TSettings& settings);
