// Arbitrary bytes as the settings file: read, written, read again.
//
// Properties: the save succeeds; the second read gives exactly the settings of the first (every
// value that the reader accepts survives the writer), and every table cell lies in -1..30000.
#include <cstdint>
#include <string>

#include "converter/SettingsFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

void CheckCells(const TSettings& s) {
  for (int32_t n = 1; n <= LayerTableCount; ++n) {
    for (int32_t w : s.LayTbl[n].lay) {
      if (w < KeepWidth || w > MaxWidth) fuzz::Fail("a width outside -1..30000 was read");
    }
  }
}

void CheckSame(const TSettings& a, const TSettings& b) {
  if (a.Fmx != b.Fmx || a.Fmy != b.Fmy) fuzz::Fail("the window position changed");
  if (a.ImportFolder != b.ImportFolder) fuzz::Fail("the import folder changed");
  if (a.Kinds != b.Kinds) fuzz::Fail("a check box changed");
  if (a.LayN != b.LayN) fuzz::Fail("the selected table changed");
  for (int32_t n = 1; n <= LayerTableCount; ++n) {
    if (a.LayTbl[n].Comment != b.LayTbl[n].Comment) fuzz::Fail("a comment changed");
    if (a.LayTbl[n].lay != b.LayTbl[n].lay) fuzz::Fail("a width changed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::u16string file = fuzz::ScratchFile("k805.dat");
  fuzz::WriteInput(file, data, size);

  TSettings first;
  ReadSettingsFile(file, first);
  CheckCells(first);
  rtl::FileError error;
  if (!SaveDatFile(file, first, error)) fuzz::Fail("SaveDatFile: " + error.message);
  TSettings second;
  ReadSettingsFile(file, second);
  CheckSame(first, second);
  return 0;
}
