// What the status line says when the window opens, and what its tooltip lists: every combination
// of a note about the exchange file, a file without widths and block insertions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/OpenNotes.h"
#include "platform/rtl/Encoding.h"
#include "support/JGdataProbe.h"

namespace {

std::string Utf8(const std::u16string& text) { return rtl::EncodeUtf8(text); }

// Ends each entry with a newline, so an empty list gives "" while a list holding one empty string
// gives "\n", and both the number and the order of the entries count in a comparison.
std::string Lines(const std::vector<std::u16string>& lines) {
  std::string text;
  for (const std::u16string& line : lines) text += Utf8(line) + "\n";
  return text;
}

const std::u16string Exchange = u"C:\\Jww\\k805\\JWC_TEMP.TXT";
const std::u16string Missing = Exchange + u" がありません（表の編集のみ）";
// The missing-width note has two wordings: this one is expected in the status line, the longer one
// below in the tooltip. The other notes use the same text in both places.
const std::u16string NoWidthsShort =
    u"線幅の情報なし（REM #zw が必要）：ＯＫ で線幅は変わりません";
const std::u16string NoWidthsLong =
    u"この選択には線幅の情報（lw の行）がありません。バッチファイルに REM #zw があると Jw_cad "
    u"が書き出します。";
// The count 3 is part of the text, so rows that expect this constant must pass exactly 3 blocks.
const std::u16string Blocks = u"ブロック図形 3 個：変換すると図面から消えます";

// Accepts any length, so nothing is shortened and the status can be compared with the full text.
bool FitsAll(const std::u16string&) { return true; }

}  // namespace

TEST(open_notes_test, the_status_line_shows_the_first_note_that_applies_and_the_tooltip_all) {
  struct Row {
    bool missing;
    bool noWidths;
    int64_t blocks;
    std::u16string status;
    std::vector<std::u16string> tooltip;
  };
  // All eight combinations of the three facts. The status takes the missing file first, then the
  // missing widths, then the blocks; the tooltip keeps that same order. With all three set, the
  // status is Missing alone and the tooltip has three entries.
  const Row rows[] = {
      {false, false, 0, u"", {}},
      {true, false, 0, Missing, {Missing}},
      {false, true, 0, NoWidthsShort, {NoWidthsLong}},
      {false, false, 3, Blocks, {Blocks}},
      {true, true, 0, Missing, {Missing, NoWidthsLong}},
      {true, false, 3, Missing, {Missing, Blocks}},
      {false, true, 3, NoWidthsShort, {NoWidthsLong, Blocks}},
      {true, true, 3, Missing, {Missing, NoWidthsLong, Blocks}},
  };
  for (const Row& row : rows) {
    // An empty path stands for "the file is there"; there is no separate flag for it.
    const TOpenFacts facts{row.missing ? Exchange : u"", row.noWidths, row.blocks};
    const TOpenNotes notes = OpenNotes(facts, FitsAll);
    const std::string what = std::string(row.missing ? "missing file, " : "") +
                             (row.noWidths ? "no widths, " : "") + std::to_string(row.blocks) +
                             " blocks";
    EXPECT_EQ(Utf8(notes.Status), Utf8(row.status)) << what;
    EXPECT_EQ(Lines(notes.Tooltip), Lines(row.tooltip)) << what;
  }
}

// The status line is one line: a long path gives way at its start there, never in the tooltip.
TEST(open_notes_test, a_missing_file_is_cut_to_the_status_line_and_named_in_full_in_the_tooltip) {
  // The full note is 39 UTF-16 units, 24 for the path and 15 for the rest, so a limit of 30 forces
  // a cut.
  const auto fits = [](const std::u16string& t) { return t.size() <= 30; };
  const TOpenNotes notes = OpenNotes(TOpenFacts{Exchange, false, 2}, fits);
  EXPECT_TRUE(fits(notes.Status)) << Utf8(notes.Status);
  EXPECT_TRUE(notes.Status.starts_with(u"C:\\…")) << Utf8(notes.Status);
  EXPECT_TRUE(notes.Status.ends_with(u"TXT がありません（表の編集のみ）")) << Utf8(notes.Status);
  EXPECT_EQ(Lines(notes.Tooltip),
            Lines({Missing, u"ブロック図形 2 個：変換すると図面から消えます"}));
}

TEST(open_notes_test, the_facts_come_from_a_file_read_as_the_hosts_only) {
  struct Row {
    const char* what;
    TExchangeState state;
    std::string lines;
    TOpenFacts facts;
  };
  // Insertions are counted, not distinct names: two BL lines that both name "a" give 2.
  const Row rows[] = {
      {"widths and no blocks", TExchangeState::Read, "lw5\n0 0 1 0\n", {u"", false, 0}},
      {"no width line", TExchangeState::Read, "0 0 1 0\n", {u"", true, 0}},
      {"a width line after the elements still gives widths", TExchangeState::Read,
       "0 0 1 0\nlw5\n", {u"", false, 0}},
      {"blocks", TExchangeState::Read, "lw5\nBL 0 0 a\nBL 1 0 a\n0 0 1 0\n", {u"", false, 2}},
      {"blocks without widths", TExchangeState::Read, "BL 0 0 a\n", {u"", true, 1}},
      {"missing: nothing read, nothing said of widths", TExchangeState::Missing, "",
       {Exchange, false, 0}},
      // A read that failed halfway is never written back: what it stored says nothing.
      {"unreadable", TExchangeState::Unreadable, "lw5\nBL 0 0 a\n0 0 1 0\n", {u"", false, 0}},
      {"foreign", TExchangeState::Foreign, "", {u"", false, 0}},
  };
  for (const Row& row : rows) {
    TJGdata JG;
    // The lines are read into JG whatever the row's state is, so the unreadable row really holds a
    // width and a block, and only its state can keep them out of the facts.
    TJGdataProbe{JG}.Read(rtl::DecodeUtf8(row.lines));
    const TOpenFacts facts = OpenFactsOf(TExchangeRead{row.state, {}}, JG, Exchange);
    EXPECT_EQ(Utf8(facts.MissingFile), Utf8(row.facts.MissingFile)) << row.what;
    EXPECT_EQ(facts.NoWidths, row.facts.NoWidths) << row.what;
    EXPECT_EQ(facts.BlockInserts, row.facts.BlockInserts) << row.what;
  }
}

TEST(open_notes_test, the_block_note_counts_with_separators) {
  EXPECT_EQ(Utf8(BlockInsertNote(1)), "ブロック図形 1 個：変換すると図面から消えます");
  EXPECT_EQ(Utf8(BlockInsertNote(1234)), "ブロック図形 1,234 個：変換すると図面から消えます");
  // No blocks give an empty note, not one that counts 0.
  EXPECT_EQ(BlockInsertNote(0), u"");
}
