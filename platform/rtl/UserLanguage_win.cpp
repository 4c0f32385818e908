#include <windows.h>

#include "platform/rtl/UserLanguage.h"

namespace rtl {

// The display language, not the locale of formats or the ANSI code page: a drafter who reads
// English on a Japanese system (or the reverse) gets the messages the system itself shows.
// Wine takes it from LC_ALL, LC_MESSAGES or LANG when the process starts.
Language UserLanguage() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese
                                                                     : Language::English;
}

}  // namespace rtl
