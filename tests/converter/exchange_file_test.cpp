// Reading the exchange file with a verdict: read, missing, unreadable or not the host's.
#include <gtest/gtest.h>

#include "support/Drawings.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "converter/Conversion.h"
#include "converter/ProgramFiles.h"
#include "converter/SettingsFile.h"
#include "exchange/ExchangeFile.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/TextFile.h"
#include "support/HeldFiles.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using rtl::FileErrorKind;


// The seed is fixed and the standard defines the output of mt19937, so a given seed yields the
// same bytes on each run; a failing row can be repeated. Each byte is the low eight bits of one
// draw.
std::string RandomBytes(unsigned seed, size_t length) {
  std::mt19937 random(seed);
  std::string bytes(length, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

// What a store writes back when switched to writing: its drawing as the host would get it.
std::vector<std::u16string> WrittenBack(TJGdata& JG) {
  JG.S_Init();
  JG.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  // The copy stops at t_MemN rather than at the end of t_Mem, so whatever t_Mem may hold past that
  // count stays out of the comparison.
  return std::vector<std::u16string>(JG.t_Mem.begin(), JG.t_Mem.begin() + JG.t_MemN);
}

// Turns the verdict into a word for the failure message. The switch has no default, so a compiler
// can warn when a new state lacks its case; "?" is reached only by a value outside the four.
const char* StateName(TExchangeState state) {
  switch (state) {
    case TExchangeState::Read: return "read";
    case TExchangeState::Missing: return "missing";
    case TExchangeState::Unreadable: return "unreadable";
    case TExchangeState::Foreign: return "foreign";
  }
  return "?";
}

}  // namespace

TEST(exchange_file_test, verdict_on_each_kind_of_file) {
  struct Row {
    const char* what;
    std::string bytes;  // "<folder>": a folder in the file's place; "<none>": no file
    TExchangeState state;
    int32_t elements;
    bool utf8;
  };
  const Row rows[] = {
      {"typical drawing", TypicalDrawing, TExchangeState::Read, 1, false},
      {"utf-8 with mark", "\xEF\xBB\xBF" + TypicalDrawing, TExchangeState::Read, 1, true},
      {"written back with nothing in it", "hd\r\n", TExchangeState::Read, 0, false},
      {"header only", "hq\r\nfile=C:\\JWW\\a.jww\r\nhk 0\r\n", TExchangeState::Read, 0, false},
      {"no file", "<none>", TExchangeState::Missing, 0, false},
      {"a folder", "<folder>", TExchangeState::Unreadable, 0, false},
      {"empty file", "", TExchangeState::Foreign, 0, false},
      {"utf-8 mark alone", "\xEF\xBB\xBF", TExchangeState::Foreign, 0, false},
      {"a letter", "Dear Sir,\r\nthe drawings follow.\r\n", TExchangeState::Foreign, 0, false},
      {"random bytes", RandomBytes(1, 5000), TExchangeState::Foreign, 0, false},
      {"utf-8 mark and random bytes", "\xEF\xBB\xBF" + RandomBytes(2, 5000),
       TExchangeState::Foreign, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TempFolder folder;
    if (row.bytes == "<folder>") {
      // Something does exist under the name but it cannot be read as a file, which is why this row
      // expects Unreadable and not Missing.
      fs::create_directory(folder / "JWC_TEMP.TXT");
    } else if (row.bytes != "<none>") {
      WriteBytes(folder / "JWC_TEMP.TXT", row.bytes);
    }
    TJGdata JG;
    // The flag starts as the opposite of what the row expects, so the check after the read passes
    // only if the read set it. With no file, for example, it starts true and must come back false.
    JG.MojiCode = !row.utf8;
    const TExchangeRead read = ReadExchangeFile(JG, folder.File("JWC_TEMP.TXT"));
    EXPECT_EQ(read.state, row.state) << StateName(read.state);
    EXPECT_EQ(JG.EntN, row.elements);
    EXPECT_EQ(JG.MojiCode, row.utf8);
    // A foreign file was read without trouble and only its content was refused, so it carries no
    // error; just the two states in which the bytes could not be had do.
    const bool failed =
        row.state == TExchangeState::Missing || row.state == TExchangeState::Unreadable;
    EXPECT_EQ(read.error.Failed(), failed) << read.error.message;
    if (row.state == TExchangeState::Missing) {
      EXPECT_EQ(read.error.kind, FileErrorKind::NotFound);
    }
    if (row.bytes != "<folder>" && row.bytes != "<none>") {
      EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), row.bytes) << "reading changed the file";
    }
  }
}

// A file that is not the host's leaves the store exactly as a store that read nothing.
TEST(exchange_file_test, a_foreign_file_leaves_the_store_empty) {
  TempFolder folder;
  // Lines the forgiving reader would take for elements and attributes, none of them well-formed.
  WriteBytes(folder / "JWC_TEMP.TXT", "lc 7\r\nci a b c\r\nhello world, how are\r\n");
  TJGdata read;
  EXPECT_EQ(ReadExchangeFile(read, folder.File("JWC_TEMP.TXT")).state, TExchangeState::Foreign);
  // This store never meets a file and serves as the yardstick for the one that was offered the
  // foreign lines.
  TJGdata nothing;
  EXPECT_EQ(read.EntN, 0);
  EXPECT_EQ(read.CurCol, nothing.CurCol);
  // WrittenBack switches the stores to writing, so it runs after the checks on the fields that
  // reading would have set.
  EXPECT_EQ(WrittenBack(read), WrittenBack(nothing));
}

// The verdict's reading gives the very store that OpenTempFile gives.
TEST(exchange_file_test, a_drawing_reads_as_open_temp_file_reads_it) {
  const fs::path source = K805_SOURCE_DIR;
  // One drawing is the demo and two hold the same kind of corpus text in different encodings, so
  // the agreement is checked on UTF-16 and UTF-8 input too.
  for (const fs::path& file :
       {source / "demo" / "JWC_TEMP.TXT",
        source / "fuzz" / "corpus" / "fuzz_exchange" / "every_kind_utf16le.txt",
        source / "fuzz" / "corpus" / "fuzz_exchange" / "every_kind_utf8.txt"}) {
    SCOPED_TRACE(file.string());
    const std::u16string name = rtl::DecodeUtf8(file.string());
    TJGdata checked;
    ASSERT_EQ(ReadExchangeFile(checked, name).state, TExchangeState::Read);
    TJGdata plain;
    plain.OpenTempFile(name);
    // Without this, two stores that both read nothing would pass the comparisons below.
    EXPECT_GT(checked.EntN, 0);
    EXPECT_EQ(checked.EntN, plain.EntN);
    EXPECT_EQ(checked.MojiCode, plain.MojiCode);
    EXPECT_EQ(WrittenBack(checked), WrittenBack(plain));
  }
}

TEST(exchange_file_test, the_file_is_opened_once) {
  // One content is accepted and the other refused, so both outcomes are held to a single opening,
  // even though an accepted drawing is gone through more than once.
  for (const std::string& bytes : {TypicalDrawing, std::string("not the host's\r\n")}) {
    TempFolder folder;
    WriteBytes(folder / "JWC_TEMP.TXT", bytes);
    // A hold of 0 attempts makes no opening fail; the object is used only to count the attempts to
    // open for reading.
    const HeldFor counter(rtl::FileOperation::Read, 0, FileErrorKind::None);
    HeldFileGuard guard(counter.Hook());
    TJGdata JG;
    ReadExchangeFile(JG, folder.File("JWC_TEMP.TXT"));
    EXPECT_EQ(counter.Attempts(), 1) << bytes;
  }
}

// A drawing of several blocks whose reading fails at any one read (in the strict check, the count
// of its lines or the reading proper) is unread, and so is never written back: the verdict says
// so and names the file.
TEST(exchange_file_test, a_read_that_fails_partway_leaves_the_file_unread) {
  // Each added line is 23 bytes long, so the loop ends at three full blocks or slightly more, and
  // one pass over the file takes at least three reads.
  std::string drawing = "hq\r\nlg1\r\n";
  while (drawing.size() < 3 * rtl::FileBlocks::BlockSize) drawing += "100.5 -20 3000.25 400\r\n";
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", drawing);
  int reads = 0;
  {
    // The hook is shared by the whole program, so a guard removes it even when the ASSERT below
    // leaves the test early. It returns false to let each read succeed and only counts; the inner
    // block ends the guard before the loop installs hooks of its own.
    struct CountGuard {
      explicit CountGuard(int& count) {
        rtl::SetReadFaultHook([&count](int) { ++count; return false; });
      }
      ~CountGuard() { rtl::SetReadFaultHook(nullptr); }
    } guard(reads);
    TJGdata JG;
    ASSERT_EQ(ReadExchangeFile(JG, folder.File("JWC_TEMP.TXT")).state, TExchangeState::Read);
  }
  // One block for the strict check and at least three for each of the two passes make 1 + 3 + 3 =
  // 7 reads. Fewer would mean that the loop below misses a stage.
  ASSERT_GT(reads, 6);  // the strict check's block, then every block twice
  // Every read counted above gets its turn to fail. This relies on the index given to the hook
  // starting at 0 again in each round, as the count did.
  for (int failing = 0; failing < reads; ++failing) {
    SCOPED_TRACE("read " + std::to_string(failing) + " fails");
    struct FailGuard {
      explicit FailGuard(int at) {
        rtl::SetReadFaultHook([at](int index) { return index == at; });
      }
      ~FailGuard() { rtl::SetReadFaultHook(nullptr); }
    } guard(failing);
    TJGdata JG;
    const TExchangeRead read = ReadExchangeFile(JG, folder.File("JWC_TEMP.TXT"));
    EXPECT_EQ(read.state, TExchangeState::Unreadable);
    EXPECT_NE(ExchangeReadMessage(read, folder.File("JWC_TEMP.TXT")).find("cannot read"),
              std::string::npos);
  }
}

TEST(exchange_file_test, a_held_file_is_waited_for_then_unreadable) {
  // With 2 the first two attempts fail and the third succeeds; with -1 no attempt ever succeeds.
  for (const int heldFor : {2, -1}) {
    SCOPED_TRACE(heldFor < 0 ? "held throughout" : "held for two attempts");
    TempFolder folder;
    WriteBytes(folder / "JWC_TEMP.TXT", TypicalDrawing);
    const HeldFor held(rtl::FileOperation::Read, heldFor, FileErrorKind::SharingViolation);
    HeldFileGuard guard(held.Hook());
    TJGdata JG;
    const TExchangeRead read = ReadExchangeFile(JG, folder.File("JWC_TEMP.TXT"));
    if (heldFor < 0) {
      EXPECT_EQ(read.state, TExchangeState::Unreadable);
      EXPECT_EQ(read.error.kind, FileErrorKind::SharingViolation);
      EXPECT_EQ(JG.EntN, 0);
      // The reader must use up the full series of waits before it gives up.
      EXPECT_EQ(guard.WaitsSoFar(), AllWaits());
    } else {
      EXPECT_EQ(read.state, TExchangeState::Read);
      EXPECT_EQ(JG.EntN, 1);
      // Each of the two failed attempts costs one wait, and the successful third adds none.
      EXPECT_EQ(guard.WaitsSoFar().size(), 2u);
    }
  }
}

TEST(exchange_file_test, messages_name_the_file) {
  TempFolder folder;
  const std::u16string file = folder.File("JWC_TEMP.TXT");
  const std::string name = rtl::PathToNative(file);
  TJGdata JG;
  // The folder is still empty here, so the first message is the one for a missing file.
  TExchangeRead read = ReadExchangeFile(JG, file);
  // rfind with position 0 matches only at the start of the text. The reason after the colon is
  // left open, since its wording may come from the system.
  EXPECT_EQ(ExchangeReadMessage(read, file).rfind("cannot read " + name + ": ", 0), 0u);
  WriteBytes(folder / "JWC_TEMP.TXT", "\xEF\xBB\xBF");
  read = ReadExchangeFile(JG, file);
  EXPECT_EQ(ExchangeReadMessage(read, file),
            name + " is not a Jw_cad exchange file: no line of it is one the host writes");
  WriteBytes(folder / "JWC_TEMP.TXT", TypicalDrawing);
  read = ReadExchangeFile(JG, file);
  EXPECT_EQ(ExchangeReadMessage(read, file), "");
}

// The conversion's write reports the kind, so that the window can tell a held or read-only file.
TEST(exchange_file_test, conversion_reports_the_kind_of_a_failed_write) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", TypicalDrawing);
  const std::u16string file = folder.File("JWC_TEMP.TXT");
  {
    TJGdata JG;
    ASSERT_EQ(ReadExchangeFile(JG, file).state, TExchangeState::Read);
    JG.S_Init();
    // Only the replacing of the file is held, so the failure comes at the last step of the write
    // and not from a read.
    const HeldFor held(rtl::FileOperation::Replace, -1, FileErrorKind::SharingViolation);
    HeldFileGuard guard(held.Hook());
    rtl::FileError error;
    EXPECT_FALSE(RunGaibuProc(JG, TLayerTable{}, TElementKinds{}, file, nullptr, error));
    EXPECT_EQ(error.kind, FileErrorKind::SharingViolation);
  }
  // The file can still be read, so the drawing loads as before and it is the write that has to
  // fail, this time with a different kind.
  fs::permissions(folder / "JWC_TEMP.TXT", fs::perms::owner_read, fs::perm_options::replace);
  {
    TJGdata JG;
    ASSERT_EQ(ReadExchangeFile(JG, file).state, TExchangeState::Read);
    JG.S_Init();
    rtl::FileError error;
    EXPECT_FALSE(RunGaibuProc(JG, TLayerTable{}, TElementKinds{}, file, nullptr, error));
    EXPECT_EQ(error.kind, FileErrorKind::ReadOnly);
  }
  // The write permission has to return before the last conversion, which is expected to succeed on
  // the same file.
  fs::permissions(folder / "JWC_TEMP.TXT", fs::perms::owner_read | fs::perms::owner_write,
                  fs::perm_options::replace);
  // Neither failed conversion may have touched the drawing, and the successful run below starts
  // from these same bytes.
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), TypicalDrawing);
  TJGdata JG;
  ASSERT_EQ(ReadExchangeFile(JG, file).state, TExchangeState::Read);
  JG.S_Init();
  // The error goes in already filled, so the check after the call shows that a successful
  // conversion clears what an earlier failure left.
  rtl::FileError error{FileErrorKind::Other, "stale"};
  EXPECT_TRUE(RunGaibuProc(JG, TLayerTable{}, TElementKinds{}, file, nullptr, error));
  EXPECT_FALSE(error.Failed());
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), "hd\r\n" + TypicalDrawing);
}
