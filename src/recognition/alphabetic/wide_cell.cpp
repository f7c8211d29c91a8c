// Walks the cuts of a cell from the left until one gives two convincing pieces; pair_verdict.cpp judges them.
#include <algorithm>
#include <cstdlib>

#include "recognition/alphabetic/pair_verdict.h"
#include "recognition/alphabetic/splitters.h"
#include "recognition/cells/box_trimming.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cells/row_trimming.h"

namespace qavlexo {
namespace {

int Column(const PairTrial& trial) { return trial.cuts.columns[trial.cut]; }
bool HasLaterCut(const PairTrial& trial) { return trial.cut + 1 < trial.cuts.count; }

// Takes the piece up to the next cut for the left one when `isBetter` says so.
bool GrowLeft(const AlphaLine& line, PairTrial& trial, auto isBetter) {
  if (!HasLaterCut(trial)) return false;
  CharCell grown = LeftPieceAt(line.context.zone, Current(line), trial.cuts.columns[trial.cut + 1]);
  ReadLetter(line, grown);
  if (!isBetter(grown)) return false;
  trial.left = grown;
  ++trial.cut;
  return true;
}

// An 'n' that was cut off under an arch may be the first two stems of an 'm'.
void GrowNIntoM(const AlphaLine& line, PairTrial& trial) {
  if (!Reads(trial.left, u'n') || !HasLaterCut(trial)) return;
  const CharCell& whole = Current(line);
  const int reach = Height(trial.left) / 2;
  const CutColumns arch =
      FindTouchingCut(line.context.zone, whole, std::max(whole.left + line.gapFloor, Column(trial) - reach),
                      std::min(whole.right - line.gapFloor, Column(trial) + reach), {CutMode::kUpperGap});
  if (arch.count == 0 || std::abs(arch.columns[0] - Column(trial)) > 2) return;
  GrowLeft(line, trial, [](const CharCell& grown) { return Reads(grown, u'm') && IsSure(grown); });
}

bool MayBeStemOfWiderLetter(const CharCell& piece) {
  return ReadsOneOf(piece, u"l}]r") || (Reads(piece, u'J') && 2 * Height(piece) >= 5 * Width(piece));
}

bool OutweighsStem(const CharCell& grown, const CharCell& stem) {
  return IsVerySure(grown) || (IsSure(grown) && (grown.confidence >= stem.confidence || Reads(grown, u'k'))) ||
         (Reads(stem, u'J') && grown.confidence >= 30);
}

bool ReadsAsRing(const CharCell& cell) {
  return (Reads(cell, u'0') && IsSure(cell)) || ReadsEitherOrder(cell, u'0', u'Q');
}

// The left piece may be only the beginning of a letter.
void CompleteLeftLetter(const AlphaLine& line, PairTrial& trial) {
  if (MayBeStemOfWiderLetter(trial.left)) {
    const auto outweighs = [&](const CharCell& grown) { return OutweighsStem(grown, trial.left); };
    if (GrowLeft(line, trial, outweighs)) GrowNIntoM(line, trial);
  } else if (ReadsOneOf(trial.left, u"C(")) {
    GrowLeft(line, trial, ReadsAsRing);
  } else if (Reads(trial.left, u')')) {
    GrowLeft(line, trial, [](const CharCell& grown) { return Reads(grown, u'X') && IsSure(grown); });
  } else {
    GrowNIntoM(line, trial);
  }
}

// The hook of an 'f' hangs over the next letter and is cut off with it.
void TakeOffHookOfF(const AlphaLine& line, CharCell& piece) {
  if (piece.confidence > 10 || !IsTall(line, piece) || piece.codes[0] > u'z') return;
  CharCell trimmed = piece;
  if (!TrimCellTop(line.context.zone, trimmed)) return;
  ShrinkCellToInk(trimmed, line.context.zone);
  ReadLetter(line, trimmed);
  if (IsFair(trimmed)) piece = trimmed;
}

void ReadRightPiece(const AlphaLine& line, PairTrial& trial) {
  trial.right = RightPieceAt(line.context.zone, Current(line), Column(trial));
  trial.rightIsSign = Height(trial.right) < line.half;
  if (trial.rightIsSign) {
    ReadSign(line, trial.right, IsFair(trial.left) ? &trial.left : nullptr);
    return;
  }
  ReadLetter(line, trial.right);
  if (Reads(trial.left, u'f')) TakeOffHookOfF(line, trial.right);
}

// Empty when the next cut is to be tried. A pair that is to be stored is left in `trial`, its verdict given. While a
// doubtful pair waits (below), nothing is stored here.
std::optional<WideCellResult> TryCut(AlphaLine& line, PairTrial& trial, bool doubtfulPairWaits) {
  const CharCell& whole = Current(line);
  trial.verdict = PairVerdict::kTryNextCut;
  trial.left = LeftPieceAt(line.context.zone, whole, Column(trial));
  trial.leftIsSign = Height(trial.left) <= line.half;
  if (trial.leftIsSign && IsArmOf(whole, trial.left)) return std::nullopt;
  ReadPiece(line, trial.left);
  if (!trial.leftIsSign) {
    if (ReadsOneOf(trial.left, u"YVTf") && !doubtfulPairWaits && SplitOverhangingLetter(line)) {
      return WideCellResult::kSplit;
    }
    if (Reads(trial.left, u'r') && !HasLaterCut(trial) && Reads(whole, u'm') && IsFair(whole)) {
      return WideCellResult::kOneGlyph;
    }
    CompleteLeftLetter(line, trial);
  }
  ReadRightPiece(line, trial);

  trial.verdict = JudgePair(line, trial);
  if (trial.verdict == PairVerdict::kTryNextCut) return std::nullopt;
  if (trial.verdict == PairVerdict::kOneGlyph) return WideCellResult::kOneGlyph;
  if (trial.verdict == PairVerdict::kGiveUp) return WideCellResult::kNothing;
  return WideCellResult::kSplit;
}

WideCellResult StoreTrial(AlphaLine& line, const PairTrial& trial) {
  if (!StoreSplit(line, trial)) return WideCellResult::kNothing;
  if (trial.verdict == PairVerdict::kSplit) ++line.index;
  return WideCellResult::kSplit;
}

// On ink read from its sharpened grey the first cut of a run of letters may lie inside a letter, where a bowl meets
// its stem, and still give a pair that passes: the stem of a p read as l beside the rest read as n. Such a pair, one
// of whose letter pieces is read with less than kLeastSurePieceConfidence, yields to a later cut or dip of the same
// cell whose two pieces are both read at least that surely, at another joint: a cut a column or two beside it parts
// the same two pieces, read a little otherwise. With none, the doubtful pair is stored as before.
//
// A pair doubtful by little, one piece read fully and the other just under the mark, is mostly right, while a cut
// through the stem of a b or the first arch of an m beside it may part two pieces each read surely and yet no better a
// pair ("be" as "lX", "mn" as "nU"); the sure pair is taken only when it reads better than the doubtful one as a whole.
constexpr int kLeastSurePieceConfidence = 50;
constexpr int kMostColumnsOfOneJoint = 2;

int PairConfidence(const PairTrial& trial) { return trial.left.confidence + trial.right.confidence; }

bool IsDoubtfulPair(const PairTrial& trial) {
  return (!trial.leftIsSign && trial.left.confidence < kLeastSurePieceConfidence) ||
         (!trial.rightIsSign && trial.right.confidence < kLeastSurePieceConfidence);
}

bool IsSurePairAtAnotherJoint(const PairTrial& trial, const PairTrial& doubtful) {
  return std::min(trial.left.confidence, trial.right.confidence) >= kLeastSurePieceConfidence &&
         std::abs(Column(trial) - Column(doubtful)) > kMostColumnsOfOneJoint &&
         PairConfidence(trial) > PairConfidence(doubtful);
}

// Blur fills the joint between letters set close until it is no thinner than a hairline inside a letter, so the
// sharpest dip of the ink may lie in a letter (where the bowl of a p meets its stem) and the joint is never tried. On
// ink read from its sharpened grey, the other dips are tried once no cut at the usual places gave a convincing pair,
// or only a doubtful one.
bool MayHideJointAmongDips(const AlphaLine& line) { return line.context.zone.softInk; }

bool WasTried(const CutColumns& tried, int column) { return std::ranges::find(tried, column) != tried.end(); }

CutColumns FindUntriedDips(const AlphaLine& line, const CutColumns& tried) {
  const CharCell& cell = Current(line);
  const CutColumns dips = FindTouchingCut(line.context.zone, cell, cell.left + line.gapFloor,
                                          cell.right - line.gapFloor, {CutMode::kEveryDip});
  CutColumns untried{};
  for (const int column : dips) {
    if (!WasTried(tried, column)) untried.columns[untried.count++] = column;
  }
  return untried;
}

// `doubtful` keeps the first doubtful pair on ink read from its sharpened grey while the later cuts are tried for a
// sure one, whatever else they give; the caller stores it when none is found.
std::optional<WideCellResult> TryCuts(AlphaLine& line, const CutColumns& cuts, std::optional<PairTrial>& doubtful) {
  PairTrial trial{};
  trial.cuts = cuts;
  for (; trial.cut < trial.cuts.count; ++trial.cut) {
    const std::optional<WideCellResult> result = TryCut(line, trial, doubtful.has_value());
    if (!result) continue;
    const bool judged = trial.verdict != PairVerdict::kTryNextCut;
    if (!judged && *result == WideCellResult::kSplit) return result;  // stored where it was found
    const bool pair = judged && *result == WideCellResult::kSplit;
    if (doubtful) {
      if (pair && IsSurePairAtAnotherJoint(trial, *doubtful)) return StoreTrial(line, trial);
      continue;
    }
    if (pair && MayHideJointAmongDips(line) && IsDoubtfulPair(trial)) {
      doubtful = trial;
      continue;
    }
    return pair ? StoreTrial(line, trial) : *result;
  }
  return std::nullopt;
}

}  // namespace

WideCellResult SplitWideCell(AlphaLine& line) {
  const CutColumns cuts = FindCutsAcrossCell(line, IsCyrillic(g_languageId) && IsOblong(Current(line)));
  if (cuts.count == 0) return WideCellResult::kNothing;
  std::optional<PairTrial> doubtful;
  if (const std::optional<WideCellResult> result = TryCuts(line, cuts, doubtful)) return *result;
  if (MayHideJointAmongDips(line)) {
    const CutColumns dips = FindUntriedDips(line, cuts);
    if (const std::optional<WideCellResult> result = TryCuts(line, dips, doubtful)) return *result;
  }
  if (doubtful) return StoreTrial(line, *doubtful);
  // With only a sign split off, the letter before it is still open to the caller's other attempts.
  if (SplitBySubComponents(line, PartCount::kTwo) == 0 || IsSmallPunct(Next(line)->codes[0])) {
    return WideCellResult::kNothing;
  }
  ++line.index;
  return WideCellResult::kSplit;
}

}  // namespace qavlexo
