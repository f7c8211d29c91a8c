#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qavlexo::correction {

// A set of Latin and Cyrillic codes, as a bitmap.
struct CodeSet {
  static constexpr int kLimit = 0x500;
  std::array<uint64_t, kLimit / 64> bits{};
};

// "A..Z" stands for a range, and blanks only separate. A code beyond the limit does not compile.
consteval CodeSet MakeCodeSet(std::u16string_view members) {
  CodeSet set;
  for (size_t i = 0; i < members.size(); ++i) {
    if (members[i] == u' ') continue;
    const int first = members[i];
    if (members.substr(i + 1).starts_with(u"..")) i += 3;
    for (int code = first; code <= members[i]; ++code) set.bits[code / 64] |= uint64_t{1} << code % 64;
  }
  return set;
}

constexpr bool IsIn(char16_t code, const CodeSet& set) {
  return code < CodeSet::kLimit && (set.bits[code / 64] >> code % 64 & 1);
}

constexpr bool IsOneOf(char16_t code, std::u16string_view codes) { return codes.find(code) != codes.npos; }

}  // namespace qavlexo::correction
