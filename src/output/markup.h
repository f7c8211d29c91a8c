#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace qavlexo {

// Appends texts as they are and whole numbers in decimal, whatever the host's locale.
template <class... Pieces>
void AppendMarkup(std::string& markup, const Pieces&... pieces) {
  const auto append = [&]<class Piece>(const Piece& piece) {
    if constexpr (std::integral<Piece>) {
      markup += std::to_string(piece);
    } else {
      markup += std::string_view(piece);
    }
  };
  (append(pieces), ...);
}

}  // namespace qavlexo
