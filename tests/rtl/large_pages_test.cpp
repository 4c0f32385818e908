// The large-page advice on a block of memory: only the whole large pages inside the block are
// advised, nothing is touched, and small blocks are left alone. Read back from the system's own
// account of the process's memory (/proc/self/smaps, flag "hg").
#ifndef _WIN32

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/Memory.h"

namespace {

constexpr uintptr_t LargePage = uintptr_t{2} << 20;

struct Area {
  uintptr_t begin = 0, end = 0;
  bool advised = false;  // "hg" among its VmFlags
  uint64_t residentKb = 0;
};

// The process's memory areas that overlap [begin, end).
std::vector<Area> AreasWithin(uintptr_t begin, uintptr_t end) {
  std::vector<Area> areas;
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  while (std::getline(smaps, line)) {
    uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream header(line);
    if (header >> std::hex >> from >> dash >> to && dash == '-') {
      areas.push_back(Area{from, to});
    } else if (!areas.empty() && line.starts_with("Rss:")) {
      areas.back().residentKb = std::stoull(line.substr(4));
    } else if (!areas.empty() && line.starts_with("VmFlags:")) {
      areas.back().advised = line.find(" hg") != std::string::npos;
    }
  }
  std::erase_if(areas, [&](const Area& a) { return a.end <= begin || a.begin >= end; });
  return areas;
}

class LargePagesTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) {
      GTEST_SKIP() << "this system has no transparent large pages";
    }
    block_ = mmap(nullptr, BlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block_, MAP_FAILED);
    begin_ = reinterpret_cast<uintptr_t>(block_);
  }
  void TearDown() override {
    if (block_ != nullptr && block_ != MAP_FAILED) munmap(block_, BlockSize);
  }

  static constexpr size_t BlockSize = 24 << 20;
  void* block_ = nullptr;
  uintptr_t begin_ = 0;
};

TEST_F(LargePagesTest, advises_the_whole_large_pages_inside_the_block_and_touches_nothing) {
  // A block that starts and ends off a large-page boundary, as a heap block does.
  const uintptr_t start = begin_ + 4096 + 16;
  const size_t size = (16 << 20) + 12345;
  rtl::AdviseLargePages(reinterpret_cast<void*>(start), size);
  const uintptr_t first = (start + LargePage - 1) & ~(LargePage - 1);
  const uintptr_t last = (start + size) & ~(LargePage - 1);
  uintptr_t advisedBegin = 0, advisedEnd = 0;
  uint64_t resident = 0;
  for (const Area& area : AreasWithin(begin_, begin_ + BlockSize)) {
    resident += area.residentKb;
    if (!area.advised) continue;
    if (advisedBegin == 0) advisedBegin = area.begin;
    advisedEnd = area.end;
  }
  EXPECT_EQ(advisedBegin, first);
  EXPECT_EQ(advisedEnd, last);
  EXPECT_EQ(resident, 0u);
}

TEST_F(LargePagesTest, leaves_small_and_empty_blocks_alone) {
  rtl::AdviseLargePages(block_, 3 << 20);
  rtl::AdviseLargePages(nullptr, 64 << 20);
  rtl::AdviseLargePages(block_, 0);
  for (const Area& area : AreasWithin(begin_, begin_ + BlockSize)) EXPECT_FALSE(area.advised);
}

}  // namespace

#endif
