// Page results made from the ink boxes of typeset text, coded as the classifiers would report them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/language.h"
#include "page/page_result.h"
#include "support/typeset.h"

namespace qavlexo::test {

constexpr int kClearWinner = 65;

// One class for each shape: the capital of a same-shape pair, 0 for every O, l for I and 3 for the Cyrillic ze.
char16_t ShapeCode(char16_t printed);

std::vector<TypesetLine> Typeset(const std::string& markup, const TextStyle& style = {});

// Selects the language too. Spaces are kept, as wide as their gaps.
std::unique_ptr<PageResult> RecognisedPage(LanguageId language, const std::vector<TypesetLine>& printed);

// The passes that come before the dictionary, as the page driver orders them.
void CorrectByRules(PageResult& page);

std::u16string TextOf(const ResultLine& line);

// A line of print and what the rules must make of it.
struct Reading {
  LanguageId language;
  std::string printed;
  // One code for each printed character, where it is not ShapeCode; a tilde stands for that.
  std::u16string reported = {};
  std::string expected = printed;
  int confidence = kClearWinner;  // of the reported codes
};

// Through the case and look-alike rules, with the spaces as printed.
void ExpectReadings(const std::vector<Reading>& readings, const TextStyle& style = {});

}  // namespace qavlexo::test
