// Writing the queue to the host's exchange file: the exact bytes, and what a failed write leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "platform/rtl/FileSystem.h"
#include "support/TempFolder.h"
#include "writer/QueuedLines.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The opening quote has no closing partner, and the two constants below hold the same line as
// bytes. The first of its two characters is 93 FA in code page 932 and E6 97 A5 in UTF-8, so a
// test can tell from the bytes which encoding was used.
const std::u16string Japanese = u"ch 0 0 1 0 \"\u65E5\u672C";                     // 日本
const std::string JapaneseCp932 = "ch 0 0 1 0 \"\x93\xFA\x96\x7B";
const std::string JapaneseUtf8 = "ch 0 0 1 0 \"\xE6\x97\xA5\xE6\x9C\xAC";
const std::u16string DefaultFontLine = u"cn\"$<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";
const std::string DefaultFontLineCp932 = "cn\"$<\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E>";
const std::string Mark = "\xEF\xBB\xBF";

// The exchange file in a fresh folder.
struct ExchangeFile {
  // The folder must stay the first member: path and name are initialised from it in declaration
  // order. It also deletes the files when a test ends, passed or not.
  TempFolder folder;
  std::filesystem::path path = folder / "JWC_TEMP.TXT";
  std::u16string name = folder.File("JWC_TEMP.TXT");

  std::string Bytes() const { return ReadBytes(path); }
  // Counts the direct entries only, and a subfolder counts as one. With the target in place, 1
  // therefore means that no temporary file was left beside it.
  size_t FilesInFolder() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++n;
    return n;
  }
};

// Removes the injected fault however the test ends.
struct FaultAt {
  // The step and index are captured by value because the hook is called long after this
  // constructor has returned. It answers true for that one step and index and false for the rest,
  // so the write runs normally up to the chosen point.
  FaultAt(rtl::WriteStep step, int index) {
    rtl::SetWriteFaultHook([step, index](rtl::WriteStep s, int i) { return s == step && i == index; });
  }
  ~FaultAt() { rtl::SetWriteFaultHook({}); }
  FaultAt(const FaultAt&) = delete;
  FaultAt& operator=(const FaultAt&) = delete;
};

// The ANSI tests compare with code page 932 bytes, but a Windows build converts in whatever code
// page the system has. Elsewhere the answer is fixed, so those tests are not skipped there.
bool AnsiIsCp932() {
#ifdef _WIN32
  return GetACP() == 932;
#else
  return true;
#endif
}

}  // namespace

// MojiCode is left untouched here, so this also pins ANSI as the default encoding. The last line
// gets its CRLF like the others.
TEST(save_test, ansi_file_is_each_line_and_crlf_in_code_page_932) {
  if (!AnsiIsCp932()) GTEST_SKIP() << "the system's ANSI code page is not 932";
  ExchangeFile file;
  TJGdata d;
  d.SendMem(u"hd");
  d.SendMem(DefaultFontLine);
  d.SendMem(Japanese);
  ASSERT_TRUE(d.SaveTempFile(file.name));
  EXPECT_EQ(file.Bytes(), "hd\r\n" + DefaultFontLineCp932 + "\r\n" + JapaneseCp932 + "\r\n");
}

TEST(save_test, utf8_file_starts_with_the_mark) {
  ExchangeFile file;
  TJGdata d;
  d.MojiCode = true;
  d.SendMem(u"hd");
  d.SendMem(Japanese);
  ASSERT_TRUE(d.SaveTempFile(file.name));
  EXPECT_EQ(file.Bytes(), Mark + "hd\r\n" + JapaneseUtf8 + "\r\n");
}

// The encoding is the one in force when the file is written, even when it changed after lines
// were queued, and a count set back writes only the lines before it.
TEST(save_test, encoding_and_count_in_force_when_writing_decide_the_bytes) {
  if (!AnsiIsCp932()) GTEST_SKIP() << "ANSI code page is not 932";
  struct Row {
    bool queuedUtf8;
    bool writtenUtf8;
    int32_t count;
    std::string bytes;
  };
  // In the third row three lines are queued but the count is set to 2, so "lg1" is missing from
  // the bytes. The first two rows switch the encoding in opposite directions between queueing and
  // saving.
  const Row rows[] = {
      {false, true, 3, Mark + "hd\r\n" + JapaneseUtf8 + "\r\nlg1\r\n"},
      {true, false, 3, "hd\r\n" + JapaneseCp932 + "\r\nlg1\r\n"},
      {false, false, 2, "hd\r\n" + JapaneseCp932 + "\r\n"},
      {true, true, 1, Mark + "hd\r\n"},
  };
  for (const Row& row : rows) {
    ExchangeFile file;
    TJGdata d;
    d.MojiCode = row.queuedUtf8;
    for (const std::u16string& line : {std::u16string(u"hd"), Japanese, std::u16string(u"lg1")}) {
      d.SendMem(line);
    }
    // Both members are set only after the last SendMem, so bytes that were encoded while queueing
    // would show up as a mismatch.
    d.MojiCode = row.writtenUtf8;
    d.t_MemN = row.count;
    ASSERT_TRUE(d.SaveTempFile(file.name));
    EXPECT_EQ(file.Bytes(), row.bytes) << row.queuedUtf8 << " " << row.writtenUtf8 << " " << row.count;
  }
}

TEST(save_test, nothing_queued_writes_hq) {
  struct Row {
    bool utf8;
    bool stopped;  // lines were queued and then discarded
    std::string bytes;
  };
  const Row rows[] = {
      {false, false, "hq\r\n"},
      {true, false, Mark + "hq\r\n"},
      {false, true, "hq\r\n"},
  };
  for (const Row& row : rows) {
    ExchangeFile file;
    TJGdata d;
    d.MojiCode = row.utf8;
    if (row.stopped) {
      d.SendMem(u"hd");
      // Stopping must bring the writer back to the state of an empty queue: the "hd" above may not
      // reach the file, and the count is still 0 after the save.
      d.StopJwwGaibu();
    }
    ASSERT_TRUE(d.SaveTempFile(file.name));
    EXPECT_EQ(file.Bytes(), row.bytes) << "utf8 " << row.utf8 << ", stopped " << row.stopped;
    EXPECT_EQ(d.t_MemN, 0);  // "hq" is written, not queued
  }
}

TEST(save_test, empty_lines_and_quotes_are_written_as_queued) {
  ExchangeFile file;
  TJGdata d;
  // An empty line comes out as a bare CRLF, in the middle and at the very end, so five queued
  // lines give five line ends. The quotes inside a line are neither doubled nor escaped.
  for (const char16_t* line : {u"a", u"", u"ch 0 0 1 0 \"x\"", u"b", u""}) d.SendMem(line);
  ASSERT_TRUE(d.SaveTempFile(file.name));
  EXPECT_EQ(file.Bytes(), "a\r\n\r\nch 0 0 1 0 \"x\"\r\nb\r\n\r\n");
}

TEST(save_test, stop_then_three_lines_writes_only_those) {
  ExchangeFile file;
  TJGdata d;
  // Far more old lines than new ones, so a count or buffer that was not reset would leave "old"
  // lines behind the three new ones.
  for (int32_t k = 0; k < 1500; ++k) d.SendMem(u"old " + IntToText(k));
  d.StopJwwGaibu();
  d.SendMem(u"hd");
  d.SendMem(u"lg1");
  d.SendMem(u"0 0 100 0");
  ASSERT_TRUE(d.SaveTempFile(file.name));
  EXPECT_EQ(file.Bytes(), "hd\r\nlg1\r\n0 0 100 0\r\n");
}

TEST(save_test, saving_twice_writes_the_same_and_keeps_the_queue) {
  ExchangeFile file;
  TJGdata d;
  d.SendMem(u"hd");
  d.SendMem(u"0 0 1 1");
  ASSERT_TRUE(d.SaveTempFile(file.name));
  const std::string first = file.Bytes();
  ASSERT_TRUE(d.SaveTempFile(file.name));
  EXPECT_EQ(file.Bytes(), first);
  EXPECT_EQ(first, "hd\r\n0 0 1 1\r\n");
  EXPECT_EQ(Queued(d), (Lines{u"hd", u"0 0 1 1"}));
}

TEST(save_test, a_longer_old_file_is_replaced_whole) {
  ExchangeFile file;
  // The new content is 4 bytes. Writing over the old file without cutting it off would leave 4996
  // of the x characters behind it.
  WriteBytes(file.path, std::string(5000, 'x'));
  TJGdata d;
  d.SendMem(u"hd");
  ASSERT_TRUE(d.SaveTempFile(file.name));
  EXPECT_EQ(file.Bytes(), "hd\r\n");
  EXPECT_EQ(file.FilesInFolder(), 1u);
}

// Many lines, more than one encoding batch and more than one write block.
TEST(save_test, a_large_queue_is_written_completely_in_order) {
  for (bool utf8 : {false, true}) {
    // Goes on instead of skipping the test, so the UTF-8 half still runs on a system with another
    // code page.
    if (!utf8 && !AnsiIsCp932()) continue;
    ExchangeFile file;
    TJGdata d;
    d.MojiCode = utf8;
    std::string expected = utf8 ? Mark : "";
    for (int32_t k = 0; k < 200000; ++k) {
      const std::u16string number = IntToText(k);
      d.SendMem(u"\u65E5 " + number);
      // The number holds ASCII digits only, so copying its UTF-16 units one by one into bytes
      // loses nothing.
      expected += (utf8 ? "\xE6\x97\xA5 " : "\x93\xFA ") + std::string(number.begin(), number.end());
      expected += "\r\n";
    }
    ASSERT_TRUE(d.SaveTempFile(file.name));
    const std::string written = file.Bytes();
    // Guards the test's own premise: about 2.09 million bytes in ANSI and 2.29 million in UTF-8
    // must exceed one block, or the joins between blocks would go untested.
    ASSERT_GT(written.size(), rtl::WriteBlockSize);
    // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not megabytes of
    // text.
    EXPECT_TRUE(written == expected) << "utf8 " << utf8 << ": " << written.size() << " bytes, "
                                     << expected.size() << " expected";
  }
}

TEST(save_test, target_that_is_a_folder_fails_and_stays) {
  ExchangeFile file;
  std::filesystem::create_directory(file.path);
  // A file inside makes the folder non-empty, so its loss would be noticed if the save removed or
  // replaced the folder.
  WriteBytes(file.path / "inside.txt", "keep");
  TJGdata d;
  d.SendMem(u"hd");
  rtl::FileError error;
  EXPECT_FALSE(d.SaveTempFile(file.name, error));
  EXPECT_NE(error.message.find("JWC_TEMP.TXT"), std::string::npos) << error.message;
  EXPECT_TRUE(std::filesystem::is_directory(file.path));
  EXPECT_EQ(ReadBytes(file.path / "inside.txt"), "keep");
  // The one entry is the folder that stands in the target's place.
  EXPECT_EQ(file.FilesInFolder(), 1u);
  EXPECT_EQ(Queued(d), Lines{u"hd"});
}

TEST(save_test, missing_folder_fails_without_creating_anything) {
  TempFolder folder;
  const std::filesystem::path missing = folder / "missing";
  TJGdata d;
  d.SendMem(u"hd");
  rtl::FileError error;
  // The parent folder does not exist, and the save must report that rather than create it.
  EXPECT_FALSE(d.SaveTempFile(folder.File("missing/JWC_TEMP.TXT"), error));
  EXPECT_FALSE(error.message.empty());
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(Queued(d), Lines{u"hd"});
}

// The host takes its own unchanged file as "not run": a failed write must leave it byte for byte.
TEST(save_test, a_fault_at_any_step_leaves_the_old_file) {
  struct Row {
    rtl::WriteStep step;
    int index;
    const char* what;
  };
  // The index counts within a step, so Write 1 is the second block. That row needs a queue longer
  // than one block, otherwise the fault never fires and the save succeeds.
  const Row rows[] = {
      {rtl::WriteStep::Create, 0, "create"}, {rtl::WriteStep::Write, 0, "first write"},
      {rtl::WriteStep::Write, 1, "second write"}, {rtl::WriteStep::Flush, 0, "flush"},
      {rtl::WriteStep::Close, 0, "close"},   {rtl::WriteStep::Rename, 0, "rename"},
  };
  const std::string old = "lg1\r\nly2\r\n0 0 100 0\r\n";
  for (const Row& row : rows) {
    ExchangeFile file;
    WriteBytes(file.path, old);
    TJGdata d;
    // Enough lines for a second write block.
    for (int32_t k = 0; k < 120000; ++k) d.SendMem(u"0 0 " + IntToText(k) + u" 1");
    const Lines queued = Queued(d);
    rtl::FileError error;
    {
      // The inner braces end the fault before the checks and before the next row installs its own.
      FaultAt fault(row.step, row.index);
      EXPECT_FALSE(d.SaveTempFile(file.name, error)) << row.what;
    }
    EXPECT_NE(error.message.find("JWC_TEMP.TXT"), std::string::npos) << row.what << ": " << error.message;
    EXPECT_EQ(file.Bytes(), old) << row.what;
    EXPECT_EQ(file.FilesInFolder(), 1u) << row.what << ": a temporary file was left";
    // The queue must survive the failure so that the same save can be tried again. EXPECT_TRUE
    // keeps 120000 lines out of a failure message.
    EXPECT_TRUE(Queued(d) == queued) << row.what;
  }
}

TEST(save_test, a_failure_without_an_error_text_still_returns_false) {
  ExchangeFile file;
  WriteBytes(file.path, "old\r\n");
  TJGdata d;
  FaultAt fault(rtl::WriteStep::Rename, 0);
  // Uses the overload without an error argument, where the return value is all the caller learns.
  EXPECT_FALSE(d.SaveTempFile(file.name));
  EXPECT_EQ(file.Bytes(), "old\r\n");
}

// A failure left from an earlier call must not be taken for one of this call.
TEST(save_test, success_leaves_no_failure) {
  ExchangeFile file;
  TJGdata d;
  // Starts out as a failure, so the checks below pass only if a successful save clears both the
  // kind and the message.
  rtl::FileError error{rtl::FileErrorKind::Other, "stale"};
  EXPECT_TRUE(d.SaveTempFile(file.name, error));
  EXPECT_FALSE(error.Failed());
  EXPECT_EQ(error.message, "");
}
