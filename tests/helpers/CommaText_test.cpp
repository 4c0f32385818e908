// Comma lists: separators, quotes, the empty field after a final comma, and the caller's bound.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "helpers/MyFunc.h"

namespace {

const std::u16string Untouched = u"untouched";

struct SplitCase {
  std::u16string text;
  std::vector<std::u16string> expected;
};

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// Splits into an array with room to spare and returns the fields found.
std::vector<std::u16string> Split(const std::u16string& text) {
  std::vector<std::u16string> fields(64, Untouched);
  const int32_t count = SplitCommaText(text, fields, 63);
  if (count < 0 || count > 64) return {u"<bad count>"};
  fields.resize(static_cast<size_t>(count));
  return fields;
}

}  // namespace

TEST(comma_text_test, splits_at_commas_and_blanks) {
  const SplitCase cases[] = {
      {u"0,1,2", {u"0", u"1", u"2"}},
      {u"1,2, 3", {u"1", u"2", u"3"}},
      {u"a b", {u"a", u"b"}},
      {u"  a\t\r\nb  ", {u"a", u"b"}},
      {u"a , b", {u"a", u"b"}},
      {u"a ,, b", {u"a", u"", u"b"}},
      {u"a\x01" u"b", {u"a", u"b"}},
      {u"真,ｱ\u3000x", {u"真", u"ｱ\u3000x"}},  // only units up to U+0020 separate
      {u"", {}},
      {u"   ", {}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Split(c.text), c.expected) << Narrow(c.text);
}

TEST(comma_text_test, a_comma_at_the_very_end_adds_one_empty_field) {
  const SplitCase cases[] = {
      {u",,", {u"", u"", u""}},
      {u"1,2,", {u"1", u"2", u""}},
      {u",", {u"", u""}},
      {u",a", {u"", u"a"}},
      // Blanks after the last comma count as something following it: no empty field.
      {u"1,2, ", {u"1", u"2"}},
      {u"1,2 ,", {u"1", u"2", u""}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Split(c.text), c.expected) << Narrow(c.text);
}

TEST(comma_text_test, quotes_group_and_double_quotes_stand_for_one) {
  const SplitCase cases[] = {
      {u"\"a b\",c", {u"a b", u"c"}},
      {u"\"x,\"\"y\"\"\",z", {u"x,\"y\"", u"z"}},
      {u"\"\"", {u""}},
      {u"\"\",\"\"", {u"", u""}},
      {u"\"open", {u"open"}},  // no closing quote: to the end
      {u"\"open,\"\"", {u"open,\""}},
      {u"\"ab\"cd,e", {u"ab", u"cd", u"e"}},  // the quote ends the field
      {u"ab\"cd\",e", {u"ab\"cd\"", u"e"}},   // a quote inside a plain field is kept
      {u" \"a\" , \"b\" ", {u"a", u"b"}},
      {u"\"", {u""}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Split(c.text), c.expected) << Narrow(c.text);
}

TEST(comma_text_test, stores_up_to_the_high_index_and_counts_every_field) {
  std::vector<std::u16string> fields(256, Untouched);
  EXPECT_EQ(SplitCommaText(u"0,1,2", fields, 255), 3);
  EXPECT_EQ(fields[0], u"0");
  EXPECT_EQ(fields[2], u"2");
  for (size_t i = 3; i < fields.size(); ++i) ASSERT_EQ(fields[i], Untouched) << i;

  // Fields past the high index are counted, and nothing past it is written.
  std::vector<std::u16string> bounded(6, Untouched);
  EXPECT_EQ(SplitCommaText(u"a,b,c,d,e,f", bounded, 2), 6);
  EXPECT_EQ(bounded,
            (std::vector<std::u16string>{u"a", u"b", u"c", Untouched, Untouched, Untouched}));
}

TEST(comma_text_test, never_writes_past_the_array_whatever_the_high_index) {
  std::vector<std::u16string> fields(2, Untouched);
  EXPECT_EQ(SplitCommaText(u"a,b,c,d", fields, 1000), 4);
  EXPECT_EQ(fields, (std::vector<std::u16string>{u"a", u"b"}));

  std::vector<std::u16string> none(3, Untouched);
  EXPECT_EQ(SplitCommaText(u"a,b", none, -1), 2);
  EXPECT_EQ(none, std::vector<std::u16string>(3, Untouched));
  EXPECT_EQ(SplitCommaText(u"a,b", none, std::numeric_limits<int32_t>::max()), 2);
  EXPECT_EQ(none, (std::vector<std::u16string>{u"a", u"b", Untouched}));

  std::vector<std::u16string> empty;
  EXPECT_EQ(SplitCommaText(u"a,b", empty, 5), 2);
  EXPECT_TRUE(empty.empty());
}

TEST(comma_text_test, an_empty_text_leaves_every_element_alone) {
  std::vector<std::u16string> fields(4, Untouched);
  EXPECT_EQ(SplitCommaText(u"", fields, 3), 0);
  EXPECT_EQ(fields, std::vector<std::u16string>(4, Untouched));
}
