// The decision on a cell of at most half a character's size.
#include "recognition/cells/cell_recognition.h"
#include "recognition/cjk/horizontal/cell_decision.h"
#include "recognition/cjk/sign_position.h"

namespace qavlexo {
namespace {

// From here on no real sign is as small as the least gap.
constexpr int kLargeSize = 40;

constexpr std::u16string_view kSignsOnBaseline = u",.、。，";

// An undecided cell is not given up: RepairRuns collects it later with the undecided cells beside
// it.
CellStatus LatinIf(bool settled) { return settled ? CellStatus::kLatin : CellStatus::kUndecided; }

void ReadSign(CellTrial& trial) { RecognizeCellSymbol(trial.cell, trial.line.context); }

// Rows count downwards. A speck is a dot no larger than the least gap in large print, a sliver at
// most two wide and lower than that gap, or a flat mark well below a band that is itself higher
// than the line's size.
bool IsSpeck(const CellTrial& trial) {
  const CjkLine& line = trial.line;
  if (line.size >= kLargeSize && std::max(trial.width, trial.height) <= line.gapFloor) return true;
  if (trial.width <= 2 && trial.height < line.gapFloor) return true;
  return trial.height <= line.fifth && trial.cell.top > trial.band.bottom + line.fifth &&
         trial.band.bottom - trial.band.top > line.size;
}

bool StandsHigh(const CellTrial& trial, const CharCell& cell) {
  return cell.bottom <= trial.band.middle + 2 && cell.top < trial.band.middle - trial.line.fifth;
}

bool IsOtherStrokeOfQuote(const CellTrial& trial, const CharCell* other, int gap) {
  return other && gap <= trial.line.gapFloor && StandsHigh(trial, *other) &&
         AreTwinStrokes(trial.line, trial.cell, *other);
}

// The right neighbour is tried first, and the joined mark then stays at this index. Joined to the
// left, this cell is gone, and kMergedLeft makes DecideCells look at the same index again, where
// the next cell now stands.
Verdict PairQuoteStrokes(CellTrial& trial) {
  CjkLine& line = trial.line;
  if (IsOtherStrokeOfQuote(trial, CellAt(line, trial.index + 1), GapAfter(trial))) {
    return LatinIf(JoinAsQuotationMark(line, trial.index));
  }
  if (IsOtherStrokeOfQuote(trial, CellAt(line, trial.index - 1), GapBefore(trial))) {
    return JoinAsQuotationMark(line, trial.index - 1) ? CellStatus::kMergedLeft : CellStatus::kUndecided;
  }
  return std::nullopt;
}

Verdict DecideSmallSquareKana(CellTrial& trial) {
  const CjkLine& line = trial.line;
  if (std::min(trial.width, trial.height) <= line.third) return std::nullopt;
  if (!AreWithin(line.gapFloor, trial.width, trial.height)) return std::nullopt;
  EnsureCjkReading(line, trial.cell);
  if (ReadsOneOf(trial.cell, u"コツヨン") && trial.cell.confidence >= 10) return CellStatus::kCjk;
  return std::nullopt;
}

Verdict DecideFirstCell(CellTrial& trial) {
  // Past this test the first cell gets a verdict on every path, so the later rules can count on a
  // previous cell, which CouldEndSentence and DecideFreeHighMark dereference untested.
  if (trial.index != trial.line.start) return std::nullopt;
  ReadSignInBand(trial);
  // A line of one cell has no gap to judge by, so its cell stays undecided.
  return LatinIf(CellCount(trial.line) > 1 && GapAfter(trial) >= trial.line.meanGap);
}

bool CouldEndSentence(const CellTrial& trial) {
  const CjkLine& line = trial.line;
  const CharCell& previous = *CellAt(line, trial.index - 1);
  // Beside a tall previous cell it is enough to lie below that cell's centre, even with the top
  // still above the middle of the band.
  const bool belowPrevious = Height(previous) > line.half && trial.cell.top > CentreY(previous);
  return (trial.cell.top >= trial.band.middle || belowPrevious) && AreWithin(line.gapFloor, trial.width, trial.height);
}

Verdict DecideLastCell(CellTrial& trial) {
  if (trial.index != trial.line.end - 1) return std::nullopt;
  const bool standsApart = GapBefore(trial) >= trial.line.meanGap;
  if (!standsApart && CouldEndSentence(trial)) {
    ReadSign(trial);
    if (ReadsOneOf(trial.cell, kSignsOnBaseline)) return CellStatus::kLatin;
    // The cell is nearly square here, so a dash reading is taken for a full stop.
    if (Reads(trial.cell, u'-')) return SettleAs(trial, u'.', kSureConfidence, CellStatus::kLatin);
  }
  ReadSignInBand(trial);
  return LatinIf(standsApart);
}

bool HasTwoLikeCells(const CellTrial& trial, int step) {
  const auto isAlike = [&](const CharCell* other) {
    return other && HaveLikeSizes(trial.cell, *other, trial.line.gapFloor);
  };
  return isAlike(CellAt(trial.line, trial.index + step)) && isAlike(CellAt(trial.line, trial.index + 2 * step));
}

Verdict DecideEllipsis(CellTrial& trial) {
  if (!HasTwoLikeCells(trial, +1) && !HasTwoLikeCells(trial, -1)) return std::nullopt;
  return SettleAs(trial, u'.', kSureConfidence, CellStatus::kLatin);
}

bool IsFreeHighMark(const CellTrial& trial) {
  const CjkLine& line = trial.line;
  if (std::max(trial.width, trial.height) >= line.third + line.fifth) return false;
  // With a mean gap of 5 or less, the gaps cannot show that a mark stands free.
  if (!StandsHigh(trial, trial.cell) || line.meanGap <= 5) return false;
  if (std::max(GapBefore(trial), GapAfter(trial)) >= line.meanGap) return true;
  // Without a wide gap, the mark must be broad but not flat, and clear of both neighbours. At a
  // height of 8, a width of 15 still passes and 16 does not.
  return trial.width > line.third && trial.width < 2 * trial.height &&
         std::min(GapBefore(trial), GapAfter(trial)) > line.gapFloor;
}

Verdict DecideFreeHighMark(CellTrial& trial) {
  if (!IsFreeHighMark(trial)) return std::nullopt;
  ReadSign(trial);
  if (Reads(trial.cell, u'"')) return CellStatus::kLatin;
  if (const Verdict paired = PairQuoteStrokes(trial)) return paired;
  // A comma or full stop does not stand this high, so after a settled CJK character it becomes an
  // apostrophe. The code alone changes; the confidence stays as read.
  const bool isApostrophe = ReadsOneOf(trial.cell, u",.") && IsSettledAsCjk(*CellAt(trial.line, trial.index - 1)) &&
                            trial.band.middle - trial.cell.top >= trial.line.third;
  if (isApostrophe) trial.cell.codes[0] = u'\'';
  return LatinIf(isApostrophe);
}

Verdict DecideInnerCell(CellTrial& trial) {
  const CjkLine& line = trial.line;
  const int narrowGap = std::min(GapBefore(trial), GapAfter(trial));
  const int wideGap = std::max(GapBefore(trial), GapAfter(trial));
  const bool standsAlone = narrowGap >= line.meanGap;
  // The distance from the centre is doubled, hence twice the fifth. One wide gap is enough if the
  // other is above 3. The added 1 helps tiny marks: 5 wide and 3 high passes, as 6 >= 6.
  const bool isHyphen = TwiceOffCentre(trial) < 2 * line.fifth && wideGap >= line.meanGap && narrowGap > 3 &&
                        trial.width + 1 >= 2 * trial.height && trial.height <= line.fifth;
  if (!standsAlone && isHyphen) return SettleAs(trial, u'-', kSureConfidence, CellStatus::kLatin);
  ReadSignInBand(trial);
  return LatinIf(standsAlone);
}

// The order matters. Specks go before anything is read or paired, and marks that their height
// gives away are settled before the rules for the ends of the line. The last rule gives a verdict
// for whatever reaches it.
constexpr DecisionRule kSmallCellRules[] = {
    DeleteSpeck,    DecideSmallSquareKana, DecideHighMark,     DecideLowMark,    DecideFirstCell,
    DecideLastCell, DecideEllipsis,        DecideFreeHighMark, PairQuoteStrokes, DecideInnerCell,
};

}  // namespace

bool ReadSignInBand(CellTrial& trial) {
  ReadSign(trial);
  return FixQuoteByPosition(trial.cell, trial.band.middle, trial.line.fifth);
}

Verdict DeleteSpeck(CellTrial& trial) {
  if (!IsSpeck(trial)) return std::nullopt;
  // A deletion is reported like a merge, since the next cell moves to this index in both cases.
  return DeleteCellAt(trial.line, trial.index) ? CellStatus::kMergedLeft : CellStatus::kUndecided;
}

Verdict DecideHighMark(CellTrial& trial) {
  CharCell& cell = trial.cell;
  if (cell.bottom >= trial.band.middle) return std::nullopt;
  // Pairing comes before reading, because one stroke of a double quote would read as a mark of its
  // own.
  if (const Verdict paired = PairQuoteStrokes(trial)) return paired;
  ReadSign(trial);
  if (ReadsOneOf(cell, u"\"'‘’")) {
    RaiseConfidence(cell, kFairConfidence);
  } else if (ReadsOneOf(cell, u",.、，") || (Reads(cell, u'-') && trial.height >= trial.width)) {
    // Wholly above the middle, these can hardly be anything but an apostrophe. A flat dash is left
    // to the later rules.
    SetReading(cell, u'\'', kSureConfidence);
  } else {
    return std::nullopt;
  }
  // Close to both neighbours, it may as well be a stroke of one of them.
  return LatinIf(std::max(GapBefore(trial), GapAfter(trial)) >= trial.line.gapFloor);
}

Verdict DecideLowMark(CellTrial& trial) {
  CharCell& cell = trial.cell;
  const LineBand& band = trial.band;
  if (cell.top <= band.middle || cell.bottom <= band.middle + trial.line.fifth) return std::nullopt;
  ReadSign(trial);
  const bool flat = trial.width >= 2 * trial.height;
  // A hyphen must lie nearer to the middle than to the bottom. With the middle at 50 and the
  // bottom at 90, rows 60 to 64 pass (10 < 26), while rows 80 to 84 fail (30 > 6) and get no
  // verdict here.
  const bool isHyphen = Reads(cell, u'-') && flat && cell.top - band.middle < band.bottom - cell.bottom;
  if (isHyphen || ReadsOneOf(cell, kSignsOnBaseline)) {
    RaiseConfidence(cell, kFairConfidence);
    return CellStatus::kLatin;
  }
  // A dash that is not flat, or a quote this low, is a full stop misread. It stays undecided if
  // the next cell is too close.
  if ((Reads(cell, u'-') && !flat) || ReadsOneOf(cell, u"‘’")) {
    return SettleAs(trial, u'.', kSureConfidence, LatinIf(GapAfter(trial) >= trial.line.gapFloor));
  }
  return std::nullopt;
}

CellStatus DecideSmallCjkCell(CellTrial& trial) { return ApplyFirstRule(trial, kSmallCellRules); }

}  // namespace qavlexo
