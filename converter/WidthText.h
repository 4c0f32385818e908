// How the width editor reads what a drafter types or pastes into a cell. A Japanese input method
// may give full-width digits and several look-alikes of the minus sign, and spreadsheets leave
// blanks around numbers; all of these mean the number they show. What is then not an integer from
// -1 to 30000 is refused rather than turned into some other width.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The width that text stands for: full-width digits and the minus look-alikes ("－", "ー", "−")
// read as their ASCII forms, blanks around the number are dropped, an empty text means -1
// ("leave it"). nullopt for anything else: a fraction, letters, a sign inside, a number out of
// range.
std::optional<int32_t> ParseWidthText(std::u16string_view text);

// Whether the in-place editor lets ch replace the selection [selStart, selEnd) of text: digits of
// either width and blanks anywhere, one of the minus forms only in front of every digit and only
// when no other minus stays. Whether the result is a width is decided when the edit is committed.
bool AcceptsWidthChar(std::u16string_view text, size_t selStart, size_t selEnd, char16_t ch);

// The status line's reason for a refused text, naming it as typed (cut short when long).
std::u16string RefusedWidthMessage(std::u16string_view text);
