// The atomic replacement fed piece by piece: what arrives, how the writes are counted, and what a
// failure in the middle leaves behind.
#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/FileSystem.h"
#include "support/TempFolder.h"
#include "support/WriteFaults.h"

namespace {

using rtl::WriteStep;

class replace_in_pieces_test : public testing::Test {
 protected:
  bool Replace(const rtl::FileContent& content) {
    return rtl::ReplaceFileAtomically(target_, content, error_);
  }
  // The old file is there byte for byte, and nothing else.
  void ExpectOldFileOnly() {
    EXPECT_EQ(ReadBytes(folder_ / "JWC_TEMP.TXT"), old_);
    EXPECT_EQ(NamesIn(folder_.Path()), std::set<std::string>{"JWC_TEMP.TXT"});
  }
  std::string Failure(const std::string& reason) const {
    return "cannot write " + rtl::PathToNative(target_) + ": " + reason;
  }

  TempFolder folder_;
  const std::u16string target_ = folder_.File("JWC_TEMP.TXT");
  const std::string old_ = "hq\r\nold\r\n";
  rtl::FileError error_;
};

// Pieces larger than a write block are cut into blocks; the writes are counted across the file.
TEST_F(replace_in_pieces_test, the_pieces_arrive_in_order_and_the_writes_are_counted_across_them) {
  const std::string big(2 * rtl::WriteBlockSize + 1, 'x');
  std::vector<int> writes;
  HookGuard guard([&](WriteStep step, int index) {
    if (step == WriteStep::Write) writes.push_back(index);
    return false;
  });
  ASSERT_TRUE(Replace([&](const rtl::BlockWriter& write) {
    return write("ab") && write(big) && write("") && write("c");
  })) << error_.message;
  EXPECT_TRUE(ReadBytes(folder_ / "JWC_TEMP.TXT") == "ab" + big + "c");
  EXPECT_EQ(writes, (std::vector<int>{0, 1, 2, 3, 4}));
}

// After a failed write nothing more is written, whatever the content goes on to hand over.
TEST_F(replace_in_pieces_test, a_failed_write_stops_the_rest_and_keeps_the_old_file) {
  WriteBytes(folder_ / "JWC_TEMP.TXT", old_);
  std::vector<int> asked;
  HookGuard guard([&](WriteStep step, int index) {
    if (step == WriteStep::Write) asked.push_back(index);
    return step == WriteStep::Write && index == 1;
  });
  std::vector<bool> results;
  EXPECT_FALSE(Replace([&](const rtl::BlockWriter& write) {
    for (const char* piece : {"a", "b", "c"}) results.push_back(write(piece));
    return true;
  }));
  EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(asked, (std::vector<int>{0, 1}));
  EXPECT_EQ(error_.message, Failure("injected fault"));
  ExpectOldFileOnly();
}

TEST_F(replace_in_pieces_test, content_that_stops_by_itself_keeps_the_old_file) {
  WriteBytes(folder_ / "JWC_TEMP.TXT", old_);
  EXPECT_FALSE(Replace([](const rtl::BlockWriter& write) { return write("new") && false; }));
  EXPECT_EQ(error_.message, Failure("the content stopped before its end"));
  ExpectOldFileOnly();
}

TEST_F(replace_in_pieces_test, content_that_runs_out_of_memory_keeps_the_old_file) {
  WriteBytes(folder_ / "JWC_TEMP.TXT", old_);
  EXPECT_FALSE(Replace([](const rtl::BlockWriter& write) -> bool {
    write("new");
    throw std::bad_alloc();
  }));
  EXPECT_EQ(error_.message.rfind(Failure(""), 0), 0u) << error_.message;
  ExpectOldFileOnly();
}

}  // namespace
