// The last pass over a line: an ordered list of rules, tried on each cell until one is done with it.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "recognition/alphabetic/fragment_rules.h"
#include "recognition/alphabetic/joins.h"
#include "recognition/alphabetic/line_band.h"
#include "recognition/alphabetic/passes.h"
#include "recognition/alphabetic/small_signs.h"
#include "recognition/cells/char_attributes.h"
#include "recognition/cells/glyph_classes.h"

namespace qavlexo {
namespace {

bool Abut(const CharCell& first, const CharCell& second) { return CellGap(first, second) < 2; }

bool StartsBelowMiddleOf(const CharCell& cell, const CharCell& sign) { return 2 * sign.top > cell.top + cell.bottom; }

bool DeleteSpeck(AlphaLine& line) {
  const CharCell& cell = Current(line);
  return line.capHeight >= kLargeCapHeight && Height(cell) < line.gapFloor && Width(cell) < line.gapFloor &&
         DeleteCellAt(line, 0);
}

bool StartsGuillemetHalves(const AlphaLine& line, std::u16string_view halves) {
  return ReadsOneOf(Current(line), halves) && NextReading(line, halves);
}

// A typewriter strikes a guillemet as two chevrons set apart, and the classifier reads each one as '<' or '>', or as
// a bracket where the ink is thin. Twinned at mid-height, they are the halves of the guillemet as brackets are. Two
// chevrons typed one after the other, as in a shift `x << 2`, are twins at mid-height too, but each takes a whole
// character's room: the halves of one guillemet together take no more than one character does.
constexpr std::u16string_view kOpeningChevrons = u"(«<";
constexpr std::u16string_view kClosingChevrons = u")»>";

bool StartsChevronHalves(const AlphaLine& line, std::u16string_view halves) {
  return StartsGuillemetHalves(line, halves) && JointWidth(Current(line), *Next(line)) <= line.wideSize;
}

bool JoinBracketsAsGuillemet(AlphaLine& line) {
  const bool opens = StartsGuillemetHalves(line, u"(«") || StartsChevronHalves(line, kOpeningChevrons);
  const bool closes = StartsGuillemetHalves(line, u")»") || StartsChevronHalves(line, kClosingChevrons);
  if (!LanguageUsesGuillemets() || !(opens || closes)) return false;
  line.band = GetAlphaLineBand(line);
  if (!StartsTwinsAtMidHeight(line)) return false;
  CharCell joined = MergeCells(Current(line), *Next(line));
  SetReading(joined, opens ? u'«' : u'»', kVerySureConfidence);
  return TakeWithNext(line, joined);
}

bool MayBeHalvesOfU(const AlphaLine& line, const CharCell& left, const CharCell& right) {
  return JointWidth(left, right) < line.wideSize && right.top < left.top + line.gapFloor;
}

bool JoinHalvesOfSmallU(AlphaLine& line) {
  const CharCell& cell = Current(line);
  const CharCell* next = Next(line);
  return Reads(cell, u'L') && IsShort(line, cell) && next && IsShortStem(line, *next) &&
         MayBeHalvesOfU(line, cell, *next) && TakeWithNext(line, ReadJoined(line, cell, *next));
}

bool JoinHalvesOfCapitalU(AlphaLine& line) {
  const CharCell& cell = Current(line);
  const CharCell* next = NextReading(line, u"J");
  return ReadsOneOf(cell, u"tL") && IsTall(line, cell) && next && IsTall(line, *next) &&
         MayBeHalvesOfU(line, cell, *next) && JoinNextAs(line, u"U");
}

bool SettleItalianHyphen(AlphaLine& line) {
  if (!ReadsOneOf(Current(line), u",.'/") || !IsShapedLikeItalianHyphen(line)) return false;
  line.band = GetAlphaLineBand(line);
  if (IsPlacedLikeItalianHyphen(line)) SetFirstCode(Current(line), u'-', kFairConfidence);
  return true;
}

// Book faces set the two marks of a quote as far apart as one of them is wide, which at small sizes is more than the
// least gap; two alike marks no further apart are one quote all the same.
bool AreMarksOfOneQuote(const AlphaLine& line, const CharCell& first, const CharCell& second) {
  const auto alike = [&](int one, int other) { return std::abs(one - other) <= line.gapFloor; };
  return CellGap(first, second) <= std::min(Width(first), Width(second)) && alike(first.top, second.top) &&
         alike(Height(first), Height(second)) && alike(Width(first), Width(second));
}

bool JoinApostrophesAsQuote(AlphaLine& line) {
  const CharCell& cell = Current(line);
  const CharCell* next = NextReading(line, u"'");
  if (!Reads(cell, u'\'') || !next) return false;
  const bool isQuote = AreTwinSigns(line, cell, *next) || AreMarksOfOneQuote(line, cell, *next);
  return isQuote && TakeWithNext(line, MakeDoubleQuote(cell, *next));
}

bool JoinBowlAsP(AlphaLine& line) {
  const CharCell& stem = Current(line);
  const CharCell* bowl = NextReading(line, u")");
  return Reads(stem, u'l') && bowl && Width(*bowl) + line.gapFloor < Height(stem) &&
         CellGap(stem, *bowl) <= line.gapFloor && JoinNextAs(line, u"P", kFairConfidence);
}

// What is left of the bowl and the terminal of an 'a' reads as a colon.
bool AreColonAndStemOfA(const AlphaLine& line, const CharCell& colon, const CharCell& stem) {
  return ReadsOneOf(colon, u":;") && ReadsOneOf(stem, u"lL") && IsShort(line, stem) &&
         CellGap(colon, stem) < line.fifth && JointWidth(colon, stem) < line.midHeight;
}

bool JoinColonAndStemAsA(AlphaLine& line) {
  const CharCell* colon = Previous(line);
  return colon && AreColonAndStemOfA(line, *colon, Current(line)) && JoinPreviousAs(line, u"a\u0430");  // Cyrillic а
}

// Blurred, the bowl of an 'a' can part from its stem while the stem runs into the next letter at the foot: the bowl
// reads as a colon, and the stem with the letter after it as a wider letter, a 'U' for the stem and the first half of
// an 'n', or an 'm' for the stem and a whole one. Cut where the stem ends, bowl and stem read as an 'a' and the rest,
// with a short stem that follows it closely, as the letter it was. A colon and a stem no wider together than an 'a',
// the stem reading as an 'L' for its foot, are the whole letter and are left to the join of the two: cut, the stem
// would give its left side to the 'a' and keep the rest as a letter of its own.
bool IsBowlOfABeforeLetter(const AlphaLine& line, const CharCell& colon, const CharCell& letter) {
  return ReadsOneOf(colon, u":;") && IsShort(line, colon) && IsShort(line, letter) && !IsNarrowStem(letter.codes[0]) &&
         !AreColonAndStemOfA(line, colon, letter) && CellGap(colon, letter) < line.fifth &&
         JointWidth(colon, letter) < line.wideSize + line.midHeight;
}

bool TakeStemOfAFromNextLetter(AlphaLine& line) {
  const CharCell colon = Current(line);
  const CharCell* next = Next(line);
  if (!next || !IsBowlOfABeforeLetter(line, colon, *next)) return false;
  const CharCell letter = *next;
  const CharCell* after = CellAt(line, 2);
  const bool stemAfter = after && IsShortStem(line, *after) && CellGap(letter, *after) < 2;
  CellSplit best{};
  int bestConfidence = -1;
  for (int column = letter.left + 2; column < letter.right - 2; ++column) {
    CellSplit split = SplitCellAtColumn(line.context.zone, letter, column);
    split.left = MergeCells(colon, split.left);
    ReadLetter(line, split.left);
    if (!ReadsOneOf(split.left, u"a\u0430") || !IsSure(split.left)) continue;  // Cyrillic а
    if (stemAfter) split.right = MergeCells(split.right, *after);
    ReadLetter(line, split.right);
    const bool restIsLetter =
        split.right.codes[0] != 0 && !IsPunctOrSymbol(split.right.codes[0]) && !IsNarrowStem(split.right.codes[0]);
    const int confidence = std::min(split.left.confidence, split.right.confidence);
    if (restIsLetter && IsFair(split.right) && confidence > bestConfidence) {
      best = split;
      bestConfidence = confidence;
    }
  }
  if (bestConfidence < 0) return false;
  if (stemAfter && !DeleteCellAt(line, 2)) return false;
  Current(line) = best.left;
  *Next(line) = best.right;
  return true;
}

bool JoinFootAsL(AlphaLine& line) {
  const CharCell& stem = Current(line);
  const CharCell* foot = Next(line);
  return Reads(stem, u'l') && IsTall(line, stem) && foot && IsSmallPunct(foot->codes[0]) && Abut(stem, *foot) &&
         StartsBelowMiddleOf(stem, *foot) && JoinNextAs(line, u"L", 35);
}

// A period with no space after it, right at the foot of these letters, is their tail.
bool AbsorbTail(AlphaLine& line) {
  CharCell cell = Current(line);
  const CharCell* tail = NextReading(line, u",.");
  const CharCell* following = CellAt(line, 2);
  const bool hasTail = ReadsOneOf(cell, u"ad") || (Reads(cell, u'U') && IsShort(line, cell));
  if (!hasTail || !IsFair(cell) || !tail || !following) return false;
  if (!Abut(cell, *tail) || !StartsBelowMiddleOf(cell, *tail) || CellGap(*tail, *following) >= line.gapFloor)
    return false;
  cell.right = tail->right;
  return TakeWithNext(line, cell);
}

bool JoinStemInRussian(AlphaLine& line) { return JoinRussianStem(line, ReadJoined); }

bool JoinAbuttingHalvesOfU(AlphaLine& line) {
  const CharCell* next = NextReading(line, u"J");
  return Reads(Current(line), u'L') && next && Abut(Current(line), *next) && JoinNextAs(line, u"U", kFairConfidence);
}

bool JoinSerifToL(AlphaLine& line) {
  const CharCell& cell = Current(line);
  const CharCell* serif = NextReading(line, u".,");
  return Reads(cell, u'L') && serif && Abut(cell, *serif) && TakeWithNext(line, ReadJoined(line, cell, *serif));
}

bool JoinBowlAsD(AlphaLine& line) {
  const CharCell& stem = Current(line);
  const CharCell* bowl = NextReading(line, u")");
  return Reads(stem, u'l') && bowl && stem.bottom >= bowl->bottom && Abut(stem, *bowl) && JoinNextAs(line, u"D", 35);
}

bool JoinStemsAndDotAsU(AlphaLine& line) {
  const CharCell& first = Current(line);
  const CharCell* dot = NextReading(line, u".,");
  const CharCell* second = CellAt(line, 2);
  if (!IsShortStem(line, first) || !dot || !second || !IsShortStem(line, *second)) return false;
  CharCell joined = MergeCells(first, *second);
  joined.bottom = std::max(joined.bottom, dot->bottom);
  ReadLetter(line, joined);
  return Reads(joined, u'U') && IsSure(joined) && ReplaceCells(line, 0, 2, joined);
}

// To the nearer neighbour, when that is a stem.
bool JoinUnreadSliver(AlphaLine& line) {
  const CharCell& cell = Current(line);
  if (cell.confidence != 0 || Width(cell) >= Height(cell)) return false;
  const CharCell* previous = Previous(line);
  const CharCell* next = Next(line);
  const int gapBefore = previous ? CellGap(*previous, cell) : INT_MAX;
  const int gapAfter = next ? CellGap(cell, *next) : INT_MAX;
  if (gapBefore == gapAfter || std::min(gapBefore, gapAfter) > line.meanGap) return false;
  const bool forwards = gapAfter < gapBefore;
  if (!IsNarrowStem((forwards ? next : previous)->codes[0])) return false;
  const CharCell joined = forwards ? ReadJoined(line, cell, *next) : ReadJoined(line, *previous, cell);
  if (IsFair(joined)) ReplaceCells(line, forwards ? 0 : -1, forwards ? 1 : 0, joined);
  return true;
}

// In "fi" the stem of the 'i' can be found twice: under the hook of the 'f', and on its own.
bool DeleteSecondStemOfFi(AlphaLine& line) {
  const CharCell* letterI = NextReading(line, u"i");
  const CharCell* stem = CellAt(line, 2);
  return Reads(Current(line), u'f') && letterI && stem && IsShortStem(line, *stem) && stem->left < CentreX(*letterI) &&
         DeleteCellAt(line, 2);
}

using Rule = bool (*)(AlphaLine&);

constexpr Rule kRules[] = {
    DeleteSpeck,
    JoinBracketsAsGuillemet,
    JoinOpeningBracket,
    JoinClosingBracket,
    JoinArmOfK,
    JoinStrokesAndSerifAsW,
    JoinSerifAsW,
    JoinHalvesAsW,
    JoinShortStrokesAsW,
    JoinStrokeAndSerifAsV,
    JoinBrokenArmAsV,
    JoinSerifAndShortV,
    JoinHalvesOfSmallU,
    JoinHalvesOfCapitalU,
    JoinSerifAsY,
    SettleItalianHyphen,
    JoinApostrophesAsQuote,
    JoinBowlAsP,
    JoinStemAndArmsAsT,
    JoinLeftArmAndRestAsT,
    JoinRightArmAsT,
    JoinBothArmsToT,
    JoinLeftArmToStemAsT,
    JoinArmAndGheAsTe,
    JoinBowlReadAsMarkAsD,
    JoinColonAndStemAsA,
    TakeStemOfAFromNextLetter,
    JoinFootAsL,
    AbsorbTail,
    JoinStemInRussian,
    JoinShortTallGlyph,
    JoinLooseStrokeOfM,
    JoinFirstStrokeOfM,
    JoinAbuttingHalvesOfU,
    JoinSerifToL,
    JoinStemAndDotsAsIOrT,
    JoinBowlAsD,
    JoinStemsAndDotAsU,
    JoinUnreadSliver,
    JoinArchToStemAsN,
    DeleteSecondStemOfFi,
    JoinBackslashAndVAsW,
    JoinLastArmOfW,
    JoinArmOfR,
    JoinFootSerifToStem,
    JoinHalvesOfCapital,
    JoinLegToWornStem,
    JoinStemsOfCutH,
    JoinStemAndBarredHalfOfH,
    JoinStemsOfBrokenM,
    JoinPartedArmTop,
    DeleteSpeckBeforeWord,
    ReadRaisedHookAsQuestionMark,
    ReadLetterSizedSign,
    ReadLeaningStrokeAsSlash,
    TakeDetachedHookOfF,
    TakeBackRightArm,
};

}  // namespace

void CorrectAlphaLine(AlphaLine& line) {
  for (line.index = line.start; line.index < line.end; ++line.index) {
    for (const Rule rule : kRules) {
      if (rule(line)) break;
    }
  }
}

}  // namespace qavlexo
