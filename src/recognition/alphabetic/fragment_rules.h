// The rules of the last pass. Each looks at the current cell with its neighbours and answers true when no later rule is
// to be tried on it; line_correction.cpp holds their order.
#pragma once

#include "recognition/alphabetic/alpha_line.h"
#include "recognition/cells/char_attributes.h"

namespace qavlexo {

// A stem taller than half the line, as of an ascender or a capital: beside one the rules look for the other pieces of
// a broken letter.
inline bool IsTallStem(const AlphaLine& line, const CharCell& cell) {
  return IsNarrowStem(cell.codes[0]) && IsTall(line, cell);
}

// Round letters whose hairlines have broken, leaving brackets.
bool JoinOpeningBracket(AlphaLine& line);
bool JoinClosingBracket(AlphaLine& line);

// A small 'k' whose arm and leg have come off its stem, read as a bracket or a brace.
bool JoinArmOfK(AlphaLine& line);

// The bowl of a worn 'd' apart from its stem, read as an apostrophe.
bool JoinBowlReadAsMarkAsD(AlphaLine& line);

// The cell's ink rises from left to right, beyond the slant of the line, as a slash or a diagonal does and no upright
// stem.
bool Leans(const AlphaLine& line, const CharCell& cell);

// Letters with diagonals, which break into backslashes, 'V' and serifs.
bool JoinStrokesAndSerifAsW(AlphaLine& line);
bool JoinSerifAsW(AlphaLine& line);
bool JoinHalvesAsW(AlphaLine& line);
bool JoinShortStrokesAsW(AlphaLine& line);
bool JoinBackslashAndVAsW(AlphaLine& line);
bool JoinLastArmOfW(AlphaLine& line);
bool JoinStrokeAndSerifAsV(AlphaLine& line);
bool JoinSerifAndShortV(AlphaLine& line);
bool JoinBrokenArmAsV(AlphaLine& line);
bool JoinSerifAsY(AlphaLine& line);
bool TakeBackRightArm(AlphaLine& line);

// A 'T' whose arms have come off and read as apostrophes.
bool JoinStemAndArmsAsT(AlphaLine& line);
bool JoinLeftArmAndRestAsT(AlphaLine& line);
bool JoinRightArmAsT(AlphaLine& line);
bool JoinBothArmsToT(AlphaLine& line);
bool JoinLeftArmToStemAsT(AlphaLine& line);
bool JoinArmAndGheAsTe(AlphaLine& line);
bool JoinStemAndDotsAsIOrT(AlphaLine& line);

// A cell as low as a small letter that reads as a tall glyph is a fragment of one.
bool JoinShortTallGlyph(AlphaLine& line);

// The first or last stroke of an italic 'm', parted from the rest of the letter.
bool JoinLooseStrokeOfM(AlphaLine& line);

// The first stroke of an 'm' parted from the rest, read as an 'r' before an 'n'.
bool JoinFirstStrokeOfM(AlphaLine& line);

// An 'n' parted where its arch leaves the first stem, read as a stem and a weak letter.
bool JoinArchToStemAsN(AlphaLine& line);

// A worn 'h' or 'b' whose hairline has gone, leaving a tall stem and a short stem apart.
bool JoinLegToWornStem(AlphaLine& line);

// An 'r' whose arm has come off its stem and reads as a raised sign.
bool JoinArmOfR(AlphaLine& line);

// A capital 'H' cut through its bar into two wide stems.
bool JoinHalvesOfCapital(AlphaLine& line);

// The top serif of the right arm of a 'w' or a 'y', parted from the letter and read as a small sign.
bool JoinPartedArmTop(AlphaLine& line);

// A capital 'H' whose bar is cut by a gap, leaving two stems apart.
bool JoinStemsOfCutH(AlphaLine& line);
bool JoinStemAndBarredHalfOfH(AlphaLine& line);

// A typed capital 'M' broken into its two stems.
bool JoinStemsOfBrokenM(AlphaLine& line);

// A letter of faint ink read as a full stop, the foot serif of a worn stem read as one, and a speck read as one before
// a word.
bool ReadLetterSizedSign(AlphaLine& line);
bool JoinFootSerifToStem(AlphaLine& line);
bool DeleteSpeckBeforeWord(AlphaLine& line);

// The hook of a question mark whose dot has faded, read as a weak letter at the end of a word.
bool ReadRaisedHookAsQuestionMark(AlphaLine& line);

// An 'f' whose hook has broken off its stem and overhangs the letter after: the hook is taken from that letter's cell.
bool TakeDetachedHookOfF(AlphaLine& line);

// A slash read weakly as an upright stem, with the slash among its candidates, whose ink leans as a slash's does.
bool ReadLeaningStrokeAsSlash(AlphaLine& line);

}  // namespace qavlexo
