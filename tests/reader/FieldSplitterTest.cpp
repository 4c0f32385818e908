// The splitting of one exchange-file line into fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/FieldSplitter.h"

namespace {

std::vector<std::u16string> SplitToList(TFieldSplitter& splitter, std::u16string_view line) {
  const int32_t count = splitter.Split(line);
  std::vector<std::u16string> fields;
  for (int32_t k = 0; k < count; ++k) fields.emplace_back(splitter.Field(k));
  return fields;
}

struct SplitCase {
  std::u16string line;
  std::vector<std::u16string> fields;
};

// Numbered fields "f0 f1 f2 ..." separated by single blanks.
std::u16string NumberedFields(int32_t n) {
  std::u16string line;
  for (int32_t k = 0; k < n; ++k) {
    if (k > 0) line += u' ';
    line += u'f';
    for (char c : std::to_string(k)) line += static_cast<char16_t>(c);
  }
  return line;
}

}  // namespace

TEST(field_splitter_test, splits_lines_as_the_host_writes_them) {
  const std::vector<SplitCase> cases = {
      {u"lg1", {u"lg1"}},
      {u"0 0 100 0", {u"0", u"0", u"100", u"0"}},
      // Runs of blanks and tabs count once; leading blanks open no field.
      {u"  0   0\t100 \t 0", {u"0", u"0", u"100", u"0"}},
      // A blank after the last field opens an empty field that counts, however many blanks.
      {u"ci 10 20 5 ", {u"ci", u"10", u"20", u"5", u""}},
      {u"ci 10 20 5 \t ", {u"ci", u"10", u"20", u"5", u""}},
      // The quote is dropped; everything after it is one field, blanks, quotes and "=" included.
      {u"ch 0 0 1 0 \"a  b = \"c\" ", {u"ch", u"0", u"0", u"1", u"0", u"a  b = \"c\" "}},
      // The quote can stand inside a field: the field goes on with the rest of the line.
      {u"cn\"$\uFF2D\uFF33 \u660E\u671D", {u"cn$\uFF2D\uFF33 \u660E\u671D"}},
      {u"lgn\"Ground floor", {u"lgnGround floor"}},
      // The equals sign is kept and switches to rest-of-line mode as well.
      {u"file=C:\\My drawings\\a b.jww", {u"file=C:\\My drawings\\a b.jww"}},
      {u"x a=b c", {u"x", u"a=b c"}},
      // After the switch, a tab (or any control character) is dropped, not a separator.
      {u"ch 1 \"a\tb\x01" u"c", {u"ch", u"1", u"abc"}},
      // Before the switch, control characters other than the tab are dropped too.
      {u"l\x01g\x1F" u"1 2\x7F", {u"lg1", u"2\x7F"}},
      // A NUL inside a keyword is dropped like any other control character.
      {std::u16string(u"lc\0" u"3 4", 6), {u"lc3", u"4"}},
      // Japanese text is kept in split mode; an ideographic space is text, not a separator.
      {u"lyn \u5730\u4E0A \u968E\u3000\u6BB5", {u"lyn", u"\u5730\u4E0A", u"\u968E\u3000\u6BB5"}},
      // Half-width katakana are ordinary characters.
      {u"BL 0 0 \uFF71\uFF72", {u"BL", u"0", u"0", u"\uFF71\uFF72"}},
      // A surrogate pair stays together; lone halves are kept as they are.
      {u"t \U0001F600x \U0001F600", {u"t", u"\U0001F600x", u"\U0001F600"}},
      {u"\xD800 a\xDC00", {u"\xD800", u"a\xDC00"}},
      // Lines with no field at all.
      {u"", {u""}},
      {u"   \t ", {u""}},
      {u"\"", {u""}},
      {u"  \"", {u""}},
  };
  TFieldSplitter splitter;
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitToList(splitter, c.line), c.fields) << "line: " << testing::PrintToString(c.line);
  }
}

TEST(field_splitter_test, field_outside_the_line_is_empty) {
  TFieldSplitter splitter;
  EXPECT_TRUE(splitter.Field(0).empty());  // before any line
  ASSERT_EQ(splitter.Split(u"a b"), 2);
  EXPECT_TRUE(splitter.Field(-1).empty());
  EXPECT_TRUE(splitter.Field(2).empty());
  EXPECT_TRUE(splitter.Field(399).empty());
  EXPECT_TRUE(splitter.Field(400).empty());
  EXPECT_TRUE(splitter.Field(INT32_MAX).empty());
  EXPECT_EQ(std::u16string(splitter.Field(1)), u"b");
}

TEST(field_splitter_test, reused_splitter_keeps_nothing_of_the_previous_line) {
  TFieldSplitter splitter;
  splitter.Split(u"ch 0 0 1 0 \"a long text with blanks");
  EXPECT_EQ(SplitToList(splitter, u"lc3"), std::vector<std::u16string>{u"lc3"});
  EXPECT_EQ(SplitToList(splitter, u"1 2"), (std::vector<std::u16string>{u"1", u"2"}));
  EXPECT_EQ(SplitToList(splitter, u""), std::vector<std::u16string>{u""});
}

TEST(field_splitter_test, fields_beyond_the_four_hundredth_are_dropped) {
  TFieldSplitter splitter;
  ASSERT_EQ(splitter.Split(NumberedFields(1000)), TFieldSplitter::MaxFields);
  EXPECT_EQ(std::u16string(splitter.Field(0)), u"f0");
  EXPECT_EQ(std::u16string(splitter.Field(398)), u"f398");
  // The last field holds its own characters only, none of the dropped fields.
  EXPECT_EQ(std::u16string(splitter.Field(399)), u"f399");
}

TEST(field_splitter_test, line_full_at_four_hundred_fields) {
  TFieldSplitter splitter;
  // Exactly 400 fields and a trailing blank: there is no room for the empty field it would open.
  EXPECT_EQ(splitter.Split(NumberedFields(400) + u" "), 400);
  EXPECT_EQ(std::u16string(splitter.Field(399)), u"f399");
  // 399 fields and a trailing blank: the empty field is the 400th.
  EXPECT_EQ(splitter.Split(NumberedFields(399) + u" "), 400);
  EXPECT_TRUE(splitter.Field(399).empty());
  // A quote in the 400th field still takes the rest of the line.
  EXPECT_EQ(splitter.Split(NumberedFields(399) + u" \"a b c"), 400);
  EXPECT_EQ(std::u16string(splitter.Field(399)), u"a b c");
  // A quote after the 400th field is part of what is dropped.
  EXPECT_EQ(splitter.Split(NumberedFields(400) + u" \"a b c"), 400);
  EXPECT_EQ(std::u16string(splitter.Field(399)), u"f399");
}
