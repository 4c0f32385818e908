// The dialog is built from a template in memory, so that the dialog manager gives it the keyboard
// rules every Windows dialog has (Tab, Escape, the access keys) and the system scales it with its
// font; the resource file stays the program's.
#include "platform/gui/TextDialog.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gui/Control.h"

namespace gui {

namespace {

// The layout in dialog units: the box takes most of the room.
constexpr short Width = 320, Height = 222, Margin = 7;
// The rows stack downwards: the box starts at 7 + 26 + 4 = 37 and ends at 177, the message line
// takes 181 to 199, and the buttons start at 222 - 7 - 14 = 201. A taller row needs a larger
// Height, or the message line runs into the buttons.
constexpr short NoteHeight = 26, BoxTop = Margin + NoteHeight + 4, BoxHeight = 140;
constexpr short MessageTop = BoxTop + BoxHeight + 4, MessageHeight = 18;
constexpr short ButtonWidth = 56, ButtonHeight = 14, ButtonTop = Height - Margin - ButtonHeight;
constexpr WORD ButtonClass = 0x0080, EditClass = 0x0081, StaticClass = 0x0082;
constexpr COLORREF MessageColour = RGB(176, 0, 0);

// A dialog template: DWORD-aligned records of words.
class Template {
 public:
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  void Word(WORD value) { words_.push_back(value); }
  void Text(const std::u16string& text) {
    for (char16_t c : text) Word(c);
    Word(0);
  }
  // Items must start on a DWORD boundary, and texts of any length come before them, so an odd
  // count of words gets one word of padding.
  void Align() {
    if (words_.size() % 2 != 0) Word(0);
  }
  void Item(DWORD style, short x, short y, short cx, short cy, int id, WORD kind,
            const std::u16string& text) {
    Align();
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    for (short value : {x, y, cx, cy}) Word(static_cast<WORD>(value));
    Word(static_cast<WORD>(id));
    // Marks the next word as a predefined class's number; without it the class would be read as a
    // name.
    Word(0xFFFF);
    Word(kind);
    Text(text);
    Word(0);  // no creation data
  }
  // The pointer leads into words_, so it holds only while this object lives and nothing more is
  // appended.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  std::vector<WORD> words_;
};

Template BuildTemplate(const TextDialogOptions& options) {
  Template t;
  // DS_SETFONT makes the dialog manager expect the point size and the face name right after the
  // caption.
  t.Dword(DS_SETFONT | DS_MODALFRAME | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  t.Dword(0);
  // Must equal the number of Item calls, whose order is also the Tab order.
  t.Word(5);  // the items below
  for (short value : {short{0}, short{0}, Width, Height}) t.Word(static_cast<WORD>(value));
  t.Word(0);  // no menu
  t.Word(0);  // the dialog class
  t.Text(options.caption);
  t.Word(9);
  t.Text(options.fontFace);
  const short inner = Width - 2 * Margin;
  t.Item(SS_LEFT | SS_NOPREFIX, Margin, Margin, inner, NoteHeight, TextDialogNoteId, StaticClass,
         options.note);
  // ES_WANTRETURN keeps Enter from pressing the default button. With ES_AUTOHSCROLL long lines
  // scroll instead of wrapping, so the box's line numbers are those of the text.
  t.Item(ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL |
             WS_BORDER | WS_TABSTOP,
         Margin, BoxTop, inner, BoxHeight, TextDialogBoxId, EditClass, u"");
  t.Item(SS_LEFT | SS_NOPREFIX, Margin, MessageTop, inner, MessageHeight, TextDialogMessageId,
         StaticClass, u"");
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, Width - Margin - 2 * ButtonWidth - 6, ButtonTop,
         ButtonWidth, ButtonHeight, IDOK, ButtonClass, u"OK(&O)");
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, Width - Margin - ButtonWidth, ButtonTop, ButtonWidth,
         ButtonHeight, IDCANCEL, ButtonClass, u"キャンセル");
  return t;
}

// Borrows the caller's objects, which outlive the dialog because EditTextModal returns only after
// it has closed.
struct DialogState {
  std::u16string* text = nullptr;
  const TextCheck* check = nullptr;
};

void CentreOnOwner(HWND dialog) {
  HWND owner = GetWindow(dialog, GW_OWNER);
  RECT around{};
  RECT own{};
  if (!owner || !GetWindowRect(owner, &around) || !GetWindowRect(dialog, &own)) return;
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  int left = (around.left + around.right - width) / 2;
  int top = (around.top + around.bottom - height) / 2;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    // The left and top limits are applied last, so a dialog larger than the work area keeps its
    // caption's start in view. With a work area ending at 1920, a dialog 400 wide and centred at
    // 1650 moves to 1520.
    left = std::max<int>(work.left, std::min<int>(left, work.right - width));
    top = std::max<int>(work.top, std::min<int>(top, work.bottom - height));
  }
  SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Selects line (from 1) of the box and shows it.
void SelectLine(HWND box, int line) {
  if (line < 1) return;
  // EM_LINEINDEX counts lines from 0 and gives -1 for a line past the end, which leaves the
  // selection alone.
  const LRESULT start = SendMessageW(box, EM_LINEINDEX, static_cast<WPARAM>(line - 1), 0);
  if (start < 0) return;
  // EM_LINELENGTH takes a character's index, not a line's number.
  const LRESULT length = SendMessageW(box, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
  SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(start), start + length);
  SendMessageW(box, EM_SCROLLCARET, 0, 0);
}

// The caller's text is written only once the check accepts, so a refusal or a cancel leaves it as
// it was. The check must hold a function, as calling an empty one throws.
void OnOk(HWND dialog, DialogState& state) {
  HWND box = GetDlgItem(dialog, TextDialogBoxId);
  const std::u16string text = WindowTextOf(box);
  const std::optional<TextRefusal> refusal = (*state.check)(text);
  if (!refusal) {
    *state.text = text;
    EndDialog(dialog, IDOK);
    return;
  }
  SetDlgItemTextW(dialog, TextDialogMessageId, WideText(refusal->message));
  // The focus moves before the line is selected, because the dialog manager may select the whole
  // text on the way.
  SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(box), TRUE);
  SelectLine(box, refusal->line);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG stores it; messages such as WM_SETFONT come earlier.
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      state = reinterpret_cast<DialogState*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      HWND box = GetDlgItem(dialog, TextDialogBoxId);
      SendMessageW(box, EM_SETLIMITTEXT, 0, 0);  // as long as memory allows
      SetWindowTextW(box, WideText(*state->text));
      CentreOnOwner(dialog);
      SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(box), TRUE);
      SendMessageW(box, EM_SETSEL, 0, 0);  // the caret at the start, nothing selected
      return FALSE;  // the focus is set
    }
    case WM_CTLCOLORSTATIC:
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != TextDialogMessageId) return FALSE;
      SetTextColor(reinterpret_cast<HDC>(wParam), MessageColour);
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      // The system owns this brush, so nobody deletes it.
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK && state) {
        OnOk(dialog, *state);
        return TRUE;
      }
      // Escape and the close box arrive here too, as IDCANCEL.
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

bool EditTextModal(HWND owner, const TextDialogOptions& options, std::u16string& text,
                   const TextCheck& check) {
  const Template dialogTemplate = BuildTemplate(options);
  DialogState state{&text, &check};
  const INT_PTR result =
      DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate.Get(), owner, DialogProc,
                              reinterpret_cast<LPARAM>(&state));
  // A dialog that could not be created gives 0 or -1, which counts as not accepted.
  return result == IDOK;
}

}  // namespace gui
