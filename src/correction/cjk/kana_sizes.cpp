/*
 * Tells from box sizes whether a kana reported in full form is the small one, given the character
 * before it. Listed pairs are answered at once, others go by a table of weights and thresholds,
 * and a pair found in neither stays full.
 */
#include "correction/cjk/kana_sizes.h"

#include <algorithm>

#include "base/arithmetic.h"
#include "correction/glyphs/glyph.h"

namespace qavlexo::correction {
namespace {

struct ForcedPairs {
  char16_t current;
  std::u16string_view previous;
};

// After these the full form hardly ever stands.
constexpr ForcedPairs kAlwaysSmall[] = {
    {u'つ', u"どぞぬぷすゆよ"},
    {u'ゆ', u"ぎじし"},
    {u'よ', u"ぴ"},
    {u'や', u"じ"},
    {u'ツ', u"ペビパドヘダノチヨゾズゼラメォゥィ"},
    {u'ユ', u"ニシビピジリキデヒフテ"},
    {u'ヨ', u"ジシフピ"},
};

// The kana is small when the weighted sum of its width and height, each as a share of the previous one's, is below the
// threshold.
struct KanaSizeRelation {
  char16_t current;
  char16_t previous;
  int16_t widthWeight;
  int16_t heightWeight;
  int32_t threshold;
};

constexpr KanaSizeRelation kKanaSizes[] = {
#include "correction/cjk/kana_size_table.inc"
};
// The lookup bisects on `current` and needs this order; within one `current` the search is linear,
// so those rows may stand in any order.
static_assert(std::ranges::is_sorted(kKanaSizes, {}, &KanaSizeRelation::current));

bool HasKanaSize(const BoxRect& box) { return InRange(Width(box), 2, 200) && InRange(Height(box), 2, 200); }

bool IsAlwaysSmall(char16_t current, char16_t previous) {
  return std::ranges::any_of(kAlwaysSmall, [&](const ForcedPairs& pairs) {
    return pairs.current == current && IsOneOf(previous, pairs.previous);
  });
}

// Rounds to the nearest whole: weight 100 and sizes 15 and 20 give (1500 + 10) / 20 = 75. The
// previous size must not be zero.
int WeightedShare(int weight, int size, int previousSize) { return (weight * size + previousSize / 2) / previousSize; }

}  // namespace

bool TestKanaBigramSize(const ResultChar& current, const ResultChar& previous) {
  // Comes first, so that a box of unlikely size is refused even for a listed pair, and no division
  // by zero can follow.
  if (!HasKanaSize(current) || !HasKanaSize(previous)) return false;
  if (IsAlwaysSmall(Code(current), Code(previous))) return true;
  const auto rows = std::ranges::equal_range(kKanaSizes, Code(current), {}, &KanaSizeRelation::current);
  const auto row = std::ranges::find(rows, Code(previous), &KanaSizeRelation::previous);
  if (row == rows.end()) return false;
  return WeightedShare(row->widthWeight, Width(current), Width(previous)) +
             WeightedShare(row->heightWeight, Height(current), Height(previous)) <
         row->threshold;
}

}  // namespace qavlexo::correction
