// The file of layer-name rules beside the program, "k805-names.txt": read as UTF-8 when it starts
// with the UTF-8 mark or is valid UTF-8 throughout, otherwise in the code page (932 on a Japanese
// system), with CR LF or LF; written by the program as UTF-8 with the mark and CR LF, atomically,
// the previous file kept as "k805-names.txt.bak". An office can keep one on a shared folder and
// copy it beside every installation.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/FileError.h"

extern const std::u16string NameRulesFileName;  // "k805-names.txt"

// What a missing file opens as in the editor: a short example, all in comments.
extern const std::u16string NameRulesExample;

// The text of the file's bytes: without a mark, UTF-8 when every byte sequence is valid UTF-8,
// the code page otherwise. (A UTF-16 mark, as Notepad's "Unicode" writes, is read too.)
std::u16string DecodeNameRules(std::string_view bytes);

enum class TNameRulesState { Read, Missing, Unreadable };

struct TNameRulesText {
  TNameRulesState State = TNameRulesState::Missing;
  std::u16string Text;   // the file's text when Read
  rtl::FileError Error;  // why it is Missing or Unreadable
};

TNameRulesText LoadNameRulesFile(const std::u16string& file);

// The text's lines, each ended by CR LF, in UTF-8 with the mark; the old file first copied to
// its ".bak". False, with the reason in error, when the file was not replaced (it stays as it was).
bool SaveNameRulesFile(const std::u16string& file, std::u16string_view text, rtl::FileError& error);
