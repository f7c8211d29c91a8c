// Pieces of ideographs that were read as Latin letters or digits.

#include <algorithm>

#include "recognition/cjk/second_look/context_rules.h"

namespace qavlexo::second_look {
namespace {

constexpr std::u16string_view kSlashes = u"\\/";
constexpr int kClearLead = 25;

bool IsLatinPair(char16_t first, char16_t second) {
  // Two digits are no pair, so numbers are not taken for ideographs here; brackets count only
  // after a letter.
  if (IsAsciiDigit(first)) return IsAsciiLetter(second) || IsOneOf(second, kSlashes);
  return IsAsciiLetter(first) && (IsAsciiAlnum(second) || IsOneOf(second, kSlashes) || IsOneOf(second, u"()"));
}

// Not in the middle of a Latin word.
bool PairStandsApart(const IdeographLine& line, int index) {
  const int leastGap = line.typical.width / 2;
  // One open side is enough, and the start or end of the line counts as open.
  return index == line.start || index + 2 == line.end || IsClosedOff(line, index, -1, leastGap) ||
         IsClosedOff(line, index + 1, +1, leastGap);
}

bool IsAlignedButForWidth(const IdeographLine& line, const BoxRect& box) {
  IdeographBox stretched = MakeIdeographBox(box);
  const int slack = std::min(stretched.width / 10, 4);
  // Moves the width towards the typical one by a tenth, at most 4. A box 44 wide misses a typical
  // 36, where 7 is allowed, but is judged as 40 and passes. The edges stay as they are.
  stretched.width += stretched.width > line.typical.width ? -slack : slack;
  return AreBoxesLineAligned(stretched, line.typical, line.vertical);
}

bool IsWeak(const CharCell& cell) { return cell.confidence <= kFairConfidence; }

bool Beats(const CharCell& joined, const CharCell& piece) {
  return joined.confidence > std::max<int>(piece.confidence, kFairConfidence);
}

// The union with the weakly read neighbour on that side (-1 or 1), if it reads better than the piece.
std::optional<CharCell> ReadWithWeakNeighbour(const IdeographLine& line, int index, int side) {
  // The neighbour must exist; JoinStrayLatin sees to that before it calls. A well read neighbour
  // is never drawn into a union here.
  if (!IsWeak(*CellAt(line, index + side))) return std::nullopt;
  const int first = std::min(index, index + side);
  const std::optional<CharCell> joined = ReadAlignedUnion(line, first, first + 1);
  return joined && Beats(*joined, *CellAt(line, index)) ? joined : std::nullopt;
}

bool IsTightIsolatedPair(const IdeographLine& line, int index) {
  const int wideGap = std::max(line.typical.width / 5, 16);
  // For a typical width of 40 the two cells may be at most 2 apart and need at least 16 free on
  // either side. The cell before index must exist.
  return GapAfter(line, index) <= std::min(line.typical.width / 10, 2) && GapAfter(line, index - 1) >= wideGap &&
         (index + 2 == line.end || GapAfter(line, index + 1) >= wideGap);
}

bool MayBelongToNext(const IdeographLine& line, int index, const CharCell& pair) {
  const CharCell& next = *CellAt(line, index + 1);
  const int width = line.typical.width;
  // With a typical width of 40, the next cell must be under 24 wide and less than 5 away.
  const bool nextIsCloseAndNarrow = Width(next) < 3 * width / 5 && GapAfter(line, index) < std::min(width / 5, 5);
  if (IsAligned(line, pair) && (IsWeak(next) || nextIsCloseAndNarrow)) return true;
  // Three agreeing measurements out of four will do when the pair stands alone.
  return ScoreCellLikeness(MakeIdeographBox(pair), line.typical, line.vertical) >= 3 &&
         IsTightIsolatedPair(line, index);
}

std::optional<CharCell> ReadWithNext(const IdeographLine& line, int index) {
  const CharCell pair = UnionOf(line, index, index + 1);
  if (!MayBelongToNext(line, index, pair)) return std::nullopt;
  const CharCell& piece = *CellAt(line, index);
  const CharCell joined = ReadAsCjk(line, pair);
  // A stray stroke can be read with high confidence as a letter, which the union could not beat.
  // For 心, and for 水 after a 7, it is enough to read better than the next cell alone.
  const bool lostLeftStroke = joined.confidence > CellAt(line, index + 1)->confidence &&
                              HasCandidate(joined, Reads(piece, u'7') ? u"水心" : u"心");
  if (!Beats(joined, piece) && !lostLeftStroke) return std::nullopt;
  return joined;
}

bool Wins(const std::optional<CharCell>& one, const std::optional<CharCell>& other) {
  // A lone union wins outright, but of two one must lead by more than kClearLead. At 70 against 50
  // neither wins, and the cell stays unjoined.
  return one && (!other || one->confidence > other->confidence + kClearLead);
}

}  // namespace

NextIndex JoinLatinPair(IdeographLine& line, int index) {
  const CharCell* next = CellAt(line, index + 1);
  if (!next || !IsLatinPair(CellAt(line, index)->codes[0], next->codes[0])) return std::nullopt;
  // Answering here, rather than passing the pair on, keeps JoinStrayLatin from breaking up a word
  // at this index.
  if (!PairStandsApart(line, index)) return index + 1;
  const CharCell pair = UnionOf(line, index, index + 1);
  const bool isAligned = IsAligned(line, pair);
  if (!isAligned && !IsAlignedButForWidth(line, pair)) return index + 1;
  const CharCell joined = ReadAsCjk(line, pair);
  // A union that fits only after stretching needs a confidence of 40, whereas an aligned one needs
  // just more than kFairConfidence.
  if (isAligned ? !IsWeak(joined) : joined.confidence >= 40) ReplaceCells(line, index, index + 1, joined);
  return index + 1;
}

NextIndex JoinStrayLatin(IdeographLine& line, int index) {
  if (!CellReads(line, index, IsAsciiAlnum) && !CellReads(line, index, kSlashes)) return std::nullopt;
  std::optional<CharCell> withPrevious;
  std::optional<CharCell> withNext;
  if (index == line.start) {
    // At either end of the line there is one neighbour to try, and it must already read as an
    // ideograph or, at the end, a square character. Inside the line both sides are tried without
    // that condition.
    if (CellReads(line, index + 1, IsIdeograph)) withNext = ReadWithWeakNeighbour(line, index, +1);
  } else if (index == line.end - 1) {
    if (CellReads(line, index - 1, IsSquareCharacter)) withPrevious = ReadWithWeakNeighbour(line, index, -1);
  } else {
    withPrevious = ReadWithWeakNeighbour(line, index, -1);
    withNext = ReadWithNext(line, index);
  }
  // The joined cell now stands at index - 1, so index is already the cell after it.
  if (Wins(withPrevious, withNext) && ReplaceCells(line, index - 1, index, *withPrevious)) return index;
  if (Wins(withNext, withPrevious)) ReplaceCells(line, index, index + 1, *withNext);
  return index + 1;
}

}  // namespace qavlexo::second_look
