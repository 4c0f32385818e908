// The main window's handlers over TForm1Window: the run sequence, the width-table editor and the
// JWF import. The window itself only shows what these handlers put into it.
//
// The import reads the host's environment file for its "LAYWID_" lines, one per layer group:
//
//   LAYWID_0=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16     group 0, layers 0..F
//   LAYWID_a=5                                           group A: layer 0 gets "5", the rest empty
//
// The widths are copied into the grid as texts; the editor turns them into numbers only when the
// table is stored. Every other line, and every "LAYWID_" line without a hexadecimal group digit or
// without "=", is skipped without a word; a file that cannot be read leaves the grid as it was.
#include "converter/MainForm.h"

#include "converter/MainFormCells.h"

#include <exception>
#include <utility>

#include "helpers/MyFunc.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Keyboard.h"
#include "platform/rtl/TextFile.h"

const std::u16string LayerLabelAbove = u"レイヤ";
const std::u16string LayerLabelBeside = u"レ\r\nイ\r\nヤ\r\nグ\r\nル\r\n｜\r\nプ";
const std::u16string ConfirmFillMinus1 =
    u"この設定画面のレイヤ設定を「-1」値でクリアします。よろしいですか？\r\n"
    u"（※画面切替／[OK]をせず[キャンセル]をした場合は保存されません）";
const std::u16string ConfirmFillZero =
    u"この設定画面のレイヤ設定を「0」値でクリアします。よろしいですか？\r\n"
    u"（※画面切替／[OK]をせず[キャンセル]をした場合は保存されません）";
const std::u16string ConfirmStoreEdits = u"この表の変更を保存しますか？";

namespace {

constexpr int32_t GroupDigitPosition = 7;  // "LAYWID_" takes positions 0..6
constexpr int32_t SplitFieldCount = 256;

const std::u16string LayWidPrefix = u"LAYWID_";
const std::u16string JwfExtension = u".jwf";

// The table shown on tab index, 1..20, or 0 when the strip shows no valid tab.
int32_t TableOfTab(int32_t index) {
  return (index >= 0 && index < LayerTableCount) ? index + 1 : 0;
}

bool IsGroupDigit(const std::u16string& d) {
  return d.size() == 1 && ((d[0] >= u'0' && d[0] <= u'9') || (d[0] >= u'A' && d[0] <= u'F'));
}

// The groups that no "LAYWID_" line named, as the headers show them, with runs of three or more
// written as a range: "2, 4〜F".
std::u16string GroupList(const std::array<bool, GridSide>& named) {
  std::u16string list;
  for (int32_t g = 0; g < GridSide; ++g) {
    if (named[static_cast<size_t>(g)]) continue;
    int32_t last = g;
    while (last + 1 < GridSide && !named[static_cast<size_t>(last + 1)]) ++last;
    if (!list.empty()) list += u", ";
    list += HexDigit(g);
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about literal + string here.
    if (last > g) {
      list += last - g >= 2 ? u"〜" : u", ";
      list += HexDigit(last);
    }
    g = last;
  }
  return list;
}

void LabelGrid(TForm1Window& window) {
  window.SetLayerLabels(LayerLabelAbove, LayerLabelBeside);
  window.SetColWidth(0, StringGrid1Geometry.fixedColWidth);
  for (int32_t i = 1; i <= GridSide; ++i) {
    window.SetCell(i, 0, HexDigit(i - 1));  // layers
    window.SetCell(0, i, HexDigit(i - 1));  // layer groups
  }
  window.SetCell(0, 0, u"");
}

void ShowKinds(TForm1Window& window, const TSettings& settings) {
  window.SetChecked(TKindBox::Points, settings.Kinds.Points);
  window.SetChecked(TKindBox::Dimensions, settings.Kinds.Dimensions);
  window.SetChecked(TKindBox::Solids, settings.Kinds.Solids);
  window.SetChecked(TKindBox::AnyColour, settings.Kinds.AnyColour);
}


void StoreKinds(const TElementKinds& kinds, TSettings& settings) { settings.Kinds = kinds; }

// Where the import dialog opens: in the folder of the file chosen before in this run, with its
// name filled in, while that file is there; otherwise in the program folder with no name. Until a
// file is chosen in this run, the folder of the last run's import serves instead of the program
// folder, when it is still there.
TOpenDialogState DialogToOpen(const TOpenDialogState& dialog, const std::u16string& ExePath,
                              const std::u16string& storedFolder) {
  std::u16string fn = dialog.FileName;
  if (fn.empty() || !FileThere(fn)) fn = ExePath;
  TOpenDialogState opened = dialog;
  opened.InitialDir = FolderOf(fn);
  opened.FileName = FileNameOf(fn);
  if (dialog.FileName.empty() && !storedFolder.empty() && rtl::FolderExists(storedFolder)) {
    opened.InitialDir = storedFolder;
  }
  return opened;
}

}  // namespace

TForm1::TForm1(TForm1Window& window, std::u16string exeFullName)
    : window_(window), exeFullName_(std::move(exeFullName)) {}

void TForm1::FormShow() {
  ExePath = ExePathOf(exeFullName_);
  DatFile = DatFileOf(exeFullName_);
  Settings0 = OpenDatFileChecked(DatFile, Settings);
  window_.SetPosition(Settings.Fmx, Settings.Fmy);  // not compared with the screen
  ShowKinds(window_, Settings);
  OpenDialog1.InitialDir = Settings.ImportFolder;
  window_.SetStatusText(u"");
  OKflag = false;

  JG = std::make_unique<TJGdata>();
  JG->StopProbe = rtl::EscapeKeyDownInOwnWindow;
  // Whatever is found, the window opens, so that the tables can be edited; only a file that was
  // read as the host's is ever written back.
  Exchange = ReadExchangeFile(*JG, ExePath + ExchangeFileName);
  JG->S_Init();

  LabelGrid(window_);
  window_.SetTabIndex(Settings.LayN - 1);  // runs no tab-switch handler, so nothing is stored
  ShowLayTbl(Settings.LayN);
  // Typing a width right away edits the current cell; on the tab strip the digits would go
  // nowhere and Enter would press OK.
  window_.FocusGrid();
  usage_ = std::make_unique<TLayerUsage>(*JG);
  ReportFilesAtStart();
  ShowUsage();
}

bool TForm1::FormCloseQuery() {
  if (!JG || OKflag) return true;
  window_.CommitCellEdit();  // a refused text simply goes back to the width it replaced
  RecordCommentChange();
  if (!HasUnstoredEdits()) return true;
  switch (window_.ConfirmYesNoCancel(ConfirmStoreEdits)) {
    case TCloseAnswer::Yes:
      StoreLayTbl(ShownTable());  // as a tab switch would
      return true;
    case TCloseAnswer::No:
      return true;
    case TCloseAnswer::Cancel:
      break;
  }
  return false;
}

// The window calls this on every close. The store is gone after the first call, and a window that
// was never shown has read no settings: in both cases there is nothing to convert or to save.
void TForm1::FormClose() {
  if (!JG) return;
  const TElementKinds kinds = CheckedKinds();
  if (OKflag) Convert(kinds);
  JG.reset();

  Settings.Fmx = window_.Left();
  Settings.Fmy = window_.Top();
  StoreKinds(kinds, Settings);
  // A run without an import keeps the stored folder instead of erasing it.
  if (!OpenDialog1.FileName.empty()) Settings.ImportFolder = FolderOf(OpenDialog1.FileName);
  SaveSettings();
}

void TForm1::Button1Click() {
  // A text refused as the focus moved to this button, or refused now, was not what the drafter
  // saw: stay, with the status line saying why.
  const bool refusedJustNow = refusedOnFocusLoss_;
  refusedOnFocusLoss_ = false;
  if (!window_.CommitCellEdit() || refusedJustNow) return;
  const int32_t shown = TableOfTab(window_.TabIndex());
  if (shown != 0) {
    Settings.LayN = shown;
    StoreLayTbl(shown);
  }
  OKflag = true;
  window_.Close();
}

void TForm1::Button2Click() {
  OKflag = false;
  window_.Close();
}

void TForm1::Button3Click() {
  BeginAction();
  if (window_.ConfirmYesNo(ConfirmFillMinus1)) ChangeShown(TLayerTable());  // all -1, no comment
  ShowUsage();
}

void TForm1::Button4Click() {
  BeginAction();
  if (window_.ConfirmYesNo(ConfirmFillZero)) {
    TLayerTable filled;
    filled.lay.fill(0);
    ChangeShown(filled);
  }
  ShowUsage();
}

void TForm1::TabControl1Changing() {
  BeginAction();
  const int32_t leaving = TableOfTab(window_.TabIndex());
  if (leaving != 0) StoreLayTbl(leaving);
}

void TForm1::TabControl1Change() {
  const int32_t entering = TableOfTab(window_.TabIndex());
  if (entering != 0) ShowLayTbl(entering);
  ShowUsage();
}

void TForm1::ShowLayTbl(int32_t n) {
  TLayerTable table = Settings.LayTbl[n];
  for (int32_t& width : table.lay) width = ClampWidth(width);
  ShowState(table);
}

// The cells keep the texts as typed; the corrected values appear when the table is next shown.
void TForm1::StoreLayTbl(int32_t n) {
  TLayerTable& table = Settings.LayTbl[n];
  table.Comment = window_.CommentText();
  for (int32_t row = 1; row <= GridSide; ++row) {
    for (int32_t col = 1; col <= GridSide; ++col) {
      table.lay[CellIndex(col, row)] = ClampWidth(TextToInt(window_.Cell(col, row)));
    }
  }
}

void TForm1::Button5Click() {
  BeginAction();
  Import();
  ShowUsage();
}

void TForm1::Import() {
  TOpenDialogState dialog = DialogToOpen(OpenDialog1, ExePath, Settings.ImportFolder);
  // A cancelled dialog leaves the file chosen earlier in the run as the one to propose next time.
  if (!window_.ExecuteOpenDialog(dialog)) return;
  OpenDialog1 = dialog;

  if (ExtOf(OpenDialog1.FileName) != JwfExtension) return;
  try {
    MemoT.clear();
    std::vector<std::u16string> lines;
    rtl::TextEncoding encoding = rtl::TextEncoding::Ansi;
    if (!rtl::LoadLines(OpenDialog1.FileName, lines, encoding)) return;
    MemoT = std::move(lines);
    const TLayerTable before = ShownState();
    ReadJwfLayWid();
    Record(before, ShownState());
  } catch (const std::exception&) {
    // Too large for memory: like an unreadable file, it changes nothing and says nothing.
  }
}

// The widths are read as texts, as the file holds them, and then shown as the table will store
// them: an empty cell (a group no line names, a short line) as "0", -2 or 30001 as "-1".
void TForm1::ReadJwfLayWid() {
  std::array<std::u16string, LayerTableCells> texts;
  std::array<bool, GridSide> named{};
  std::vector<std::u16string> list(SplitFieldCount);
  for (const std::u16string& line : MemoT) {
    if (FindText(LayWidPrefix, line) != 0) continue;
    const std::u16string d = UpperText(TextMid(line, GroupDigitPosition, 1));
    const std::u16string rest = TextFrom(line, GroupDigitPosition + 1);
    const size_t equals = rest.find(u'=');
    if (equals == std::u16string::npos) continue;
    if (!IsGroupDigit(d)) continue;
    for (std::u16string& field : list) field.clear();
    SplitCommaText(std::u16string_view(rest).substr(equals + 1), list, SplitFieldCount - 1);
    const int32_t g = TextToInt(u"$" + d);
    named[static_cast<size_t>(g)] = true;
    for (int32_t k = 0; k < GridSide; ++k) {
      texts[CellIndex(k + 1, g + 1)] = list[static_cast<size_t>(k)];
    }
  }
  for (std::u16string& text : texts) text = IntToText(ClampWidth(TextToInt(text)));
  window_.SetDataCells(texts);
  const std::u16string missing = GroupList(named);
  if (!missing.empty()) Note(u"JWF にないグループ: " + missing + u"（0 にしました）");
}
