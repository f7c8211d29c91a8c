// Recognition results written out by hand, for the tests and fuzzers of correction.
#pragma once

#include <string_view>

#include "base/box.h"
#include "page/page_result.h"

namespace qavlexo::test {

// Appends a line whose character i spans 10 i to 10 i + 8 and is read with confidence 65; [abc] is one character of
// confidence `doubtful` with the candidates a, b and c.
inline void AddResultLine(PageResult& page, std::u16string_view text, int zone = 0, int doubtful = 40) {
  ResultLine& line = page.lines[page.lineCount++];
  line.chars = &page.pool[page.slotsUsed];
  line.zoneIndex = int16_t(zone);
  line.kind = text[0] < 0x3000 ? LineKind::kAlphabetic : LineKind::kCjk;
  for (size_t i = 0; i < text.size(); ++i) {
    ResultChar& character = line.chars[line.charCount];
    character = {MakeBoxRect(10 * line.charCount, 10 * line.charCount + 8, 0, 20), {text[i]}, 65, 1};
    ++line.charCount;
    if (text[i] != u'[') continue;
    character.confidence = int16_t(doubtful);
    for (character.candidateCount = 0; text[++i] != u']';) character.codes[character.candidateCount++] = text[i];
  }
  line.capacity = line.charCount;
  page.slotsUsed += line.capacity;
}

}  // namespace qavlexo::test
