#pragma once

#include <string>
#include <string_view>

namespace qavlexo {

// A path as part of a URL: every byte but letters, digits and "-._~/" becomes "%" and two hexadecimal digits.
std::string PercentEncode(std::string_view path);

}  // namespace qavlexo
