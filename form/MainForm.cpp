// The main window's handlers over TForm1Window: the run sequence, the width-table editor and the
// JWF import. The tables live in the table model (Tables); the window only shows what these
// handlers put into it.
#include "form/MainForm.h"

#include "converter/JwfImport.h"
#include "form/MainFormCells.h"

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
std::u16string TableMark(int32_t n) {
  const int32_t table = (n >= 1 && n <= LayerTableCount) ? n : 1;
  return std::u16string(1, static_cast<char16_t>(u'①' + (table - 1)));
}

// Closing without OK never changes the drawing; the question says so, so that the drafter does not
// take "保存" for the drawing.
std::u16string ConfirmStoreEdits(int32_t n) {
  std::u16string question = u"表";  // piece by piece: GCC 12 warns falsely about literal + string
  question += TableMark(n);
  question += u"の変更を保存しますか？（図面は変わりません）";
  return question;
}

std::u16string ConfirmBlockLoss(int64_t blockInserts) {
  return u"選択範囲にブロック図形が " + GroupedNumber(blockInserts) +
         u" 個あります。\r\nＯＫ で変換すると、ブロック図形は図面から消えます（Jw_cad の［戻る］で"
         u"元に戻せます）。\r\n変換しますか？";
}

namespace {

const std::u16string JwfExtension = u".jwf";

void LabelGrid(TForm1Window& window) {
  window.SetLayerLabels(LayerLabelAbove, LayerLabelBeside);
  window.SetColWidth(0, StringGrid1Geometry.fixedColWidth);
  std::array<std::u16string, GridSide> digits;
  for (int32_t i = 0; i < GridSide; ++i) digits[static_cast<size_t>(i)] = HexText(i);
  window.SetHeaders(digits, digits);  // layers across, layer groups down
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
  Settings0 = ReadSettingsFile(DatFile, Settings);
  window_.SetPosition(Settings.Fmx, Settings.Fmy);  // not compared with the screen
  window_.ApplyKeptSize(Settings.Kept);  // made to fit the screen that the position is on
  ShowKinds(window_, Settings);
  OpenDialog1.InitialDir = Settings.ImportFolder;
  window_.SetStatusText(u"");
  statusLine_.Shown(u"");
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
  names_ = TLayerNames(*JG);
  if (names_.Any()) window_.SetLayerNames(names_);
  losses_ = CountWriteBackLosses(*JG);
  curvePlan_ = JG->PlanCurveGroups();
  ReportFilesAtStart();
  ShowUsage();
  if (Settings.Preview.Open) window_.ShowPreview(Settings.Preview);
}

bool TForm1::FormCloseQuery() {
  if (!JG || OKflag) return true;
  window_.CommitCellEdit();  // a refused text simply goes back to the width it replaced
  RecordCommentChange();
  if (!Tables.HasUnstoredEdits()) return true;
  switch (window_.ConfirmYesNoCancel(ConfirmStoreEdits(ShownTable()))) {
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
  Settings.Kept = window_.KeptSize();
  if (window_.PreviewOpened()) {
    Settings.Preview = window_.PreviewPlace();
    Settings.PreviewOpened = true;
  }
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
  if (!BlocksMayGo()) return;  // nothing stored or written; the edits stay
  const int32_t shown = ShownTable();
  if (shown != 0) {
    Settings.LayN = shown;
    StoreLayTbl(shown);
  }
  OKflag = true;
  window_.Close();
}

// The host deletes every selected original when it reads the converted file, and block insertions
// are never written back: OK would delete them from the drawing. Only a conversion that OK really
// writes (of a file read as the host's, which is where blocks are counted, with a table that
// changes a width) can do so.
bool TForm1::BlocksMayGo() {
  if (openFacts_.BlockInserts == 0 || !usage_) return true;
  if (usage_->Changing(Tables.Table(), CheckedKinds()) == 0) return true;
  return window_.ConfirmDefaultNo(ConfirmBlockLoss(openFacts_.BlockInserts));
}

void TForm1::Button2Click() {
  OKflag = false;
  window_.Close();
}

void TForm1::Button3Click() {
  BeginAction();
  if (window_.ConfirmYesNo(ConfirmFillMinus1)) {
    Tables.Replace(TLayerTable());  // all -1, no comment
    ShowShownTable();
  }
  ShowUsage();
  window_.FocusGrid();  // whatever the answer, the keys go back to the table
}

void TForm1::Button4Click() {
  BeginAction();
  if (window_.ConfirmYesNo(ConfirmFillZero)) {
    TLayerTable filled;
    filled.lay.fill(0);
    Tables.Replace(filled);
    ShowShownTable();
  }
  ShowUsage();
  window_.FocusGrid();  // whatever the answer, the keys go back to the table
}

void TForm1::TabControl1Changing() {
  BeginAction();
  const int32_t leaving = ShownTable();
  if (leaving != 0) StoreLayTbl(leaving);
}

void TForm1::TabControl1Change() {
  const int32_t entering = ShownTable();
  if (entering != 0) ShowLayTbl(entering);
  ShowUsage();
}

void TForm1::ShowLayTbl(int32_t n) {
  Tables.Show(n);
  ShowShownTable();
}

// A comment still being typed in the box is part of what is stored.
void TForm1::StoreLayTbl(int32_t n) {
  RecordCommentChange();
  Tables.StoreInto(n);
}

void TForm1::Button5Click() {
  BeginAction();
  Import();
  ShowUsage();
  window_.FocusGrid();  // chosen, cancelled or refused, the keys go back to the table
}

void TForm1::Import() {
  TOpenDialogState dialog = DialogToOpen(OpenDialog1, ExePath, Settings.ImportFolder);
  // A cancelled dialog leaves the file chosen earlier in the run as the one to propose next time.
  if (!window_.ExecuteOpenDialog(dialog)) return;
  OpenDialog1 = dialog;

  if (ExtOf(OpenDialog1.FileName) != JwfExtension) return;
  // A file too large for memory, like an unreadable one, changes nothing and says nothing.
  TJwfLayWid read;
  rtl::FileError error;
  const bool readAll =
      rtl::CatchOutOfMemory(rtl::FileOperation::Read, OpenDialog1.FileName, error, [&] {
        std::vector<std::u16string> lines;
        rtl::TextEncoding encoding = rtl::TextEncoding::Ansi;
        if (!rtl::LoadLines(OpenDialog1.FileName, lines, encoding, error)) return false;
        read = ReadJwfLayWid(lines);
        return true;
      });
  if (!readAll) return;
  Tables.ReplaceWidths(JwfWidths(read));
  ShowShownTable();
  const std::u16string missing = UnnamedGroups(read);
  if (!missing.empty()) Note(u"JWF にないグループ: " + missing + u"（0 にしました）");
}
