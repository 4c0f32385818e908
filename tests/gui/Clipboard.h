// The system clipboard as another program on the desktop sees it: the text k805 copied, and a
// spreadsheet's block put there for k805 to paste. Only CF_UNICODETEXT, the format k805 reads and
// writes.
#pragma once

#include <string>

#include "tests/gui/SettingsFile.h"

namespace guitest {

// The clipboard's text up to its NUL, or "<no text>" when it holds none.
std::wstring ClipboardText();
// Puts text (and nothing else) on the clipboard; throws when the clipboard cannot be opened.
void PutOnClipboard(const std::wstring& text);
void EmptyClipboardNow();

// Groups first..last and layers first..last of table as k805 copies them: a row of text for each
// layer group, a tab between layers, CR LF after every row.
struct CellBlock {
  int firstGroup = 0;
  int lastGroup = 15;
  int firstLayer = 0;
  int lastLayer = 15;
};
std::wstring BlockText(const WidthTable& table, const CellBlock& block = {});

}  // namespace guitest
