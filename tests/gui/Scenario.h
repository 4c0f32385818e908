// The start and the end that most window tests share: k805.exe opened on the typical drawing with
// the given settings, and the settings file it leaves after ending well.
#pragma once

#include <gtest/gtest.h>

#include "tests/gui/Drawings.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"

namespace guitest {

inline K805Window StartWith(K805Run& run, const Settings& settings) {
  run.WriteFile(L"JWC_TEMP.TXT", TypicalDrawing);
  run.WriteSettings(settings);
  return K805Window(run, run.Start());
}

inline WrittenSettings SettingsAfterEnd(K805Run& run) {
  EXPECT_EQ(run.WaitForEnd(), 0u);
  return run.ReadSettings();
}

}  // namespace guitest
