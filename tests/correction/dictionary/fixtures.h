// Small word lists and pages for dictionary correction.
#pragma once

#include <memory>

#include "correction/dictionary/word_list.h"
#include "knowledge/knowledge_file.h"
#include "page/corrected_page.h"

namespace qavlexo::test {

using knowledge::ListContents;

// `words` are separated by spaces.
ListContents List(LanguageId language, const std::string& words, knowledge::Alternatives lookAlikes = {},
                  knowledge::Alternatives confusions = {});

std::string KnowledgeOf(const std::vector<ListContents>& lists);

inline std::span<const std::byte> BytesOf(const std::string& file) { return std::as_bytes(std::span(file)); }

// A view of the file's first block.
dictionary::WordList FirstListOf(const std::string& file);

// Lines end at a newline, and zones at a form feed. Character i of a line spans 10 i to 10 i + 8 and is read with
// confidence 65, but [abc] is one character of confidence `doubtful` with the candidates a, b and c.
std::unique_ptr<PageResult> PageOf(const std::string& text, int doubtful = 40);

// With the room that the engine gives each line.
std::unique_ptr<CorrectedPage> Correct(const std::string& knowledge, PageResult& page);

std::string TextOf(const CorrectedPage& page);

struct Correction {
  std::string recognised, expected;
  int doubtful = 40;
};

void ExpectCorrections(const std::vector<ListContents>& lists, const std::vector<Correction>& corrections);

}  // namespace qavlexo::test
