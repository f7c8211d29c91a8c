#include <algorithm>
#include <cstdlib>

#include "recognition/alphabetic/fragment_rules.h"
#include "recognition/alphabetic/joins.h"
#include "recognition/cells/char_attributes.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cells/letter_fixes.h"

namespace qavlexo {
namespace {

// What a capital rebuilt from its pieces must reach, as for a 'T', an 'L' or a 'D'.
constexpr int kLeastRebuiltCapitalConfidence = 35;
// What the stems of an 'H' without its bar must reach at a word's start, where "ll" and "Il" seldom stand.
constexpr int kLeastBarlessHConfidence = 10;

void DropTallCandidates(CharCell& cell) {
  const auto candidates = std::span(cell.codes).first(cell.candidateCount);
  const int dropped = std::ranges::find_if_not(candidates, IsTallGlyph) - candidates.begin();
  if (dropped == cell.candidateCount) {
    cell.confidence = 1;
    return;
  }
  std::fill(std::shift_left(cell.codes.begin(), cell.codes.end(), dropped), cell.codes.end(), 0);
  cell.candidateCount -= dropped;
}

bool JoinLeftHalfOfU(AlphaLine& line) {
  const CharCell* next = Next(line);
  return !next || !IsShort(line, *next) || IsSure(*next) || JoinNextAs(line, u"U", kFairConfidence);
}

bool JoinRightHalfOfU(AlphaLine& line) {
  const CharCell* previous = Previous(line);
  if (previous && IsShort(line, *previous)) return JoinPreviousAs(line, u"U", kFairConfidence);
  DropTallCandidates(Current(line));
  return true;
}

// A bracket stands as high as the line, so a short one close after a stem is what is left of a bowl. Beside a bare
// stem it is taken for the bowl of a 'b' however weakly the two read as one.
bool JoinBowlOfB(AlphaLine& line) {
  const CharCell* stem = Previous(line);
  if (!stem || !IsTall(line, *stem) || CellGap(*stem, Current(line)) > line.meanGap) return false;
  const CharCell joined = ReadJoined(line, *stem, Current(line));
  const int least = IsNarrowStem(stem->codes[0]) ? 1 : kFairConfidence;
  return Reads(joined, u'b') && joined.confidence >= least && TakeWithPrevious(line, joined);
}

bool FitInOneLetter(const AlphaLine& line, const CharCell& first, const CharCell& second) {
  return JointWidth(first, second) <= line.wideSize && CellGap(first, second) <= line.gapFloor;
}

bool MayContinueStem(const CharCell& stem, const CharCell& next) {
  if (Reads(stem, u'l') && Reads(next, u'n')) return false;
  return !IsFair(next) || IsNarrowStem(next.codes[0]) || IsSmallPunct(next.codes[0]);
}

bool MayLeadToStem(const CharCell& previous) {
  return !IsFair(previous) || IsNarrowStem(previous.codes[0]) || ReadsOneOf(previous, u"nr") ||
         (Reads(previous, u't') && previous.confidence < 40);
}

JoinCandidates ReadStemWithNeighbours(const AlphaLine& line) {
  const CharCell& stem = Current(line);
  const CharCell* next = Next(line);
  const CharCell* previous = Previous(line);
  JoinCandidates joins;
  if (next && FitInOneLetter(line, stem, *next) && MayContinueStem(stem, *next)) {
    joins.withNext = ReadJoined(line, stem, *next);
  }
  if (previous && FitInOneLetter(line, *previous, stem) && MayLeadToStem(*previous)) {
    joins.withPrevious = ReadJoined(line, *previous, stem);
  }
  return joins;
}

// Even a weak reading is better than two short stems.
bool IsWorthJoining(const AlphaLine& line, CharCell& joined, const CharCell& neighbour) {
  return IsFair(joined) || (IsRoundGlyph(joined.codes[0]) && joined.confidence >= 15) ||
         ResolveConfusionPair(joined, line.midHeight) || (IsNarrowStem(neighbour.codes[0]) && IsShort(line, neighbour));
}

bool MayBeBrokenM(const CharCell* first, const CharCell* second) {
  return first && second && Reads(*first, u'r') && Reads(*second, u'n') && CellGap(*first, *second) <= 1;
}

bool JoinShortStem(AlphaLine& line) {
  auto [withNext, withPrevious] = ReadStemWithNeighbours(line);
  const int lead = ConfidenceOf(withNext) - ConfidenceOf(withPrevious);
  if (lead > 0 && IsWorthJoining(line, *withNext, *Next(line)) && TakeWithNext(line, *withNext)) {
    if (MayBeBrokenM(&Current(line), Next(line))) JoinNextAs(line, u"m");
    return true;
  }
  if (lead < 0 && IsWorthJoining(line, *withPrevious, *Previous(line)) && TakeWithPrevious(line, *withPrevious)) {
    if (MayBeBrokenM(Previous(line), &Current(line))) JoinPreviousAs(line, u"m");
    return true;
  }
  return false;
}

// The widest 'n', or small 'u', that reads surely on the line, other than the cell `skipped`; 0 when none does.
int WidestSureArch(const AlphaLine& line, const CharCell& skipped) {
  int widest = 0;
  for (int i = line.start; i < line.end; ++i) {
    const CharCell& cell = line.context.zone.cells[i];
    const bool isArch = Reads(cell, u'n') || (Reads(cell, u'U') && IsShort(line, cell));
    if (&cell != &skipped && isArch && IsSure(cell)) widest = std::max(widest, Width(cell));
  }
  return widest;
}

// A light strike can part the first stroke of an 'm' from the rest of the letter: the stroke reads weakly as an 'r',
// and the rest as an 'n' hard against it. In type of one pitch, as typewriters strike, an 'm' is drawn as wide as an
// 'n', and so is what is left of it; in type of varying widths an 'm' is half as wide again, as wide as a real 'r'
// and 'n' side by side, and the two stay apart. So the pair may be no wider than the widest 'n' or 'u' that reads
// surely elsewhere on the line, and the whole must read as an 'm' more surely than the stroke does as an 'r'.
bool IsFirstStrokeOfBrokenM(const AlphaLine& line, const CharCell& stroke, const CharCell& rest) {
  if (!MayBeBrokenM(&stroke, &rest) || IsSure(stroke) || !IsShort(line, stroke) || !IsShort(line, rest)) return false;
  const int pitch = WidestSureArch(line, rest);
  return pitch > 0 && JointWidth(stroke, rest) <= pitch + line.gapFloor;
}

// What is left of an arch or a bowl beside the stem: a short stem. An 'r' there is no leg: after an 'l' it may be the
// first stroke of a broken 'm', and the two read surely as an 'h' all the same.
bool MayBeLeg(const AlphaLine& line, const CharCell& cell) {
  return IsShort(line, cell) && IsNarrowStem(cell.codes[0]);
}

// As far apart as the stems of an 'h' whose arch has lost its hairline. Two letters can stand as far apart, which is
// why the whole must read as one letter, and surely.
bool IsWithinOneLetter(const AlphaLine& line, const CharCell& stem, const CharCell& leg) {
  return CellGap(stem, leg) <= line.quarter && JointWidth(stem, leg) <= line.wideSize;
}

// How far after the leg another stem may stand and still be the second stroke of an 'n', a 'u' or an 'm' that the
// leg begins: as far as the leg stands from the ascender, and at least the least gap.
bool HasStemAfterLeg(const AlphaLine& line, const CharCell& stem, const CharCell& leg,
                     bool (*isStem)(const CharCell&)) {
  const CharCell* next = Next(line);
  const int reach = std::max<int>(line.gapFloor, CellGap(stem, leg));
  return next && IsShort(line, *next) && isStem(*next) && CellGap(leg, *next) <= reach;
}

bool ReadsNarrowStem(const CharCell& cell) { return IsNarrowStem(cell.codes[0]); }
bool ReadsBareStroke(const CharCell& cell) { return Reads(cell, u'l'); }

// Thin ink leaves the ascender of an italic 'h' curved at its foot, where the arch left it, and it reads weakly as a
// brace or a bracket before the stem that it is.
bool IsCurvedAscender(const AlphaLine& line, const CharCell& cell) {
  return IsTall(line, cell) && !IsFair(cell) && ReadsOneOf(cell, u"}]") && cell.candidateCount > 1 &&
         IsOneOf(cell.codes[1], u"lI");
}

bool IsAscenderOfH(const AlphaLine& line, const CharCell& cell) {
  return IsTallStem(line, cell) || IsCurvedAscender(line, cell);
}

// Beside an ascender, a stem that has lost its top to the arch and that no other follows can only be the leg of an
// 'h'. An 'i' that has lost its dot stands as high as the small letters; an 'i' is tall by its dot; and a stem with
// another after it may begin an 'n' or an 'm'.
bool IsLoneLegOfH(const AlphaLine& line, const CharCell& stem, const CharCell& leg) {
  return (ReadsOneOf(stem, u"lI") || IsCurvedAscender(line, stem)) && IsNarrowStem(leg.codes[0]) &&
         Height(leg) < line.xHeight && !HasStemAfterLeg(line, stem, leg, ReadsNarrowStem);
}

// Close beside the stem, the lone leg makes an 'h' however weakly the two read as one. The arch of an italic 'h'
// leaves the stem high up and, leaning, sets its leg down further off than the least gap; there the two must read as
// an 'h' at least fairly.
bool IsLoneLegOfReadH(const AlphaLine& line, const CharCell& stem, const CharCell& leg, const CharCell& joined) {
  if (!Reads(joined, u'h') || joined.confidence == 0 || !IsLoneLegOfH(line, stem, leg)) return false;
  return CellGap(stem, leg) <= line.gapFloor || IsFair(joined);
}

// The first stroke of a 'u' or an 'n' that thin ink has broken in two reads with the 'l' before it as an 'h', even
// surely, and the bare stroke after it is left over. An 'i' after the leg has its dot, and is a letter of its own. A
// 't' that has lost its bar reads as a bare stroke too, as after the 'h' of "night", but stands above the small
// letters; on a line that shows no small letters to measure by, any bare stroke there keeps the two apart.
bool IsFirstOfBrokenStrokes(const AlphaLine& line, const CharCell& stem, const CharCell& leg) {
  if (!HasStemAfterLeg(line, stem, leg, ReadsBareStroke)) return false;
  return line.xHeight == 0 || Height(*Next(line)) <= line.xHeight;
}

}  // namespace

// The joins of a short stem take a neighbour no further than the least gap, and only where the whole reads fairly
// (JoinShortStem, tried first). Where the hairline of an 'h' or a 'b' has worn away, its leg stands further from the
// stem, or what is left of the arch reads only weakly with it, and the letter came out as "ll" or "il".
bool JoinLegToWornStem(AlphaLine& line) {
  const CharCell& leg = Current(line);
  const CharCell* stem = Previous(line);
  // The dotless i of Turkish is a short stem of its own, and Cyrillic has no such letter to rebuild.
  if (IsLanguage(LanguageId::kTurkish) || IsCyrillic(g_languageId)) return false;
  if (!stem || !MayBeLeg(line, leg) || !IsAscenderOfH(line, *stem) || !IsWithinOneLetter(line, *stem, leg)) {
    return false;
  }
  if (IsFirstOfBrokenStrokes(line, *stem, leg)) return false;
  const CharCell joined = ReadJoined(line, *stem, leg);
  const bool isSure = ReadsOneOf(joined, u"hb") && IsSure(joined);
  return (isSure || IsLoneLegOfReadH(line, *stem, leg, joined)) && TakeWithPrevious(line, joined);
}

// Where the hairline of an 'r' has gone, its arm stands at the top of the stem as a small raised sign: a quote, an
// apostrophe or a guillemet, as dots of dithered ink pair up.
bool IsArmBesideStem(const AlphaLine& line, const CharCell& stem, const CharCell& arm) {
  return IsNarrowStem(stem.codes[0]) && IsShort(line, stem) && ReadsOneOf(arm, u"\"'`^«»") && CellGap(stem, arm) < 2 &&
         std::abs(arm.top - stem.top) <= line.gapFloor && 2 * arm.bottom < stem.top + stem.bottom &&
         JointWidth(stem, arm) <= line.capHeight;
}

// The halves of a capital cut through its bar, each as wide as half a capital: no stem is that wide. The whole of a
// rough print reads only fairly, and that is enough for halves that no stems could be.
bool AreHalvesOfCapital(const AlphaLine& line, const CharCell& left, const CharCell& right) {
  const auto isWideStem = [&](const CharCell& cell) {
    return IsTallStem(line, cell) && 2 * Width(cell) >= line.capHeight;
  };
  return isWideStem(left) && isWideStem(right) && CellGap(left, right) < 2 && JointWidth(left, right) <= line.wideSize;
}

bool JoinHalvesOfCapital(AlphaLine& line) {
  const CharCell& right = Current(line);
  const CharCell* left = Previous(line);
  if (!left || !AreHalvesOfCapital(line, *left, right)) return false;
  const CharCell joined = ReadJoined(line, *left, right);
  return IsFair(joined) && !IsNarrowStem(joined.codes[0]) && TakeWithPrevious(line, joined);
}

// Where a faint strike or a worn hairline has cut the bar of an 'H', its halves are no wider than stems and stand as
// far apart as the break: two stems of one height, closer than the stems of two letters usually are.
bool AreStemsOfCutH(const AlphaLine& line, const CharCell& left, const CharCell& right) {
  const auto isLevel = [&](int one, int other) { return std::abs(one - other) <= line.gapFloor; };
  return IsTallStem(line, left) && IsTallStem(line, right) && isLevel(left.top, right.top) &&
         isLevel(left.bottom, right.bottom) && CellGap(left, right) <= line.quarter &&
         JointWidth(left, right) <= line.wideSize;
}

// The cell before the current one stands a word's gap from the one before it, or first in the line.
bool PreviousBeginsWord(const AlphaLine& line) {
  const CharCell* before = CellAt(line, -2);
  const CharCell* first = Previous(line);
  return first && (!before || CellGap(*before, *first) > line.meanGap);
}

// Where the bar of an 'H' is lost altogether, as the hairlines of a light face are on a bilevel scan, its stems stand
// as far apart as its counter is wide, often further than a quarter of the capital.
bool AreStemsOfBarlessH(const AlphaLine& line, const CharCell& left, const CharCell& right) {
  const auto isLevel = [&](int one, int other) { return std::abs(one - other) <= line.gapFloor; };
  return IsTallStem(line, left) && IsTallStem(line, right) && isLevel(left.top, right.top) &&
         isLevel(left.bottom, right.bottom) && CellGap(left, right) <= line.third &&
         JointWidth(left, right) <= line.wideSize;
}

// The signs that close a word. A pair of stems with one of them after it is a Roman numeral, as in "II," or "II.".
constexpr std::u16string_view kSignsAfterWord = u",.;:!?)]'\"-";

// A dotted 'i' is a stem as tall as an 'l', and a third stem after the pair makes a Roman numeral of it. The word
// must go on after the pair at a letter's gap, less than half the space before it: a pair of strokes alone is as often
// a mark on the paper as a letter, and so is a numeral, whose next word stands as far off as the one before it. At the
// start of a line no space before measures the gap, and the mean gap between letters does. A pair with a sign hard
// after it is a numeral too.
bool IsPairOfBareStems(const AlphaLine& line, const CharCell& left, const CharCell& right) {
  const CharCell* before = CellAt(line, -2);
  const CharCell* after = Next(line);
  if (!after || !ReadsOneOf(left, u"lI") || !ReadsOneOf(right, u"lI")) return false;
  const int gapAfter = CellGap(right, *after);
  const bool isLetterGapAfter = before ? 2 * gapAfter < CellGap(*before, left) : gapAfter <= line.meanGap;
  return isLetterGapAfter && !IsTallStem(line, *after) && !ReadsOneOf(*after, kSignsAfterWord);
}

// Spanish words begin with "ll" as often as with any pair of letters, and there the pair stands as close as the stems
// of a barless 'H' and reads as one as readily.
bool MayBeginWithDoubleL() { return IsLanguage(LanguageId::kSpanish); }

// Such a pair reads as an 'H' only weakly, as weakly as "ll" reads as 'n'. Two bare stems of one height seldom begin
// a word, and where they do the pair reads as something else first; so at a word's start the whole is taken on the
// classifier's first choice.
bool JoinStemsOfBarlessH(AlphaLine& line, const CharCell& left, const CharCell& right) {
  if (MayBeginWithDoubleL() || !PreviousBeginsWord(line) || !IsPairOfBareStems(line, left, right) ||
      !AreStemsOfBarlessH(line, left, right)) {
    return false;
  }
  const CharCell joined = ReadJoined(line, left, right);
  return Reads(joined, u'H') && joined.confidence >= kLeastBarlessHConfidence && TakeWithPrevious(line, joined);
}

// Two letters can stand as close as the stems of a cut 'H', so the whole must read as an 'H' as surely as other
// capitals rebuilt from pieces. Failing that, the pair may still be an 'H' that has lost its bar.
bool JoinStemsOfCutH(AlphaLine& line) {
  const CharCell& right = Current(line);
  const CharCell* left = Previous(line);
  if (!left) return false;
  if (AreStemsOfCutH(line, *left, right)) {
    const CharCell joined = ReadJoined(line, *left, right);
    if (Reads(joined, u'H') && joined.confidence >= kLeastRebuiltCapitalConfidence) {
      return TakeWithPrevious(line, joined);
    }
  }
  return JoinStemsOfBarlessH(line, *left, right);
}

// A light strike can break a typed 'M' where its diagonals meet the stems, leaving two stems hard against each other
// at the start of a word, each with a diagonal's stub, as level as the stems of a cut 'H' and no wider together than
// one letter. Typed letters stand apart by their pitch, so two real stems, as of "Il", do not touch; still the whole
// must read as an 'M' more surely than the weaker stem does alone.
bool AreStemsOfBrokenM(const AlphaLine& line, const CharCell& left, const CharCell& right) {
  const auto isLevel = [&](int one, int other) { return std::abs(one - other) <= line.gapFloor; };
  return (IsTallStem(line, left) || (Reads(left, u'L') && IsTall(line, left))) && IsTallStem(line, right) &&
         isLevel(left.top, right.top) && isLevel(left.bottom, right.bottom) && CellGap(left, right) < 2 &&
         JointWidth(left, right) <= line.wideSize;
}

bool JoinStemsOfBrokenM(AlphaLine& line) {
  const CharCell& right = Current(line);
  const CharCell* left = Previous(line);
  if (!left || !PreviousBeginsWord(line) || !AreStemsOfBrokenM(line, *left, right)) return false;
  const CharCell joined = ReadJoined(line, *left, right);
  return Reads(joined, u'M') && IsFair(joined) && joined.confidence > std::min(left->confidence, right.confidence) &&
         TakeWithPrevious(line, joined);
}

// Where the bar of an 'H' breaks only where it meets the left stem, the bar stays with the right stem, and the two read
// weakly as a figure or a letter with a bar, such as a '4'. Against the stem before it, level with it and touching, the
// whole reads as an 'H' again, as well as any capital rebuilt from its pieces must.
bool IsBarredHalfOfH(const AlphaLine& line, const CharCell& stem, const CharCell& half) {
  const auto isLevel = [&](int one, int other) { return std::abs(one - other) <= line.gapFloor; };
  return IsTallStem(line, stem) && IsTall(line, half) && !IsSure(half) && !IsNarrowStem(half.codes[0]) &&
         isLevel(stem.top, half.top) && isLevel(stem.bottom, half.bottom) && CellGap(stem, half) < 2 &&
         JointWidth(stem, half) <= line.wideSize;
}

bool JoinStemAndBarredHalfOfH(AlphaLine& line) {
  const CharCell& half = Current(line);
  const CharCell* stem = Previous(line);
  if (!stem || !IsBarredHalfOfH(line, *stem, half)) return false;
  const CharCell joined = ReadJoined(line, *stem, half);
  return Reads(joined, u'H') && joined.confidence >= kLeastRebuiltCapitalConfidence && TakeWithPrevious(line, joined);
}

bool JoinArmOfR(AlphaLine& line) {
  const CharCell* arm = Next(line);
  // The dotless i of Turkish takes an apostrophe before a suffix.
  if (IsLanguage(LanguageId::kTurkish) || IsCyrillic(g_languageId)) return false;
  if (!arm || !IsArmBesideStem(line, Current(line), *arm)) return false;
  // The classifier seldom knows an 'r' of dithered ink, but the shape is one; only a fair reading of another letter
  // overrules it.
  CharCell joined = ReadJoined(line, Current(line), *arm);
  if (IsFair(joined) && !Reads(joined, u'r')) return false;
  if (!Reads(joined, u'r')) SetReading(joined, u'r', kFairConfidence);
  return TakeWithNext(line, joined);
}

bool JoinFirstStrokeOfM(AlphaLine& line) {
  const CharCell& rest = Current(line);
  const CharCell* stroke = Previous(line);
  if (!stroke || !IsFirstStrokeOfBrokenM(line, *stroke, rest)) return false;
  const CharCell joined = ReadJoined(line, *stroke, rest);
  return Reads(joined, u'm') && IsFair(joined) && joined.confidence > stroke->confidence &&
         TakeWithPrevious(line, joined);
}

// Worn or thinned ink can part an 'n' where its arch leaves the first stem: the stem reads as an 'r' or a short 'l',
// and the arch with the second stem as a letter the classifier barely knows, standing level with the stem, no further
// from it than a broken joint leaves. The stem is the narrower of the two; a real 'r' before an 'i' or an 'l' is wider
// than the letter after it, and a real letter after a stem reads fairly. The dotless i of Turkish is a short stem of
// its own.
bool IsArchBesideStem(const AlphaLine& line, const CharCell& stem, const CharCell& arch) {
  const auto isLevel = [&](int one, int other) { return std::abs(one - other) <= line.gapFloor; };
  const bool isStem = Reads(stem, u'r') || (IsShortStem(line, stem) && !IsLanguage(LanguageId::kTurkish));
  return isStem && IsShort(line, stem) && IsShort(line, arch) && !IsFair(arch) && Width(arch) < Height(arch) &&
         Width(stem) < Width(arch) && isLevel(stem.top, arch.top) && isLevel(stem.bottom, arch.bottom) &&
         CellGap(stem, arch) < line.quarter;
}

// After the rules for short stems and unread slivers: the whole must read as an 'n', surely and more surely than the
// stem did.
bool JoinArchToStemAsN(AlphaLine& line) {
  const CharCell& arch = Current(line);
  const CharCell* stem = Previous(line);
  if (!stem || !IsArchBesideStem(line, *stem, arch)) return false;
  const CharCell joined = ReadJoined(line, *stem, arch);
  return Reads(joined, u'n') && IsSure(joined) && joined.confidence > stem->confidence &&
         TakeWithPrevious(line, joined);
}

bool JoinShortTallGlyph(AlphaLine& line) {
  const CharCell& cell = Current(line);
  if (!IsShort(line, cell) || !IsTallGlyph(cell.codes[0])) return false;
  if (Reads(cell, u'L')) return JoinLeftHalfOfU(line);
  if (Reads(cell, u'J')) return JoinRightHalfOfU(line);
  if (Reads(cell, u')')) return JoinBowlOfB(line);
  // A short stem is a letter of its own in Turkish, and the second half of one in Russian.
  return IsNarrowStem(cell.codes[0]) && !IsLanguage(LanguageId::kTurkish) && !IsLanguage(LanguageId::kRussian) &&
         JoinShortStem(line);
}

}  // namespace qavlexo
