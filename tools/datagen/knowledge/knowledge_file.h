// Writes the knowledge files that dictionary correction reads.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "base/language.h"

namespace qavlexo::knowledge {

// For a recognised character, the characters that it may really be.
using Alternatives = std::map<char16_t, std::u16string>;

struct ListContents {
  LanguageId language;
  std::vector<std::u16string> words;  // in any order and case
  Alternatives lookAlikes;
  Alternatives confusions;
};

// One block for each list. Words with a character that has no code are left out, and so are the longest words, a whole
// length at a time, where the file has no room for them. A group of one length and first character that outgrows its
// count keeps the words that a look-alike, a confusion or a merge would take for others. `wordCount` receives the
// number of those stored.
std::string MakeKnowledgeFile(std::span<const ListContents> lists, size_t* wordCount = nullptr);

}  // namespace qavlexo::knowledge
