// Rules for signs that more than one pass applies to the current cell.
#pragma once

#include "recognition/alphabetic/alpha_line.h"

namespace qavlexo {

// Where a quote may stand: wholly above the band's middle, or in German wholly below it as well.
bool IsRaisedSign(const AlphaLine& line, const CharCell& cell);

// Close together, and alike in height, width and place.
bool AreTwinSigns(const AlphaLine& line, const CharCell& first, const CharCell& second);

// Whether the cell and the next are twins at the band's middle, as the two halves of a guillemet are.
bool StartsTwinsAtMidHeight(const AlphaLine& line);
bool LanguageUsesGuillemets();

CharCell MakeDoubleQuote(const CharCell& first, const CharCell& second);

// Joins a raised cell and its raised twin, the next cell or else the previous one, into a double quote.
bool JoinRaisedTwins(AlphaLine& line);

// Italian books break words with a short slanted stroke. The first test is for its shape at the end of the line, the
// second for its place beside the last letter.
bool IsShapedLikeItalianHyphen(const AlphaLine& line);
bool IsPlacedLikeItalianHyphen(const AlphaLine& line);

}  // namespace qavlexo
