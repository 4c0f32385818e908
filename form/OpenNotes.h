// What the window says of the exchange file and of the selection when it opens: the status line
// shows one note until the drafter's first action, and its tooltip lists every note that applies.
// A file without "lw" lines cannot change width (the host writes them only when the batch file
// asks with REM #zw), and the host deletes every selected original when it reads the converted
// file, so block insertions, which are never written back, vanish from the drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "converter/LayerUsage.h"
#include "exchange/ExchangeFile.h"
#include "exchange/JwwGaibu.h"
#include "form/UsageText.h"

// What the notes are made from.
struct TOpenFacts {
  std::u16string MissingFile;  // the exchange file's full name when it is not there; else empty
  bool NoWidths = false;       // read as the host's, without a single "lw" line
  int64_t BlockInserts = 0;    // block insertions of a file read as the host's
};

TOpenFacts OpenFactsOf(const TExchangeRead& read, const TJGdata& JG,
                       const std::u16string& exchangeFile);

struct TOpenNotes {
  std::u16string Status;               // empty when no note applies
  std::vector<std::u16string> Tooltip;  // one note a line
};

// The status line shows the first note that applies, in this order: the exchange file's (cut to
// fit the line), no widths (the short form), block insertions; the tooltip lists all of them (the
// path in full, the long form of no widths).
TOpenNotes OpenNotes(const TOpenFacts& facts, const TextFits& fits);

// 「ブロック図形 3 個：変換すると図面から消えます」; empty when there are none.
std::u16string BlockInsertNote(int64_t blockInserts);
