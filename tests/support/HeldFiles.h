// Shared pieces of the tests of held files: the held-file hook and the sleep seam installed for one
// test (the waits are recorded, never slept), hooks that hold a file for some attempts, and the
// file error kinds printed by name.
#pragma once

#include <chrono>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/rtl/FileSystem.h"

namespace rtl {
inline void PrintTo(FileErrorKind kind, std::ostream* out) { *out << FileErrorKindName(kind); }
}  // namespace rtl

using Waits = std::vector<std::chrono::milliseconds>;

// Installs hook for the test's lifetime and records every wait instead of sleeping.
class HeldFileGuard {
 public:
  explicit HeldFileGuard(rtl::HeldFileHook hook = nullptr) {
    rtl::SetHeldFileHook(std::move(hook));
    rtl::SetSleepHook([this](std::chrono::milliseconds wait) { waits_.push_back(wait); });
  }
  ~HeldFileGuard() {
    rtl::SetHeldFileHook(nullptr);
    rtl::SetSleepHook(nullptr);
  }
  HeldFileGuard(const HeldFileGuard&) = delete;
  HeldFileGuard& operator=(const HeldFileGuard&) = delete;

  const Waits& WaitsSoFar() const { return waits_; }

 private:
  Waits waits_;
};

// Counts the attempts of one operation and fails the first `times` of them with kind; attempts of
// the other operation pass. times < 0: every attempt fails.
class HeldFor {
 public:
  HeldFor(rtl::FileOperation operation, int times, rtl::FileErrorKind kind)
      : operation_(operation), times_(times), kind_(kind), attempts_(std::make_shared<int>(0)) {}

  rtl::HeldFileHook Hook() const {
    return [operation = operation_, times = times_, kind = kind_,
            attempts = attempts_](rtl::FileOperation asked) {
      if (asked != operation) return rtl::FileErrorKind::None;
      ++*attempts;
      return (times < 0 || *attempts <= times) ? kind : rtl::FileErrorKind::None;
    };
  }
  int Attempts() const { return *attempts_; }

 private:
  rtl::FileOperation operation_;
  int times_;
  rtl::FileErrorKind kind_;
  std::shared_ptr<int> attempts_;
};

inline Waits AllWaits() { return Waits(rtl::HeldFileWaits.begin(), rtl::HeldFileWaits.end()); }
