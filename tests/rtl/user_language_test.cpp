// Which language the console programs speak: Japanese for a Japanese user only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/UserLanguage.h"

namespace {

using rtl::Language;

// What follows the language code must be the end of the name or a separator such as _ . @ or -, so
// "ja" and "ja@cjknarrow" count as Japanese, while "jam_JM" shares the first two letters and is
// still English.
TEST(user_language_test, locale_names_are_japanese_by_their_language_code_only) {
  struct Row {
    const char* name;
    Language language;
  };
  for (const Row& row : {Row{"ja_JP.UTF-8", Language::Japanese}, Row{"ja_JP.eucJP", Language::Japanese},
                         Row{"ja", Language::Japanese}, Row{"ja.SJIS", Language::Japanese},
                         Row{"ja@cjknarrow", Language::Japanese}, Row{"ja-JP", Language::Japanese},
                         Row{"en_US.UTF-8", Language::English}, Row{"C", Language::English},
                         Row{"C.UTF-8", Language::English}, Row{"POSIX", Language::English},
                         Row{"jam_JM", Language::English}, Row{"de_DE", Language::English},
                         Row{"", Language::English}}) {
    EXPECT_EQ(rtl::LanguageOfLocaleName(row.name), row.language) << row.name;
  }
}

#ifndef _WIN32
// Sets the three variables for the life of the object and restores them after.
class LocaleVariables {
 public:
  // A null argument removes the variable and "" sets it to an empty value, so a row can test the
  // two cases apart.
  LocaleVariables(const char* all, const char* messages, const char* lang) {
    Set("LC_ALL", all);
    Set("LC_MESSAGES", messages);
    Set("LANG", lang);
  }
  ~LocaleVariables() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1); else unsetenv(name.c_str());
    }
  }

 private:
  // The old value is copied into a string before the change, because setenv and unsetenv may
  // invalidate the pointer getenv returned.
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  // nullopt marks a variable that was not set before; the destructor unsets it again instead of
  // leaving it empty.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// LC_ALL goes before LC_MESSAGES, and that before LANG. "C" in LC_ALL gives English though the
// other two are Japanese, whereas two empty values are passed over and LANG decides.
TEST(user_language_test, the_first_locale_variable_set_and_not_empty_decides) {
  struct Row {
    const char* all;
    const char* messages;
    const char* lang;
    Language language;
  };
  for (const Row& row : {Row{"ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", Language::Japanese},
                         Row{"C", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::English},
                         Row{nullptr, "ja_JP.UTF-8", "C", Language::Japanese},
                         Row{"", "", "ja_JP.UTF-8", Language::Japanese},
                         Row{nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", Language::English},
                         Row{nullptr, nullptr, nullptr, Language::English}}) {
    // The object needs a name: a temporary would restore the environment before UserLanguage reads
    // it. It ends with each row, so the next one starts from the original values.
    const LocaleVariables variables(row.all, row.messages, row.lang);
    EXPECT_EQ(rtl::UserLanguage(), row.language)
        << (row.all ? row.all : "-") << " " << (row.messages ? row.messages : "-") << " "
        << (row.lang ? row.lang : "-");
  }
}
#endif

}  // namespace
