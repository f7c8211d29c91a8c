#include <algorithm>

#include "correction/case/line_rules.h"
#include "correction/glyphs/cyrillic_pieces.h"

namespace qavlexo::correction {
namespace {

void JoinWithNext(const Place& at, char16_t code) {
  Recode(at.glyph, code);
  at.glyph.right = at.next.right;
  RemoveChar(at.line, at.index + 1);
}

void DropDoubledSpace(ResultLine& line, int index) {
  if (CodeAt(line, index) == u' ' && CodeAt(line, index - 1) == u' ') RemoveChar(line, index);
}

// The gaps on the two sides of the speck and the i are alike, so the speck is the i's own serif.
bool IsSerifOfNextI(const MeasuredChar& at) {
  const ResultChar& afterI = Neighbour(at, 2);
  return Code(at.next) == u'i' && Exists(afterI) &&
         std::abs(GapBetween(at.previous, at.glyph) - GapBetween(at.next, afterI)) <= at.step / 2;
}

bool HidesWordBreak(const MeasuredChar& at) {
  if (at.index < 2 || !Exists(at.next)) return false;
  const int gap = GapBetween(at.previous, at.next);
  return IsCjkPage() ? gap > at.peaks.low : gap > 3 * at.peaks.low / 4 && !IsSerifOfNextI(at);
}

// An apostrophe stands upright, in print as from a typewriter. A low mark at least twice as wide as it is tall, and no
// wider than the x-height, is a speck of dirt or a smudge of the ribbon that the classifier took for one, and goes as a
// small speck does.
bool IsFlatSpeck(const ResultChar& glyph, int smallest, int xHeight) {
  return Height(glyph) < smallest && Width(glyph) >= 2 * Height(glyph) && Width(glyph) <= xHeight;
}

}  // namespace

bool JoinYeru(ResultLine& line, int bowlIndex, char16_t yeru, int step) {
  if (!IsYeruInTwoPieces(line, bowlIndex)) return false;
  const Place at = PlaceOf(line, bowlIndex);
  if (TopOffset(at.glyph, at.next) >= step || BottomOffset(at.glyph, at.next) >= step) return false;
  at.glyph.top = std::min(at.glyph.top, at.next.top);
  at.glyph.bottom = std::min(at.glyph.bottom, at.next.bottom);
  JoinWithNext(at, yeru);
  return true;
}

bool JoinYu(const MeasuredChar& at) {
  if (!IsCyrillicPage() || Code(at.glyph) != u'1' || !IsLevelWith(at.glyph, at.next, at.step)) return false;
  const char16_t ring = Code(at.next);
  const bool isRing =
      ring == u'0' ? !IsInNumber(at.line, at.index) : ring == cyrillic::kCapitalIe || ring == cyrillic::kSmallIe;
  if (isRing) JoinWithNext(at, cyrillic::kSmallYu);
  return isRing;
}

bool JoinHangulI(const Place& at) {
  if (!IsKoreanPage() || Code(at.glyph) != u'0' || !IsHangulOrHanja(Code(at.previous))) return false;
  const int stroke = IsSpace(at.next) ? 2 : 1;
  if (!IsOneOf(Neighbour(at, stroke), u"l1") || !IsHangulOrHanja(Code(Neighbour(at, stroke + 1)))) return false;
  JoinWithNext(at, u'이');
  if (stroke == 2) RemoveChar(at.line, at.index + 1);
  return true;
}

bool JoinSerifToY(const Place& at) {
  const char16_t next = Code(at.next);
  if (Code(at.glyph) != u'\'' || !Exists(at.previous)) return false;
  if (next != u'y' && next != cyrillic::kCapitalU && next != cyrillic::kSmallU) return false;
  if (std::abs(GapBetween(at.previous, at.glyph)) > 1 || std::abs(GapBetween(at.glyph, at.next)) > 1) return false;
  at.line.chars[at.index + 1].left = at.glyph.left;
  RemoveChar(at.line, at.index);
  return true;
}

bool DropSpeckReadAsApostrophe(const MeasuredChar& at) {
  if (Code(at.glyph) != u'\'') return false;
  const int smallest = at.peaks.low / 3;
  const bool isSmall = Height(at.glyph) < smallest && Width(at.glyph) < smallest;
  if (!isSmall && !IsFlatSpeck(at.glyph, smallest, at.peaks.low)) return false;
  if (HidesWordBreak(at)) {
    Recode(at.glyph, u' ');
    DropDoubledSpace(at.line, at.index + 1);
  } else {
    RemoveChar(at.line, at.index);
  }
  DropDoubledSpace(at.line, at.index);
  return true;
}

bool DropSerifReadAsHyphen(const MeasuredChar& at) {
  if (Code(at.glyph) != u'-' || Code(at.next) != u'i' || !Exists(at.previous)) return false;
  const int gapToI = GapBetween(at.glyph, at.next);
  if (std::abs(gapToI) > 2 || CentreY(at.glyph) + 2 >= CentreY(at.next)) return false;

  const int gapBefore = GapBetween(at.previous, at.glyph);
  const bool belongsToI =
      IsSpace(at.previous) ? Width(at.glyph) <= Width(at.next) + at.step / 5 : gapBefore > 3 && gapBefore >= 2 * gapToI;
  if (belongsToI) RemoveChar(at.line, at.index);
  return belongsToI;
}

}  // namespace qavlexo::correction
