#pragma once

#include "base/strings.h"

namespace qavlexo::dictionary {

// The marks that end a word for the dictionary.
constexpr bool IsPunctuation(char16_t code) { return IsOneOf(code, u"!\"%'(),-./:;?\\¡«»¿“„"); }

constexpr bool IsWordCharacter(char16_t code) { return code != u' ' && !IsPunctuation(code); }

}  // namespace qavlexo::dictionary
