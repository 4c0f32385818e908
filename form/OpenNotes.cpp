/*
 * Turns the outcome of reading the exchange file into the notes shown at opening. OpenFactsOf
 * reduces the read to plain facts, and OpenNotes words those that apply. The order of its add
 * calls decides which note takes the status line.
 */
#include "form/OpenNotes.h"

#include "form/MainForm.h"

namespace {

const std::u16string MissingFileSuffix = u" がありません（表の編集のみ）";
const std::u16string NoWidthsShort = u"線幅の情報なし（REM #zw が必要）：ＯＫ で線幅は変わりません";
const std::u16string NoWidthsLong =
    u"この選択には線幅の情報（lw の行）がありません。バッチファイルに REM #zw があると Jw_cad "
    u"が書き出します。";

}  // namespace

TOpenFacts OpenFactsOf(const TExchangeRead& read, const TJGdata& JG,
                       const std::u16string& exchangeFile) {
  TOpenFacts facts;
  // A missing file also takes the early return below, so its note never appears together with the
  // other two.
  if (read.state == TExchangeState::Missing) facts.MissingFile = exchangeFile;
  // A file that was not read is never written back: its store says nothing of the selection.
  if (read.state != TExchangeState::Read) return facts;
  facts.NoWidths = !JG.WidF;
  facts.BlockInserts = JG.EntBlkN;
  return facts;
}

std::u16string BlockInsertNote(int64_t blockInserts) {
  if (blockInserts == 0) return {};
  return u"ブロック図形 " + GroupedNumber(blockInserts) + u" 個：変換すると図面から消えます";
}

TOpenNotes OpenNotes(const TOpenFacts& facts, const TextFits& fits) {
  TOpenNotes notes;
  const auto add = [&notes](const std::u16string& status, const std::u16string& tooltip) {
    // Only the first note finds Status empty: with no widths and 3 block insertions, the line
    // shows NoWidthsShort and the tooltip gets both notes.
    if (notes.Status.empty()) notes.Status = status;
    notes.Tooltip.push_back(tooltip);
  };
  if (!facts.MissingFile.empty()) {
    add(FittedPathNote(facts.MissingFile, MissingFileSuffix, fits),
        facts.MissingFile + MissingFileSuffix);
  }
  if (facts.NoWidths) add(NoWidthsShort, NoWidthsLong);
  if (facts.BlockInserts > 0) {
    const std::u16string blocks = BlockInsertNote(facts.BlockInserts);
    add(blocks, blocks);
  }
  return notes;
}
