#pragma once

#include <optional>
#include <string>

#include "base/strings.h"
#include "platform/unicode.h"

namespace qavlexo {

// Whether a host came through an A or a W export.
enum class Flavour { kNarrow, kWide };

// A path as a host gave it, converted to the system's bytes.
struct HostPath {
  Flavour flavour = Flavour::kNarrow;
  std::string bytes;
  size_t length = 0;  // in the units of the flavour
};

// Empty for null.
inline std::optional<HostPath> PathFromHost(const char* path) {
  if (!path) return std::nullopt;
  const std::string_view units = path;
  return HostPath{Flavour::kNarrow, std::string(units), units.size()};
}

inline std::optional<HostPath> PathFromHost(const char16_t* path) {
  if (!path) return std::nullopt;
  const std::u16string_view units = path;
  return HostPath{Flavour::kWide, ToUtf8(units), units.size()};
}

}  // namespace qavlexo
