// SaveDatFile for a test that needs the settings file written before it goes on: a failure says
// why in the assertion's message.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "converter/SettingsFile.h"
#include "platform/rtl/FileError.h"

inline testing::AssertionResult SettingsSaved(const std::u16string& file, const TSettings& settings) {
  rtl::FileError error;
  if (SaveDatFile(file, settings, error)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << error.message;
}
