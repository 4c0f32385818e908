// Files that another program holds, and a settings file with the read-only attribute, met by the
// real programs under Wine: the driver itself holds the file open without sharing it, as a virus
// scanner or the search indexer does for a moment, and lets it go after a while.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "form/ControlIds.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/Drawings.h"
#include "tests/gui/Driver.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"
#include "tests/gui/SystemDialogs.h"
#include "tests/gui/Text.h"
#include "tests/gui/UserInput.h"

namespace guitest {
namespace {

// A file opened with no sharing at all, let go after the given time, by Release, or when the
// object goes, whichever comes first.
class HeldFile {
 public:
  // The time starts here, not when the program under test first tries the file, so a slow program
  // start shortens the part of the hold it meets. OPEN_EXISTING makes the file a precondition:
  // write it before constructing this.
  HeldFile(const std::wstring& path, std::chrono::milliseconds hold)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)),
        stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + Utf8(path));
    // Started last, when both handles exist, because the thread uses them at once. It captures
    // this, which is why the object can be neither copied nor assigned.
    releaser_ = std::thread([this, hold] {
      WaitForSingleObject(stop_, static_cast<DWORD>(hold.count()));
      Close();
    });
  }
  ~HeldFile() {
    // The order matters: the event ends the wait early, the join makes sure the file is closed,
    // and only then may the event the thread waited on go. After the destructor the test can open
    // the file again.
    Release();
    releaser_.join();
    CloseHandle(stop_);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // The event is manual-reset and stays set, so a call before the thread begins to wait, or a
  // second call, does no harm. The file itself is closed by the thread, possibly a little after
  // this returns.
  void Release() { SetEvent(stop_); }

 private:
  void Close() {
    // Swapping in the invalid value lets one caller at most get the real handle, so a repeated
    // call closes nothing.
    const HANDLE handle = InterlockedExchangePointer(&handle_, INVALID_HANDLE_VALUE);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }

  HANDLE handle_;
  HANDLE stop_;
  std::thread releaser_;
};

// k805-batch.exe from the folder of the k805.exe under test, with its error output in a file.
struct BatchResult {
  DWORD exitCode = 0;
  std::string errors;
};

BatchResult RunBatch(const K805Run& run, const std::wstring& arguments) {
  const std::wstring exe = Options().k805Exe;
  // Keeps the folder with its separator: C:\x\k805.exe gives C:\x\. Without a separator npos + 1
  // wraps to 0, which leaves the bare program name.
  const std::wstring batch = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"k805-batch.exe";
  // The batch program can write to the file only if the handle is inheritable and CreateProcessW
  // is told to pass handles on; both are needed.
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  const std::wstring errorFile = run.PathOf(L"batch-errors.txt");
  HANDLE errors = CreateFileW(errorFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdError = errors;
  startup.hStdOutput = errors;
  std::wstring commandLine = L"\"" + batch + L"\" " + arguments;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, hence the modifiable buffer. With no separate
  // program name it takes the program from the first quoted part.
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                      nullptr, run.Folder().c_str(), &startup, &process)) {
    CloseHandle(errors);
    throw std::runtime_error("cannot start k805-batch.exe");
  }
  // The result of the wait is not looked at: a program still running after 60 seconds yields
  // STILL_ACTIVE (259), which matches neither exit code the tests expect.
  WaitForSingleObject(process.hProcess, 60000);
  BatchResult result;
  GetExitCodeProcess(process.hProcess, &result.exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(errors);
  result.errors = run.ReadFile(L"batch-errors.txt");
  return result;
}

// The output goes to a file other than the drawing, so a test can check that the input stays
// unchanged. The quotes keep paths with spaces in one piece.
std::wstring BatchArguments(const K805Run& run) {
  return L"--table 1 --settings \"" + run.PathOf(L"k805.dat") + L"\" --output \"" +
         run.PathOf(L"out.txt") + L"\" \"" + run.PathOf(L"JWC_TEMP.TXT") + L"\"";
}

// A message box that k805 shows before its window: its text, then Enter presses its button.
std::wstring AcknowledgeBoxBeforeWindow(const K805Run& run) {
  HWND box = nullptr;
  WaitUntil([&] { return (box = FindTopLevel(run.ProcessId(), L"#32770")) != nullptr; }, 30000,
            "a message box of k805.exe");
  std::wstring text;
  // A message box may hold more than one Static control, such as one for its icon; the longest
  // text is taken as the message. It must be read before Enter destroys the box.
  for (HWND child : ChildrenOf(box)) {
    if (ClassName(child) == L"Static" && WindowText(child).size() > text.size()) text = WindowText(child);
  }
  RequestScreenshot(CurrentTestName() + "-message", ScreenRect(box));
  SetForegroundWindow(box);
  WaitUntil([&] { return GetForegroundWindow() == box; }, 5000, "the message box to come to the front");
  PressKey(VK_RETURN);
  WaitUntil([&] { return !IsWindow(box); }, 10000, "the message box to close");
  return text;
}

TEST(file_safety_test, batch_waits_for_an_output_file_held_for_a_second) {
  K805Run run;
  run.WriteFile(L"JWC_TEMP.TXT", TypicalDrawing);
  run.WriteSettings(NumberedTables());
  run.WriteFile(L"out.txt", "old\r\n");
  BatchResult result;
  {
    HeldFile held(run.PathOf(L"out.txt"), std::chrono::milliseconds(1000));
    // Runs inside the block so that the hold overlaps the program; the block's end then frees
    // out.txt for the checks below.
    result = RunBatch(run, BatchArguments(run));
  }
  EXPECT_EQ(result.exitCode, 0u) << result.errors;
  EXPECT_EQ(run.ReadFile(L"out.txt"), TypicalDrawingWithWidth("101"));
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawing);
}

TEST(file_safety_test, batch_gives_up_on_an_output_file_held_for_five_seconds) {
  K805Run run;
  run.WriteFile(L"JWC_TEMP.TXT", TypicalDrawing);
  run.WriteSettings(NumberedTables());
  run.WriteFile(L"out.txt", "old\r\n");
  BatchResult result;
  {
    // The program has to give up before the five seconds are over, or it would find the file free
    // and succeed. Once it has ended, the block's end cuts the rest of the hold short.
    HeldFile held(run.PathOf(L"out.txt"), std::chrono::milliseconds(5000));
    result = RunBatch(run, BatchArguments(run));
  }
  EXPECT_EQ(result.exitCode, 1u) << result.errors;
  EXPECT_NE(result.errors.find("out.txt"), std::string::npos) << result.errors;
  EXPECT_EQ(run.ReadFile(L"out.txt"), "old\r\n");
}

TEST(file_safety_test, settings_held_for_the_first_second_are_read_after_waiting) {
  K805Run run;
  run.WriteFile(L"JWC_TEMP.TXT", TypicalDrawing);
  run.WriteSettings(NumberedTables());
  HWND handle = nullptr;
  {
    HeldFile held(run.PathOf(L"k805.dat"), std::chrono::milliseconds(1000));
    handle = run.Start();
  }
  K805Window window(run, handle);
  // This comment comes from the settings file, so it shows that the held file was read in the end
  // and not passed over for defaults.
  EXPECT_EQ(WindowText(window.Control(IdEdit1)), L"table 1");
  window.Screenshot();
  window.Click(IdButton1);
  EXPECT_EQ(run.WaitForEnd(), 0u);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("101"));
}

TEST(file_safety_test, an_exchange_file_held_throughout_is_named_and_left_as_it_was) {
  K805Run run;
  run.WriteFile(L"JWC_TEMP.TXT", TypicalDrawing);
  run.WriteSettings(NumberedTables());
  {
    // The minute is only an upper limit: the file stays held through loading, the message and OK,
    // and the block's end lets it go.
    HeldFile held(run.PathOf(L"JWC_TEMP.TXT"), std::chrono::milliseconds(60000));
    // Launch and WaitForWindow replace Start here, because the message box has to be answered
    // before the window appears.
    run.Launch();
    const std::wstring message = AcknowledgeBoxBeforeWindow(run);
    EXPECT_NE(message.find(L"読み込めませんでした"), std::wstring::npos) << Utf8(message);
    EXPECT_NE(message.find(L"JWC_TEMP.TXT"), std::wstring::npos) << Utf8(message);
    K805Window window(run, run.WaitForWindow());
    window.Screenshot();
    window.Click(IdButton1);
    EXPECT_EQ(run.WaitForEnd(), 0u);
  }
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawing);
  EXPECT_EQ(run.ReadSettings().Problem(), "");
}

TEST(file_safety_test, a_read_only_settings_file_is_not_replaced_and_the_box_offers_to_retry) {
  K805Run run;
  K805Window window = StartWith(run, NumberedTables());
  const std::string before = run.ReadFile(L"k805.dat");
  const std::wstring settings = run.PathOf(L"k805.dat");
  // Set only now, when the program has already started with the file writable, so that just the
  // save at closing meets the attribute.
  SetFileAttributesW(settings.c_str(), FILE_ATTRIBUTE_READONLY);
  // Cancel leaves the drawing alone but still saves the settings, which is what brings up the box.
  window.Click(IdButton2);
  const ConfirmationBox box = WaitForConfirmation(window);
  EXPECT_NE(box.text.find(L"設定を保存できませんでした"), std::wstring::npos) << Utf8(box.text);
  EXPECT_NE(box.text.find(L"読み取り専用"), std::wstring::npos) << Utf8(box.text);
  EXPECT_TRUE(box.hasCancel);
  window.Screenshot("retry", box.handle);
  // Cancel in the box gives up the save and lets the program end, with the old settings bytes
  // still in place.
  Answer(window, box, Reply::Cancel, AnswerBy::Click);
  EXPECT_EQ(run.WaitForEnd(), 0u);
  // Windows does not delete a read-only file, and the run's folder is removed when the run goes.
  SetFileAttributesW(settings.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(run.ReadFile(L"k805.dat"), before);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawing);
}

TEST(file_safety_test, settings_held_for_a_second_at_closing_are_saved_after_waiting) {
  K805Run run;
  K805Window window = StartWith(run, NumberedTables());
  window.ClickTab(4);  // OK on tab ⑤ makes table 5 the selected one
  {
    HeldFile held(run.PathOf(L"k805.dat"), std::chrono::milliseconds(1000));
    window.Click(IdButton1);
    // Waiting inside the block leaves the release to the timer; ending the block first would free
    // the file at once and the save might never meet the hold.
    EXPECT_EQ(run.WaitForEnd(), 0u);
  }
  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.SelectedTable(), "5");
  // The numbered tables give the drawing's segment 100 plus the table number, so 105 shows that
  // table 5 was used, where table 1 gives 101.
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("105"));
}

}  // namespace
}  // namespace guitest
