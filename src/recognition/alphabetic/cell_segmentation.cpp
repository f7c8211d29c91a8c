// The first look at each cell. The order of the rules matters: the first that applies decides.
#include <algorithm>
#include <cstdlib>

#include "recognition/alphabetic/line_band.h"
#include "recognition/alphabetic/passes.h"
#include "recognition/alphabetic/small_signs.h"
#include "recognition/alphabetic/splitters.h"
#include "recognition/cells/cell_recognition.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cells/letter_fixes.h"
#include "recognition/cells/punctuation_fixes.h"
#include "recognition/cells/row_trimming.h"

namespace qavlexo {
namespace {

// As it was when the cell was sorted by size; reading the cell may crop its box afterwards.
struct CellSize {
  int width;
  int height;
};

CellSize SizeOf(const CharCell& cell) { return {Width(cell), Height(cell)}; }

// The size probe has read most cells already.
CharCell& ReadCurrent(AlphaLine& line) {
  CharCell& cell = Current(line);
  if (cell.codes[0] == 0) RecognizeCellAlnum(cell, line.context);
  FixCaseAndSize(line.context, cell, line.midHeight);
  return cell;
}

void ReadCurrentAsSign(AlphaLine& line) { ReadSign(line, Current(line), Previous(line)); }

bool TrySplits(AlphaLine& line, LigatureMode mode) {
  return SplitLigatureConfusion(line, mode) || SplitWideCell(line) != WideCellResult::kNothing;
}

// A single new cell is the rest of the run, and is examined next.
bool PeelFirstLetter(AlphaLine& line) {
  const int added = SplitWideCellCase(line);
  if (added > 1) line.index += added;
  return added > 0;
}

bool SticksOutOfBand(const AlphaLine& line, const CharCell& cell) {
  return cell.bottom - line.band.bottom >= line.half || line.band.top - cell.top >= line.half;
}

bool IsSpeckUnderText(const AlphaLine& line, const CharCell& cell) {
  return Height(cell) <= line.quarter && cell.top > line.band.bottom + line.fifth &&
         line.band.bottom - line.band.top > line.capHeight;
}

bool IsSpeckInLargeText(const AlphaLine& line, CellSize size) {
  return line.capHeight >= kLargeCapHeight && size.height <= line.gapFloor && size.width <= line.gapFloor;
}

void TrimToBand(AlphaLine& line) {
  TrimCellRows(line.context.zone, line, Current(line), line.band.top, line.band.bottom);
  Current(line).codes[0] = 0;
}

// True when that settles the cell.
bool FitOversizedCell(AlphaLine& line) {
  const CharCell& cell = Current(line);
  const CellSize size = SizeOf(cell);
  if (size.height <= line.wideSize && !SticksOutOfBand(line, cell)) return false;
  if (IsSpeckUnderText(line, cell)) {
    DeleteCellAt(line, 0);
    return true;
  }
  if (!IsLanguage(LanguageId::kRussian) && size.width < size.height) {
    ReadCurrent(line);
    if (SpansWholeBand(cell) || (size.height < line.wideSize && IsSure(cell))) return true;
  }
  TrimToBand(line);
  return false;
}

bool FitStillOversizedCell(AlphaLine& line) {
  const CharCell& cell = Current(line);
  if (Height(cell) <= line.wideSize && !(Height(cell) > line.capHeight && SticksOutOfBand(line, cell))) return false;
  if (!IsLanguage(LanguageId::kRussian) && SpansWholeBand(ReadCurrent(line))) return true;
  TrimToBand(line);
  return false;
}

bool ReadItalianHyphen(AlphaLine& line) {
  if (!IsShapedLikeItalianHyphen(line) || !IsPlacedLikeItalianHyphen(line)) return false;
  CharCell& cell = Current(line);
  RecognizeCellAlnum(cell, line.context);
  if (!ReadsOneOf(cell, u"/,")) return false;
  SetFirstCode(cell, u'-', kFairConfidence);
  return true;
}

bool PreferLetterToWeakSign(AlphaLine& line, CellSize size) {
  CharCell& sign = Current(line);
  if (IsSure(sign) || size.height <= 2 * line.fifth || size.width <= line.fifth) return false;
  CharCell letter = sign;
  ReadLetter(line, letter);
  if (!IsSure(letter) && letter.confidence <= std::max(kFairConfidence, 2 * sign.confidence)) return false;
  sign = letter;
  return true;
}

bool JoinGuillemetHalves(AlphaLine& line) {
  if (!StartsTwinsAtMidHeight(line)) return false;
  CharCell joined = MergeCells(Current(line), *Next(line));
  RecognizeCellSymbol(joined, line.context);
  if (line.xHeight != 0) FixPunctByPosition(joined, line.band);
  if (ReadsOneOf(joined, u"«»")) joined.confidence = kSureConfidence;
  return TakeWithNext(line, joined);
}

void SegmentSmallCell(AlphaLine& line, CellSize size) {
  if (IsSpeckInLargeText(line, size) || IsSpeckUnderText(line, Current(line))) {
    DeleteCellAt(line, 0);
    return;
  }
  if (ReadItalianHyphen(line)) return;
  ReadCurrentAsSign(line);
  if (PreferLetterToWeakSign(line, size)) return;
  if (LanguageUsesGuillemets() && JoinGuillemetHalves(line)) return;
  JoinRaisedTwins(line);
}

void SegmentTallCell(AlphaLine& line, CellSize size) {
  CharCell& cell = ReadCurrent(line);
  const bool readsTall = IsTallGlyph(cell.codes[0]);
  if ((readsTall && IsSure(cell)) || size.width < line.half || ResolveConfusionPair(cell, line.midHeight)) return;
  // The metrics of a short line are too uncertain to overrule a very sure reading.
  if (line.end - line.start <= 7 && IsVerySure(cell)) return;
  if (readsTall && size.width < line.capHeight - line.quarter && cell.confidence >= 35) return;
  TrySplits(line, LigatureMode::kTall);
}

bool JoinSerifOfW(AlphaLine& line) {
  const CharCell& cell = Current(line);
  const CharCell* serif = Next(line);
  if (!Reads(cell, u'W') || !serif || Width(*serif) > line.gapFloor || Height(*serif) > line.quarter ||
      serif->top <= cell.top - line.gapFloor) {
    return false;
  }
  CharCell joined = ReadJoined(line, cell, *serif);
  RaiseConfidence(joined, kFairConfidence);
  return Reads(joined, u'W') && TakeWithNext(line, joined);
}

void SegmentSmallLetter(AlphaLine& line, CellSize size) {
  CharCell& cell = ReadCurrent(line);
  const bool isFairW = Reads(cell, u'W') && IsFair(cell);
  if (size.width < line.midHeight) {
    if (IsSure(cell) || ResolveConfusionPair(cell, line.midHeight) || isFairW || JoinSerifOfW(line)) return;
  } else if ((Reads(cell, u'm') && IsSure(cell)) || isFairW || IsVerySure(cell)) {
    return;
  }
  // Struck as a blot, a comma may be as wide as half the capitals too; it is no pair of letters to split.
  if (const CharCell* letter = Previous(line); letter && FixBlotByFoot(*letter, cell, line.xHeight)) return;
  TrySplits(line, LigatureMode::kShort);
}

bool JoinHalvesOfRing(AlphaLine& line) {
  const CharCell* previous = PreviousReading(line, u"(");
  return previous && Reads(Current(line), u')') && TakeWithPrevious(line, ReadJoined(line, *previous, Current(line)));
}

// An 'm' whose first stem broke off is the one small letter wider than the reach of the join below: in wide faces,
// and in heavy ink, it spans more than a capital height and a quarter. A break in a hairline leaves less than the
// least gap between letters, and the pair still fits in a wide capital's width; it is joined, but only into a sure
// 'm'.
bool MayBeBrokenM(const AlphaLine& line, const CharCell& stem, const CharCell& next) {
  return CellGap(stem, next) < line.gapFloor && JointWidth(stem, next) <= line.capHeight + 2 * line.quarter;
}

// The stem that ends a Russian yery stays apart: it belongs to the cell before it. Beyond the reach of the join, the
// stem is no first stem of an 'm' either, and the tests after the join go on with it.
bool JoinStemToNext(AlphaLine& line) {
  const CharCell& stem = Current(line);
  const CharCell* next = Next(line);
  if (!ReadsOneOf(stem, u"l1") || IsLanguage(LanguageId::kTurkish)) return false;
  if (!next || !IsShort(line, *next)) return false;
  const bool isWithinReach = JointWidth(stem, *next) <= line.wideSize;
  if (!isWithinReach && !MayBeBrokenM(line, stem, *next)) return false;
  const CharCell* bowl = IsLanguage(LanguageId::kRussian) ? PreviousReading(line, kBowlsOfYery) : nullptr;
  if (bowl && JointWidth(*bowl, stem) <= line.wideSize) return isWithinReach;
  const CharCell joined = ReadJoined(line, stem, *next);
  return IsSure(joined) && (isWithinReach || Reads(joined, u'm')) && TakeWithNext(line, joined);
}

bool IsOffLetterRows(const AlphaLine& line, const CharCell& cell) {
  const int bandHeight = line.band.bottom - line.band.top;
  return (bandHeight < line.midHeight && cell.top < line.band.top - line.gapFloor) ||
         (bandHeight > line.midHeight && cell.top > line.band.middle + line.gapFloor);
}

// True when that settles the cell.
bool SegmentNarrowCell(AlphaLine& line, CellSize size) {
  CharCell& cell = ReadCurrent(line);
  if ((IsSure(cell) && IsTrustedSmallLetter(cell.codes[0])) || ResolveConfusionPair(cell, line.midHeight) ||
      (ReadsOneOf(cell, u"SC5") && IsFair(cell))) {
    return true;
  }
  if (JoinHalvesOfRing(line) || JoinStemToNext(line)) return true;
  if (size.height >= line.half + line.fifth || !IsOffLetterRows(line, cell)) return false;
  ReadCurrentAsSign(line);
  return IsSure(cell);
}

// A long dash is written as two hyphens.
void HalveAsDashes(AlphaLine& line) {
  CharCell& dash = Current(line);
  SetReading(dash, u'-', kSureConfidence);
  CellSplit halves = {dash, dash};
  halves.left.right = halves.right.left = CentreX(dash);
  StoreSplitAndAdvance(line, halves);
}

bool IsFlatBar(const AlphaLine& line, CellSize size) {
  const CharCell& cell = Current(line);
  return size.width > line.quarter && 2 * size.height < size.width && size.height < line.quarter &&
         std::abs(cell.top + cell.bottom - 2 * line.band.middle) < line.half;
}

// A low cell wholly above or below the middle of the band is read as a sign by its place.
bool LiesOffBandMiddle(const AlphaLine& line, const CharCell& cell) {
  return cell.top > line.band.middle || cell.bottom < line.band.middle;
}

// A typewritten hyphen is struck as thick as a quarter of the capitals, too thick for a flat bar, and as a sign it
// straddles the middle of the band; left unread, it would be lost. The letter classifier knows no hyphen: a blotted
// one, more than half again as wide as high, it reads as a full stop or a comma, or as some letter without even a
// fair confidence, and a word broken at the end of a line came out as ending its sentence. A cell that flat at the
// middle of the band, after a letter and lower than half the capitals, is neither a letter nor a mark that sits on the
// baseline: it is a hyphen. It must also reach across the middle itself: an ellipsis struck so heavy that its stops
// run together is as flat, but it lies below the middle, where its place has already made it a stop.
bool IsThickHyphen(const AlphaLine& line, CellSize size) {
  const CharCell& cell = Current(line);
  const CharCell* previous = Previous(line);
  const bool followsLetter = previous && previous->codes[0] != 0 && !IsPunctOrSymbol(previous->codes[0]);
  const bool isUnread = cell.codes[0] == 0 || !IsFair(cell) || ReadsOneOf(cell, u".,");
  return isUnread && followsLetter && !LiesOffBandMiddle(line, cell) && size.width > line.quarter &&
         3 * size.height < 2 * size.width && std::abs(cell.top + cell.bottom - 2 * line.band.middle) < line.half;
}

void SegmentLowCell(AlphaLine& line, CellSize size) {
  CharCell& cell = Current(line);
  if (IsFlatBar(line, size)) {
    SetReading(cell, u'-', kSureConfidence);
    if (size.width > 4 * size.height && size.width > line.xHeight) HalveAsDashes(line);
    return;
  }
  if (size.height < size.width && IsRaisedSign(line, cell)) ReadCurrentAsSign(line);
  if (size.height < line.half + line.gapFloor && LiesOffBandMiddle(line, cell)) ReadCurrentAsSign(line);
  if (cell.codes[0] == 0) ReadLetter(line, cell);
  if (IsThickHyphen(line, size)) SetReading(cell, u'-', kFairConfidence);
  // A comma whose tail has run into its head in a heavy strike is taller than half the capitals, so the letter
  // classifier reads it, and knows it only as a full stop or a weak small letter. Where it hangs below the letter
  // before it, it is the comma that the sign rules would have made of it.
  if (const CharCell* letter = Previous(line)) FixBlotByFoot(*letter, cell, line.xHeight);
}

void SegmentCellNarrowerThanCapital(AlphaLine& line) {
  if (FitStillOversizedCell(line)) return;
  const CellSize size = SizeOf(Current(line));
  const bool isNarrow = size.width < line.half;
  if (isNarrow && size.height < line.half) {
    SegmentSmallCell(line, size);
  } else if (size.height >= line.midHeight) {
    SegmentTallCell(line, size);
  } else if (!isNarrow && size.height > line.half) {
    SegmentSmallLetter(line, size);
  } else if (!isNarrow || !SegmentNarrowCell(line, size)) {
    SegmentLowCell(line, size);
  }
}

bool IsTrustedWideLetter(const CharCell& cell) {
  return IsVerySure(cell) || (IsSure(cell) && IsWideGlyph(cell.codes[0]));
}

void SegmentWideCapital(AlphaLine& line, CellSize size) {
  CharCell& cell = ReadCurrent(line);
  if (IsTrustedWideLetter(cell) || ResolveConfusionPair(cell, line.midHeight)) return;
  if (!TrySplits(line, LigatureMode::kTall) && size.width >= line.capHeight + line.gapFloor) PeelFirstLetter(line);
}

void SegmentWideSmallLetter(AlphaLine& line) {
  const CharCell& cell = ReadCurrent(line);
  if (IsTrustedWideLetter(cell) || SplitLigatureConfusion(line, LigatureMode::kShort)) return;
  if (!Reads(cell, u'm') || cell.confidence < 35) SplitWideCell(line);
}

void SegmentRunOfLetters(AlphaLine& line, CellSize size) {
  const bool mayBeTwoLetters = size.height > line.midHeight && size.width > line.wideSize + line.gapFloor &&
                               size.width <= line.capHeight + 2 * line.quarter;
  if (mayBeTwoLetters && SplitWideCell(line) != WideCellResult::kNothing) return;
  if (PeelFirstLetter(line) || Current(line).codes[0] != 0) return;
  if (size.height <= line.half) {
    ReadCurrentAsSign(line);
  } else {
    ReadLetter(line, Current(line));
  }
}

void SegmentCellWiderThanCapital(AlphaLine& line) {
  const CellSize size = SizeOf(Current(line));
  const bool isTall = size.height > line.midHeight;
  if (isTall && size.width <= line.wideSize + std::max(6, line.fifth)) {
    SegmentWideCapital(line, size);
  } else if (!isTall && size.height > line.half && size.width <= line.wideSize + line.gapFloor) {
    SegmentWideSmallLetter(line);
  } else if (size.height > line.quarter) {
    SegmentRunOfLetters(line, size);
  } else if (IsAtMidHeight(Current(line), line.band)) {
    HalveAsDashes(line);
  }
}

void SegmentSmallCellPlain(AlphaLine& line) {
  CharCell& cell = Current(line);
  if (!RecognizeCellSymbol(cell, line.context)) SetReading(cell, u' ', 0);
  FixPunctByPosition(cell, line.band);
  if ((IsLanguage(LanguageId::kFrench) || IsLanguage(LanguageId::kRussian)) && JoinGuillemetHalves(line)) return;
  JoinRaisedTwins(line);
}

}  // namespace

void SegmentAlphaCell(AlphaLine& line) {
  if (FitOversizedCell(line)) return;
  if (Width(Current(line)) < line.capHeight) {
    SegmentCellNarrowerThanCapital(line);
  } else {
    SegmentCellWiderThanCapital(line);
  }
}

void SegmentAlphaCellPlain(AlphaLine& line) {
  CharCell& cell = Current(line);
  const CellSize size = SizeOf(cell);
  if (size.height < line.half) {
    SegmentSmallCellPlain(line);
    return;
  }
  if (cell.codes[0] == 0) RecognizeCellAlnum(cell, line.context);
  if (IsSure(cell)) return;
  if (size.width > line.wideSize) {
    SplitWideCellPlain(line);
  } else if (size.width >= line.half && !SplitLigatureConfusion(line, LigatureMode::kPlain)) {
    SplitTouchingFigures(line);
  }
}

}  // namespace qavlexo
