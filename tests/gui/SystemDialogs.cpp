#include "tests/gui/SystemDialogs.h"

#include <dlgs.h>

#include <stdexcept>

#include "tests/gui/Desktop.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Text.h"
#include "tests/gui/UserInput.h"

namespace guitest {
namespace {

constexpr DWORD DialogTimeoutMs = 15000;
constexpr DWORD UserPauseMs = 300;

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

HWND OtherDialog(const K805Window& window, HWND except) {
  for (HWND candidate : TopLevelWindowsOf(ProcessOf(window.Handle()))) {
    if (candidate == window.Handle() || candidate == except) continue;
    if (IsWindowVisible(candidate) && ClassName(candidate) == L"#32770") return candidate;
  }
  return nullptr;
}

// The texts of a dialog's static controls, one a line, to say what an unexpected box says.
std::wstring StaticTexts(HWND dialog) {
  std::wstring texts;
  for (HWND child : ChildrenOf(dialog)) {
    if (ClassName(child) == L"Static" && !WindowText(child).empty()) texts += WindowText(child) + L" | ";
  }
  return texts;
}

POINT OffCentre(HWND box) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const POINT boxMiddle = CentreOf(ScreenRect(box));
  const POINT workMiddle = CentreOf(work);
  return POINT{boxMiddle.x - workMiddle.x, boxMiddle.y - workMiddle.y};
}

void ClickChild(K805Window& window, HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (!button) throw std::runtime_error("the dialog has no control " + std::to_string(id));
  ClickAt(CentreOf(ScreenRect(button)));
  window.Settle();
}

// The file-name box: an edit inside a combo box in the Explorer-style dialog, a plain edit in
// older templates.
HWND FileNameBox(HWND dialog) {
  if (HWND combo = GetDlgItem(dialog, cmb13)) return combo;
  return GetDlgItem(dialog, edt1);
}

}  // namespace

HWND WaitForDialog(const K805Window& window, const std::wstring& what) {
  HWND dialog = nullptr;
  try {
    WaitUntil([&] { return (dialog = OtherDialog(window, nullptr)) != nullptr; }, DialogTimeoutMs, Utf8(what));
  } catch (const std::runtime_error& error) {
    std::wstring windows;
    for (HWND shown : TopLevelWindowsOf(ProcessOf(window.Handle()))) {
      if (IsWindowVisible(shown)) windows += L" " + ClassName(shown) + L" \"" + WindowText(shown) + L"\"";
    }
    throw std::runtime_error(error.what() + std::string("; k805 shows:") + Utf8(windows));
  }
  window.Settle();
  return dialog;
}

void WaitForDialogToClose(const K805Window& window, HWND dialog) {
  const ULONGLONG deadline = GetTickCount64() + DialogTimeoutMs;
  while (IsWindow(dialog) && IsWindowVisible(dialog)) {
    if (HWND message = OtherDialog(window, dialog)) {
      throw std::runtime_error("the dialog opened a box saying: " + Utf8(StaticTexts(message)));
    }
    if (GetTickCount64() > deadline) throw std::runtime_error("timed out waiting for the dialog to close");
    Sleep(20);
  }
  // The window takes input again only once it is enabled and active again; a click sent before
  // that is lost.
  const auto closedOrActive = [&] {
    return !IsWindow(window.Handle()) ||
           (IsWindowEnabled(window.Handle()) && GetForegroundWindow() == window.Handle());
  };
  WaitUntil(closedOrActive, DialogTimeoutMs, "k805's window to be active again after the dialog");
  if (!IsWindow(window.Handle())) return;
  window.Settle();
  // Under Wine a click within a few tenths of a second after the file-open dialog was cancelled
  // with Escape is lost all the same (though the window is active and idle); a user's hand is
  // never that quick.
  Sleep(UserPauseMs);
}

ConfirmationBox WaitForConfirmation(const K805Window& window) {
  ConfirmationBox box;
  box.handle = WaitForDialog(window, L"the confirmation box");
  box.caption = WindowText(box.handle);
  for (HWND child : ChildrenOf(box.handle)) {
    const std::wstring kind = ClassName(child);
    const int id = GetDlgCtrlID(child);
    if (kind == L"Static" && WindowText(child).size() > box.text.size()) box.text = WindowText(child);
    if (kind != L"Button" || !IsWindowVisible(child)) continue;
    if (id == IDYES) box.hasYes = true;
    else if (id == IDNO) box.hasNo = true;
    else if (id == IDCANCEL) box.hasCancel = true;
    else box.hasOther = true;
  }
  box.offCentre = OffCentre(box.handle);
  return box;
}

void Answer(K805Window& window, const ConfirmationBox& box, Reply reply, AnswerBy by) {
  if (by == AnswerBy::Key) {
    PressKey(reply == Reply::Yes ? WORD{'Y'} : reply == Reply::No ? WORD{'N'} : WORD{VK_ESCAPE});
    window.Settle();
  } else {
    ClickChild(window, box.handle, reply == Reply::Yes ? IDYES : reply == Reply::No ? IDNO : IDCANCEL);
  }
  WaitForDialogToClose(window, box.handle);
}

OpenDialog WaitForOpenDialog(const K805Window& window) {
  OpenDialog dialog;
  dialog.handle = WaitForDialog(window, L"the file-open dialog");
  dialog.caption = WindowText(dialog.handle);
  if (HWND name = FileNameBox(dialog.handle)) dialog.fileName = WindowText(name);
  if (HWND types = GetDlgItem(dialog.handle, cmb1)) dialog.filter = WindowText(types);
  HWND readOnly = GetDlgItem(dialog.handle, chx1);
  dialog.readOnlyBoxShown = readOnly && IsWindowVisible(readOnly);
  return dialog;
}

void ChooseFile(K805Window& window, const OpenDialog& dialog, const std::wstring& name) {
  if (HWND box = FileNameBox(dialog.handle)) {
    ClickAt(CentreOf(ScreenRect(box)));
    window.Settle();
  }
  // Selects what the box holds, so that the typed name replaces it.
  window.Press(VK_END);
  window.Press(KeyChord{VK_HOME, true});
  window.Type(name);
  window.Press(VK_RETURN);
  WaitForDialogToClose(window, dialog.handle);
}

void CancelDialog(K805Window& window, const OpenDialog& dialog) {
  window.Press(VK_ESCAPE);
  WaitForDialogToClose(window, dialog.handle);
}

}  // namespace guitest
