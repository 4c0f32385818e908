// The one rule that judges a width typed into a cell or pasted into the grid: every character
// reaches it, and what is not a width is refused with a reason that says what to type instead.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "converter/WidthText.h"
#include "platform/grid/GridClipboard.h"
#include "platform/rtl/Encoding.h"

namespace {

std::string Utf8(std::u16string_view text) { return rtl::EncodeUtf8(std::u16string(text)); }

// A text and what it gives: the width stored, or the reason shown when it is refused.
struct Case {
  std::u16string text;
  std::optional<int32_t> width;
  std::u16string reason;  // empty when a width is stored
};

const Case CommitCases[] = {
    // Plain widths, as before: whole numbers of 1/100 mm, full-width forms and blanks.
    {u"35", 35, u""},
    {u"３５", 35, u""},
    {u" 35　", 35, u""},
    {u"", -1, u""},
    {u"-1", -1, u""},
    {u"－１", -1, u""},
    {u"ー1", -1, u""},
    {u"−1", -1, u""},
    {u"0", 0, u""},
    {u"30000", 30000, u""},
    {u"30001", std::nullopt, u"「30001」は幅として使えません（-1〜30000の整数）"},
    {u"-2", std::nullopt, u"「-2」は幅として使えません（-1〜30000の整数）"},
    {u"1-", std::nullopt, u"「1-」は幅として使えません（-1〜30000の整数）"},
    {u"a", std::nullopt, u"「a」は幅として使えません（-1〜30000の整数）"},
    // A decimal point or a comma is never dropped: the number is refused and the reason says what
    // the drafter probably meant.
    {u"0.5", std::nullopt, u"「0.5」は使えません。線幅は 1/100 mm の整数です（0.5 mm なら 50）"},
    {u"0.7", std::nullopt, u"「0.7」は使えません。線幅は 1/100 mm の整数です（0.7 mm なら 70）"},
    {u"1.0", std::nullopt, u"「1.0」は使えません。線幅は 1/100 mm の整数です（1.0 mm なら 100）"},
    {u"１．５", std::nullopt,
     u"「１．５」は使えません。線幅は 1/100 mm の整数です（1.5 mm なら 150）"},
    {u"3.5", std::nullopt, u"「3.5」は使えません。線幅は 1/100 mm の整数です（3.5 mm なら 350）"},
    {u"1,000", std::nullopt, u"「1,000」は使えません。線幅は 1/100 mm の整数です（桁区切りなしで 1000）"},
    {u"１，０００", std::nullopt,
     u"「１，０００」は使えません。線幅は 1/100 mm の整数です（桁区切りなしで 1000）"},
    {u"0,5", std::nullopt, u"「0,5」は使えません。線幅は 1/100 mm の整数です"},
    {u"0.125", std::nullopt, u"「0.125」は使えません。線幅は 1/100 mm の整数です"},
    {u"500.0", std::nullopt, u"「500.0」は使えません。線幅は 1/100 mm の整数です"},
    {u".", std::nullopt, u"「.」は幅として使えません（-1〜30000の整数）"},
    // Millimetres: "mm" of either width and case, or "㎜", a blank allowed before it.
    {u"0.35mm", 35, u""},
    {u".5mm", 50, u""},
    {u"0.350mm", 35, u""},
    {u"０．３５㎜", 35, u""},
    {u"0.35 mm", 35, u""},
    {u"0.35ｍｍ", 35, u""},
    {u"0.35ＭＭ", 35, u""},
    {u"0.35MM", 35, u""},
    {u" 1.5mm ", 150, u""},
    {u"1.mm", 100, u""},
    {u"0mm", 0, u""},
    {u"300mm", 30000, u""},
    {u"ＭＭ", std::nullopt, u"「ＭＭ」は幅として使えません（-1〜30000の整数）"},
    {u"mm", std::nullopt, u"「mm」は幅として使えません（-1〜30000の整数）"},
    {u"0.125mm", std::nullopt, u"「0.125mm」は使えません。mm での線幅は 0〜300 mm で、0.01 mm 単位です"},
    {u"-0.01mm", std::nullopt, u"「-0.01mm」は使えません。mm での線幅は 0〜300 mm で、0.01 mm 単位です"},
    {u"-1mm", std::nullopt, u"「-1mm」は使えません。mm での線幅は 0〜300 mm で、0.01 mm 単位です"},
    {u"300.01mm", std::nullopt, u"「300.01mm」は使えません。mm での線幅は 0〜300 mm で、0.01 mm 単位です"},
    {u"99999999999999999999mm", std::nullopt,
     u"「9999999999999999…」は使えません。mm での線幅は 0〜300 mm で、0.01 mm 単位です"},
    {u"0,5mm", std::nullopt, u"「0,5mm」は使えません。mm での線幅は 0〜300 mm で、0.01 mm 単位です"},
    {u"0.5m", std::nullopt, u"「0.5m」は幅として使えません（-1〜30000の整数）"},
    {u"0.5mmm", std::nullopt, u"「0.5mmm」は幅として使えません（-1〜30000の整数）"},
    {u"mm5", std::nullopt, u"「mm5」は幅として使えません（-1〜30000の整数）"},
};

void ExpectJudged(const Case& c, std::u16string_view field, const std::string& where) {
  EXPECT_EQ(ParseWidthText(field), c.width) << where;
  if (!c.width) {
    EXPECT_EQ(Utf8(RefusedWidthMessage(field)), Utf8(c.reason)) << where;
  }
}

}  // namespace

TEST(width_text_test, a_committed_text_is_stored_as_its_width_or_refused_with_the_reason) {
  for (const Case& c : CommitCases) ExpectJudged(c, c.text, Utf8(c.text));
}

// Paste reads the clipboard's block of fields and judges each field by the same rule.
TEST(width_text_test, a_pasted_field_is_judged_as_a_typed_one) {
  for (const Case& c : CommitCases) {
    const gui::GridBlock block = gui::ParseGridBlock(u"7\t" + c.text + u"\r\n");
    ASSERT_EQ(block.size(), 1u) << Utf8(c.text);
    ASSERT_EQ(block[0].size(), 2u) << Utf8(c.text);
    ExpectJudged(c, block[0][1], "pasted " + Utf8(c.text));
  }
}

// The characters that the editor once refused to take now reach the rule and get its reason.
TEST(width_text_test, characters_the_editor_once_dropped_are_judged_as_part_of_the_text) {
  for (const std::u16string text : {u"5.", u"+5", u"5$", u"1e3", u"\u3042", u"5-"}) {
    EXPECT_EQ(ParseWidthText(text), std::nullopt) << Utf8(text);
    EXPECT_EQ(RefusedWidthMessage(text).rfind(u"「" + text + u"」は", 0), 0u) << Utf8(text);
  }
}
