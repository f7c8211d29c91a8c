#pragma once

#include "page/page_result.h"

namespace qavlexo::correction {

// Whether `current`, reported in its full form, is the small form, going by the kana before it and their two sizes.
bool TestKanaBigramSize(const ResultChar& current, const ResultChar& previous);

}  // namespace qavlexo::correction
