// The second look at a line with an x-height. Each attempt answers false when the line has no room for another cell,
// which ends the pass.
#include <algorithm>

#include "recognition/alphabetic/line_band.h"
#include "recognition/alphabetic/passes.h"
#include "recognition/alphabetic/refinement.h"
#include "recognition/alphabetic/splitters.h"
#include "recognition/cells/box_trimming.h"
#include "recognition/cells/char_attributes.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cells/letter_fixes.h"

namespace qavlexo {
namespace {

// Below this a reading is no better than none.
constexpr int kLeastUsefulConfidence = 6;

bool IsUseless(const CharCell& cell) { return cell.confidence < kLeastUsefulConfidence; }

bool AreFragmentsOfOneGlyph(const AlphaLine& line, const CellSplit& split) {
  const auto& [left, right] = split;
  const bool leftIsSign = IsPunctOrSymbol(left.codes[0]);
  const bool rightIsSign = IsPunctOrSymbol(right.codes[0]);
  return (leftIsSign && (rightIsSign || IsShortStem(line, right))) || (rightIsSign && IsShortStem(line, left)) ||
         (Reads(left, u'l') && Reads(right, u'l') && !IsLanguage(LanguageId::kTurkish));
}

void SplitAgainIfWeak(AlphaLine& line) {
  if (Current(line).confidence < 12) SplitWideCell(line);
}

bool HasRunnerUp(const CharCell& cell, char16_t code) {
  const auto runnersUp = std::span(cell.codes).subspan(1, std::max(cell.candidateCount - 1, 0));
  return std::ranges::find(runnersUp, code) != runnersUp.end();
}

// A narrow piece as tall as an ascender that reads as an 'f' or as a stem with an 'f' next in line. Where the cut has
// left it the whole of its hook it may also read as an 'r', which never stands so tall: that is the long s too.
bool MayBeLongS(const AlphaLine& line, const CharCell& piece) {
  if (!IsTall(line, piece) || Width(piece) > line.half) return false;
  return Reads(piece, u'f') || Reads(piece, u'r') || (ReadsOneOf(piece, u"1l'") && HasRunnerUp(piece, u'f'));
}

bool ShowsF(const CharCell& piece) { return Reads(piece, u'f') || HasRunnerUp(piece, u'f'); }

// Both halves are taken for the 'f' that a long s resembles, which a dictionary that knows the long s reads as the s it
// stands for: as the stems and the 'r' they resemble, they spell another word or none.
void ReadAsLongSs(CellSplit& split) {
  for (CharCell* piece : {&split.left, &split.right}) {
    if (!Reads(*piece, u'f')) SetReadingPair(*piece, u'f', piece->codes[0], piece->confidence);
    RaiseConfidence(*piece, kFairConfidence);
  }
}

// An s never ends a word as a long s, nor as the second of a tied pair (a true 'f' may).
bool IsFollowedByLetter(const AlphaLine& line) {
  const CharCell* next = Next(line);
  return next && CellGap(Current(line), *next) <= line.gapFloor && !IsPunctOrSymbol(next->codes[0]);
}

// Old type ties two long s's by their hooks, and the one cell they make reads as no letter, or weakly as a letter
// that is not there. Cut apart, each half has the hook of an 'f' over a bare stem and reads as a stem or an 'r' before
// the 'f' it resembles. A sure reading of either half that is no 'f' keeps the halves' own readings.
bool TakeTiedLongSPair(const AlphaLine& line, CellSplit& split) {
  auto& [left, right] = split;
  const auto isSureOther = [](const CharCell& piece) { return IsSure(piece) && !Reads(piece, u'f'); };
  if (isSureOther(left) || isSureOther(right) || !MayBeLongS(line, left) || !MayBeLongS(line, right)) return false;
  if (!ShowsF(left) && !ShowsF(right)) return false;
  ReadAsLongSs(split);
  return true;
}

// From the ascenders' row to well below the line, as the italic f and long s reach, and few other glyphs.
bool ReachesFromAscendersBelowLine(const AlphaLine& line, const LineBand& band, const CharCell& cell) {
  return cell.top <= band.top + line.gapFloor && cell.bottom + line.gapFloor >= band.bottom &&
         Height(cell) >= line.capHeight + line.xHeight / 3;
}

// The italic long s hangs from the ascenders' row to below the line, as no other narrow small letter does but the
// 'j', whose dot stands clear of its stem: the classifier reads it as a 'j', a stem or an 'f' without a bar. A small
// letter with the tail of the next one under it hangs as low, but its top is the x-height's. Two such halves of a cell
// that read as a sign are the tied pair, unless either reads surely as another letter.
bool HangsFromAscendersBelowLine(const AlphaLine& line, const LineBand& band, const CharCell& piece) {
  return ReachesFromAscendersBelowLine(line, band, piece) && Width(piece) <= line.half;
}

bool TakeHangingLongSPair(const AlphaLine& line, CellSplit& split) {
  auto& [left, right] = split;
  const auto isSureOther = [](const CharCell& piece) { return IsSure(piece) && !Reads(piece, u'f'); };
  if (isSureOther(left) || isSureOther(right)) return false;
  const LineBand band = GetAlphaLineBand(line);
  if (!HangsFromAscendersBelowLine(line, band, left) || !HangsFromAscendersBelowLine(line, band, right)) return false;
  ReadAsLongSs(split);
  return true;
}

// Where the whole cell has read as what a tied pair of long s's makes, the italic pair is taken as it is from a sign,
// and less will do for the upright one: a tall stem on the left and, beside it, a tall piece that reads as no sure
// letter, which is the second s under the hook of the first.
bool TakeLongSsOfTiedCell(const AlphaLine& line, CellSplit& split) {
  auto& [left, right] = split;
  if (TakeTiedLongSPair(line, split) || TakeHangingLongSPair(line, split)) return true;
  const bool isStem = ReadsOneOf(left, u"1lf") && Width(left) <= line.half;
  if (!isStem || !IsFollowedByLetter(line) || IsSure(left) || IsFair(right) || !IsTall(line, left) ||
      !IsTall(line, right)) {
    return false;
  }
  ReadAsLongSs(split);
  return true;
}

bool SplitAtOnlyCut(AlphaLine& line, int column) {
  const CharCell whole = Current(line);
  CellSplit split = SplitCellAtColumn(line.context.zone, whole, column);
  if (Height(split.right) <= line.half && IsArmOf(whole, split.right)) return true;
  ReadPiece(line, split.right);
  if (split.right.confidence == 0 && whole.confidence != 0) return true;
  ReadPiece(line, split.left);
  if (!TakeTiedLongSPair(line, split) &&
      (AreFragmentsOfOneGlyph(line, split) || (IsUseless(split.left) && IsUseless(split.right)))) {
    return true;
  }

  if (!StoreSplit(line, split)) return false;
  const bool mayHoldMore = Width(whole) > line.xHeight;
  if (mayHoldMore) SplitAgainIfWeak(line);
  ++line.index;
  if (mayHoldMore) SplitAgainIfWeak(line);
  return true;
}

bool IsAcceptablePiece(const AlphaLine& line, const CharCell& piece) {
  return (IsSure(piece) || (IsFair(piece) && IsConfusableGlyph(piece.codes[0]))) &&
         (!IsShortStem(line, piece) || IsLanguage(LanguageId::kTurkish));
}

bool PeelAcceptablePiecesFromLeft(AlphaLine& line, const CutColumns& cuts) {
  for (const int column : cuts) {
    if (!IsCutInside(Current(line), column)) continue;
    CellSplit split = SplitCellAtColumn(line.context.zone, Current(line), column);
    ReadPiece(line, split.left);
    if (!IsAcceptablePiece(line, split.left)) continue;
    ReadPiece(line, split.right);
    if (!StoreSplitAndAdvance(line, split)) return false;
  }
  return true;
}

bool PeelAcceptablePiecesFromRight(AlphaLine& line, const CutColumns& cuts) {
  for (int cut = cuts.count - 1; cut >= 0; --cut) {
    if (!IsCutInside(Current(line), cuts.columns[cut])) continue;
    CellSplit split = SplitCellAtColumn(line.context.zone, Current(line), cuts.columns[cut]);
    ReadPiece(line, split.right);
    if (!IsAcceptablePiece(line, split.right)) continue;
    ReadPiece(line, split.left);
    if (!StoreSplit(line, split)) return false;
  }
  return true;
}

bool SplitAtEveryCut(AlphaLine& line, const CutColumns& cuts) {
  const bool holdsLetters = Height(Current(line)) > line.half;
  for (const int column : cuts) {
    if (!IsCutInside(Current(line), column)) continue;
    CellSplit split = {LeftPieceAt(line.context.zone, Current(line), column), Current(line)};
    split.right.left = column + 1;
    ReadPiece(line, split.left);
    if (!StoreSplitAndAdvance(line, split)) return false;
  }
  if (holdsLetters) {
    ReadLetter(line, Current(line));
  } else {
    ReadSign(line, Current(line));
  }
  return true;
}

// A 'T' has a thin place under either arm.
bool AreCutsUnderArmsOfT(const AlphaLine& line, const CutColumns& cuts) {
  const CharCell& whole = Current(line);
  if (cuts.count != 2 || !Reads(whole, u'T')) return false;
  const CharCell piece = LeftPieceAt(line.context.zone, whole, cuts.columns[0]);
  return Height(piece) <= line.half && IsArmOf(whole, piece);
}

bool SplitAtSeveralCuts(AlphaLine& line, const CutColumns& cuts) {
  if (AreCutsUnderArmsOfT(line, cuts)) return true;
  const int oldEnd = line.end;
  if (!PeelAcceptablePiecesFromLeft(line, cuts)) return false;
  if (line.end == oldEnd && !PeelAcceptablePiecesFromRight(line, cuts)) return false;
  return line.end != oldEnd || Width(Current(line)) <= line.wideSize || SplitAtEveryCut(line, cuts);
}

// A long s that stands out of the letter it is tied to: a tall, narrow stem that reads as an 'f', or as a stem with
// an 'f' among its runners-up, with no gap before the cell.
bool IsLongSTiedTo(const AlphaLine& line, const CharCell& cell) {
  const CharCell* previous = Previous(line);
  return previous && CellGap(*previous, cell) <= 1 && IsTall(line, *previous) && Width(*previous) <= line.half &&
         (Reads(*previous, u'f') || (ReadsOneOf(*previous, u"1l") && HasRunnerUp(*previous, u'f')));
}

// The cell cut where a 't' would end, as a sure 't' and a fair letter after it.
std::optional<CellSplit> CutTAndLetter(const AlphaLine& line) {
  const CharCell& cell = Current(line);
  std::optional<CellSplit> split = CutAndReadLetters(
      line, cell.left + line.quarter, std::min(cell.left + line.xHeight, cell.right - 1), {CutMode::kLeastInk});
  if (!split || !Reads(split->left, u't') || !IsSure(split->left) || !IsFair(split->right)) return std::nullopt;
  return split;
}

// Old type ties a long s to the 't' after it by the end of its hook, which, cut from the s, stands over the 't' and
// the letter it touches as an ascender that neither has: the cell reads as no letter. Below the reach of the hook,
// no higher than a 't' stands, the two stand alone, and the hook is left to the s it belongs to. How far down the hook
// reaches differs from face to face, so the rows from the middle height up to the least gap above it are tried; the
// split is taken only where it gives a sure 't' and a fair letter, and otherwise the whole cell is cut as it stands.
// The cell itself is left as it was.
std::optional<CellSplit> CutTUnderHookOfLongS(AlphaLine& line) {
  CharCell& cell = Current(line);
  if (!IsTall(line, cell) || !IsWideEnoughToSplit(line, cell) || !IsLongSTiedTo(line, cell)) return std::nullopt;
  const CharCell whole = cell;
  for (int rows = line.midHeight; rows <= line.midHeight + line.gapFloor && rows < Height(whole); ++rows) {
    cell = whole;
    cell.top = static_cast<int16_t>(whole.bottom - rows);
    ShrinkCellToInk(cell, line.context.zone);
    if (Height(cell) < line.xHeight || !IsWideEnoughToSplit(line, cell)) continue;
    std::optional<CellSplit> split = CutTAndLetter(line);
    if (split) {
      cell = whole;
      return split;
    }
  }
  cell = whole;
  return std::nullopt;
}

// The italic long s and f lean, and the hook at their top reaches over the letter after them: the two are one cell,
// though their ink need not touch, and the cell is narrower than the capital height from which the parts of a cell
// are looked for. Its parts are then a stroke that hangs from the ascenders' row to below the line, and a letter
// beside it that reads fairly. Cut at a column, the pieces would share the hook, and neither would read.
bool HoldsLetterUnderHangingHook(const AlphaLine& line, const CharCell& cell) {
  return IsTall(line, cell) && IsWideEnoughToSplit(line, cell) &&
         ReachesFromAscendersBelowLine(line, GetAlphaLineBand(line), cell);
}

bool IsLetterUnderHangingHook(const AlphaLine& line, const LineBand& band, const CharCell& stroke,
                              const CharCell& letter) {
  return ShowsF(stroke) && Width(stroke) <= line.xHeight && ReachesFromAscendersBelowLine(line, band, stroke) &&
         IsFair(letter) && !IsPunctOrSymbol(letter.codes[0]) && letter.bottom < stroke.bottom;
}

// True where the parts were taken apart; otherwise the cell is left as it was.
bool SplitLetterFromHangingHook(AlphaLine& line) {
  const CharCell whole = Current(line);
  const LineBand band = GetAlphaLineBand(line);
  if (SplitBySubComponents(line, PartCount::kTwo) == 0) return false;
  if (IsLetterUnderHangingHook(line, band, Current(line), *Next(line))) {
    ++line.index;
    return true;
  }
  DeleteCellAt(line, 1);
  Current(line) = whole;
  return false;
}

bool SplitUnreadCell(AlphaLine& line) {
  CharCell& cell = Current(line);
  const bool isRussian = IsLanguage(LanguageId::kRussian);
  if (!IsWideEnoughToSplit(line, cell) || (isRussian && Reads(cell, u'/'))) return true;
  if (ResolveConfusionPair(cell, line.midHeight)) return true;
  if (Width(cell) > line.capHeight && SplitBySubComponentsAndAdvance(line, PartCount::kAny)) return true;
  if (HoldsLetterUnderHangingHook(line, cell)) {
    if (SplitLetterFromHangingHook(line)) return true;
    if (const std::optional<CellSplit> split = CutLetterFromUnderHook(line)) return StoreSplitAndAdvance(line, *split);
  }
  // Before the cell is cut as it stands, which would keep the hook over the 't' and take it for a letter.
  if (const std::optional<CellSplit> split = CutTUnderHookOfLongS(line)) return StoreSplitAndAdvance(line, *split);
  const CutColumns cuts = FindCutsAcrossCell(line, (isRussian || IsShort(line, cell)) && IsOblong(cell));
  if (cuts.count == 0) return true;
  line.band = GetAlphaLineBand(line);
  return cuts.count == 1 ? SplitAtOnlyCut(line, cuts.columns[0]) : SplitAtSeveralCuts(line, cuts);
}

// The hook of an 'f' and the dot of an 'i' pass for an accent. Over the stems of a long s and an 'i' tied together,
// old French type gives a circumflex over an E as often as one over a U.
bool MayBeFalseAccent(const CharCell& cell) {
  return !IsFair(cell) && ((IsLanguage(LanguageId::kFrench) && ReadsOneOf(cell, u"ÙÚÛÜÊË")) ||
                           (IsLanguage(LanguageId::kSpanish) && ReadsOneOf(cell, u"ÙÚÛÜÑñ")));
}

// Old type sets a long s, which has the hook of an 'f' but no bar beside its stem: cut from the 'i' that it touches,
// it reads as an 'f' only weakly, or as a stem or a raised stroke first and as an 'f' after that, if at all. As the
// 'f' it resembles it keeps its place, and a dictionary that knows the long s reads it as the s it stands for; read as
// a stem, the dictionary may still find the word. Either is better than the accented capital that the two made, which
// loses both letters. A weak reading will do beside an 'i' that reads fairly: it is the dot of that 'i' which passed
// for an accent.
bool TakeLongSBeforeI(const AlphaLine& line, CharCell& left, const CharCell& right) {
  const bool isStem = ReadsOneOf(left, u"1l'");
  const bool readsF = Reads(left, u'f') || (isStem && HasRunnerUp(left, u'f'));
  const bool isBesideI = Reads(right, u'i') && IsFair(right);
  if (!IsTall(line, left) || (left.confidence < kLeastLeadingFConfidence && !isBesideI)) return false;
  if (!readsF) return isStem && isBesideI;
  SetReadingPair(left, u'f', left.codes[0] == u'f' ? left.codes[1] : left.codes[0],
                 std::max<int>(left.confidence, kFairConfidence));
  return true;
}

// A cell no wider than the x-height, as a long s and an 'i' standing alone as a word are, lets the search for the
// end of the 'f' reach the last columns of the 'i', where its foot holds the least ink of all; the cut there leaves a
// sliver that is no letter, and the search is held back from the cell's end by the least gap.
std::optional<CellSplit> CutAfterLeadingFShortOfEnd(const AlphaLine& line) {
  std::optional<CellSplit> split = CutAfterLeadingF(line);
  const CharCell& cell = Current(line);
  if (!split || Width(split->right) >= line.gapFloor || cell.left + line.quarter >= cell.right - line.gapFloor) {
    return split;
  }
  return CutCurrentCell(line, cell.left + line.quarter, cell.right - line.gapFloor, {CutMode::kLeastInk});
}

bool SplitFalseAccent(AlphaLine& line) {
  if (SplitBySubComponentsAndAdvance(line, PartCount::kTwo)) return true;
  std::optional<CellSplit> split = CutAfterLeadingFShortOfEnd(line);
  if (!split) return true;
  auto& [left, right] = *split;
  ReadLetter(line, left);
  ReadLetter(line, right);
  // The pieces' own readings keep the split first; only where they fail is the left piece taken for a long s.
  const bool isPair = IsLeadingF(left) || (IsSure(left) && IsSure(right)) || (IsVerySure(left) && IsFair(right)) ||
                      (IsVerySure(right) && IsFair(left)) || TakeLongSBeforeI(line, left, right);
  return !isPair || StoreSplitAndAdvance(line, *split);
}

// The halves of a true one are two stems, each with its dot.
bool SplitFalseUmlaut(AlphaLine& line) {
  const CharCell& cell = Current(line);
  const std::optional<CellSplit> split = CutAndReadLetters(line, cell.left + 2, cell.right - 2, {CutMode::kLowerGap});
  return !split || (Reads(split->left, u'i') && Reads(split->right, u'i')) || StoreSplit(line, *split);
}

bool IsDoubtfulAscender(const AlphaLine& line, const CharCell& cell) {
  return ReadsOneOf(cell, u"dhkb") && (cell.confidence < 35 || Height(cell) < Width(cell)) && Width(cell) >= line.half;
}

void SplitFalsePercent(AlphaLine& line) {
  if (!IsShort(line, Current(line))) {
    if (IsDoubtfulPercent(line)) SplitBySubComponentsAndAdvance(line, PartCount::kAny);
    return;
  }
  line.band = GetAlphaLineBand(line);
  if (SplitWideCell(line) == WideCellResult::kSplit) return;
  const int added = SplitWideCellCase(line);
  if (added > 1) line.index += added;
  // No later pass would read the rest of the run.
  if (added == 1 && Next(line)->codes[0] == 0) ReadPiece(line, *Next(line));
}

// Small punctuation and the guillemets: wherever one stands, it is no taller than a small letter.
bool IsSmallSign(char16_t code) { return IsSmallPunct(code) || IsOneOf(code, u"«»"); }

// A weak reading as a letter that hangs below the line, or as a sign no taller than a small letter, for a cell
// that reaches from the baseline up to the ascenders' row is plainly none of them: such is the letter that two long s's
// tied together make. A small letter read weakly in so tall a cell may be one with an accent over it, and keeps its
// reading.
bool ReadsBelowItsHeight(const AlphaLine& line, const CharCell& cell) {
  if (IsFair(cell) || !IsTall(line, cell) || !IsWideEnoughToSplit(line, cell)) return false;
  const char16_t code = cell.codes[0];
  if (!IsDescenderGlyph(code) && !IsSmallSign(code)) return false;
  const LineBand band = GetAlphaLineBand(line);
  return cell.top <= band.top + line.gapFloor && cell.bottom + line.gapFloor <= band.bottom;
}

// A small letter of the same word, close beside the cell.
bool TouchesSmallLetter(const AlphaLine& line, const CharCell& cell) {
  const CharCell* previous = Previous(line);
  const CharCell* next = Next(line);
  const auto isSmall = [&](const CharCell& other) { return IsShort(line, other) && !IsPunctOrSymbol(other.codes[0]); };
  return (previous && CellGap(*previous, cell) <= line.gapFloor && isSmall(*previous)) ||
         (next && CellGap(cell, *next) <= line.gapFloor && isSmall(*next));
}

// The capitals that join two letters are half as wide again as they are tall, and in a word of capitals they have
// only capitals beside them. One read weakly in a cell no wider than tall, beside a small letter, may be the two long
// s's that old type ties together.
bool ReadsAsJoinedCapitalAmongSmallLetters(const AlphaLine& line, const CharCell& cell) {
  return !IsFair(cell) && ReadsOneOf(cell, u"ŒÆ") && Width(cell) <= Height(cell) && IsTall(line, cell) &&
         IsWideEnoughToSplit(line, cell) && TouchesSmallLetter(line, cell);
}

// A dollar sign stands beside figures, or after the capitals of a country's name. Read weakly in a tall cell between
// a small letter and another letter, both close beside it, it is what two long s's of an italic make when set
// touching, or two of its f's, which hang below the line as its long s does. Neither pair begins a word, and the long
// s never ends one. A cell read as no letter at all is cut as any other unread cell is, whatever it was taken for.
bool ReadsAsDollarInsideWord(const AlphaLine& line, const CharCell& cell) {
  if (IsFair(cell) || !Reads(cell, u'$') || !IsTall(line, cell) || !IsWideEnoughToSplit(line, cell)) return false;
  const CharCell* previous = Previous(line);
  return previous && CellGap(*previous, cell) <= line.gapFloor && IsShort(line, *previous) &&
         !IsPunctOrSymbol(previous->codes[0]) && IsFollowedByLetter(line);
}

// Two long s's tied by their hooks are about as wide as each other, and the thinnest column between their stems is
// where the hook of the first meets the second. Failing a pair there, the cell keeps its reading: a true ligature of
// two f's reads so too, and its pieces, cut elsewhere, read as signs that are not there.
using PairTaker = bool (*)(const AlphaLine& line, CellSplit& split);

bool SplitTiedLongSs(AlphaLine& line, PairTaker take = TakeLongSsOfTiedCell) {
  const CharCell& cell = Current(line);
  const int third = Width(cell) / 3;
  std::optional<CellSplit> split = CutAndReadLetters(line, cell.left + third, cell.right - third, {CutMode::kLeastInk});
  return !split || !take(line, *split) || StoreSplitAndAdvance(line, *split);
}

// A sign is further from two letters than a descender letter or a joined capital is: the halves of a dollar sign must
// show the long s themselves, and a stem beside a piece that reads as nothing will not do, as it will not for the
// small letter and the 'j' that old ink runs together.
bool TakeLongSsOfSign(const AlphaLine& line, CellSplit& split) {
  return TakeTiedLongSPair(line, split) || TakeHangingLongSPair(line, split);
}

// Cells that read weakly as an ascender letter, as a percent sign or, in Spanish, as an 'Ñ' have rules of their own,
// which take them first; the tall letters and the sign are among the glyphs as high as a capital.
bool IsForReadingRule(const AlphaLine& line, const CharCell& cell) {
  return IsDoubtfulAscender(line, cell) || Reads(cell, u'%') ||
         (IsLanguage(LanguageId::kSpanish) && MayBeFalseAccent(cell));
}

// The two long s's of an italic, tied together, may read weakly as a capital with a joined capital behind it; but they
// reach from the ascenders' row to below the line, where no capital reaches, and stand beside a small letter. The
// capital may be one with an accent, which the other rules try as a long s tied to an 'i' where the pair is not found.
bool ReadsAsCapitalBeforeJoinedOne(const AlphaLine& line, const CharCell& cell) {
  if (IsFair(cell) || !IsCapHeightGlyph(cell.codes[0]) || !IsWideEnoughToSplit(line, cell)) return false;
  if (IsForReadingRule(line, cell)) return false;
  if (!HasRunnerUp(cell, u'Œ') && !HasRunnerUp(cell, u'Æ')) return false;
  return ReachesFromAscendersBelowLine(line, GetAlphaLineBand(line), cell) && TouchesSmallLetter(line, cell);
}

bool RefineCell(AlphaLine& line) {
  const CharCell& cell = Current(line);
  if (IsUseless(cell)) return SplitUnreadCell(line);
  if (ReadsAsDollarInsideWord(line, cell)) return SplitTiedLongSs(line, TakeLongSsOfSign);
  if (ReadsBelowItsHeight(line, cell) || ReadsAsJoinedCapitalAmongSmallLetters(line, cell)) {
    return SplitTiedLongSs(line);
  }
  if (ReadsAsCapitalBeforeJoinedOne(line, cell)) {
    const int end = line.end;
    if (!SplitTiedLongSs(line, TakeLongSsOfSign)) return false;
    if (line.end != end) return true;
  }
  if (MayBeFalseAccent(cell)) return SplitFalseAccent(line);
  if (Reads(cell, u'Ü') && cell.confidence < 40 && Width(cell) >= line.half) return SplitFalseUmlaut(line);
  if (IsDoubtfulAscender(line, cell)) {
    if (!SplitLigatureConfusion(line, LigatureMode::kTall)) SplitBySubComponentsAndAdvance(line, PartCount::kTwo);
  } else if (Reads(cell, u'%')) {
    SplitFalsePercent(line);
  }
  return true;
}

bool IsDigitLike(const CharCell& cell) {
  return IsAsciiDigit(cell.codes[0]) || ReadsOneOf(cell, u"ZSBqg") ||
         (IsLanguage(LanguageId::kRussian) && ReadsOneOf(cell, u"\u0417\u0431"));  // З б
}

}  // namespace

bool IsDoubtfulPercent(const AlphaLine& line) {
  const CharCell& cell = Current(line);
  const CharCell* previous = Previous(line);
  return Reads(cell, u'%') && !IsSure(cell) && IsWideEnoughToSplit(line, cell) && !(previous && IsDigitLike(*previous));
}

std::optional<CellSplit> CutAfterLeadingF(const AlphaLine& line) {
  const CharCell& cell = Current(line);
  return CutCurrentCell(line, cell.left + line.quarter, std::min(cell.left + line.xHeight, cell.right - 1),
                        {CutMode::kLeastInk});
}

void RefineAlphaLine(AlphaLine& line) {
  line.index = line.start;
  while (line.index < line.end && RefineCell(line)) ++line.index;
}

}  // namespace qavlexo
