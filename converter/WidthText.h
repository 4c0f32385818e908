// How the width editor reads what a drafter types or pastes into a cell. A Japanese input method
// may give full-width digits, full-width points and several look-alikes of the minus sign, and
// spreadsheets leave blanks around numbers; all of these mean the number they show. The editor
// takes every character and judges the whole text when the edit is committed, so typing and
// pasting follow this one rule: what is not a width is refused with a reason, never turned into
// some other width (a dropped decimal point would make 0.5 a width of 5).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The width that text stands for, in the host's 1/100 mm:
//   "35", "３５", " 35 "       35 (blanks around the number are dropped)
//   "", "-1", "－１"           -1, "leave it" (the minus look-alikes "－", "ー", "−" read as "-")
//   "0.35mm", ".5 mm", "０．３５㎜", "300ＭＭ"
//                              millimetres (m or M of either width, or "㎜", a blank allowed before
//                              it): 35, 50, 35, 30000; from 0 to 300 mm in whole 1/100 mm
// nullopt for anything else: a decimal point or comma without "mm" ("0.5", "1,000"), letters, a
// sign inside, a number out of range.
std::optional<int32_t> ParseWidthText(std::u16string_view text);

// The status line's reason for a refused text, naming it as typed (cut short when long) and
// starting with it, so that a paste note can put the cell's name in front: 「0.5」は使えません。…
std::u16string RefusedWidthMessage(std::u16string_view text);
