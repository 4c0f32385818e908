// Shared pieces of the tests that make the file layer's writes fail: a hook that goes away with the
// test, and the names left in a folder afterwards (to see that no temporary file stays).
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "platform/rtl/FileSystem.h"

// A test's hook goes away with the test, even when an assertion leaves early.
class HookGuard {
 public:
  explicit HookGuard(rtl::WriteFaultHook hook) { rtl::SetWriteFaultHook(std::move(hook)); }
  ~HookGuard() { rtl::SetWriteFaultHook(nullptr); }
  HookGuard(const HookGuard&) = delete;
  HookGuard& operator=(const HookGuard&) = delete;
};

inline std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}
