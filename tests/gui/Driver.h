// What the driver's command line sets, and the one k805.exe process that a test is running, which
// the watchdog ends when a test outlives its time.
#pragma once

#include <windows.h>

#include <string>

namespace guitest {

struct DriverOptions {
  std::wstring k805Exe;           // the program under test
  std::wstring screenshotFolder;  // where the screenshot requests go; empty: no screenshots
};

const DriverOptions& Options();

void SetRunningProcess(HANDLE process);  // nullptr when none runs

}  // namespace guitest
