// Conversions between the driver's wide texts and the bytes of the files it writes and checks.
#pragma once

#include <string>
#include <string_view>

namespace guitest {

std::string Utf8(std::wstring_view text);
std::wstring Wide(std::string_view utf8);
// The text in code page 932, the ANSI code page of a Japanese Windows.
std::string Cp932(std::wstring_view text);

}  // namespace guitest
