// The Escape key held down on the desktop while a conversion runs, in a window of another program:
// the key was meant for that window, so neither k805-batch.exe nor the window program may stop.
// (The window program stops on Escape only while one of its own windows is in front.)
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "form/ControlIds.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/Drawings.h"
#include "tests/gui/Driver.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"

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

// A plain window of the driver's own process, brought to the foreground: "another program".
class ForeignWindow {
 public:
  ForeignWindow()
      : hwnd_(CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"another program", WS_POPUP | WS_VISIBLE,
                              0, 0, 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr),
                              nullptr)) {
    SetForegroundWindow(hwnd_);
  }
  ~ForeignWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
  }
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;
  HWND Handle() const { return hwnd_; }

 private:
  HWND hwnd_;
};

TEST(BatchKeyTest, EscapeHeldInAnotherProgramDoesNotStopTheWindowsConversion) {
  K805Run run;
  Settings settings;
  settings.Table(1).At(1, 2) = 18;
  run.WriteSettings(settings);
  run.WriteFile(L"JWC_TEMP.TXT", TypicalDrawing);
  const HWND window = run.Start();
  ForeignWindow other;
  ASSERT_TRUE(other.Handle());
  WaitUntil([&] { return GetForegroundWindow() == other.Handle(); }, 10000,
            "the other window in front");
  {
    HeldKey escape(VK_ESCAPE);
    // The input reaches the desktop's key state a moment after it is sent, once the window in
    // front (ours, in this thread) has taken its messages; a held key repeats its key-down, as the
    // keyboard does.
    WaitUntil(
        [] {
          MSG message;
          while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
          if ((GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0) return true;
          SendKey(VK_ESCAPE, true);
          return false;
        },
        10000, "the desktop to show Escape as held");
    // OK pressed without bringing the window to the front: the button's click as its panel
    // hears it.
    const HWND ok = K805Window(run, window).Control(IdButton1);
    PostMessageW(GetParent(ok), WM_COMMAND, MAKEWPARAM(IdButton1, BN_CLICKED),
                 reinterpret_cast<LPARAM>(ok));
    run.WaitForEnd();
  }
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("18"));
}

}  // namespace
}  // namespace guitest
