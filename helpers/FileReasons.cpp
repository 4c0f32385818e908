/*
 * Turns a file error into one sentence for the user: the error's kind picks a fixed English and
 * Japanese pair, and a kind without a pair falls back to the texts carried in the error itself.
 */
#include "helpers/FileReasons.h"

namespace {

struct ReasonWords {
  const char* english;
  const char* japanese;
};

const char* InLanguage(const ReasonWords& words, rtl::Language language) {
  // Any language other than Japanese gets the English words.
  return language == rtl::Language::Japanese ? words.japanese : words.english;
}

}  // namespace

std::string FileReasonText(const rtl::FileError& error, rtl::Language language) {
  static constexpr ReasonWords NotFound{"no such file or folder", "ファイルまたはフォルダがありません"};
  static constexpr ReasonWords AccessDenied{"access denied", "アクセスが拒否されました"};
  static constexpr ReasonWords Held{
      "another program (a virus scanner, the search indexer) holds the file",
      "ほかのプログラム（ウイルス対策ソフトなど）が使用中です"};
  static constexpr ReasonWords ReadOnly{"the file is read-only", "読み取り専用のファイルです"};
  static constexpr ReasonWords DiskFull{"the disk is full", "ディスクがいっぱいです"};
  // The English words are also the key compared with error.reason below; rewording them alone
  // would let that reason through untranslated.
  static constexpr ReasonWords OutOfMemory{"out of memory", "メモリが足りません"};
  switch (error.kind) {
    case rtl::FileErrorKind::NotFound: return InLanguage(NotFound, language);
    case rtl::FileErrorKind::AccessDenied: return InLanguage(AccessDenied, language);
    case rtl::FileErrorKind::SharingViolation: return InLanguage(Held, language);
    case rtl::FileErrorKind::ReadOnly: return InLanguage(ReadOnly, language);
    case rtl::FileErrorKind::DiskFull: return InLanguage(DiskFull, language);
    // These kinds have no words of their own, so they go on to the text checks after the switch.
    case rtl::FileErrorKind::None:
    case rtl::FileErrorKind::Other: break;
  }
  // The file layer's own words for a file too large for the memory (rtl::CatchOutOfMemory).
  if (error.reason == OutOfMemory.english) return InLanguage(OutOfMemory, language);
  // Passed on as it stands, whatever the language; the result is empty when both texts are.
  return error.reason.empty() ? error.message : error.reason;
}
