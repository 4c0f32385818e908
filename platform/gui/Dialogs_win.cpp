// The common dialogs, over GetOpenFileNameW and MessageBoxW.
#include "platform/gui/Dialogs.h"

#include <commdlg.h>

#include <algorithm>

#include "platform/gui/Control.h"
#include "platform/gui/GdiObjects.h"

namespace gui {

namespace {

// Room for the longest path the system can take, so that no chosen name is cut short.
constexpr size_t FileNameCapacity = 32768;

// The filter as the dialog wants it: description and pattern, each ended by NUL, and one more
// NUL at the end.
std::u16string FilterText(const std::vector<FileFilter>& filters) {
  std::u16string text;
  for (const FileFilter& filter : filters) {
    text += filter.description;
    text += u'\0';
    text += filter.pattern;
    text += u'\0';
  }
  text += u'\0';
  return text;
}

}  // namespace

bool OpenDialog::Execute(HWND owner) {
  std::vector<wchar_t> name(FileNameCapacity, L'\0');
  const size_t proposed = std::min(fileName.size(), FileNameCapacity - 1);
  std::copy_n(WideText(fileName), proposed, name.begin());
  const std::u16string filter = FilterText(filters);

  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = WideText(filter);
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrInitialDir = initialDir.empty() ? nullptr : WideText(initialDir);
  dialog.lpstrTitle = title.empty() ? nullptr : WideText(title);
  dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : WideText(defaultExtension);
  dialog.Flags = options;
  if (!GetOpenFileNameW(&dialog)) return false;

  const auto end = std::find(name.begin(), name.end(), L'\0');
  fileName = FromWide(name.data(), static_cast<size_t>(end - name.begin()));
  return true;
}

// The system places a message box in the middle of the screen, not over its owner.
bool ConfirmYesNo(HWND owner, const std::u16string& text, const std::u16string& caption) {
  return MessageBoxW(owner, WideText(text), WideText(caption), MB_YESNO | MB_ICONQUESTION) ==
         IDYES;
}

bool ConfirmYesNoDefaultNo(HWND owner, const std::u16string& text, const std::u16string& caption) {
  return MessageBoxW(owner, WideText(text), WideText(caption),
                     MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void ShowWarning(HWND owner, const std::u16string& text, const std::u16string& caption) {
  MessageBoxW(owner, WideText(text), WideText(caption), MB_OK | MB_ICONWARNING);
}

bool AskRetryCancel(HWND owner, const std::u16string& text, const std::u16string& caption) {
  return MessageBoxW(owner, WideText(text), WideText(caption), MB_RETRYCANCEL | MB_ICONWARNING) ==
         IDRETRY;
}

Answer AskYesNoCancel(HWND owner, const std::u16string& text, const std::u16string& caption) {
  switch (MessageBoxW(owner, WideText(text), WideText(caption), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return Answer::Yes;
    case IDNO: return Answer::No;
    default: return Answer::Cancel;
  }
}

namespace {

// A submenu appended to menu belongs to it from then on and is destroyed with it.
void AppendItems(HMENU menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    const UINT state = (item.enabled ? MF_ENABLED : MF_GRAYED) | (item.checked ? MF_CHECKED : 0u);
    if (!item.submenu.empty()) {
      OwnedMenu submenu;
      if (!submenu.Valid()) continue;
      AppendItems(submenu.Get(), item.submenu);
      if (AppendMenuW(menu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(submenu.Get()),
                      WideText(item.text))) {
        submenu.Release();
      }
    } else if (item.id == 0) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu, MF_STRING | state, static_cast<UINT_PTR>(item.id), WideText(item.text));
    }
  }
}

}  // namespace

int TrackContextMenu(HWND owner, POINT screen, const std::vector<MenuItem>& items) {
  const OwnedMenu menu;
  if (!menu.Valid()) return 0;
  AppendItems(menu.Get(), items);
  return static_cast<int>(TrackPopupMenu(menu.Get(),
                                         TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                         screen.x, screen.y, 0, owner, nullptr));
}

}  // namespace gui
