// k805-batch.exe under Wine, with the Escape key held down on the desktop. The window program's
// conversion stops on Escape (it polls the system-wide key state); the console program must not:
// the key was meant for some other window.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "tests/gui/Drawings.h"
#include "tests/gui/Driver.h"
#include "tests/gui/K805Run.h"

namespace guitest {
namespace {

void SendKey(WORD key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &input, sizeof(input));
}

// Holds a key down from construction until destruction, also when a check throws in between.
class HeldKey {
 public:
  explicit HeldKey(WORD key) : key_(key) { SendKey(key_, true); }
  ~HeldKey() { SendKey(key_, false); }
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;

 private:
  WORD key_;
};

// Runs k805-batch.exe (beside the program under test) in run's folder and returns its exit code.
DWORD RunBatch(const K805Run& run, const std::wstring& arguments) {
  const std::filesystem::path batch =
      std::filesystem::path(Options().k805Exe).parent_path() / L"k805-batch.exe";
  std::wstring commandLine = L"\"" + batch.wstring() + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      run.Folder().c_str(), &startup, &process)) {
    ADD_FAILURE() << "cannot start k805-batch.exe";
    return 255;
  }
  DWORD code = 255;
  if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

TEST(BatchKeyTest, EscapeHeldInAnotherWindowDoesNotStopTheConversion) {
  K805Run run;
  Settings settings;
  settings.Table(1).At(1, 2) = 18;
  run.WriteSettings(settings);
  run.WriteFile(L"JWC_TEMP.TXT", TypicalDrawing);
  DWORD code = 255;
  {
    HeldKey escape(VK_ESCAPE);
    ASSERT_TRUE(GetAsyncKeyState(VK_ESCAPE) & 0x8000) << "the desktop does not show Escape as held";
    code = RunBatch(run, L"--settings k805.dat --table 1 JWC_TEMP.TXT");
  }
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("18"));
}

}  // namespace
}  // namespace guitest
