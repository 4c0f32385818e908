/*
 * Turns the bytes of a rules file into UTF-16 text, and edited text back into a file. Loading
 * reads the bytes whole, decodes them by their mark or by a UTF-8 round trip, and reports the
 * outcome as a state with its error. Saving splits the text into lines and shares the settings
 * file's backup and replacement.
 */
#include "converter/NameRulesFile.h"

#include <vector>

#include "converter/SettingsFile.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/TextFile.h"

const std::u16string NameRulesFileName = u"k805-names.txt";

const std::u16string NameRulesExample =
    u"# レイヤ名の規則：1行に1つ、「名前 = 線幅」と書きます。\r\n"
    u"# 名前を含むレイヤ名のレイヤに、その線幅が入ります（上の行の規則が先です）。\r\n"
    u"# 線幅は表と同じく 1/100 mm の整数（-1〜30000）か、「0.35mm」のように mm で書きます。\r\n"
    u"# 「グループ名/レイヤ名 = 線幅」は、名前にグループ名を含むレイヤグループの中だけです。\r\n"
    u"# 「#」で始まる行と空の行は読みません。例（行頭の「# 」を消すと使えます）：\r\n"
    u"# 壁 = 50\r\n"
    u"# 通り芯 = 0.13mm\r\n"
    u"# 建具 = 0.25mm\r\n"
    u"# 外構/壁 = 35\r\n";

namespace {

bool StartsWith(std::string_view bytes, std::string_view mark) {
  // substr stops at the end of bytes, so input shorter than the mark, even empty, just compares
  // unequal.
  return bytes.substr(0, mark.size()) == mark;
}

}  // namespace

// Valid UTF-8 is what decoding and encoding again gives back unchanged: every invalid sequence
// becomes U+FFFD on the way.
std::u16string DecodeNameRules(std::string_view bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return rtl::DecodeUtf8(bytes.substr(3));
  // Neither 0xFF nor 0xFE occurs in valid UTF-8, so this test takes no UTF-8 file from the check
  // below.
  if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
    rtl::TextEncoding encoding = rtl::TextEncoding::Ansi;
    return rtl::DecodeText(bytes, encoding);
  }
  std::u16string utf8 = rtl::DecodeUtf8(bytes);
  // A lone byte 0x95 comes back as EF BF BD, which differs, so the code page is used; plain ASCII
  // and empty input pass.
  if (rtl::EncodeUtf8(utf8) == bytes) return utf8;
  return rtl::DecodeAnsi(bytes);
}

TNameRulesText LoadNameRulesFile(const std::u16string& file) {
  TNameRulesText read;
  std::string bytes;
  const bool loaded = rtl::CatchOutOfMemory(rtl::FileOperation::Read, file, read.Error, [&] {
    if (!rtl::ReadFileBytes(file, bytes, read.Error)) return false;
    read.Text = DecodeNameRules(bytes);
    return true;
  });
  if (loaded) {
    read.State = TNameRulesState::Read;
    read.Error = {};
  } else {
    // Every failure but NotFound counts as Unreadable, so a file that may exist is not taken for a
    // missing one.
    read.State = read.Error.kind == rtl::FileErrorKind::NotFound ? TNameRulesState::Missing
                                                                 : TNameRulesState::Unreadable;
  }
  return read;
}

bool SaveNameRulesFile(const std::u16string& file, std::u16string_view text,
                       rtl::FileError& error) {
  return rtl::CatchOutOfMemory(rtl::FileOperation::Replace, file, error, [&] {
    // The split runs inside the guarded call because it allocates too.
    return SaveLinesWithBackup(file, rtl::SplitLines(text), error);
  });
}
