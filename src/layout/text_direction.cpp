/*
 * Counts the zero pixels in each row and column of a box, condenses the two profiles into valleys
 * and variances, and lets a rule turn this evidence into a direction. The three public routines
 * share Decide and differ in the rule they hand it; two of them consult their rule for Japanese
 * alone. DirectionByShape underlies all three rules, but the block rule asks it first and the
 * variances second, while the region rule does the reverse. The rules write their thresholds as
 * integer products, so that no division rounds them.
 */
#include "layout/text_direction.h"

#include <optional>

#include "base/language.h"
#include "base/work_arena.h"
#include "layout/profiles.h"
#include "preprocess/preprocess.h"

namespace qavlexo {
namespace {

using enum TextDirection;

struct DirectionEvidence {
  int width;
  int height;
  int textHeight;
  ProfileValleys rowValleys;
  ProfileValleys columnValleys;
  // The variances of the two profiles: lines and the gaps between them make the one across them vary most.
  int64_t rowSpread;
  int64_t columnSpread;
};

// A variance of 0 would let a ratio test pass however small the other variance is.
bool HasBothSpreads(const DirectionEvidence& box) { return box.rowSpread > 0 && box.columnSpread > 0; }

TextDirection CompareProfileSpreads(const DirectionEvidence& box) {
  if (!HasBothSpreads(box)) return kUndecided;
  // Rows win with over 2.2 times the other variance, columns with over 1.5 times. For a row
  // variance of 100, a column variance of 45 gives horizontal (990 < 1000), 151 gives vertical
  // (300 < 302), and 46 to 150 leave it open.
  if (22 * box.columnSpread < 10 * box.rowSpread) return kHorizontal;
  return 3 * box.rowSpread < 2 * box.columnSpread ? kVertical : kUndecided;
}

bool IsLowAndWide(const DirectionEvidence& box) {
  return 2 * box.height < 9 * box.textHeight && box.width >= 2 * box.height;
}

// Starts at the height where IsLowAndWide stops, 4.5 text heights, so no box passes both.
bool IsNarrowAndTall(const DirectionEvidence& box) {
  return 2 * box.height >= 9 * box.textHeight && 10 * box.width < 47 * box.textHeight &&
         10 * box.height >= 19 * box.width;
}

// Columns set far apart leave fewer valleys than their width asks for. What lies between the valleys is then no wider
// than a column of characters, unlike the blocks of rows on either side of a gutter. The characters down a column
// stand close, unlike the rows of a table of short items set far apart.
bool HasNarrowInkBetweenValleys(const DirectionEvidence& box) {
  const ProfileValleys& valleys = box.columnValleys;
  // Close to the width outside the valleys, as the mean is rounded. The limit is two text heights
  // for each of the count + 1 strips: 300 wide with 2 valleys of 40 leaves 220, which is under 240
  // at a text height of 40.
  const int64_t ink = box.width - int64_t{valleys.count} * valleys.meanLength;
  return valleys.count > 0 && ink < int64_t{2} * box.textHeight * (valleys.count + 1) &&
         2 * box.rowValleys.meanLength < box.textHeight;
}

// Enough valleys for the width, in a box that is not a single row.
bool HasColumnsOfText(const DirectionEvidence& box) {
  const bool isSingleRow = 5 * box.height < box.width && 2 * box.height < 3 * box.textHeight;
  // 400 wide at a text height of 20 needs 5 valleys (4000 < 4100). Without valleys this is false.
  const bool hasValleysEnough = 10 * box.width < int64_t{41} * box.textHeight * box.columnValleys.count;
  return (hasValleysEnough || HasNarrowInkBetweenValleys(box)) && !isSingleRow;
}

bool HasRowsOfText(const DirectionEvidence& box) {
  const bool isSingleColumn = 38 * box.width < 10 * box.height && 10 * box.width < 17 * box.textHeight;
  return 10 * box.height < int64_t{56} * box.textHeight * box.rowValleys.count && !isSingleColumn;
}

// Tests only the direction whose valleys are longer on average: when HasColumnsOfText fails, the
// rows get no try. A tie goes to the rows.
std::optional<TextDirection> DirectionByValleys(const DirectionEvidence& box) {
  if (box.rowValleys.meanLength <= 0 && box.columnValleys.meanLength <= 0) return std::nullopt;
  if (box.height < 6 * box.textHeight && box.width >= 8 * box.height) return kHorizontal;
  if (box.width < 6 * box.textHeight && box.height >= 8 * box.width) return kVertical;
  // The gaps between lines are wider than those between characters.
  if (box.rowValleys.meanLength < box.columnValleys.meanLength) {
    if (HasColumnsOfText(box)) return kVertical;
  } else if (HasRowsOfText(box)) {
    return kHorizontal;
  }
  return std::nullopt;
}

TextDirection DirectionByShape(const DirectionEvidence& box) {
  if (IsLowAndWide(box)) return kHorizontalByShape;
  if (IsNarrowAndTall(box)) return kVerticalByShape;
  if (const auto direction = DirectionByValleys(box)) return *direction;
  if (3 * box.height < box.width && box.rowValleys.count == 0) return kHorizontalByShape;
  // A box 100 wide and 281 high is vertical by shape (2800 < 2810) unless it has two or more
  // column valleys; at 280 high it stays undecided.
  return 28 * box.width >= 10 * box.height || box.columnValleys.count > 1 ? kUndecided : kVerticalByShape;
}

bool SaysVertical(TextDirection direction) { return direction == kVertical || direction == kVerticalByShape; }

TextDirection BlockDirection(const DirectionEvidence& box) {
  const TextDirection byShape = DirectionByShape(box);
  const bool isVertical =
      byShape == kUndecided ? HasBothSpreads(box) && 28 * box.rowSpread < 10 * box.columnSpread : SaysVertical(byShape);
  return isVertical ? kVertical : kHorizontal;
}

TextDirection RegionDirection(const DirectionEvidence& box) {
  const TextDirection bySpreads = CompareProfileSpreads(box);
  const bool shapeSaysVertical = SaysVertical(DirectionByShape(box));
  if (bySpreads == kUndecided) return shapeSaysVertical ? kVertical : kHorizontal;
  // Over 2.5 to 1. With a row variance of 100, a column variance of 200 still needs the shape to
  // agree; from 251 on it does not (500 < 502).
  const bool spreadsLeaveNoDoubt = 5 * box.rowSpread < 2 * box.columnSpread;
  return bySpreads == kVertical && (shapeSaysVertical || spreadsLeaveNoDoubt) ? kVertical : kHorizontal;
}

// On failure `direction` keeps the value that the caller gave it.
LayoutStatus Decide(TextDirection (*rule)(const DirectionEvidence&), ConstImageView image, const BoxRect& box,
                    int textHeight, TextDirection& direction) {
  const ArenaMark mark;
  const std::span<uint16_t> rows = AllocWorkArray<uint16_t>(std::max(Height(box), 0));
  const std::span<uint16_t> columns = AllocWorkArray<uint16_t>(std::max(Width(box), 0));
  if (AnyMissing(rows, columns)) return LayoutStatus::kArenaExhausted;
  CountZeroPerRow(image, box, rows);
  CountZeroPerColumn(image, box, columns);
  direction =
      rule({Width(box), Height(box), textHeight, MeasureProfileValleys(rows, textHeight),
            MeasureProfileValleys(columns, textHeight), ComputeProfileVariance(rows), ComputeProfileVariance(columns)});
  return LayoutStatus::kOk;
}

}  // namespace

ProfileValleys MeasureProfileValleys(std::span<const uint16_t> profile, int textHeight) {
  const ProfileRange inked = NonZeroRange(profile);
  const int low = MeanOfRange(profile, inked) / 10;
  // At a text height of 20 a valley must be at least 4 long (200 / 43), which leaves out narrower
  // gaps.
  const int shortestValley = 10 * textHeight / 43;
  int count = 0;
  int sum = 0;
  ForEachProfileRun(
      profile, inked, [low](int ink) { return ink <= low; },
      [&](ProfileRange valley) {
        if (Length(valley) < shortestValley) return;
        ++count;
        sum += Length(valley);
      });
  // Adding half the count rounds to nearest: lengths 5 and 8 give (13 + 1) / 2 = 7.
  return {count, count > 0 ? (sum + count / 2) / count : 0};
}

LayoutStatus RefineDirectionByShape(ConstImageView image, const BoxRect& box, int textHeight,
                                    TextDirection& direction) {
  return Decide(DirectionByShape, image, box, textHeight, direction);
}

LayoutStatus DetectTextDirection(ConstImageView image, const BoxRect& box, int textHeight, TextDirection& direction) {
  // Set first, so that other languages and an exhausted arena both leave a usable answer.
  direction = kHorizontal;
  return g_languageId == LanguageId::kJapanese ? Decide(BlockDirection, image, box, textHeight, direction)
                                               : LayoutStatus::kOk;
}

LayoutStatus DetectRegionDirection(ConstImageView image, const BoxRect& box, int textHeight, TextDirection& direction) {
  direction = kHorizontal;
  return g_languageId == LanguageId::kJapanese ? Decide(RegionDirection, image, box, textHeight, direction)
                                               : LayoutStatus::kOk;
}

}  // namespace qavlexo
