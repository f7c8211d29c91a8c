/*
 * Holds a box against a reference in four measurements: width, height and the two edges across the
 * text, which are top and bottom in a line, left and right in a column. CountAgreements counts
 * those within tolerance, and the public tests differ in their tolerances and in the count they
 * ask for. Boxes with impossible ranges fail the alignment tests and score 0, whereas
 * IsCellOffLine compares without that check.
 */
#include "recognition/cjk/second_look/ideograph_box.h"

#include <cstdlib>

#include "base/arithmetic.h"
#include "page/page_descriptor.h"
#include "page/page_result.h"

namespace qavlexo::second_look {
namespace {

constexpr int kAllAgree = 4;

struct Tolerances {
  int width, height, edge;
};

bool IsRangePairInvalid(const IdeographBox& box) {
  return box.left < 0 || box.right > LongerPaddedSide() || box.right <= box.left || box.top < 0 ||
         box.bottom > LongerPaddedSide() || box.bottom <= box.top;
}

bool IsBoxUnusable(const IdeographBox& box) {
  // Width and height are checked apart from the edges because in a mean box they are averaged by
  // themselves and need not equal the edge distances.
  return IsRangePairInvalid(box) || !InRange(box.width, 1, LongerPaddedSide() - 1) ||
         !InRange(box.height, 1, LongerPaddedSide() - 1) || box.confidence > kMaxConfidence;
}

int Thickness(const IdeographBox& box, bool vertical) { return vertical ? box.width : box.height; }

int CountAgreements(const IdeographBox& a, const IdeographBox& b, bool vertical, Tolerances most) {
  return (std::abs(a.width - b.width) <= most.width) + (std::abs(a.height - b.height) <= most.height) +
         (std::abs(vertical ? a.left - b.left : a.top - b.top) <= most.edge) +
         (std::abs(vertical ? a.right - b.right : a.bottom - b.bottom) <= most.edge);
}

}  // namespace

bool AreBoxesLineAligned(const IdeographBox& box, const IdeographBox& reference, bool vertical) {
  if (IsBoxUnusable(box) || IsBoxUnusable(reference)) return false;
  // Rounded up a little, unlike ScoreCellLikeness: a reference of 33 by 33 allows 7 in size and 6
  // at the edges here, but 6 and 5 there.
  const Tolerances most{(reference.width + 2) / 5, (reference.height + 2) / 5,
                        (Thickness(reference, vertical) + 3) / 6};
  return CountAgreements(box, reference, vertical, most) == kAllAgree;
}

bool AreRangesLineAligned(const BoxRect& box, const IdeographBox& reference, bool vertical) {
  return ScoreCellLikeness(MakeIdeographBox(box), reference, vertical) == kAllAgree;
}

bool AreCellsLooselyAligned(const BoxRect& one, const BoxRect& other, bool vertical) {
  const IdeographBox a = MakeIdeographBox(one);
  const IdeographBox b = MakeIdeographBox(other);
  if (IsRangePairInvalid(a) || IsRangePairInvalid(b)) return false;
  // Tolerances come from the smaller sizes, so swapping the two boxes gives the same answer.
  const int width = std::min(a.width, b.width);
  const int height = std::min(a.height, b.height);
  return CountAgreements(a, b, vertical, {width / 5, height / 5, (vertical ? width : height) / 3}) == kAllAgree;
}

int ScoreCellLikeness(const IdeographBox& box, const IdeographBox& reference, bool vertical) {
  if (IsBoxUnusable(box) || IsBoxUnusable(reference)) return 0;
  return CountAgreements(box, reference, vertical,
                         {reference.width / 5, reference.height / 5, Thickness(reference, vertical) / 6});
}

bool IsCellOffLine(const BoxRect& box, const IdeographBox& reference, bool vertical) {
  // The lower bounds keep small type from being called off line too soon: a reference of 24 by 24
  // allows 10, 12 and 8 instead of 8, 8 and 6.
  const Tolerances most{std::max(reference.width / 3, 10), std::max(reference.height / 3, 12),
                        std::max(Thickness(reference, vertical) / 4, 8)};
  // One disagreement is enough.
  return CountAgreements(MakeIdeographBox(box), reference, vertical, most) < kAllAgree;
}

}  // namespace qavlexo::second_look
