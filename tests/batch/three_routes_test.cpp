// One table of runs, each made three ways: the conversion called directly, the window's handlers
// pressed as a drafter presses them, and the batch program run as a command. Both programs must
// write the same bytes on every input that both accept. (They differ by design after Escape: the
// window stops a long conversion and writes nothing, the batch program has no key to stop it.)
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "exchange/ExchangeFile.h"
#include "form/FakeWindow.h"
#include "support/Drawings.h"
#include "support/TempFolder.h"

namespace {

// The file comes back as raw bytes, since line ends, encoding and a leading mark are all part of
// what the runs compare.
std::string SourceFile(const std::string& name) {
  return ReadBytes(std::filesystem::path(K805_SOURCE_DIR) / name);
}

// One row of the table. The drawing, the settings and the choices go into each route unchanged,
// and a single expected text serves all three, so the routes are held to each other as well as to
// the stored result. table counts from 1. A row that leaves out curves runs with SeparateLines.
struct RouteCase {
  const char* name;
  std::string drawing;   // the host's file
  std::string settings;  // k805.dat
  int32_t table;
  TElementKinds kinds;
  std::string expected;  // the host's file afterwards
  TCurveGroups curves = TCurveGroups::SeparateLines;  // 「曲線を保つ」, --keep-curves
};

std::vector<RouteCase> Runs() {
  const TElementKinds none;
  const TElementKinds points{.Points = true};
  const TElementKinds every{.Points = true, .Dimensions = true, .Solids = true, .AnyColour = true};
  // AnyColour stays off here, which is what sets these rows apart from the "every kind" row on the
  // same demo drawing.
  const TElementKinds demoBoxes{.Points = true, .Dimensions = true, .Solids = true};
  return {
      {"typical", TypicalDrawing, PackageTestSettings(), 1, none, TypicalDrawingWithWidth("30")},
      {"typical, table 3", TypicalDrawing, PackageTestSettings(), 3, none,
       TypicalDrawingWithWidth("25")},
      {"typical in UTF-8 with its mark", "\xEF\xBB\xBF" + TypicalDrawing, PackageTestSettings(), 3,
       none, "\xEF\xBB\xBF" + TypicalDrawingWithWidth("25")},
      {"package drawing, table 1", SourceFile("tests/package/data/JWC_TEMP.TXT"),
       PackageTestSettings(), 1, none, SourceFile("tests/package/data/expected-table1.txt")},
      {"package drawing, table 3", SourceFile("tests/package/data/JWC_TEMP.TXT"),
       PackageTestSettings(), 3, none, SourceFile("tests/package/data/expected-table3.txt")},
      {"package drawing, table 3 with points", SourceFile("tests/package/data/JWC_TEMP.TXT"),
       PackageTestSettings(), 3, points, SourceFile("tests/package/data/expected-table3-points.txt")},
      {"demo drawing, table 1", SourceFile("demo/JWC_TEMP.TXT"), SourceFile("demo/k805.dat"), 1,
       demoBoxes, SourceFile("tests/batch/data/demo-table1.txt")},
      {"demo drawing, table 2, every kind", SourceFile("demo/JWC_TEMP.TXT"),
       SourceFile("demo/k805.dat"), 2, every, SourceFile("tests/batch/data/demo-table2-every-kind.txt")},
      {"hatching and a fitting, curve groups as lines",
       SourceFile("tests/batch/data/hatch-and-fitting.txt"), PackageTestSettings(), 1, none,
       SourceFile("tests/batch/data/hatch-and-fitting-as-lines.txt"), TCurveGroups::SeparateLines},
      {"hatching and a fitting, curve groups kept",
       SourceFile("tests/batch/data/hatch-and-fitting.txt"), PackageTestSettings(), 1, none,
       SourceFile("tests/batch/data/hatch-and-fitting-kept.txt"), TCurveGroups::KeepWhole},
      {"demo drawing, table 1, curve groups kept", SourceFile("demo/JWC_TEMP.TXT"),
       SourceFile("demo/k805.dat"), 1, demoBoxes,
       SourceFile("tests/batch/data/demo-table1-kept-curves.txt"), TCurveGroups::KeepWhole},
  };
}

// Builds the value for --kinds: names joined by commas in a fixed order, with the comma added only
// once the list has something in it. Points and Solids give "points,solids"; no kind at all gives
// "none", so the option is never left without a value.
std::string KindList(const TElementKinds& kinds) {
  std::string list;
  const auto add = [&](bool on, const char* name) {
    if (!on) return;
    if (!list.empty()) list += ',';
    list += name;
  };
  add(kinds.Points, "points");
  add(kinds.Dimensions, "dimensions");
  add(kinds.Solids, "solids");
  add(kinds.AnyColour, "any-colour");
  return list.empty() ? "none" : list;
}

// Every route calls this on a folder of its own, because a run overwrites the drawing it reads. In
// a shared folder the second route would convert the first one's output.
void Prepare(const ProgramFolder& folder, const RouteCase& run) {
  folder.WriteExchange(run.drawing);
  WriteBytes(folder / "k805.dat", run.settings);
}

// Does by hand what the programs do around a conversion: settings, drawing, S_Init, then
// RunGaibuProc writing over the file just read. The checks are EXPECT because a gtest ASSERT
// cannot be used in a function that returns a value.
std::string ThroughTheConversion(const RouteCase& run) {
  ProgramFolder folder;
  Prepare(folder, run);
  TSettings settings;
  ReadSettingsFile(folder.File("k805.dat"), settings);
  TJGdata JG;
  EXPECT_EQ(ReadExchangeFile(JG, folder.File("JWC_TEMP.TXT")).state, TExchangeState::Read);
  JG.S_Init();
  rtl::FileError error;
  // The table number is the index into LayTbl without an offset, unlike the window's tab index. No
  // status callback is passed.
  EXPECT_TRUE(RunGaibuProc(JG, settings.LayTbl[run.table], run.kinds, folder.File("JWC_TEMP.TXT"),
                           nullptr, error, run.curves))
      << error.message;
  return folder.Exchange();
}

// The drafter picks the table's tab, sets the check boxes and presses OK, and agrees that block
// insertions go when OK asks.
std::string ThroughTheWindow(const RouteCase& run) {
  ProgramFolder folder;
  Prepare(folder, run);
  ProgramRun program(folder);
  // Tabs count from 0 and tables from 1, so table 3 is tab 2. The tab is switched only when
  // another one is showing.
  if (program.window.tabIndex != run.table - 1) program.window.SwitchTab(run.table - 1);
  // The order must match that of window.checks, because the loop pairs the two by index.
  const std::array<bool, 4> boxes = {run.kinds.Points, run.kinds.Dimensions, run.kinds.Solids,
                                     run.kinds.AnyColour};
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (program.window.checks[i] == boxes[i]) continue;
    // The box takes its new state before the handler runs, since CheckBoxClick gets no argument
    // that could tell it which box changed.
    program.window.checks[i] = boxes[i];
    program.form.CheckBoxClick();
  }
  const bool keep = run.curves == TCurveGroups::KeepWhole;
  // The click carries no on or off value, so it is made only when the current setting differs from
  // the one wanted.
  if (program.form.Settings.KeepCurves != keep) program.form.KeepCurvesClick();
  // The answer must be in place before the press, because the question comes up while Button1Click
  // runs.
  program.window.blockLossAnswer = true;
  program.form.Button1Click();
  EXPECT_EQ(program.window.closes, 1);
  return folder.Exchange();
}

std::string ThroughTheBatchProgram(const RouteCase& run) {
  ProgramFolder folder;
  Prepare(folder, run);
  // The cd lets the command name k805.dat and JWC_TEMP.TXT without a path, and if it fails, &&
  // keeps the program from starting. The single quotes hold paths with spaces together. The curve
  // choice is always spelled out, on or off, so that no row leans on a default.
  const std::string command = "cd '" + (folder / "").string() + "' && LC_ALL=C '" K805_BATCH_EXE
                              "' --settings k805.dat --table " + std::to_string(run.table) +
                              " --kinds " + KindList(run.kinds) +
                              (run.curves == TCurveGroups::KeepWhole ? " --keep-curves"
                                                                     : " --no-keep-curves") +
                              " --allow-block-loss JWC_TEMP.TXT >/dev/null";
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not an exit code. WEXITSTATUS means something only after
  // WIFEXITED, so a program ended by a signal fails here too.
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
  return folder.Exchange();
}

}  // namespace

TEST(three_routes_test, the_conversion_the_window_and_the_batch_program_write_the_same_bytes) {
  for (const RouteCase& run : Runs()) {
    // Comparing inside EXPECT_TRUE keeps whole drawings out of the failure message; the row's name
    // and the route identify the failure instead.
    EXPECT_TRUE(ThroughTheConversion(run) == run.expected) << run.name << ": the conversion";
    EXPECT_TRUE(ThroughTheWindow(run) == run.expected) << run.name << ": the window";
    EXPECT_TRUE(ThroughTheBatchProgram(run) == run.expected) << run.name << ": k805-batch";
  }
}
