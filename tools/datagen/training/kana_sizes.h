#pragma once

#include <string>

#include "training/recipe.h"

namespace qavlexo::training {

// The rows of the table by which text correction tells a small kana from its full form, as C++ source.
std::string DeriveKanaSizeTable(const std::vector<Face>& faces);

}  // namespace qavlexo::training
