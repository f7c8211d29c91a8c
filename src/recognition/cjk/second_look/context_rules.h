// The rules of ApplyCjkLineContextRules that have files of their own. They serve horizontal lines.
#pragma once

#include "recognition/cjk/second_look/ideograph_line.h"

namespace qavlexo::second_look {

// ト and 卜 whose tick does not touch the upright.
NextIndex JoinBarAndTick(IdeographLine& line, int index);

// 小 read as a thin glyph and ト.
NextIndex JoinStrokeAndTo(IdeographLine& line, int index);

// Ideographs whose left and right parts are characters themselves.
NextIndex JoinKnownParts(IdeographLine& line, int index);

// Two Latin letters or digits that are the halves of an ideograph.
NextIndex JoinLatinPair(IdeographLine& line, int index);

// One that is a stroke of the weakly read ideograph beside it.
NextIndex JoinStrayLatin(IdeographLine& line, int index);

}  // namespace qavlexo::second_look
