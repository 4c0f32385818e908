// What the window does when its files fail it. The drafter's drawing and tables are never lost
// without a word:
//
// - An exchange file that is missing leaves the window for editing tables only; one that cannot
//   be read, or is not the host's, is named in a message before the window is used. OK writes
//   back only a file that was read as the host's, so in every other case the host finds its own
//   file and treats the run as not done (it would otherwise replace the selection by nothing).
// - A settings file that is there but cannot be read is never saved over; the session's tables
//   can be kept beside it instead. A folder where settings cannot be saved is said at the start,
//   before twenty tables are edited, and a save that fails can be tried again.
#include <string>

#include "form/MainForm.h"

#include "helpers/FileReasons.h"
#include "helpers/MyFunc.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileSystem.h"

// The file layer's failure in the drafter's words; the system's own text for the rest.
std::u16string Reason(const rtl::FileError& error) {
  return rtl::DecodeUtf8(FileReasonText(error, rtl::Language::Japanese));
}

namespace {

// The shortest a path is cut to: the drive, the ellipsis and a few characters of its end.
constexpr size_t ShortestPath = 8;

std::u16string RecoveryFileOf(const std::u16string& DatFile) {
  const std::u16string ext = u".dat";
  const std::u16string base =
      DatFile.size() >= ext.size() ? DatFile.substr(0, DatFile.size() - ext.size()) : DatFile;
  return base + u"-recovered.dat";
}

}  // namespace

// The start of a long path gives way to an ellipsis, so that its end, the folder and the file,
// stays readable: "C:\…\k805\JWC_TEMP.TXT".
std::u16string ShortenPath(const std::u16string& path, size_t length) {
  if (path.size() <= length || length < 8) return path;
  const size_t root = path.find_first_of(u"\\/") + 1;  // the drive and its separator
  std::u16string_view tail = std::u16string_view(path).substr(path.size() - (length - root - 1));
  // Whole folder names only, where the tail holds a separator.
  const size_t separator = tail.find_first_of(u"\\/");
  if (separator != std::u16string_view::npos) tail.remove_prefix(separator);
  return path.substr(0, root) + u"…" + std::u16string(tail);
}

std::u16string FittedPathNote(const std::u16string& path, const std::u16string& suffix,
                              const std::function<bool(const std::u16string&)>& fits) {
  for (size_t length = path.size(); length > ShortestPath; --length) {
    std::u16string note = ShortenPath(path, length) + suffix;
    if (fits(note)) return note;
  }
  return ShortenPath(path, ShortestPath) + suffix;
}

void TForm1::ReportFilesAtStart() {
  if (Settings0.state == TSettingsState::Unreadable) {
    window_.ShowWarning(u"設定ファイルを読み込めませんでした。\r\n" + DatFile + u"\r\n理由: " +
                        Reason(Settings0.error) +
                        u"\r\n\r\n今回は初期の表で開きます。閉じるときに、このファイルには上書き"
                        u"しません（今回の表は " + FileNameOf(RecoveryFileOf(DatFile)) +
                        u" に残せます）。");
  } else {
    rtl::FileError why;
    if (!rtl::FolderWritable(ExePath, why)) {
      window_.ShowWarning(u"このフォルダには設定を保存できません: " + ExePath + u"\r\n理由: " +
                          Reason(why) +
                          u"\r\n\r\n表を変えても、次に開いたときには残っていません。k805 フォルダを"
                          u"書き込みのできる場所（ドキュメントの下など）に移してください。");
    }
  }
  const std::u16string exchangeFile = ExePath + ExchangeFileName;
  switch (Exchange.state) {
    case TExchangeState::Read:
    case TExchangeState::Missing:
      break;
    case TExchangeState::Unreadable:
      window_.ShowWarning(u"Jw_cad から渡されたファイルを読み込めませんでした。\r\n" + exchangeFile +
                          u"\r\n理由: " + Reason(Exchange.error) +
                          u"\r\n\r\n表の編集はできますが、ＯＫを押しても変換しません（図面は変わり"
                          u"ません）。");
      break;
    case TExchangeState::Foreign:
      window_.ShowWarning(u"このファイルは Jw_cad から渡されたファイルではありません。\r\n" +
                          exchangeFile +
                          u"\r\n\r\n表の編集はできますが、ＯＫを押してもこのファイルには何も書き"
                          u"込みません。");
      break;
  }
  openFacts_ = OpenFactsOf(Exchange, *JG, exchangeFile);
  openNotes_ = OpenNotes(openFacts_, [this](const std::u16string& note) {
    return window_.StatusTextFits(note);
  });
  if (!openNotes_.Status.empty()) Note(openNotes_.Status);
}

// Only a file read as the host's is written back; after any failure the host keeps its own file.
// A table that changes no element's width leaves the file exactly as the host wrote it, as Cancel
// does: a write-back would only drop block insertions, fill in dimension values and, unless the
// drafter keeps them, split curve groups.
void TForm1::Convert(const TElementKinds& kinds) {
  if (Exchange.state != TExchangeState::Read) return;
  if (!ChangesAnyWidth(*JG, Settings.LayTbl[Settings.LayN], kinds)) return;
  const std::u16string file = ExePath + ExchangeFileName;
  rtl::FileError error;
  // Memory that runs out while converting is a failed write: the file is replaced atomically or
  // not at all.
  const bool written = rtl::CatchOutOfMemory(rtl::FileOperation::Replace, file, error, [&] {
    return RunGaibuProc(*JG, Settings.LayTbl[Settings.LayN], kinds, file,
                        [this](const std::u16string& text) {
                          window_.ShowProgress(text);
                          statusLine_.Shown(text);
                        },
                        error,
                        Settings.KeepCurves ? TCurveGroups::KeepWhole : TCurveGroups::SeparateLines);
  });
  if (written) return;
  window_.ShowWarning(u"変換した図面を書き込めませんでした。\r\n" + file +
                      u"\r\n理由: " + Reason(error) + u"\r\n\r\n図面は変わりません。");
}

void TForm1::SaveSettings() {
  if (Settings0.state != TSettingsState::Unreadable) {
    SaveSettingsAs(DatFile);
    return;
  }
  const std::u16string recovery = RecoveryFileOf(DatFile);
  if (window_.ConfirmYesNo(u"設定ファイルは読み込めなかったので、上書きしません。\r\n" + DatFile +
                           u"\r\n\r\n今回の表を次のファイルに保存しますか？\r\n" + recovery)) {
    SaveSettingsAs(recovery);
  }
}

bool TForm1::SaveSettingsAs(const std::u16string& file) {
  for (;;) {
    rtl::FileError error;
    if (SaveDatFile(file, Settings, error)) return true;
    if (!window_.AskRetryCancel(u"設定を保存できませんでした。\r\n" + file + u"\r\n理由: " +
                                Reason(error) +
                                u"\r\n\r\n［再試行］でもう一度保存します。［キャンセル］を押すと、"
                                u"今回変えた表は失われます。")) {
      return false;
    }
  }
}
