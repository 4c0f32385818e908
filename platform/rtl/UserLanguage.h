// The language a program speaks to the user in its console: Japanese for a Japanese user,
// English for everyone else.
#pragma once

#include <string_view>

namespace rtl {

enum class Language { English, Japanese };

// The user's language. On Windows the user's display language (the one the system's own messages
// take); elsewhere the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as the C
// library picks the language of messages.
Language UserLanguage();

// The language a locale name such as "ja_JP.UTF-8", "ja" or "en_US" asks for: Japanese for the
// language code "ja", English for any other name, "C" and "POSIX" included.
Language LanguageOfLocaleName(std::string_view name);

}  // namespace rtl
