// The window program k805.exe. The host starts it without arguments after writing JWC_TEMP.TXT
// beside it; every file is named from the executable's own folder.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "app/MainWindow.h"
#include "platform/rtl/FileSystem.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  try {
    INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    // The one window is unowned, so it carries the taskbar button; its caption is the title.
    MainWindow window(rtl::ExecutableFullName());
    window.Show(showCommand);
    return gui::RunMessageLoop(window.Form());
  } catch (...) {
    return 1;  // nothing to tell: the program writes no log and shows no error
  }
}
