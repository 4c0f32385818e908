// The Escape key and its seam.
#include "platform/rtl/Keyboard.h"

#include <gtest/gtest.h>

namespace {

bool KeyHeld() { return true; }
bool KeyReleased() { return false; }

TEST(keyboard_test, a_probe_stands_in_for_the_key_until_removed) {
  rtl::SetEscapeKeyProbe(KeyHeld);
  EXPECT_TRUE(rtl::EscapeKeyDown());
  rtl::SetEscapeKeyProbe(KeyReleased);
  EXPECT_FALSE(rtl::EscapeKeyDown());
  rtl::SetEscapeKeyProbe(nullptr);
#ifndef _WIN32
  EXPECT_FALSE(rtl::EscapeKeyDown());  // no keyboard here: never down
#endif
}

}  // namespace
