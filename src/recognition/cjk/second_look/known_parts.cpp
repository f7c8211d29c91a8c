/*
 * Joins two neighbouring cells of a horizontal line when their readings or proportions suggest the
 * parts of one character. Each rule takes a Pair from PairAt, tests the parts first and only then
 * builds and judges the union. A Pair refers to cells inside the line, so it must not be used once
 * ReplaceCells has changed them. After a join the walk stays on the new cell, except in
 * JoinBarAndTick, which moves on.
 */
#include <algorithm>
#include <cstdlib>

#include "recognition/cells/glyph_classes.h"
#include "recognition/cjk/second_look/context_rules.h"

namespace qavlexo::second_look {
namespace {

// Each holds a katakana and the ideograph that looks like it.
constexpr std::u16string_view kTo = u"\u30C8\u535C";  // ト卜
constexpr std::u16string_view kTa = u"\u30BF\u5915";  // タ夕
constexpr std::u16string_view kKa = u"\u30AB\u529B";  // カ力
constexpr std::u16string_view kRo = u"\u30ED\u53E3";  // ロ口
constexpr std::u16string_view kHi = u"\u30D2\u5315";  // ヒ匕

constexpr std::u16string_view kCommonLeftParts = u"月イシネホ木ン\u30ED\u53E3";  // ロ口

struct Pair {
  const IdeographLine& line;
  const CharCell& left;
  const CharCell& right;
  int gap;
};

// More than two thirds of the typical height, multiplied out to avoid rounding: from 21 up when
// that height is 30.
bool IsTall(const Pair& pair, const CharCell& part) { return 3 * Height(part) > 2 * pair.line.typical.height; }
bool IsOverHalfHigh(const Pair& pair, const CharCell& part) { return 2 * Height(part) > pair.line.typical.height; }
bool IsUpright(const CharCell& part) { return Height(part) > 3 * Width(part); }

// The ideographs that the two parts may make up.
bool MayForm(const Pair& pair, char16_t whole) {
  const auto& [line, left, right, gap] = pair;
  const bool rightIsTall = IsTall(pair, right);
  switch (whole) {
    case u'外':
      return ReadsOneOf(left, kTa) && ReadsOneOf(right, kTo) && rightIsTall;
    case u'加':
      return ReadsOneOf(left, kKa) && ReadsOneOf(right, kRo) && IsOverHalfHigh(pair, right);
    case u'北':
      // Only the right part is tested by its reading, so the left may have been read as anything;
      // MayFormKnownIdeograph still requires it to be tall.
      return ReadsOneOf(right, kHi) && rightIsTall;
    case u'引':
      return Reads(left, u'弓') && left.confidence > kFairConfidence && IsUpright(right) && rightIsTall;
    case u'旧':
      return IsUpright(left) && ReadsOneOf(right, u"日曰") && rightIsTall;
    default:
      return false;
  }
}

bool MayFormKnownIdeograph(const Pair& pair, std::u16string_view wholes) {
  // When the usual gap is unknown, and so 0, only boxes that overlap pass.
  return pair.gap < pair.line.ideographGap && IsTall(pair, pair.left) &&
         std::ranges::any_of(wholes, [&](char16_t whole) { return MayForm(pair, whole); });
}

bool HasCommonPart(const Pair& pair) {
  // One familiar part is enough, on either side. For a usual gap of 6 the parts may stand up to 4
  // apart.
  return (ReadsOneOf(pair.left, kCommonLeftParts) || Reads(pair.right, u'日')) &&
         3 * pair.gap <= 2 * pair.line.ideographGap && IsOverHalfHigh(pair, pair.left) &&
         IsOverHalfHigh(pair, pair.right);
}

bool IsBarAndTick(const Pair& pair) {
  const auto& [line, bar, tick, gap] = pair;
  // The tick must sit clear of both ends of the bar. With a typical height of 40 it starts at
  // least 8 below the top of the bar and ends at least 10 above its foot.
  return gap < line.ideographGap && Height(bar) >= 3 * Width(bar) && IsTall(pair, bar) &&
         5 * (tick.top - bar.top) >= line.typical.height && 4 * (bar.bottom - tick.bottom) >= line.typical.height;
}

std::optional<Pair> PairAt(const IdeographLine& line, int index) {
  if (!CellAt(line, index + 1)) return std::nullopt;
  return Pair{line, *CellAt(line, index), *CellAt(line, index + 1), GapAfter(line, index)};
}

// The joined cell is examined again.
int JoinAndStay(IdeographLine& line, int index, const CharCell& joined) {
  return ReplaceCells(line, index, index + 1, joined) ? index : index + 1;
}

}  // namespace

NextIndex JoinBarAndTick(IdeographLine& line, int index) {
  const std::optional<Pair> pair = PairAt(line, index);
  if (index == 0 || !pair || !IsBarAndTick(*pair)) return std::nullopt;
  const CharCell joined = ReadAsCjk(line, UnionOf(line, index, index + 1));
  const bool hasTypicalHeight = std::abs(Height(joined) - line.typical.height) < line.typical.height / 4;
  // The union has to read as the very character the shapes suggest, so a chance pair of strokes
  // stays as it is.
  if (!ReadsOneOf(joined, kTo) || !IsFair(joined) || !hasTypicalHeight) return std::nullopt;
  ReplaceCells(line, index, index + 1, joined);
  return index + 1;
}

NextIndex JoinStrokeAndTo(IdeographLine& line, int index) {
  const std::optional<Pair> pair = PairAt(line, index);
  // ト need only be among the candidates of the right cell, not its first reading.
  if (!pair || !IsThinGlyphCode(pair->left.codes[0]) || !HasCandidate(pair->right, kTo)) return std::nullopt;
  CharCell joined = UnionOf(line, index, index + 1);
  if (!IsAligned(line, joined)) return std::nullopt;
  // The union is not read again: the reading is set outright, with the alignment of the box as the
  // check on its shape.
  SetReading(joined, u'小', kFairConfidence);
  return JoinAndStay(line, index, joined);
}

NextIndex JoinKnownParts(IdeographLine& line, int index) {
  const std::optional<Pair> pair = PairAt(line, index);
  if (!pair || (!MayFormKnownIdeograph(*pair, u"外加北引旧") && !HasCommonPart(*pair))) return std::nullopt;
  const std::optional<CharCell> joined = ReadAlignedUnion(line, index, index + 1);
  if (!joined) return std::nullopt;
  // Asks whether these parts may form the very ideograph that was read, not just some ideograph of
  // the list.
  const bool isExpected = MayFormKnownIdeograph(*pair, {joined->codes.data(), 1});
  // カ and ロ read as 加 pass with any confidence, but with another reading they are dropped. Pairs
  // with a common part may give any character, provided the reading is sure.
  if (!isExpected && !(HasCommonPart(*pair) && IsSure(*joined))) return std::nullopt;
  return JoinAndStay(line, index, *joined);
}

}  // namespace qavlexo::second_look
