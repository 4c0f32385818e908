#include "platform/gui/Clipboard.h"

#include <cstring>

namespace gui {

namespace {

// Another program may hold the clipboard for a moment (a clipboard viewer reading what we put
// there): a few short tries before giving up.
bool OpenClipboardPatiently(HWND owner) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(20);
  }
  return false;
}

// The clipboard, open for the life of this one (when Opened).
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) : opened_(OpenClipboardPatiently(owner)) {}
  ~OpenClipboardScope() {
    if (opened_) CloseClipboard();
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  bool Opened() const { return opened_; }

 private:
  bool opened_ = false;
};

// Global memory locked for the life of this one; Get is nullptr when the lock failed.
class GlobalLockScope {
 public:
  explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(GlobalLock(memory)) {}
  ~GlobalLockScope() {
    if (data_) GlobalUnlock(memory_);
  }
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;
  void* Get() const { return data_; }

 private:
  HGLOBAL memory_ = nullptr;
  void* data_ = nullptr;
};

// Movable global memory, freed unless handed to the system (Release).
class OwnedGlobalMemory {
 public:
  explicit OwnedGlobalMemory(size_t bytes) : memory_(GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
  ~OwnedGlobalMemory() {
    if (memory_) GlobalFree(memory_);
  }
  OwnedGlobalMemory(const OwnedGlobalMemory&) = delete;
  OwnedGlobalMemory& operator=(const OwnedGlobalMemory&) = delete;
  HGLOBAL Get() const { return memory_; }
  void Release() { memory_ = nullptr; }

 private:
  HGLOBAL memory_ = nullptr;
};

}  // namespace

std::u16string ClipboardText(HWND owner) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return {};
  const OpenClipboardScope clipboard(owner);
  if (!clipboard.Opened()) return {};
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return {};
  const GlobalLockScope locked(data);
  const auto* chars = static_cast<const char16_t*>(locked.Get());
  if (!chars) return {};
  // The text ends at its NUL, or at the end of the memory block, whichever comes first.
  const size_t capacity = GlobalSize(data) / sizeof(char16_t);
  size_t length = 0;
  while (length < capacity && chars[length] != u'\0') ++length;
  return std::u16string(chars, length);
}

bool SetClipboardText(HWND owner, const std::u16string& text) {
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
  OwnedGlobalMemory memory(bytes);
  if (!memory.Get()) return false;
  {
    const GlobalLockScope locked(memory.Get());
    if (!locked.Get()) return false;
    std::memcpy(locked.Get(), text.c_str(), bytes);
  }
  const OpenClipboardScope clipboard(owner);
  if (!clipboard.Opened()) return false;
  EmptyClipboard();
  // The system owns the memory once SetClipboardData succeeds.
  if (SetClipboardData(CF_UNICODETEXT, memory.Get()) == nullptr) return false;
  memory.Release();
  return true;
}

}  // namespace gui
