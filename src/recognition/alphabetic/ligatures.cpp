// Pairs of touching letters that the classifier takes for one letter. For each such reading: where to look for the
// joint, and which halves prove that it is one.
#include <algorithm>

#include "recognition/alphabetic/splitters.h"
#include "recognition/cells/box_trimming.h"
#include "recognition/cells/cell_cuts.h"
#include "recognition/cells/char_attributes.h"
#include "recognition/cells/glyph_classes.h"

namespace qavlexo {
namespace {

using Halves = std::optional<CellSplit>;

constexpr CutSearch kFeetJoined = {CutMode::kLowerGap};
constexpr CutSearch kFeetJoinedWidely = {CutMode::kLowerGap, 3};
constexpr CutSearch kHeadsJoined = {CutMode::kUpperGap};
constexpr CutSearch kThinnestPlace = {CutMode::kLeastInk};
constexpr CutSearch kSharpestDip = {CutMode::kValley};

// A half matches when its reading is one of the listed characters and its confidence is at least
// the given number. The row {u"il1", 0, u"n", 50} takes an 'l' read at 0 before an 'n' read at 50,
// but not before one read at 49.
struct KnownPair {
  std::u16string_view left;
  int leftConfidence;  // the least
  std::u16string_view right;
  int rightConfidence;
};

constexpr KnownPair kPairsInH[] = {{u"il1", 0, u"n", 50}, {u"i", 20, u"n", 40}, {u"l", 25, u"a", 25}};
constexpr KnownPair kPairsInWideH[] = {{u"il1", 0, u"m", 50}};
constexpr KnownPair kHeadJoinedPairsInH[] = {{u"il1", 0, u"t", 50}};
constexpr KnownPair kPairsInB[] = {{u"il1", 0, u"a", 50}};
constexpr KnownPair kPairsInK[] = {{u"il1", 0, u"e", 15}};
constexpr KnownPair kHeadJoinedPairsInD[] = {{u"r", 0, u"il1", 25}};
constexpr KnownPair kFootJoinedPairsInD[] = {{u"at", 0, u"l", 50}};
// The halves may come in either order, but the 'l' has to reach 50 while the 'i' counts at 0
// already. The table serves 'U', 'H' and 'Ü' alike.
constexpr KnownPair kPairsInU[] = {{u"l", 50, u"i", 0}, {u"i", 0, u"l", 50}};
constexpr KnownPair kPairsInSix[] = {{u"f", 0, u"i", 0}};
constexpr KnownPair kPairsInNTilde[] = {{u"f", 0, u"i", 50}};
constexpr KnownPair kPairsInA[] = {{u"r", 50, u"t", 20}};
// The two rows for 'f' and 'i' trade one confidence against the other: 25 with 25 passes and so
// does 40 with 15, but 30 with 20 fails both.
constexpr KnownPair kPairsInN[] = {
    {u"il", 0, u"t", 20}, {u"r", 50, u"t", 20}, {u"f", 25, u"i", 25}, {u"f", 40, u"i", 15}};
constexpr KnownPair kHeadJoinedPairsInM[] = {
    {u"r", 40, u"S5U", 0}, {u"r", 20, u"ae0", 40}, {u"t", 40, u"U", 51}, {u"Ua", 50, u"n", 50}};
constexpr KnownPair kFootJoinedPairsInM[] = {{u"Ua", 50, u"n", 50}};

bool Is(const CharCell& cell, std::u16string_view codes, int leastConfidence = 0) {
  return ReadsOneOf(cell, codes) && cell.confidence >= leastConfidence;
}

// One row has to fit both halves; a left half that fits one row and a right half that fits another
// prove nothing.
bool IsKnownPair(const CellSplit& split, std::span<const KnownPair> pairs) {
  return std::ranges::any_of(pairs, [&](const KnownPair& pair) {
    return Is(split.left, pair.left, pair.leftConfidence) && Is(split.right, pair.right, pair.rightConfidence);
  });
}

bool IsTurkish() { return IsLanguage(LanguageId::kTurkish); }
// Goes by language and shape, not by the reading. Outside Turkish it is false, so each rule that
// rests on it drops out there.
bool IsDotlessI(const AlphaLine& line, const CharCell& cell) { return IsTurkish() && IsShortStem(line, cell); }
bool IsSureRoundGlyph(const CharCell& cell) { return IsRoundGlyph(cell.codes[0]) && IsSure(cell); }
bool IsRReadAsT(const AlphaLine& line, const CharCell& cell) {
  return ReadsPair(cell, u'T', u'r') && IsShort(line, cell);
}

// Each half must be read at least as well as the whole, within limits: a whole read at 5 still
// asks 10 of both halves, and one read above kSureConfidence asks no more than kSureConfidence.
bool ReadNoWorseThanWhole(const AlphaLine& line, const CellSplit& split) {
  const int least = std::clamp<int>(Current(line).confidence, 10, kSureConfidence);
  return split.left.confidence >= least && split.right.confidence >= least;
}

// Cutting and reading only yield candidate halves; this is where they enter the line. The answer
// is that of the insertion, so a proven pair counts as split only if it could be inserted.
bool Accept(AlphaLine& line, const CellSplit& split) {
  return InsertSplitCell(line.context.zone, split, line.index, line.end);
}

// The order of the tests matters: an empty result must stop here before it is dereferenced, and
// the line must not change until the pair is known.
bool AcceptIfKnown(AlphaLine& line, const Halves& halves, std::span<const KnownPair> pairs) {
  return halves && IsKnownPair(*halves, pairs) && Accept(line, *halves);
}

// A letter of ordinary width that would not come apart is probably what it reads as. Answers "not split".
bool TrustWhole(AlphaLine& line) {
  if (Width(Current(line)) < line.midHeight) RaiseConfidence(Current(line), kFairConfidence);
  return false;
}

// Searches from `margin` to `reach` columns right of the cell's left side.
Halves CutNearLeft(const AlphaLine& line, int margin, int reach, CutSearch search) {
  // The reach stops one column short of the right side, so a narrow cell is not searched beyond
  // its own box. With left 100, right 112, margin 2 and reach 20 the search runs from 102 to 111,
  // not to 120.
  const CharCell& whole = Current(line);
  return CutAndReadLetters(line, whole.left + margin, std::min(whole.left + reach, whole.right - 1), search);
}

// Measures from both sides, so the searched range grows with the cell: left 100, right 130 and
// margins 2 and 5 give 102 to 125.
Halves CutInside(const AlphaLine& line, int leftMargin, int rightMargin, CutSearch search) {
  return CutAndReadLetters(line, Current(line).left + leftMargin, Current(line).right - rightMargin, search);
}

// An 'm' as right half is believed only in a cell wider than wideSize. The last two cases need no
// table: a stem before a dotless 'i', and a sure 'l' before a sure round letter.
bool IsFootJoinedPairInH(const AlphaLine& line, const CellSplit& split) {
  const auto& [left, right] = split;
  return IsKnownPair(split, kPairsInH) || (Width(Current(line)) > line.wideSize && IsKnownPair(split, kPairsInWideH)) ||
         ((Reads(left, u'l') || IsSure(left)) && IsDotlessI(line, right)) ||
         (Is(left, u"l", kSureConfidence) && IsSureRoundGlyph(right));
}

// The hook of an 'f' makes the small letter under it look like a 'b'.
void TakeHookOffB(const AlphaLine& line, CellSplit& split) {
  if (!Reads(split.left, u'f') || !Reads(split.right, u'b')) return;
  // Works on a copy, so the halves stay as they were if the lowered box turns out not to be short.
  CharCell low = split.right;
  // Keeps only the lowest midHeight rows: with bottom 60 and midHeight 20 the box starts at row
  // 40, below the hook, and is then shrunk to the ink left in it.
  low.top = low.bottom - line.midHeight;
  ShrinkCellToInk(low, line.context.zone);
  if (!IsShort(line, low)) return;
  ReadLetter(line, low);
  // The 'f' now passes ReadNoWorseThanWhole whatever the whole's confidence was, since that test
  // never asks for more than kSureConfidence. The new reading of the right half decides alone.
  split.left.confidence = kSureConfidence;
  split.right = low;
}

// Good confidence alone proves the pair only when no half is a stem, because a true 'h' also has a
// stem to give. A narrow stem on the left, or a short one on the right, leaves just the table.
bool IsHeadJoinedPairInH(const AlphaLine& line, const CellSplit& split) {
  const bool hasStem =
      IsNarrowStem(split.left.codes[0]) || (IsNarrowStem(split.right.codes[0]) && IsShort(line, split.right));
  return IsKnownPair(split, kHeadJoinedPairsInH) || (!hasStem && ReadNoWorseThanWhole(line, split));
}

// Tries the foot first, then the head. The whole is trusted only if some cut was found and
// refused; when neither search finds a place, its confidence stays as it is.
bool SplitFalseH(AlphaLine& line) {
  const Halves atFoot = CutNearLeft(line, line.gapFloor, line.capHeight, kFeetJoinedWidely);
  if (atFoot && IsFootJoinedPairInH(line, *atFoot)) return Accept(line, *atFoot);
  Halves atHead = CutNearLeft(line, line.gapFloor, line.capHeight, kHeadsJoined);
  if (atHead) {
    // Has to come before the hook is taken off, which changes the halves. Success here ends the
    // work without Accept, as this split does not use the halves found above.
    if (ReadsOneOf(atHead->left, u"Yf") && SplitBySubComponentsAndAdvance(line, PartCount::kTwo)) return true;
    TakeHookOffB(line, *atHead);
    if (IsHeadJoinedPairInH(line, *atHead)) return Accept(line, *atHead);
  }
  return (atFoot || atHead) && TrustWhole(line);
}

// An 'l' or '1' before a sure 'i' must also be slender, less than half as wide as it is high:
// width 5 at height 11 passes, width 6 at height 12 does not.
bool IsFootJoinedPairInB(const AlphaLine& line, const CellSplit& split) {
  const auto& [left, right] = split;
  return IsKnownPair(split, kPairsInB) ||
         (Is(left, u"l1") && 2 * Width(left) < Height(left) && Is(right, u"i", kSureConfidence)) ||
         (Is(left, u"il1") && IsDotlessI(line, right) && IsSure(right));
}

bool SplitFalseB(AlphaLine& line) {
  const Halves atFoot = CutNearLeft(line, line.gapFloor, line.xHeight, kFeetJoinedWidely);
  if (atFoot && IsFootJoinedPairInB(line, *atFoot)) return Accept(line, *atFoot);
  const Halves atDip = CutNearLeft(line, line.gapFloor, line.xHeight, kSharpestDip);
  if (!atDip) return false;
  if (Reads(atDip->left, u'f') && SplitOverhangingLetter(line)) return true;
  // After a stem only a sure round letter will do, since a true 'b' has a stem on its left as
  // well. With any other left half, both must be read no worse than the whole.
  const bool isPair =
      IsNarrowStem(atDip->left.codes[0]) ? IsSureRoundGlyph(atDip->right) : ReadNoWorseThanWhole(line, *atDip);
  return isPair && Accept(line, *atDip);
}

bool SplitFalseK(AlphaLine& line) {
  const Halves halves = CutNearLeft(line, line.gapFloor, line.xHeight, kThinnestPlace);
  if (!halves) return false;
  // The 'k' must be read at least as well as the whole, and never below 20: a whole at 12 asks for
  // 20, a whole at 45 asks for 45.
  const bool isKAndDotlessI = IsTurkish() && Is(halves->left, u"k", std::max<int>(Current(line).confidence, 20)) &&
                              Is(halves->right, u"l1J") && IsShort(line, halves->right);
  return (isKAndDotlessI || IsKnownPair(*halves, kPairsInK)) && Accept(line, *halves);
}

// May correct the reading of a half.
bool SettlePairInD(const AlphaLine& line, CellSplit& split) {
  auto& [left, right] = split;
  if (IsKnownPair(split, kHeadJoinedPairsInD) ||
      (Is(left, u"a", kSureConfidence) && Reads(right, u'l') && IsTall(line, right)) ||
      (IsDotlessI(line, left) && Is(right, u"li")) ||
      (IsSureRoundGlyph(left) && !Reads(left, u'C') && IsTallGlyph(right.codes[0]) && IsSure(right))) {
    return true;
  }
  // The 'T' that also reads as 'r' is too short for a capital, so a fair stem after it settles the
  // matter. The 'r' keeps a confidence above kSureConfidence or is raised to it.
  if (IsRReadAsT(line, left) && Is(right, u"il1", kFairConfidence)) {
    SetFirstCode(left, u'r', std::max<int>(left.confidence, kSureConfidence));
    return true;
  }
  // A 'J' passes for an 'l' only if its width is at most two fifths of its height: at height 30,
  // up to 12 columns. Only its code changes; the confidence stays.
  if (!Is(left, u"t", kSureConfidence) || !Reads(right, u'J') || Width(right) > 2 * Height(right) / 5) return false;
  right.codes[0] = u'l';
  return true;
}

bool SplitIntoTwoStems(AlphaLine& line) {
  const CharCell& cell = Current(line);
  const int column = FindColumnCut(line.context.zone, cell, cell.left + 1, cell.right - 1);
  // Column 0 stands for "no cut found", so it must not be used as a place to cut.
  if (column == 0) return false;
  const CellSplit stems = ReadLettersBeside(line, column);
  return Reads(stems.left, u'l') && Reads(stems.right, u'l') && Accept(line, stems);
}

bool SplitFalseD(AlphaLine& line) {
  // Looks for the stem in the last xHeight columns: a cell 40 wide with an xHeight of 22 is
  // searched from 18 columns in. In a narrow cell gapFloor still keeps the cut off the left edge.
  const int leftMargin = std::max(Width(Current(line)) - line.xHeight, line.gapFloor);
  Halves beforeStem = CutInside(line, leftMargin, 1, kHeadsJoined);
  // The dip is tried only when the heads offer no cut at all, not when their cut was found and
  // then refused.
  if (!beforeStem) beforeStem = CutInside(line, leftMargin, 1, kSharpestDip);
  if (beforeStem && SettlePairInD(line, *beforeStem)) return Accept(line, *beforeStem);

  const Halves atFoot = CutInside(line, line.quarter, 1, kFeetJoinedWidely);
  // The whole is trusted only if no search found a cut. Halves that were found before the stem but
  // refused leave its confidence alone.
  if (!atFoot) return !beforeStem && TrustWhole(line);
  const bool mayBeThreeLetters =
      Is(atFoot->left, u"a", kVerySureConfidence) && Is(atFoot->right, u"HU") && IsShort(line, atFoot->right);
  // The first cut has to be in the line before the second is sought, because SplitIntoTwoStems
  // works on the line's current cell.
  if (mayBeThreeLetters) return Accept(line, *atFoot) && SplitIntoTwoStems(line);
  return AcceptIfKnown(line, atFoot, kFootJoinedPairsInD);
}

bool SplitFalseTallM(AlphaLine& line) {
  const Halves halves = CutInside(line, 1, line.gapFloor, kHeadsJoined);
  return halves && Is(halves->left, u"t", 20) && Is(halves->right, u"U", kSureConfidence) &&
         IsShort(line, halves->right) && Accept(line, *halves);
}

bool SplitFalseUmlautU(AlphaLine& line) {
  const Halves halves = CutInside(line, line.gapFloor, line.gapFloor, kFeetJoined);
  if (!halves) return false;
  const auto& [left, right] = *halves;
  // One dotless 'i' on either side is enough, but both halves must be sure.
  const bool holdsDotlessI = IsSure(left) && IsSure(right) && (IsDotlessI(line, left) || IsDotlessI(line, right));
  return (holdsDotlessI || IsKnownPair(*halves, kPairsInU)) && Accept(line, *halves);
}

bool SplitTallLookAlike(AlphaLine& line) {
  const CharCell& whole = Current(line);
  switch (whole.codes[0]) {
    case u'h':
      return SplitFalseH(line);
    case u'b':
      // TrustWhole runs only after the split has failed, and its answer of false keeps the result
      // "not split".
      return SplitFalseB(line) || TrustWhole(line);
    case u'k':
      return SplitFalseK(line) || TrustWhole(line);
    case u'd':
      return SplitFalseD(line);
    case u'm':
      return SplitFalseTallM(line);
    case u'H':
    case u'U':
      return AcceptIfKnown(line, CutInside(line, 2, 2, kFeetJoined), kPairsInU);
    case u'6':
      // Nothing is searched here: the cut lies at three fifths of the width, so left 100 and width
      // 20 give column 112. The table asks for no confidence, so the two readings decide.
      return AcceptIfKnown(line, ReadLettersBeside(line, whole.left + 3 * Width(whole) / 5), kPairsInSix);
    case u'ñ':
      return IsLanguage(LanguageId::kSpanish) &&
             AcceptIfKnown(line, CutInside(line, line.gapFloor, line.gapFloor, kHeadsJoined), kPairsInNTilde);
    case u'Ü':
      return SplitFalseUmlautU(line);
    case u'a':
      return AcceptIfKnown(line, CutNearLeft(line, 1, line.xHeight, kHeadsJoined), kPairsInA);
    default:
      return false;
  }
}

// A true 'm' also falls into sure halves: a stem, an 'r' or an 'n', and then an 'n'.
bool AreSureAndNoPartsOfM(const CellSplit& split) {
  const auto& [left, right] = split;
  return IsSure(left) && IsSure(right) && !Reads(left, u'l') && !(Is(left, u"rn") && Reads(right, u'n'));
}

// May correct the reading of a half.
bool SettleHeadJoinedPairInM(const AlphaLine& line, CellSplit& split) {
  auto& [left, right] = split;
  if (IsKnownPair(split, kHeadJoinedPairsInM)) return true;
  // The left half is known by its shape alone, whatever it was read as. It becomes an 'r' with its
  // confidence unchanged.
  if (IsDotlessI(line, left) && Is(right, u"a", kSureConfidence)) {
    left.codes[0] = u'r';
    return true;
  }
  if (IsRReadAsT(line, left) && Is(right, u"S5U")) {
    SetFirstCode(left, u'r', std::max<int>(left.confidence, kSureConfidence));
    return true;
  }
  return AreSureAndNoPartsOfM(split);
}

bool IsFootJoinedPairInM(const AlphaLine& line, const CellSplit& split) {
  const auto& [left, right] = split;
  if (IsKnownPair(split, kFootJoinedPairsInM) || Is(left, u"a", kVerySureConfidence)) return true;
  const bool isStemAndN = (Reads(left, u'l') && Reads(right, u'n')) || (Reads(left, u'n') && Reads(right, u'l'));
  // Elsewhere an 'l' before an 'n' is refused as parts of a true 'm'. In Turkish the stem may be a
  // dotless 'i', so either order passes if the weaker half matches the whole, within 10 and
  // kFairConfidence: a whole at 4 asks for 10.
  if (!IsTurkish() || !isStemAndN) return AreSureAndNoPartsOfM(split);
  return std::min(left.confidence, right.confidence) >= std::clamp<int>(Current(line).confidence, 10, kFairConfidence);
}

bool SplitFalseM(AlphaLine& line) {
  Halves halves = CutInside(line, 1, line.gapFloor, kHeadsJoined);
  if (halves && SettleHeadJoinedPairInM(line, *halves)) return Accept(line, *halves);
  halves = CutInside(line, 1, line.gapFloor, kFeetJoined);
  if (halves && IsFootJoinedPairInM(line, *halves)) return Accept(line, *halves);
  // The last search accepts halves read at only 10, so it must not overrule a whole that is read
  // fairly.
  if (IsFair(Current(line))) return false;
  halves = CutInside(line, 1, line.gapFloor, kThinnestPlace);
  return halves && Is(halves->left, u"0", 10) && IsShort(line, halves->left) && Is(halves->right, u"n", 10) &&
         Accept(line, *halves);
}

// The two lists name what the halves of a true letter read as. One such reading on its own side
// refuses the split, at whatever confidence.
bool AreFairAndNoHalves(const CellSplit& split, std::u16string_view leftHalves, std::u16string_view rightHalves) {
  return IsFair(split.left) && IsFair(split.right) && !Is(split.left, leftHalves) && !Is(split.right, rightHalves);
}

// The sure 'V' carries the proof, so its neighbour needs just 30. It must be another round letter,
// as two 'V's are what a true 'W' falls into. The caller tries both orders.
bool IsVBesideOtherLetter(const CharCell& vee, const CharCell& other) {
  return Is(vee, u"V", kSureConfidence) && IsRoundGlyph(other.codes[0]) && !Reads(other, u'V') &&
         other.confidence >= 30;
}

bool SplitShortLookAlike(AlphaLine& line) {
  const CharCell& whole = Current(line);
  if (Reads(whole, u'm')) return SplitFalseM(line);
  if (!ReadsOneOf(whole, u"UW") || !IsOblong(whole)) return false;
  // Cuts at the centre without looking for a joint, which is why the cell must be oblong first.
  const CellSplit split = ReadLettersBeside(line, CentreX(whole));
  if (Reads(whole, u'U')) return AreFairAndNoHalves(split, u"lLt", u"lJ") && Accept(line, split);
  const bool isPair = AreFairAndNoHalves(split, u"\\V", u"/V") || IsVBesideOtherLetter(split.left, split.right) ||
                      IsVBesideOtherLetter(split.right, split.left);
  return isPair && Accept(line, split);
}

}  // namespace

bool SplitLigatureConfusion(AlphaLine& line, LigatureMode mode) {
  // An 'n' is settled here in every mode; if its halves are not a known pair, the answer is false
  // and the rules for tall and short letters are not tried.
  if (Reads(Current(line), u'n'))
    return AcceptIfKnown(line, CutNearLeft(line, 1, line.xHeight, kHeadsJoined), kPairsInN);
  if (mode == LigatureMode::kTall) return SplitTallLookAlike(line);
  return mode == LigatureMode::kShort && SplitShortLookAlike(line);
}

}  // namespace qavlexo
