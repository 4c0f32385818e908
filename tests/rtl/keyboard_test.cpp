// The Escape key, as the stop probes ask it.
#include "platform/rtl/Keyboard.h"

#include <gtest/gtest.h>

namespace {

TEST(keyboard_test, without_a_keyboard_the_key_is_never_down) {
#ifdef _WIN32
  GTEST_SKIP() << "a real keyboard: the window tests hold the key";
#else
  EXPECT_FALSE(rtl::EscapeKeyDown());
  EXPECT_FALSE(rtl::EscapeKeyDownInOwnWindow());
#endif
}

}  // namespace
