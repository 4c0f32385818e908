// The clipboard text of a block of cells, as the spreadsheets write it and as it may come from
// them or from any other program: both directions and the round trip.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/grid/GridClipboard.h"

using gui::FormatGridBlock;
using gui::GridBlock;
using gui::ParseGridBlock;

// The expected texts fix the writer's rules: a field is quoted only if it holds a tab, CR, LF or
// quote, and quotes inside it are doubled, so say "hi" becomes "say ""hi""". Ragged rows are not
// padded, and a block without rows gives an empty text, while a row without fields still gives its
// CR LF.
TEST(grid_clipboard_test, format_separates_fields_by_tabs_and_ends_every_row_with_cr_lf) {
  const struct {
    const char* name;
    GridBlock rows;
    std::u16string text;
  } cases[] = {
      {"nothing", {}, u""},
      {"one cell", {{u"25"}}, u"25\r\n"},
      {"two rows", {{u"25", u"-1"}, {u"7", u"0"}}, u"25\t-1\r\n7\t0\r\n"},
      {"blank fields", {{u"", u"5", u""}}, u"\t5\t\r\n"},
      {"a row without fields", {{}}, u"\r\n"},
      {"ragged rows", {{u"1", u"2", u"3"}, {u"4"}}, u"1\t2\t3\r\n4\r\n"},
      {"a tab", {{u"a\tb", u"c"}}, u"\"a\tb\"\tc\r\n"},
      {"a line break", {{u"two\r\nlines"}}, u"\"two\r\nlines\"\r\n"},
      {"a lone LF", {{u"x\ny"}}, u"\"x\ny\"\r\n"},
      {"a lone CR", {{u"x\r"}}, u"\"x\r\"\r\n"},
      {"quotes", {{u"say \"hi\""}}, u"\"say \"\"hi\"\"\"\r\n"},
      {"a quote alone", {{u"\""}}, u"\"\"\"\"\r\n"},
      {"spaces stay bare", {{u" 25 "}}, u" 25 \r\n"},
      {"full-width digits", {{u"３０", u"－１"}}, u"３０\t－１\r\n"},
  };
  // EXPECT lets the remaining cases run after a mismatch, and the streamed name tells which one
  // failed.
  for (const auto& c : cases) EXPECT_EQ(FormatGridBlock(c.rows), c.text) << c.name;
}

// CR LF counts as one break, but LF CR as two, so "1\n\r2" has an empty row between 1 and 2. A
// last row needs no break to count, and a final break opens no further row.
TEST(grid_clipboard_test, parse_splits_rows_at_every_kind_of_line_break) {
  const struct {
    const char* name;
    std::u16string text;
    GridBlock rows;
  } cases[] = {
      {"empty", u"", {}},
      {"one cell", u"25", {{u"25"}}},
      {"CR LF", u"25\t-1\r\n7\t0\r\n", {{u"25", u"-1"}, {u"7", u"0"}}},
      {"LF only", u"25\t-1\n7\t0\n", {{u"25", u"-1"}, {u"7", u"0"}}},
      {"lone CR", u"25\r7\r", {{u"25"}, {u"7"}}},
      {"mixed", u"1\r\n2\n3\r4", {{u"1"}, {u"2"}, {u"3"}, {u"4"}}},
      {"no line break at the end", u"1\t2\r\n3\t4", {{u"1", u"2"}, {u"3", u"4"}}},
      {"LF CR is two breaks", u"1\n\r2", {{u"1"}, {u""}, {u"2"}}},
      // Every line break ends a row, so the second one ends a row of one empty field.
      {"two line breaks at the end", u"1\r\n\r\n", {{u"1"}, {u""}}},
      {"a line break alone", u"\r\n", {{u""}}},
      {"an empty line inside", u"1\r\n\r\n2\r\n", {{u"1"}, {u""}, {u"2"}}},
      {"ragged rows", u"1\t2\t3\r\n4\r\n5\t6", {{u"1", u"2", u"3"}, {u"4"}, {u"5", u"6"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseGridBlock(c.text), c.rows) << c.name;
}

// A quote is special only as the first character of a field. After a space it is plain text, so
// the tab in the last case still splits the field in two. Nothing is trimmed, and a tab at the end
// leaves an empty field behind it.
TEST(grid_clipboard_test, parse_keeps_every_field_as_it_stands) {
  const struct {
    const char* name;
    // A string object carries its own length, which the NUL case needs: its 4 characters would
    // shrink to 1 if read from a bare pointer.
    std::u16string text;
    GridBlock rows;
  } cases[] = {
      {"blank fields", u"\t\t\r\n", {{u"", u"", u""}}},
      {"a blank middle field", u"1\t\t3", {{u"1", u"", u"3"}}},
      {"a tab at the end", u"1\t", {{u"1", u""}}},
      {"a tab alone", u"\t", {{u"", u""}}},
      {"spaces", u" 25 \t x", {{u" 25 ", u" x"}}},
      {"full-width digits", u"３０\t－１\r\n", {{u"３０", u"－１"}}},
      {"NUL", std::u16string(u"1\0\t2", 4), {{std::u16string(u"1\0", 2), u"2"}}},
      {"a quote inside a bare field", u"5\"\t6\"x\"", {{u"5\"", u"6\"x\""}}},
      {"a space before a quote", u" \"a\tb\"", {{u" \"a", u"b\""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseGridBlock(c.text), c.rows) << c.name;
}

// Between quotes, tabs and line breaks are text. The closing quote does not end the field: what
// follows, up to the next tab or break, is appended as it stands, quotes included. Without a
// closing quote the field runs to the end of the text.
TEST(grid_clipboard_test, parse_reads_quoted_fields_as_spreadsheets_write_them) {
  const struct {
    const char* name;
    std::u16string text;
    GridBlock rows;
  } cases[] = {
      {"a line break", u"\"two\nlines\"\t5\r\n", {{u"two\nlines", u"5"}}},
      {"a CR LF", u"\"x\r\ny\"\r\nz\r\n", {{u"x\r\ny"}, {u"z"}}},
      {"a tab", u"\"a\tb\"\tc", {{u"a\tb", u"c"}}},
      {"doubled quotes", u"\"say \"\"hi\"\"\"\r\n", {{u"say \"hi\""}}},
      {"a quote alone", u"\"\"\"\"", {{u"\""}}},
      {"empty quotes", u"\"\"\t1", {{u"", u"1"}}},
      {"empty quotes alone", u"\"\"", {{u""}}},
      {"text after the closing quote", u"\"ab\"cd\te", {{u"abcd", u"e"}}},
      {"a second quoted part", u"\"ab\" \"c\"\r\n", {{u"ab \"c\""}}},
      {"unclosed", u"\"abc\tdef\r\nghi", {{u"abc\tdef\r\nghi"}}},
      {"unclosed after a field", u"1\t\"open", {{u"1", u"open"}}},
      {"a lone quote", u"\"", {{u""}}},
      {"unclosed ending in a doubled quote", u"\"ab\"\"", {{u"ab\""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseGridBlock(c.text), c.rows) << c.name;
}

// Every block whose rows have at least one field comes back unchanged; the characters are the
// ones that matter to the format.
TEST(grid_clipboard_test, parse_reads_back_what_format_wrote) {
  // The length is explicit because the alphabet holds a NUL; without it the string would stop
  // after 8 characters and lose the NUL and the minus sign.
  const std::u16string alphabet(u"a1 \t\r\n\"３\0-", 10);
  // A fixed seed repeats the same blocks on every run with the same standard library, so a
  // reported round can be reproduced.
  std::mt19937 random(805);
  // Both bounds are inclusive, hence the size() - 1 for the alphabet index below.
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int round = 0; round < 2000; ++round) {
    GridBlock block(static_cast<size_t>(pick(0, 4)));
    for (std::vector<std::u16string>& row : block) {
      // At least one field, because a row without fields is written as a bare CR LF, which reads
      // back as one empty field.
      row.resize(static_cast<size_t>(pick(1, 4)));
      for (std::u16string& field : row) {
        const int length = pick(0, 5);
        for (int i = 0; i < length; ++i) {
          field += alphabet[static_cast<size_t>(pick(0, static_cast<int>(alphabet.size()) - 1))];
        }
      }
    }
    const std::u16string text = FormatGridBlock(block);
    ASSERT_EQ(ParseGridBlock(text), block) << "round " << round;
  }
}
