/*
 * Lists the rules for a Korean line and runs them over it. The joins defined here merge a glyph
 * with the vowel stroke beside it when their shapes fit and, in most cases, when the joint reading
 * convinces; they are listed before the recuts, which move the borders within a longer span.
 */
#include "recognition/cjk/hangul/hangul.h"
#include "recognition/cjk/hangul/recuts.h"
#include "recognition/cjk/latin_in_cjk.h"

namespace qavlexo {
namespace {

Resume SkipThinSign(const CellTurn& turn) {
  return EndTurnIf(turn, ReadsOneOf(turn.cell, u"():ij") && IsSure(turn.cell));
}

// The consonants ㅇ, ㄱ and ㅅ before an upright vowel.
Resume JoinConsonantAndStroke(const CellTurn& turn) {
  if (!ReadsOneOf(turn.cell, u"07A구") || !FitsWithNext(turn)) return {};
  const CharCell& stroke = *turn.next;
  if (!ReadsOneOf(stroke, u"}1") && Height(stroke) < 3 * Width(stroke)) return {};
  return EndsAbove(turn.line, turn.cell, stroke) ? JoinNextIfItReads(turn, u"가기사시아야") : Resume{};
}

Resume JoinConsonantAndDoubleStroke(const CellTurn& turn) {
  if (!FitsWithNext(turn) || !Reads(*turn.next, u'H')) return {};
  // With a `gapFloor` of 3, a rise of 4 or more joins without regard to the reading, while 2 or 3
  // demands one of the listed syllables and excludes L.
  const int rise = turn.next->bottom - turn.cell.bottom;
  if (rise > turn.line.gapFloor && ReadsOneOf(turn.cell, u"07L")) {
    return EndTurnIf(turn, JoinPairWhateverItReads(turn.line, turn.index));
  }
  return rise > 1 && ReadsOneOf(turn.cell, u"07") ? JoinNextIfItReads(turn, u"개내매") : Resume{};
}

Resume JoinThinGlyphAndTallerStroke(const CellTurn& turn) {
  const CharCell& cell = turn.cell;
  if (!IsThinStroke(cell) || !FitsWithNext(turn)) return {};
  const CharCell& next = *turn.next;
  // The stroke must extend beyond the glyph both above and below.
  if (!EndsAbove(turn.line, cell, next) || next.top >= cell.top) return {};
  if (Width(next) >= std::min(turn.line.pitch, Height(next))) return {};
  const CharCell joined = ReadWithNext(turn);
  const bool beatsCell =
      joined.confidence > cell.confidence || (!IsKoreanGlyph(cell.codes[0]) && joined.confidence >= 15);
  return EndTurnIf(turn, beatsCell && joined.confidence > next.confidence && TakeWithNext(turn, joined));
}

Resume JoinStrokeToPrevious(const CellTurn& turn) {
  CjkLine& line = turn.line;
  const CharCell& stroke = turn.cell;
  if (3 * Width(stroke) >= Height(stroke) || SpanOfCells(line, turn.index - 1, turn.index) >= line.wideSize) return {};
  const CharCell& glyph = *turn.previous;
  // A glyph that reaches the stroke's foot could be a character of its own, so it joins only
  // across a narrow gap.
  if (glyph.bottom >= stroke.bottom - line.gapFloor && CellGap(glyph, stroke) > line.gapFloor) return {};
  const CharCell joined = ReadUnion(line, turn.index - 1, turn.index);
  // At a pitch of 30, joining a glyph 22 wide into 33 brings it nearer, from 8 off to 3. The joint
  // reading may then score up to 4 less than the glyph's.
  const bool nearerToPitch = std::abs(Width(joined) - line.pitch) < std::abs(Width(glyph) - line.pitch);
  const bool improves =
      joined.confidence > stroke.confidence || (nearerToPitch && joined.confidence > glyph.confidence - 5);
  const bool believed = IsFair(joined) || IsHangulPair(glyph, joined) || (joined.confidence >= 10 && improves);
  return StayIf(turn, believed && ReplaceCells(line, turn.index - 1, turn.index, joined));
}

constexpr RefinementRule kRules[] = {
    SkipThinSign,          JoinConsonantAndStroke, JoinConsonantAndDoubleStroke, JoinThinGlyphAndTallerStroke,
    JoinStrokeToPrevious,  RecutFourIntoThree,     RecutThreeForwards,           RecutThreeIntoTwo,
    RecutTwoAfterLowGlyph, RecutTwoAfterTallGlyph,
};

}  // namespace

void RefineHangulLine(CjkLine& line) {
  WalkLineWithRules(line, kRules);
  FixDateContext(line);
}

}  // namespace qavlexo
