// k805-window-bench: the CPU time k805.exe spends on what a drafter does most in its window,
// measured in the real window under Wine: a tab switch, "ALL 0" and the JWF import; and, on a
// drawing of the caller's, how long the window takes to appear and what a change of cell, tab or
// check box costs (each updates the status line's counts). Not a test: it checks nothing and
// prints figures, which scripts/bench-window.sh gathers over several runs. Usage:
//
//   k805-window-bench --exe=K805.EXE [--switches=N] [--fills=N] [--imports=N]
//   k805-window-bench --exe=K805.EXE --drawing=FILE [--opens=N] [--switches=N]
//
// Each figure is the growth of k805.exe's user and kernel time (see LinuxCpuClock) over N actions,
// each driven by the mouse and waited for until the window is idle again, divided by N. The times
// come in steps of 10 ms: many actions make the average fine enough. The boxes that come with a
// fill or an import cost more than what they start; they are measured alone (answered No, or a
// file that imports nothing) and taken off. It prints, in milliseconds:
//
//   tab_switch_ms              a click on the other tab: the table left is stored, the next shown
//   tab_click_ms               a click on the tab already shown, for comparison
//   fill_ms                    ALL 0 / ALL -1 answered Yes, less the same answered No
//   fill_with_box_ms           ALL 0 / ALL -1 answered Yes
//   import_ms                  a JWF file read into the grid, less choosing a file that is not one
//   import_with_dialog_ms      a JWF file chosen and read
//   resize_ms                  one step of a resize, as a drag of the window's corner makes
//                              them (12 pixels each way), until the grid has painted itself
//
// and with --drawing (FILE copied in as the exchange file, the settings file's tables full):
//
//   open_ms                    from the start of k805.exe until its window is shown, one line per
//                              start (wall time, in steps of the 20 ms that the wait polls)
//   cell_move_ms               an arrow key in the grid: the current cell and the status line
//   drawing_tab_switch_ms      a tab switch: another table, so another count of what changes
//   check_box_ms               a click on a check box: other kinds take part
//   preview_first_open_ms      F5 the first time: the preview's window made, its picture built and
//                              drawn (every glyph of its texts asked of the system's fonts)
//   preview_open_ms            F5 again after closing it
//   preview_edit_ms            a width typed and Enter, and the arrow key back: the picture built
//                              once and drawn twice
//   preview_move_ms            an arrow key: the picture drawn once with another layer highlighted
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

#include "form/ControlIds.h"
#include "platform/gui/WindowTestMessages.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/Drawings.h"
#include "tests/gui/Driver.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/SystemDialogs.h"
#include "tests/gui/Text.h"

namespace guitest {
namespace {

DriverOptions options;

struct BenchOptions {
  int switches = 20;
  int fills = 6;
  int imports = 4;
  int opens = 3;
  std::wstring drawing;  // the drawing mode's exchange file
};

// The process's user and kernel time as Linux accounts it. Wine's GetProcessTimes gives next to
// nothing for another process (under Wine 8, 40 ms for six tab switches of the old program while
// /proc counts 14 s), so the figures come from
// /proc/<pid>/stat, which Wine shows on its Z: drive: utime and stime, fields 14 and 15, in clock
// ticks of 10 ms.
class LinuxCpuClock {
 public:
  // The Linux process whose command line names folder (a run's own folder: one process only).
  explicit LinuxCpuClock(const std::string& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot list Z:\\proc");
    do {
      const std::wstring name = found.cFileName;
      if (name.find_first_not_of(L"0123456789") != std::wstring::npos) continue;
      if (ReadAll(L"Z:\\proc\\" + name + L"\\cmdline").find(folder) == std::string::npos) continue;
      if (ReadAll(L"Z:\\proc\\" + name + L"\\cmdline").find("k805.exe") == std::string::npos) continue;
      stat_ = L"Z:\\proc\\" + name + L"\\stat";
    } while (stat_.empty() && FindNextFileW(search, &found));
    FindClose(search);
    if (stat_.empty()) throw std::runtime_error("no Linux process runs k805.exe from " + folder);
  }

  double Milliseconds() const {
    // The command name in parentheses may hold blanks; the fields are counted after it.
    const std::string line = ReadAll(stat_);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
      if (number == 14) utime = std::stoull(field);
      if (number == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) * 10.0;
  }

 private:
  static std::string ReadAll(const std::wstring& path) {
    std::ifstream in{std::filesystem::path(path), std::ios::binary};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::wstring stat_;
};

// The CPU time of k805.exe per call of action, over count calls.
double PerAction(const LinuxCpuClock& clock, K805Window& window, int count,
                 const std::function<void(int)>& action) {
  window.Settle();
  Sleep(200);  // the last repaints of what came before
  const double before = clock.Milliseconds();
  for (int i = 0; i < count; ++i) action(i);
  window.Settle();
  Sleep(200);
  window.Settle();
  return (clock.Milliseconds() - before) / count;
}

// Every cell of every table holds a number of three or four digits, as a full table would.
Settings FullTables() {
  Settings settings;
  for (int t = 1; t <= 20; ++t) {
    settings.Table(t).comment = L"table " + std::to_wstring(t);
    for (int group = 0; group < 16; ++group) {
      for (int layer = 0; layer < 16; ++layer) settings.Table(t).At(group, layer) = 100 * group + layer + t;
    }
  }
  return settings;
}

std::string EnvironmentFile() {
  std::string file;
  for (int group = 0; group < 16; ++group) {
    file += "LAYWID_";
    file += "0123456789ABCDEF"[group];
    for (int layer = 0; layer < 16; ++layer) {
      file += layer ? ',' : '=';
      file += std::to_string(10 * group + layer);
    }
    file += "\r\n";
  }
  return file;
}

void Fill(K805Window& window, int i, Reply reply) {
  window.Click(i % 2 ? IdButton3 : IdButton4);
  Answer(window, WaitForConfirmation(window), reply, AnswerBy::Click);
}

void Import(K805Window& window, const std::wstring& file) {
  window.Click(IdButton5);
  ChooseFile(window, WaitForOpenDialog(window), file);
}

// Cancel, answering the question of a program that asks about unstored edits.
void Cancel(K805Run& run, K805Window& window) {
  window.Click(IdButton2);
  WaitUntil([&] { return run.HasEnded() || FindTopLevel(run.ProcessId(), L"#32770") != nullptr; }, 20000,
            "k805 to end or ask");
  if (run.HasEnded()) return;
  HWND dialog = FindTopLevel(run.ProcessId(), L"#32770");
  if (FindDescendant(dialog, IDNO) == nullptr) {
    std::wstring texts;
    for (HWND child : ChildrenOf(dialog)) texts += L" [" + WindowText(child) + L"]";
    throw std::runtime_error("Cancel brought another box than the save question:" + Utf8(texts));
  }
  Answer(window, WaitForConfirmation(window), Reply::No, AnswerBy::Click);
  run.WaitForEnd();
}

int Run(const BenchOptions& bench) {
  K805Run run;
  std::filesystem::create_directories(std::filesystem::path(run.PathOf(L"env")));
  run.WriteFile(L"env\\widths.jwf", EnvironmentFile());
  run.WriteFile(L"env\\widths.txt", EnvironmentFile());
  run.WriteFile(L"JWC_TEMP.TXT", TypicalDrawing);
  run.WriteSettings(FullTables());
  K805Window window(run, run.Start());
  std::filesystem::path folder(run.Folder());
  const LinuxCpuClock clock(folder.parent_path().filename().string());
  // A first switch each way, so that both tables have been shown once before the clock runs.
  window.ClickTab(1);
  window.ClickTab(0);

  const double switchMs = PerAction(clock, window, bench.switches, [&](int i) { window.ClickTab(i % 2 ? 0 : 1); });
  // Clicks on one place wait out the double-click time; a few of them give the comparison.
  const double clickMs = PerAction(clock, window, 8, [&](int) { window.ClickTab(0); });
  const double fillYesMs = PerAction(clock, window, bench.fills, [&](int i) { Fill(window, i, Reply::Yes); });
  const double fillNoMs = PerAction(clock, window, bench.fills, [&](int i) { Fill(window, i, Reply::No); });
  const double importMs =
      PerAction(clock, window, bench.imports, [&](int) { Import(window, run.PathOf(L"env\\widths.jwf")); });
  const double notImportMs =
      PerAction(clock, window, bench.imports, [&](int) { Import(window, run.PathOf(L"env\\widths.txt")); });
  // Growing and shrinking in steps across the sizes where the grid first scrolls and then shows
  // every cell, each step waited for until the grid has painted it.
  // A program whose grid does not count its paints (an older build) has no figure.
  const SIZE start = window.ClientSize();
  const bool countsPaints = window.GridPaintCount() > 0;
  const double resizeMs = !countsPaints ? -1 : PerAction(clock, window, bench.switches * 2, [&](int i) {
    const int step = 1 + (i % 38 < 19 ? i % 38 : 38 - i % 38);  // 1, 2 .. 20, 19 .. 2, 1, 2 ..
    const int painted = window.GridPaintCount();
    window.ResizeClientTo(start.cx + 24 * step, start.cy + 18 * step);
    WaitUntil([&] { return window.GridPaintCount() > painted; }, 5000, "the grid to paint the new size");
  });

  std::printf("tab_switch_ms %.2f\n", switchMs);
  std::printf("tab_click_ms %.2f\n", clickMs);
  std::printf("fill_ms %.2f\n", fillYesMs - fillNoMs);
  std::printf("fill_with_box_ms %.2f\n", fillYesMs);
  std::printf("import_ms %.2f\n", importMs - notImportMs);
  std::printf("import_with_dialog_ms %.2f\n", importMs);
  if (countsPaints) std::printf("resize_ms %.2f\n", resizeMs);
  std::fflush(stdout);

  Cancel(run, window);
  return 0;
}

// Closes the window as its close box does. Nothing was edited (moves, tab switches and check box
// clicks in pairs), so nothing is asked; the message needs no free spot on the screen for a click.
void CloseUnchanged(K805Run& run, HWND window) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  run.WaitForEnd();
}

double MillisecondsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER now{};
  LARGE_INTEGER frequency{};
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

int RunDrawing(const BenchOptions& bench) {
  K805Run run;
  run.WriteSettings(FullTables());
  if (!CopyFileW(bench.drawing.c_str(), run.PathOf(L"JWC_TEMP.TXT").c_str(), FALSE)) {
    throw std::runtime_error("cannot copy the drawing");
  }
  for (int open = 0; open < bench.opens; ++open) {
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    run.Launch();
    HWND handle = run.WaitForWindow();
    std::printf("open_ms %.1f\n", MillisecondsSince(start));
    std::fflush(stdout);
    K805Window window(run, handle);
    if (open + 1 < bench.opens) {
      CloseUnchanged(run, handle);
      continue;
    }
    std::filesystem::path folder(run.Folder());
    const LinuxCpuClock clock(folder.parent_path().filename().string());
    window.ClickCell(1, 1);
    window.ClickTab(1);
    window.ClickTab(0);
    const double moveMs = PerAction(clock, window, bench.switches, [&](int i) {
      window.Press(static_cast<WORD>(i % 2 ? VK_LEFT : VK_RIGHT));
      window.Settle();
    });
    const double switchMs = PerAction(clock, window, bench.switches, [&](int i) { window.ClickTab(i % 2 ? 0 : 1); });
    const double checkMs = PerAction(clock, window, bench.switches, [&](int) { window.Click(IdCheckBox1); });
    std::printf("cell_move_ms %.2f\n", moveMs);
    std::printf("drawing_tab_switch_ms %.2f\n", switchMs);
    std::printf("check_box_ms %.2f\n", checkMs);
    std::fflush(stdout);

    // The preview: each action waited for until the preview has painted it.
    HWND preview = nullptr;
    const auto previewPaints = [&] {
      return static_cast<int>(SendMessageW(preview, gui::PaintCountMessage, 0, 0));
    };
    const auto waitForPaint = [&](int before) {
      WaitUntil([&] { return previewPaints() > before; }, 60000, "the preview to paint");
    };
    // A program without a preview (an older build, measured beside this one) has no figures. The
    // check box clicked last has the focus: the grid takes it back, for the typing.
    const std::wstring caption = L"k805 プレビュー";
    window.ClickCell(1, 1);
    bool hasPreview = true;
    const double firstOpenMs = PerAction(clock, window, 1, [&](int) {
      window.Press(VK_F5);
      try {
        WaitUntil([&] { return (preview = FindTopLevel(run.ProcessId(), L"k805.Image", &caption)) != nullptr; },
                  10000, "the preview to open");
      } catch (const std::runtime_error&) {
        hasPreview = false;
        return;
      }
      waitForPaint(0);
    });
    if (!hasPreview) {
      Cancel(run, window);
      return 0;
    }
    window.Press(VK_F5);
    WaitUntil([&] { return !IsWindowVisible(preview); }, 10000, "the preview to close");
    const double openMs = PerAction(clock, window, 1, [&](int) {
      const int before = previewPaints();
      window.Press(VK_F5);
      waitForPaint(before);
    });
    const double editMs = PerAction(clock, window, bench.switches, [&](int i) {
      const int before = previewPaints();
      window.Type(i % 2 ? L"50\r" : L"200\r");
      window.Press(VK_UP);
      waitForPaint(before);
    });
    const double previewMoveMs = PerAction(clock, window, bench.switches, [&](int i) {
      const int before = previewPaints();
      window.Press(static_cast<WORD>(i % 2 ? VK_LEFT : VK_RIGHT));
      waitForPaint(before);
    });
    std::printf("preview_first_open_ms %.2f\n", firstOpenMs);
    std::printf("preview_open_ms %.2f\n", openMs);
    std::printf("preview_edit_ms %.2f\n", editMs);
    std::printf("preview_move_ms %.2f\n", previewMoveMs);
    std::fflush(stdout);
    window.Press(VK_F5);
    Cancel(run, window);
  }
  return 0;
}

bool TakeNumber(const wchar_t* argument, const wchar_t* name, int& value) {
  const size_t length = std::wcslen(name);
  if (std::wcsncmp(argument, name, length) != 0) return false;
  value = static_cast<int>(std::wcstol(argument + length, nullptr, 10));
  return true;
}

}  // namespace

const DriverOptions& Options() { return options; }

void SetRunningProcess(HANDLE) {}

}  // namespace guitest

int wmain(int argc, wchar_t** argv) {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  guitest::BenchOptions bench;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    if (argument.rfind(L"--exe=", 0) == 0) {
      guitest::options.k805Exe = argument.substr(6);
    } else if (argument.rfind(L"--drawing=", 0) == 0) {
      bench.drawing = argument.substr(10);
    } else if (!guitest::TakeNumber(argv[i], L"--switches=", bench.switches) &&
               !guitest::TakeNumber(argv[i], L"--fills=", bench.fills) &&
               !guitest::TakeNumber(argv[i], L"--imports=", bench.imports) &&
               !guitest::TakeNumber(argv[i], L"--opens=", bench.opens)) {
      std::fprintf(stderr, "k805-window-bench: unknown argument %ls\n", argv[i]);
      return 2;
    }
  }
  if (guitest::options.k805Exe.empty() || bench.switches < 1 || bench.fills < 1 || bench.imports < 1 ||
      bench.opens < 1) {
    std::fprintf(stderr,
                 "usage: k805-window-bench --exe=K805.EXE [--switches=N] [--fills=N] [--imports=N]\n"
                 "       k805-window-bench --exe=K805.EXE --drawing=FILE [--opens=N] [--switches=N]\n");
    return 2;
  }
  try {
    return bench.drawing.empty() ? guitest::Run(bench) : guitest::RunDrawing(bench);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "k805-window-bench: %s\n", error.what());
    return 1;
  }
}
