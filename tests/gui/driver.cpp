// k805-gui-driver: the window tests. Usage, under Wine:
//   k805-gui-driver [--exe=K805.EXE] [--screenshots=FOLDER] [--timeout=SECONDS] [GoogleTest flags]
// --exe defaults to app\k805.exe of the same build. With --screenshots, a test that wants a picture
// of the window writes NAME.request there (left top width height) and waits until the script that
// runs it has taken the picture and removed the request. The watchdog ends the driver, and the
// k805.exe it started, with exit code 4 once --timeout (default 100) seconds have passed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/gui/Driver.h"

namespace guitest {
namespace {

DriverOptions options;
std::atomic<HANDLE> runningProcess{nullptr};
DWORD timeoutSeconds = 100;

std::wstring DefaultExe() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self);
  // The driver is <build>\tests\gui\k805-gui-driver.exe, the program <build>\app\k805.exe.
  for (int level = 0; level < 3; ++level) path = path.substr(0, path.find_last_of(L"\\/"));
  return path + L"\\app\\k805.exe";
}

bool TakeOption(const wchar_t* argument, const wchar_t* name, std::wstring& value) {
  const size_t length = std::wcslen(name);
  if (std::wcsncmp(argument, name, length) != 0) return false;
  value = argument + length;
  return true;
}

// Removes the driver's own options from the command line; GoogleTest gets the rest.
void ReadOptions(int& argc, wchar_t** argv) {
  options.k805Exe = DefaultExe();
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    std::wstring timeout;
    if (TakeOption(argv[i], L"--exe=", options.k805Exe)) continue;
    if (TakeOption(argv[i], L"--screenshots=", options.screenshotFolder)) continue;
    if (TakeOption(argv[i], L"--timeout=", timeout)) {
      timeoutSeconds = static_cast<DWORD>(std::wcstoul(timeout.c_str(), nullptr, 10));
      continue;
    }
    argv[kept++] = argv[i];
  }
  argc = kept;
}

DWORD WINAPI Watchdog(void*) {
  Sleep(timeoutSeconds * 1000);
  std::fprintf(stderr, "k805-gui-driver: timed out after %lu seconds\n", timeoutSeconds);
  std::fflush(stderr);
  if (HANDLE process = runningProcess.load()) TerminateProcess(process, 4);
  ExitProcess(4);
}

}  // namespace

const DriverOptions& Options() { return options; }

void SetRunningProcess(HANDLE process) { runningProcess.store(process); }

}  // namespace guitest

int wmain(int argc, wchar_t** argv) {
  // A crash, here or in k805.exe (which inherits the mode), must fail the run, not open a dialog
  // that nobody under Xvfb will close.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  guitest::ReadOptions(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  if (HANDLE watchdog = CreateThread(nullptr, 0, guitest::Watchdog, nullptr, 0, nullptr)) {
    CloseHandle(watchdog);
  }
  return RUN_ALL_TESTS();
}
