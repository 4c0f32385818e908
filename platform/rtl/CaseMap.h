// Upper- and lower-case mapping for the user's locale.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

std::u16string ToUpperCase(std::u16string_view text);
std::u16string ToLowerCase(std::u16string_view text);

}  // namespace rtl
