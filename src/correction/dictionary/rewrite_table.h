// Tables of misreadings, written as "rn>m vv>w": what was read, then what it may stand for.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace qavlexo::dictionary {

using RewriteTable = std::u16string_view;

struct Rewrite {
  std::u16string_view read, meant;
};

// Takes the first row off a table that is not empty.
constexpr Rewrite TakeRewrite(RewriteTable& table) {
  const std::u16string_view row = table.substr(0, table.find(u' '));
  table.remove_prefix(std::min(row.size() + 1, table.size()));
  const size_t arrow = row.find(u'>', 1);
  return {row.substr(0, arrow), row.substr(arrow + 1)};
}

// A wrong count does not compile.
template <size_t kRowCount>
consteval std::array<Rewrite, kRowCount> ListRewrites(RewriteTable table) {
  std::array<Rewrite, kRowCount> rows{};
  size_t count = 0;
  while (!table.empty()) rows.at(count++) = TakeRewrite(table);
  if (count < kRowCount) throw "too few rows";
  return rows;
}

}  // namespace qavlexo::dictionary
