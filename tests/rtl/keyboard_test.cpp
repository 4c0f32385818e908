// The Escape key and its seam.
#include "platform/rtl/Keyboard.h"

#include <gtest/gtest.h>

#include "support/ScriptedEscape.h"

namespace {

TEST(keyboard_test, a_probe_stands_in_for_the_key_until_removed) {
  {
    ScriptedEscape held(1);
    EXPECT_TRUE(rtl::EscapeKeyDown());
  }
  {
    ScriptedEscape released(0);
    EXPECT_FALSE(rtl::EscapeKeyDown());
  }
#ifndef _WIN32
  EXPECT_FALSE(rtl::EscapeKeyDown());  // no keyboard here: never down
#endif
}

}  // namespace
