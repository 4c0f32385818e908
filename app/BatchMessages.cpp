/*
 * Fills a message's numbered placeholders in one left-to-right pass over the text of the chosen
 * language.
 */
#include "app/BatchMessages.h"

std::string MessageText(BatchMessage message, rtl::Language language,
                        std::initializer_list<std::string> values) {
  const std::string_view text =
      language == rtl::Language::Japanese ? message.Row().japanese : message.Row().english;
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const bool placeholder = text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' &&
                             text[i + 1] <= '9' && text[i + 2] == '}';
    // values.size() stands for "nothing to insert": with two values, "{3}" gives index 2 and its
    // characters are copied as they are.
    const auto index = placeholder ? static_cast<size_t>(text[i + 1] - '1') : values.size();
    if (index < values.size()) {
      result += std::data(values)[index];
      // With the loop's own ++i this passes all three characters; inserted values are not scanned,
      // so a file named "{2}" stays intact.
      i += 2;
    } else {
      result += text[i];
    }
  }
  return result;
}

// The language is the user's for the whole run: asked once.
std::string Say(BatchMessage message, std::initializer_list<std::string> values) {
  static const rtl::Language language = rtl::UserLanguage();
  return MessageText(message, language, values);
}
