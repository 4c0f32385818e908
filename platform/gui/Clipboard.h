// The system's clipboard as text (CF_UNICODETEXT), the format in which spreadsheets exchange
// blocks of cells.
#pragma once

#include <windows.h>

#include <string>

namespace gui {

// The clipboard's text; empty when it holds none or cannot be opened.
std::u16string ClipboardText(HWND owner);
// Puts text on the clipboard in place of what it held. False when the clipboard could not be
// opened (another program holding it) or the memory not had.
bool SetClipboardText(HWND owner, const std::u16string& text);

}  // namespace gui
