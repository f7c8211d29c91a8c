#pragma once

#include "knowledge/text_files.h"

namespace qavlexo::knowledge {

// The word forms of a spelling dictionary, given as the bytes of its .aff and .dic files: every stem with up to two
// suffixes and a prefix, as far as that makes no more than `longest` characters. Compounds are not formed.
void ExpandSpellingDictionary(std::string_view affixFile, std::string_view stemFile, size_t longest,
                              const WordSink& take);

}  // namespace qavlexo::knowledge
