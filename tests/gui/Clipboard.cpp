#include "tests/gui/Clipboard.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>

namespace guitest {
namespace {

// The clipboard without an owner window: the driver has no message loop that could answer
// WM_DESTROYCLIPBOARD when k805 takes the clipboard over, and k805 would wait for the answer.
// k805 may hold the clipboard for a moment: a few tries before giving up.
void OpenOrThrow() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (OpenClipboard(nullptr)) return;
    Sleep(20);
  }
  throw std::runtime_error("cannot open the clipboard");
}

}  // namespace

std::wstring ClipboardText() {
  OpenOrThrow();
  std::wstring text = L"<no text>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      const size_t capacity = GlobalSize(data) / sizeof(wchar_t);
      size_t length = 0;
      while (length < capacity && chars[length] != L'\0') ++length;
      text.assign(chars, length);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void PutOnClipboard(const std::wstring& text) {
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) throw std::runtime_error("out of memory for the clipboard");
  if (void* target = GlobalLock(memory)) {
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(memory);
  }
  OpenOrThrow();
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!placed) {
    GlobalFree(memory);
    throw std::runtime_error("cannot put text on the clipboard");
  }
}

void EmptyClipboardNow() {
  OpenOrThrow();
  EmptyClipboard();
  CloseClipboard();
}

std::wstring BlockText(const WidthTable& table, const CellBlock& block) {
  std::wstring text;
  for (int group = block.firstGroup; group <= block.lastGroup; ++group) {
    for (int layer = block.firstLayer; layer <= block.lastLayer; ++layer) {
      if (layer > block.firstLayer) text += L'\t';
      text += std::to_wstring(table.widths[static_cast<size_t>(group * 16 + layer)]);
    }
    text += L"\r\n";
  }
  return text;
}

}  // namespace guitest
