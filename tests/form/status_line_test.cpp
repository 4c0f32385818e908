// The status line is written once per action of the drafter, after it, and only when its text
// changed: a typed width and Enter set it for the committed cell and again for the next one.
#include <gtest/gtest.h>

#include <memory>

#include "FakeWindow.h"
#include "form/StatusLine.h"
#include "support/Drawings.h"

namespace {

struct HeldRun {
  HeldRun() {
    folder.WriteExchange(TypicalDrawing);
    run = std::make_unique<ProgramRun>(folder);
    run->window.deferStatus = true;  // the window's queue: one flush after each action
    run->form.StringGrid1SelectCell(3, 2);
    run->window.RunDeferred();
  }
  FakeWindow& window() { return run->window; }
  TForm1& form() { return run->form; }
  // The status line's writes during action, which the window's queue follows with one flush.
  size_t WritesOf(const std::function<void()>& action) {
    const size_t before = window().statuses.size();
    action();
    window().RunDeferred();
    return window().statuses.size() - before;
  }

  ProgramFolder folder;
  std::unique_ptr<ProgramRun> run;
};

TEST(status_line_test, a_typed_width_and_enter_write_the_line_once) {
  HeldRun r;
  const size_t writes = r.WritesOf([&] {
    r.form().StringGrid1UserAction();
    r.window().Type(3, 2, u"35");       // the commit: the counts of the committed cell change
    r.form().StringGrid1SelectCell(3, 3);  // and Enter moves down
  });
  EXPECT_EQ(writes, 1u);
  EXPECT_NE(r.window().statuses.back().find(u"G2 L2"), std::u16string::npos)
      << rtl::EncodeUtf8(r.window().statuses.back());
}

TEST(status_line_test, an_arrow_key_that_changes_nothing_in_it_writes_it_not_at_all) {
  HeldRun r;
  const size_t writes = r.WritesOf([&] {
    r.form().StringGrid1UserAction();
    r.form().StringGrid1SelectCell(3, 2);  // against the grid's edge: the cell stays
  });
  EXPECT_EQ(writes, 0u);
}

TEST(status_line_test, the_line_asks_for_one_flush_and_writes_only_what_changed) {
  TStatusLine line;
  EXPECT_TRUE(line.Set(u"a"));
  EXPECT_FALSE(line.Set(u"b"));  // already pending: no second flush
  EXPECT_EQ(line.Take(), std::optional<std::u16string>(u"b"));
  EXPECT_TRUE(line.Set(u"b"));
  EXPECT_EQ(line.Take(), std::nullopt);  // shown already
  line.Shown(u"progress");
  EXPECT_TRUE(line.Set(u"progress"));
  EXPECT_EQ(line.Take(), std::nullopt);
}

}  // namespace
