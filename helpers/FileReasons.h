// Why a file could not be read or written, in the drafter's words: the one table of the reasons a
// drafter can act on, in English and in Japanese, for the window's messages and k805-batch's.
#pragma once

#include <string>

#include "platform/rtl/FileError.h"
#include "platform/rtl/UserLanguage.h"

// The reason of error in language (UTF-8): "access denied" / 「アクセスが拒否されました」 for a
// kind the table knows, the file layer's own reason (the system's text) for any other.
std::string FileReasonText(const rtl::FileError& error, rtl::Language language);
