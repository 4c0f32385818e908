#include "platform/rtl/UserLanguage.h"

namespace rtl {

// The language code is what comes before the territory, the code set and the modifier:
// "ja_JP.UTF-8", "ja.eucJP", "ja@cjknarrow" and "ja" all are Japanese; "jam" is not.
Language LanguageOfLocaleName(std::string_view name) {
  const size_t end = name.find_first_of("_.@-");
  const std::string_view code = name.substr(0, end);
  return code == "ja" ? Language::Japanese : Language::English;
}

}  // namespace rtl
