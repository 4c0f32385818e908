// The system's common dialogs: the file-open dialog and the confirmation box.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace gui {

struct FileFilter {
  std::u16string description;  // what the list shows, "環境設定ファイル(*.JWF)"
  std::u16string pattern;      // which names it lets through, "*.jwf"
};

class OpenDialog {
 public:
  std::u16string title;
  std::vector<FileFilter> filters;
  std::u16string defaultExtension;  // without the dot; added to a typed name that has none
  DWORD options = 0;                // OFN_* flags
  std::u16string initialDir;
  std::u16string fileName;  // proposed before, and the chosen file's full name after Execute

  // Shows the dialog, modal to owner. True when the user chose a file; false when cancelled.
  bool Execute(HWND owner);
};

// The question box with Yes and No, modal to owner. True for Yes.
bool ConfirmYesNo(HWND owner, const std::u16string& text, const std::u16string& caption);
// The same with a warning icon and No as the default button, for a question whose Yes loses
// something. True for Yes.
bool ConfirmYesNoDefaultNo(HWND owner, const std::u16string& text, const std::u16string& caption);

// A warning with an OK button, modal to owner.
void ShowWarning(HWND owner, const std::u16string& text, const std::u16string& caption);
// The box with Retry and Cancel; true for Retry.
bool AskRetryCancel(HWND owner, const std::u16string& text, const std::u16string& caption);

enum class Answer { Yes, No, Cancel };
// The question box with Yes, No and Cancel; closing it with Escape or its close box is Cancel.
Answer AskYesNoCancel(HWND owner, const std::u16string& text, const std::u16string& caption);

struct MenuItem {
  int id = 0;              // 0: a separator, unless the item opens a submenu
  std::u16string text;     // with "\t" before the shortcut shown on the right
  bool enabled = true;
  std::vector<MenuItem> submenu;  // not empty: the item opens these
  bool checked = false;  // shown with a check mark
};
// A context menu at the screen point; the chosen item's id (in a submenu too), or 0 when none was
// chosen.
int TrackContextMenu(HWND owner, POINT screen, const std::vector<MenuItem>& items);

}  // namespace gui
