// The window when its files fail it: a missing, unreadable or foreign exchange file, a settings
// file that cannot be read, a save that fails, a folder that cannot be written. Nothing of the
// drafter's drawing or tables may be lost without a word.
#include <gtest/gtest.h>

#include "support/Drawings.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "FakeWindow.h"
#include "helpers/MyFunc.h"
#include "support/HeldFiles.h"
#include "support/WriteFaults.h"

namespace {


// A settings file with one width that shows whether it was read.
TSettings MarkedSettings() {
  // Table 1's first cell, group 0 layer 0, is what the window shows at Cell(1, 1). A 77 there
  // means the file was read, while -1 means the defaults are in use.
  TSettings settings;
  settings.LayTbl[1].lay[0] = 77;
  settings.LayTbl[1].Comment = u"保存済み";
  return settings;
}

// Every read attempt after the first `passing` ones fails with kind, until `failing` have failed.
rtl::HeldFileHook ReadsFailAfter(int passing, int failing, rtl::FileErrorKind kind) {
  // The count sits behind a shared pointer so that copies of the returned hook go on with one
  // count instead of each starting at zero.
  auto count = std::make_shared<int>(0);
  return [=](rtl::FileOperation operation) {
    // Other operations neither fail nor count, so a test can number the program's reads without
    // regard to its writes.
    if (operation != rtl::FileOperation::Read) return rtl::FileErrorKind::None;
    const int attempt = (*count)++;
    // With passing 0 and failing 2, attempts 0 and 1 fail and attempt 2 succeeds. A negative
    // `failing` means that the failures never end.
    return (attempt >= passing && (failing < 0 || attempt < passing + failing))
               ? kind
               : rtl::FileErrorKind::None;
  };
}

// A read is tried once and then once more after each wait, so this many failures in a row exhaust
// a single read and leave the next one untouched.
constexpr int AttemptsOfOneRead = 1 + static_cast<int>(rtl::HeldFileWaits.size());

bool Contains(const std::u16string& text, const std::u16string& part) {
  return text.find(part) != std::u16string::npos;
}

}  // namespace

TEST(file_failures_test, an_exchange_file_that_cannot_be_read_is_named_and_never_written) {
  ProgramFolder folder;
  folder.WriteExchange(TypicalDrawing);
  folder.WriteSettings(MarkedSettings());
  // The one passing read is that of the settings, which come first. All later ones fail, so
  // waiting does not help the exchange file.
  HeldFileGuard held(ReadsFailAfter(1, -1, rtl::FileErrorKind::SharingViolation));
  ProgramRun run(folder);
  EXPECT_EQ(run.form.Exchange.state, TExchangeState::Unreadable);
  ASSERT_EQ(run.window.warnings.size(), 1u);
  EXPECT_TRUE(Contains(run.window.warnings[0], folder.File("JWC_TEMP.TXT")));
  EXPECT_TRUE(Contains(run.window.warnings[0], u"ほかのプログラム"));
  EXPECT_EQ(run.Cell(1, 1), u"77");  // the settings were read before the exchange file failed

  // OK must not write a drawing it never read: the exchange file keeps its bytes.
  run.form.Button1Click();
  EXPECT_EQ(folder.Exchange(), TypicalDrawing);
  EXPECT_EQ(folder.Settings().LayN, 1);
}

TEST(file_failures_test, a_file_that_is_not_the_hosts_is_named_and_left_as_it_is) {
  // A fixed seed gives the same noise in each run, so a failure can be repeated.
  std::mt19937 random(805);
  std::string noise(3000, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());
  // Random bytes, ordinary text, an empty file and a file holding only a UTF-8 byte order mark:
  // all must be taken as foreign, the empty one included.
  for (const std::string& foreign : {noise, std::string("Dear Sir,\r\nplease find attached\r\n"),
                                     std::string(), std::string("\xef\xbb\xbf")}) {
    ProgramFolder folder;
    folder.WriteExchange(foreign);
    ProgramRun run(folder);
    EXPECT_EQ(run.form.Exchange.state, TExchangeState::Foreign);
    ASSERT_EQ(run.window.warnings.size(), 1u);
    EXPECT_TRUE(Contains(run.window.warnings[0], u"Jw_cad から渡されたファイルではありません"));
    // The folder starts without a settings file, so the one found afterwards was saved by this OK,
    // although the drawing was left alone.
    run.form.Button1Click();
    EXPECT_EQ(folder.Exchange(), foreign);
    EXPECT_TRUE(folder.HasSettings());
  }
}

TEST(file_failures_test, a_failed_write_of_the_drawing_is_said_and_the_settings_still_saved) {
  ProgramFolder folder;
  folder.WriteExchange(TypicalDrawing);
  // Counts the files that the program begins to write. Only the first fails, which relies on OK
  // writing the drawing before the settings.
  int replacements = 0;
  HookGuard fault([&](rtl::WriteStep step, int) {
    return step == rtl::WriteStep::Create && replacements++ == 0;  // the drawing's, not the settings'
  });
  ProgramRun run(folder);
  // Without a change OK has no drawing to write, and the fault would hit the settings instead.
  run.window.Commit(3, 2, u"25");  // a width that changes the drawing's line
  run.form.Button1Click();
  EXPECT_EQ(folder.Exchange(), TypicalDrawing);
  ASSERT_EQ(run.window.warnings.size(), 1u);
  EXPECT_TRUE(Contains(run.window.warnings[0], u"変換した図面を書き込めませんでした"));
  EXPECT_TRUE(folder.HasSettings());
}

TEST(file_failures_test, settings_that_cannot_be_read_are_never_saved_over) {
  // Both answers to the question at OK are tried: no drops this session's tables, yes puts them
  // into a file of their own.
  for (const bool keepSession : {false, true}) {
    ProgramFolder folder;
    folder.WriteExchange(TypicalDrawing);
    folder.WriteSettings(MarkedSettings());
    const std::string before = ReadBytes(folder / "k805.dat");
    {
      // The settings are read first and use up all the failures, so the exchange file after them
      // is read normally. That is why the conversion can still go ahead with the default tables.
      HeldFileGuard held(ReadsFailAfter(0, AttemptsOfOneRead, rtl::FileErrorKind::SharingViolation));
      ProgramRun run(folder);
      EXPECT_EQ(run.form.Settings0.state, TSettingsState::Unreadable);
      ASSERT_EQ(run.window.warnings.size(), 1u);
      EXPECT_TRUE(Contains(run.window.warnings[0], folder.File("k805.dat")));
      EXPECT_TRUE(Contains(run.window.warnings[0], u"k805-recovered.dat"));
      EXPECT_EQ(run.Cell(1, 1), u"-1");  // the defaults stand in
      EXPECT_EQ(run.form.Exchange.state, TExchangeState::Read);

      run.window.Commit(3, 2, u"12");  // group 1, layer 2: the drawing's line
      // Set before OK, because the fake window answers while Button1Click is still running.
      run.window.confirmAnswer = keepSession;
      run.form.Button1Click();
      EXPECT_EQ(run.window.questions.size(), 1u);
      // The drawing is converted whichever answer was given; the question concerns only the
      // tables.
      EXPECT_EQ(folder.Exchange(), TypicalDrawingWithWidth("12"));
    }
    EXPECT_EQ(ReadBytes(folder / "k805.dat"), before) << "the unread settings were saved over";
    // The recovered file appears only after a yes. The unread k805.dat stays byte for byte the
    // same in both cases.
    EXPECT_EQ(std::filesystem::exists(folder / "k805-recovered.dat"), keepSession);
    if (keepSession) {
      TSettings recovered;
      ReadSettingsFile(folder.File("k805-recovered.dat"), recovered);
      // The recovered file must hold the width typed in this session, not just the defaults that
      // stood in for the unread tables.
      EXPECT_EQ(recovered.LayTbl[1].lay[LayIndex(3, 2)], 12);
    }
  }
}

TEST(file_failures_test, a_settings_file_held_for_a_moment_is_read_after_waiting) {
  ProgramFolder folder;
  folder.WriteSettings(MarkedSettings());
  // Two failures are fewer than one read survives, so the third attempt gets the file.
  HeldFileGuard held(ReadsFailAfter(0, 2, rtl::FileErrorKind::SharingViolation));
  ProgramRun run(folder);
  EXPECT_EQ(run.form.Settings0.state, TSettingsState::Read);
  EXPECT_EQ(run.Cell(1, 1), u"77");
  // The folder has no exchange file either; that is told without a warning, so the list must be
  // empty.
  EXPECT_TRUE(run.window.warnings.empty());
  // One wait after each of the two failures, and none after the success.
  EXPECT_EQ(held.WaitsSoFar().size(), 2u);
}

TEST(file_failures_test, a_failed_settings_save_can_be_tried_again) {
  ProgramFolder folder;
  folder.WriteExchange(TypicalDrawing);
  int creates = 0;
  // Only the first attempt to create a file fails, so the second try, after the yes to the retry
  // question, goes through.
  HookGuard fault([&](rtl::WriteStep step, int) {
    return step == rtl::WriteStep::Create && creates++ == 0;
  });
  ProgramRun run(folder);
  run.window.Commit(1, 1, u"21");
  run.window.retryAnswers = {true};
  // The typed 21 is not stored yet, so this answer decides that closing saves it.
  run.window.closeAnswer = TCloseAnswer::Yes;
  run.form.Button2Click();
  ASSERT_EQ(run.window.retryQuestions.size(), 1u);
  EXPECT_TRUE(Contains(run.window.retryQuestions[0], folder.File("k805.dat")));
  EXPECT_EQ(folder.Settings().LayTbl[1].lay[0], 21);
  EXPECT_EQ(folder.Exchange(), TypicalDrawing);
}

TEST(file_failures_test, an_abandoned_settings_save_says_the_tables_are_lost) {
  ProgramFolder folder;
  folder.WriteSettings(MarkedSettings());
  const std::string before = ReadBytes(folder / "k805.dat");
  // Each rename fails, so no number of retries can put new settings in place of the old file.
  HookGuard fault([](rtl::WriteStep step, int) { return step == rtl::WriteStep::Rename; });
  ProgramRun run(folder);
  // Answers are used in order: try again, then give up. This gives exactly two questions, and the
  // second must warn of the loss.
  run.window.retryAnswers = {true, false};
  run.form.Button2Click();
  ASSERT_EQ(run.window.retryQuestions.size(), 2u);
  EXPECT_TRUE(Contains(run.window.retryQuestions[1], u"今回変えた表は失われます"));
  EXPECT_EQ(ReadBytes(folder / "k805.dat"), before);
  EXPECT_FALSE(run.form.JG);  // the window closed all the same
}

TEST(file_failures_test, every_save_keeps_the_previous_settings_file) {
  ProgramFolder folder;
  folder.WriteSettings(MarkedSettings());
  const std::string first = ReadBytes(folder / "k805.dat");
  {
    // The inner scope ends the first run before the second starts on the same folder, as two uses
    // of the program in turn would.
    ProgramRun run(folder);
    run.window.Commit(2, 1, u"5");
    run.window.SwitchTab(1);
    run.form.Button2Click();
  }
  EXPECT_EQ(ReadBytes(folder / "k805.dat.bak"), first);
  const std::string second = ReadBytes(folder / "k805.dat");
  // If both files were equal, the check of the second backup could not tell a new backup from the
  // old one.
  EXPECT_NE(second, first);
  {
    // Nothing is edited this time, yet the save still moves the backup on from the first file to
    // the second.
    ProgramRun run(folder);
    run.form.Button2Click();
  }
  EXPECT_EQ(ReadBytes(folder / "k805.dat.bak"), second);
}

TEST(file_failures_test, a_folder_where_settings_cannot_be_saved_is_said_at_the_start) {
  ProgramFolder folder;
  WriteBytes(folder / "not-a-folder", "x");
  // The program's folder is a file: nothing can be written "in" it, whoever runs the test.
  const std::u16string exe = folder.File("not-a-folder") + std::u16string(1, rtl::PathDelim) + u"k805.exe";
  // The window and the form are put together by hand so that the form gets the path made above as
  // its program's path.
  FakeWindow window;
  TForm1 form(window, exe);
  // Each needs the other, so the link back to the form is set once both exist, and before FormShow
  // starts using the window.
  window.form = &form;
  form.FormShow();
  ASSERT_EQ(window.warnings.size(), 1u);
  EXPECT_TRUE(Contains(window.warnings[0], u"このフォルダには設定を保存できません"));
  // With no answers prepared the save is not tried again, so one question is all that may appear.
  window.retryAnswers = {};
  form.Button2Click();
  EXPECT_EQ(window.retryQuestions.size(), 1u);
}

TEST(file_failures_test, long_paths_give_way_to_an_ellipsis_at_their_start) {
  struct Row {
    std::u16string path;
    size_t length;
    std::u16string shown;
  };
  // The root and the end of the path are kept, and whole folders give way first. In the third row
  // the result has 28 characters; "\Documents" would make it 38, over the limit of 30. In the
  // second row the file name alone is too long, so it loses its own start: 3 for the root, 1 for
  // the ellipsis and 16 of the name make 20.
  const std::vector<Row> rows = {
      {u"C:\\k805\\JWC_TEMP.TXT", 40, u"C:\\k805\\JWC_TEMP.TXT"},
      {u"C:\\a\\JWC_TEMP_WITH_A_VERY_LONG_NAME.TXT", 20, u"C:\\…RY_LONG_NAME.TXT"},
      {u"C:\\Users\\drafter\\Documents\\tools\\k805\\JWC_TEMP.TXT", 30,
       u"C:\\…\\tools\\k805\\JWC_TEMP.TXT"},
      {u"/home/drafter/a/very/long/folder/k805/JWC_TEMP.TXT", 24, u"/…/k805/JWC_TEMP.TXT"},
  };
  for (const Row& row : rows) {
    const std::u16string shown = ShortenPath(row.path, row.length);
    EXPECT_EQ(shown, row.shown) << rtl::EncodeUtf8(row.path);
    // The result may be shorter than the limit, because a folder that does not fit as a whole is
    // left out.
    EXPECT_LE(shown.size(), row.length);
  }
}

// The note of a missing exchange file keeps as much of its path as the status line holds.
TEST(file_failures_test, the_missing_file_note_shortens_its_path_to_what_the_line_holds) {
  const std::u16string suffix = u" がありません（表の編集のみ）";
  const std::u16string shortPath = u"C:\\k805\\JWC_TEMP.TXT";
  EXPECT_EQ(FittedPathNote(shortPath, suffix, FitsStatusLine), shortPath + suffix);

  // Twelve equal folders make the path far too long and let the check below work with one known
  // folder length.
  std::u16string longPath = u"C:";
  for (int i = 0; i < 12; ++i) longPath += u"\\a folder with a long name";
  longPath += u"\\k805\\JWC_TEMP.TXT";
  const std::u16string note = FittedPathNote(longPath, suffix, FitsStatusLine);
  EXPECT_TRUE(FitsStatusLine(note)) << rtl::EncodeUtf8(note);
  EXPECT_TRUE(note.starts_with(u"C:\\…\\")) << rtl::EncodeUtf8(note);
  EXPECT_TRUE(note.ends_with(u"\\k805\\JWC_TEMP.TXT" + suffix)) << rtl::EncodeUtf8(note);
  // One more character of the path would not have fitted.
  const size_t pathShown = note.size() - suffix.size();
  // Each middle folder takes 26 characters with its backslash, so this limit lets exactly one more
  // folder in, and the note must then be too long.
  EXPECT_FALSE(FitsStatusLine(ShortenPath(longPath, pathShown + 26) + suffix));

  const auto nothingFits = [](const std::u16string&) { return false; };
  // When no length fits, the path is still shown, cut to 8 characters, and the suffix stays whole.
  EXPECT_EQ(FittedPathNote(longPath, suffix, nothingFits), ShortenPath(longPath, 8) + suffix);
}
