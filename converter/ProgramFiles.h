// The program's files: the host's exchange file and the settings file beside the executable.
#pragma once

#include <string>
#include <string_view>

// The host's exchange file, always in the program's folder.
extern const std::u16string ExchangeFileName;  // "JWC_TEMP.TXT"
// The window program, whose settings file (DatFileOf) k805-batch reads beside itself.
extern const std::u16string WindowProgramName;  // "k805.exe"

// The folder of the executable's full name, with its trailing separator.
std::u16string ExePathOf(std::u16string_view exeFullName);
// The executable's full name with its extension replaced by ".dat" (same folder, same base name).
std::u16string DatFileOf(std::u16string_view exeFullName);
