/*
 * Gives a GUI test its own folder with a copy of k805.exe, runs the program there and reports its
 * window, exit code and files. Input files go in before Launch, and results are read back after
 * WaitForEnd. Launch fills process_, the waits read its handle, and CloseProcess clears it, so
 * WaitForWindow and WaitForEnd need a launch first.
 */
#include "tests/gui/K805Run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/gui/Desktop.h"
#include "tests/gui/Driver.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Text.h"

namespace guitest {

const std::wstring WindowCaption = L"k805－レイヤ→線幅変換";

namespace {

constexpr DWORD StartTimeoutMs = 30000;  // the first start in a fresh Wine prefix is slow
constexpr DWORD EndTimeoutMs = 20000;

std::wstring FreshFolder() {
  static std::atomic<int> counter{0};
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  // The process ID keeps drivers running side by side apart, the counter the runs within one
  // driver: process 812 gets k805-gui-812-0, then k805-gui-812-1.
  std::wstring folder = std::wstring(temp) + L"k805-gui-" + std::to_wstring(GetCurrentProcessId()) +
                        L"-" + std::to_wstring(counter++) + L"\\";
  // Process IDs are reused, so a folder of the same name may be left from an earlier driver.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

K805Run::K805Run() : folder_(FreshFolder()) {
  const std::wstring exe = Options().k805Exe;
  if (!CopyFileW(exe.c_str(), PathOf(L"k805.exe").c_str(), FALSE)) {
    throw std::runtime_error("cannot copy the program under test: " + Utf8(exe));
  }
}

K805Run::~K805Run() {
  if (process_.hProcess && !HasEnded()) {
    // A test that failed (or threw) while the program still ran: a picture of the whole screen
    // shows what stood there, a box that nobody answered, say.
    if (testing::Test::HasFailure() || std::uncaught_exceptions() > 0) {
      RequestScreenshot(CurrentTestName() + "-failed",
                        RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    }
    TerminateProcess(process_.hProcess, 3);
    // TerminateProcess returns before the process is gone, and Windows won't delete the file of a
    // running program, so the folder has to wait.
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseProcess();
  // The overload with an error code reports a failed removal without throwing, which a destructor
  // must not do.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void K805Run::WriteFile(const std::wstring& name, const std::string& bytes) const {
  std::ofstream out(std::filesystem::path(PathOf(name)), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open ends here too, since writing to an unopened stream leaves it in a failed state.
  if (!out) throw std::runtime_error("cannot write " + Utf8(PathOf(name)));
}

std::string K805Run::ReadFile(const std::wstring& name) const {
  std::ifstream in(std::filesystem::path(PathOf(name)), std::ios::binary);
  if (!in) return "<no file>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool K805Run::HasFile(const std::wstring& name) const {
  return std::filesystem::exists(std::filesystem::path(PathOf(name)));
}

HWND K805Run::Start() {
  Launch();
  return WaitForWindow();
}

void K805Run::Launch() {
  CloseProcess();
  // Quoted because the temporary folder's path may contain spaces, and kept in a variable because
  // CreateProcessW needs a writable command line.
  std::wstring commandLine = L"\"" + PathOf(L"k805.exe") + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder_.c_str(), &startup, &process_)) {
    throw std::runtime_error("cannot start k805.exe");
  }
  SetRunningProcess(process_.hProcess);
}

// The form's own class, since a message box of the program carries the same caption.
HWND K805Run::WaitForWindow() {
  WaitForInputIdle(process_.hProcess, StartTimeoutMs);
  HWND window = nullptr;
  WaitUntil([&] {
    // Ends the wait at once when the program dies early, instead of using up the whole timeout.
    if (HasEnded()) throw std::runtime_error("k805.exe ended before its window was shown");
    window = nullptr;
    for (HWND candidate : TopLevelWindowsOf(process_.dwProcessId)) {
      if (IsWindowVisible(candidate) && WindowText(candidate) == WindowCaption &&
          ClassName(candidate) == L"k805.Form") {
        window = candidate;
      }
    }
    return window != nullptr;
  }, StartTimeoutMs, "the window captioned k805－レイヤ→線幅変換");
  // The host starts the tool from its own window; the tool's window then comes to the front.
  SetForegroundWindow(window);
  WaitUntil([&] { return GetForegroundWindow() == window; }, 5000, "k805's window to come to the front");
  Settle(window);
  return window;
}

// A timeout of 0 only polls. A run with no process, not yet launched or already closed, counts as
// ended.
bool K805Run::HasEnded() const {
  return !process_.hProcess || WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0;
}

DWORD K805Run::WaitForEnd() {
  if (WaitForSingleObject(process_.hProcess, EndTimeoutMs) != WAIT_OBJECT_0) {
    throw std::runtime_error("k805.exe did not end after its window was closed");
  }
  // The handle stays open after the end, so the exit code can still be read.
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

void K805Run::CloseProcess() {
  SetRunningProcess(nullptr);
  if (process_.hProcess) CloseHandle(process_.hProcess);
  if (process_.hThread) CloseHandle(process_.hThread);
  // Zeroed handles make a second call harmless, as when the destructor follows a run that never
  // started.
  process_ = PROCESS_INFORMATION{};
}

}  // namespace guitest
