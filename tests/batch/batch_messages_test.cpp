// The batch command's message table: both languages carry every message and the same values.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/BatchMessages.h"

namespace {

// The placeholders {1} ... {9} of a text.
std::multiset<std::string> PlaceholdersOf(std::string_view text) {
  // A multiset ignores order, which may differ between the languages, but counts repeats: "{1}
  // {1}" does not equal "{1}".
  std::multiset<std::string> found;
  // Written as i + 2 < size() because size() - 2 is unsigned and would wrap for texts shorter than
  // two characters.
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    // Exactly one digit from 1 to 9 counts, so "{0}" and "{12}" are passed over as plain text.
    if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
      found.insert(std::string(text.substr(i, 3)));
    }
  }
  return found;
}

TEST(batch_messages_test, every_row_has_both_languages_with_the_same_placeholders) {
  std::set<std::string_view> seen;
  for (const BatchMessageRow& row : BatchMessageTable) {
    EXPECT_FALSE(row.english.empty());
    EXPECT_FALSE(row.japanese.empty()) << row.english;
    EXPECT_NE(row.english, row.japanese) << row.english;
    EXPECT_EQ(PlaceholdersOf(row.english), PlaceholdersOf(row.japanese)) << row.english;
    EXPECT_NE(row.english.back(), '\n') << row.english;
    EXPECT_NE(row.japanese.back(), '\n') << row.english;
    // MessageText is given the English text even when Japanese is wanted, so a second row with the
    // same English would be ambiguous.
    EXPECT_TRUE(seen.insert(row.english).second) << "two rows for " << row.english;
  }
}

TEST(batch_messages_test, values_take_the_places_of_their_numbers_in_either_language) {
  struct Row {
    rtl::Language language;
    std::string expected;
  };
  for (const Row& row : {Row{rtl::Language::English, "table 3: 5 of 12 elements changed width; wrote a{2}.txt"},
                         Row{rtl::Language::Japanese,
                             "表 3: 5 個（全 12 個）の線幅を変えました。a{2}.txt に書き込みました"}}) {
    // The counting word travels inside the value for {3}, since the template holds only the bare
    // placeholder: "12 elements" or "12 個".
    const std::string elements = row.language == rtl::Language::Japanese ? "12 個" : "12 elements";
    // A value that itself looks like a placeholder stays as it is.
    EXPECT_EQ(MessageText("table {1}: {2} of {3} changed width; wrote {4}", row.language,
                          {"3", "5", elements, "a{2}.txt"}),
              row.expected);
  }
  EXPECT_EQ(MessageText("unknown option {1}", rtl::Language::English), "unknown option {1}")
      << "a placeholder without a value is left as written";
}

}  // namespace
