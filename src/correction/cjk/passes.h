// The passes over a Chinese or Japanese line from which the spaces have been taken, in the order in which they run.
#pragma once

#include "page/page_result.h"

namespace qavlexo::correction {

// へ べ ぺ り against ヘ ベ ペ リ, by the script of their neighbours.
void FixHiraganaKatakanaLookalikes(ResultLine& line);

// カ against 力, ロ against 口 and so on, likewise.
void FixKatakanaIdeographLookalikes(ResultLine& line);

// The classifier reports the full form of every kana; only the size tells っ from つ.
void FixSmallKanaBySize(ResultLine& line);

// Dashes, quotes and stops by their neighbours and their place in the line. Two quotes may become one character.
void FixCjkDashAndPunctuation(PageResult& page, int lineIndex);

// Only where a gap is much wider than the line's usual one, and as long as two slots are free.
void InsertSpacesAtWideGaps(ResultLine& line);

}  // namespace qavlexo::correction
