/*
 * Asks the environment on every call, so LC_ALL=C gives English even when LANG is ja_JP.UTF-8.
 */
#include <cstdlib>

#include "platform/rtl/UserLanguage.h"

namespace rtl {

Language UserLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return LanguageOfLocaleName(value);
  }
  return Language::English;
}

}  // namespace rtl
