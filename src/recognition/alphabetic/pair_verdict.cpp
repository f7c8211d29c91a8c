#include "recognition/alphabetic/pair_verdict.h"

#include <algorithm>
#include <optional>

#include "base/arithmetic.h"
#include "recognition/alphabetic/splitters.h"
#include "recognition/cells/char_attributes.h"
#include "recognition/cells/glyph_classes.h"

namespace qavlexo {
namespace {

constexpr char16_t kCyrillicTe = u'\u0422';  // Т

bool ReadAs(const CellSplit& split, char16_t left, char16_t right) {
  return Reads(split.left, left) && Reads(split.right, right);
}

bool LiesWithinRowsOf(const CharCell& inner, const CharCell& outer) {
  return inner.bottom <= outer.bottom + 2 && inner.top >= outer.top - 2;
}

// One piece reads like the whole cell. The small one beside it is its serif, unless it reaches out of its rows.
std::optional<PairVerdict> JudgeSignBesideGlyph(const CharCell& whole, const PairTrial& trial) {
  const char16_t code = whole.codes[0];
  const bool hasGlyph =
      (trial.leftIsSign && Reads(trial.right, code)) || (trial.rightIsSign && Reads(trial.left, code));
  if (code == 0 || !hasGlyph) return std::nullopt;
  const bool isSerif = (trial.leftIsSign && LiesWithinRowsOf(trial.left, trial.right)) ||
                       (trial.rightIsSign && LiesWithinRowsOf(trial.right, trial.left));
  return isSerif ? PairVerdict::kOneGlyph : PairVerdict::kSplit;
}

bool IsFrenchAccentedU(const CharCell& whole, const PairTrial& trial) {
  return IsLanguage(LanguageId::kFrench) && ReadsOneOf(whole, u"ÙÚÛÜ") && Reads(trial.left, u'f') &&
         !IsFair(trial.right);
}

bool ConfirmW(const AlphaLine& line, const PairTrial& trial) {
  CharCell& whole = Current(line);
  if (ReadAs(trial, u'V', u'V')) {
    if (whole.candidateCount == 0) ReadLetter(line, whole);
    return Reads(whole, u'W') && IsFair(whole);
  }
  if (!ReadAs(trial, u'\\', u'\\') || (whole.codes[0] != u'W' && whole.codes[1] != u'W')) return false;
  SetReading(whole, u'W', kFairConfidence);
  return true;
}

// The cut may have gone through the left arm of a 'T'.
void GiveArmBackToT(const AlphaLine& line, PairTrial& trial) {
  if (!Reads(trial.right, u'T') || trial.cut == 0) return;
  const int earlierCut = trial.cuts.columns[trial.cut - 1];
  const int distance = trial.cuts.columns[trial.cut] - earlierCut;
  if (distance <= 0 || distance >= Height(trial.right) / 3 || earlierCut <= trial.left.left) return;
  CharCell wider = trial.right;
  wider.left = earlierCut + 1;
  ReadLetter(line, wider);
  if (!Reads(wider, u'T') || wider.confidence <= trial.right.confidence) return;
  trial.right = wider;
  trial.left = LeftPieceAt(line.context.zone, trial.left, earlierCut);
  ReadLetter(line, trial.left);
}

// Cut through the middle of its foot, the stem of a one or an l reads as a '3' in some faces. In sans and typewriter
// faces at about 9 points it reads as a ']' and the rest of the foot as a full stop or a hyphen on the baseline, so a
// "1" that read weakly as a whole came out as "]." (DejaVu Sans at 300 dpi, its mono face at 400).
bool IsBracketShapedStem(const CharCell& piece) { return Reads(piece, u']'); }

bool ArePartsOfWholeLetter(const AlphaLine& line, const PairTrial& trial) {
  const CharCell& whole = Current(line);
  const CharCell& left = trial.left;
  const CharCell& right = trial.right;
  const bool twoStems = trial.cuts.count == 1 && IsNarrowStem(left.codes[0]) && IsNarrowStem(right.codes[0]);
  const bool lowSerif = IsSmallPunct(right.codes[0]) && right.top >= line.band.middle;
  switch (whole.codes[0]) {
    case u'h':
      return twoStems && !IsTall(line, right);
    case u'd':
      return twoStems && !IsTall(line, left);
    case u'm':
      return ReadAs(trial, u'l', u'n') && !IsTall(line, left);
    case u'n':
      return IsLanguage(LanguageId::kTurkish) && IsShortStem(line, left) && IsShortStem(line, right);
    case u'U':
      return whole.confidence >= 30 && ReadAs(trial, u'L', u'J');
    case u'l':
    case u'1':
      return (Reads(left, u'3') || IsBracketShapedStem(left)) && lowSerif;
    case u'i':
      return Reads(left, u'i') && lowSerif;
    case u'a':
      return Reads(left, u'a') && ReadsOneOf(right, u".,") && lowSerif;
    default:
      return false;
  }
}

// Two small Cyrillic letters are of about one width, so a weak Te on the right calls for a cut in the middle.
void RecutBeforeWeakTe(const AlphaLine& line, PairTrial& trial) {
  const CharCell& whole = Current(line);
  if (!IsCyrillic(g_languageId) || !Reads(trial.right, kCyrillicTe) || IsFair(trial.right)) return;
  const int middle = CentreX(whole);
  if (Width(whole) > 2 * Height(whole) || middle <= trial.left.left || middle + 1 >= trial.right.right) return;
  CharCell half = trial.left;
  half.right = middle;
  ReadLetter(line, half);
  if (!Reads(half, trial.left.codes[0]) || half.confidence <= kSureConfidence) return;
  trial.left = half;
  trial.right.left = half.right + 1;
  ReadLetter(line, trial.right);
}

// The better one piece reads, the less is asked of the other.
bool VouchesFor(const CharCell& strong, const CharCell& other, const CharCell& whole) {
  const auto beatsWhole = [&](int least) { return other.confidence > std::max<int>(whole.confidence, least); };
  const bool isConfusable = IsConfusableGlyph(other.codes[0]);
  if (IsVerySure(strong) && (other.confidence >= 20 || isConfusable)) return true;
  if (IsSure(strong) && (IsSure(other) || beatsWhole(isConfusable ? 15 : 20))) return true;
  if (IsFair(strong) && IsConfusableGlyph(strong.codes[0]) && isConfusable && other.confidence >= 10) return true;
  const bool isAccented = InRange(strong.codes[0], u'À', u'ÿ');
  return isAccented && strong.confidence >= 40 && beatsWhole(20);
}

bool AreConvincing(const CharCell& whole, const PairTrial& trial) {
  const bool wholeIsHopeless = whole.candidateCount > 0 && whole.confidence <= 15;
  return VouchesFor(trial.left, trial.right, whole) || VouchesFor(trial.right, trial.left, whole) ||
         (wholeIsHopeless && trial.left.confidence >= 30 && trial.right.confidence >= 30);
}

bool IsKBeforeStem(const AlphaLine& line, const PairTrial& trial) {
  if (!Reads(trial.left, u'k') || !ReadsOneOf(trial.right, u"lJ")) return false;
  return (IsSure(trial.left) && 2 * Width(trial.right) <= Height(trial.right)) ||
         (IsLanguage(LanguageId::kTurkish) && trial.left.confidence >= 20 && IsShort(line, trial.right));
}

// The foot of these letters, cut off with the 'l' after them, makes it look like a 'J'.
void TakeFootOffStem(PairTrial& trial) {
  CharCell& stem = trial.right;
  if (ReadsOneOf(trial.left, u"ahkt") && Reads(stem, u'J') && 2 * Width(stem) < Height(stem)) {
    SetReadingPair(stem, u'l', u'J', kFairConfidence);
  }
}

bool IsLeftSureOnItsOwn(const AlphaLine& line, const CharCell& left) {
  return (Reads(left, u'k') && IsSure(left)) || (IsLanguage(LanguageId::kTurkish) && Reads(left, u'i') &&
                                                 IsVerySure(left) && Width(Current(line)) >= line.capHeight);
}

// The 'y' has taken the arm of the 'r' with it.
bool IsRBeforeY(const AlphaLine& line, const PairTrial& trial) {
  return ReadsOneOf(trial.left, u"lr") && IsShort(line, trial.left) && Reads(trial.right, u'y') && IsSure(trial.right);
}

bool IsFalseM(const AlphaLine& line, const PairTrial& trial) {
  const CharCell& whole = Current(line);
  const auto isNoPartOfM = [&](const CharCell& piece) {
    return !ReadsOneOf(piece, u"nl") && piece.confidence > std::min<int>(whole.confidence, 10);
  };
  return Reads(whole, u'm') && !IsTall(line, whole) &&
         ((IsSure(trial.left) && isNoPartOfM(trial.right)) || (IsSure(trial.right) && isNoPartOfM(trial.left)));
}

PairVerdict JudgeByConfidence(const AlphaLine& line, PairTrial& trial) {
  if (AreConvincing(Current(line), trial) || IsKBeforeStem(line, trial)) {
    TakeFootOffStem(trial);
    const bool isWeakM = Reads(trial.right, u'm') && trial.right.confidence < 30;
    return isWeakM ? PairVerdict::kSplitAndRevisit : PairVerdict::kSplit;
  }
  if (IsLeftSureOnItsOwn(line, trial.left)) return PairVerdict::kSplitAndRevisit;
  if (IsRBeforeY(line, trial)) {
    SetReading(trial.left, u'r', std::max<int>(trial.left.confidence, kFairConfidence));
    return PairVerdict::kSplit;
  }
  if (!IsFalseM(line, trial)) return PairVerdict::kTryNextCut;
  return trial.right.confidence > trial.left.confidence ? PairVerdict::kSplit : PairVerdict::kSplitAndRevisit;
}

}  // namespace

PairVerdict JudgePair(const AlphaLine& line, PairTrial& trial) {
  if (const std::optional<PairVerdict> verdict = JudgeSignBesideGlyph(Current(line), trial)) return *verdict;
  if (IsFrenchAccentedU(Current(line), trial)) return PairVerdict::kGiveUp;
  if (ConfirmW(line, trial)) return PairVerdict::kOneGlyph;
  GiveArmBackToT(line, trial);
  if (ArePartsOfWholeLetter(line, trial)) return PairVerdict::kOneGlyph;
  RecutBeforeWeakTe(line, trial);
  return JudgeByConfidence(line, trial);
}

}  // namespace qavlexo
