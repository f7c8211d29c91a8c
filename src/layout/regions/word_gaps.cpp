/*
 * Opens separator bands that are merely gaps between words of one line, so that the line is not
 * split into blocks. A band must first be small and not part of a longer gutter; then the map must
 * show one line on each side of it, and unless both are low and level, the regions touching the
 * band must line up as well. Bands that fail a test stay as they are.
 */
#include <array>
#include <cstdlib>

#include "layout/regions/blank_bands.h"

namespace qavlexo::segmentation {
namespace {

bool IsWordGapSized(const BlankBand& band, int pageHeight, int gapThreshold) {
  // The shorter a band, the wider it may be. On a page 3200 high with a threshold of 20, a band
  // away from the edges passes with a height below 600 and a width below 30, below 400 and 40, or
  // below 300 and 60.
  const int width = Length(band.lines) - 1, height = Length(band.extent) - 1, shortRun = pageHeight / 16;
  const bool touchesTopOrBottom = band.extent.first == 0 || band.extent.last == pageHeight - 1;
  return (touchesTopOrBottom && height <= 3 * shortRun && width <= 3 * gapThreshold) ||
         (height < 3 * shortRun && 2 * width < 3 * gapThreshold) ||
         (2 * height < 3 * shortRun && width < 3 * gapThreshold) || (height < 2 * shortRun && width < 2 * gapThreshold);
}

bool IsPartOfLongerGutter(const BlankBand& band, const BlankBands& vertical) {
  return std::ranges::any_of(vertical.list, [&](const BlankBand& other) {
    // Looks for a taller band within this one's columns. The band is told from itself by address,
    // so it must be an element of the list and not a copy.
    return &other != &band && Covers(band.lines, other.lines) && Covers(other.extent, band.extent);
  });
}

// The rows of the one text line that touches the band in column `x`. The lines at the band's two ends do not count.
std::optional<Interval> FindLineBeside(ConstImageView map, int x, Interval rows) {
  const auto stretchFrom = [&](int y) {
    return NextRun(y, rows.last, 1, [&](int row) { return At(map, x, row) != MapMark::kSeparator; });
  };
  auto kept = stretchFrom(rows.first);
  if (!kept) return std::nullopt;
  auto next = stretchFrom(kept->last + 1);
  // A stretch that starts at the top end belongs to the line there and is dropped if another
  // follows. Over rows 100 to 400, stretches at 100 to 120, 200 to 230 and 380 to 400 give 200 to
  // 230; a further one at 300 to 320 would give nothing.
  if (next && kept->first == rows.first) {
    kept = next;
    next = stretchFrom(kept->last + 1);
  }
  return next && next->last != rows.last ? std::nullopt : kept;
}

bool AreOneLowLine(Interval left, Interval right) {
  // Lines this low and this level are accepted without a look at their regions.
  return std::abs(left.first - right.first) <= 4 && std::abs(left.last - right.last) <= 4 && Length(left) <= 24;
}

bool MayBeOneLine(Interval left, Interval right, int dominantHeight) {
  // The two must overlap by more than a few rows: beside a line from 100 to 140, the other has to
  // start above row 132.
  if (right.first >= left.last - 8 || left.first >= right.last - 8) return false;
  const int lower = std::min(Length(left), Length(right)), higher = std::max(Length(left), Length(right));
  // A low line may have a much higher neighbour: at a dominant height of 20, a line of 10 rows
  // allows up to 59 and one of 25 rows up to 74.
  return higher < (lower >= dominantHeight ? 3 : 6) * lower;
}

// The rows of the one or two regions that touch one side of a band.
struct Flank {
  // Ordered from top to bottom, which PartnerOf and the comparison in pairs depend on.
  std::array<Interval, 2> regions;
  int count = 0;
};

std::optional<Flank> FindFlank(ConstImageView labels, std::span<const RegionRecord> regions, int x, Interval rows) {
  Flank flank;
  for (int y = rows.first; y <= rows.last; ++y) {
    if (At(labels, x, y) != InkLabel::kText) continue;
    // The owner is the first listed region whose box contains the pixel. Its full rows are kept,
    // even where they reach beyond the line.
    const auto owner =
        std::ranges::find_if(regions, [&](const RegionRecord& region) { return Contains(region, PixelBox(x, y)); });
    // A third region, or ink that no region covers, leaves the flank undecided.
    if (owner == regions.end() || flank.count == 2) return std::nullopt;
    flank.regions[flank.count++] = RowsOf(*owner);
    // Goes on below the region, so that it is not counted twice.
    y = owner->bottom;
  }
  return flank.count > 0 ? std::optional(flank) : std::nullopt;
}

// With `strictTops`, the tops of regions on one baseline must differ by less than the lower one's height.
bool AreAligned(Interval left, Interval right, bool strictTops = false) {
  const int leftSpan = Length(left) - 1, rightSpan = Length(right) - 1, span = std::min(leftSpan, rightSpan);
  const int topShift = std::abs(left.first - right.first), bottomShift = std::abs(left.last - right.last);
  const bool level = topShift <= span / 2 && bottomShift <= span / 2;
  const bool shareTop = topShift < 4 && bottomShift <= span;
  const bool shareBaseline = (strictTops ? topShift < span : topShift <= span) && bottomShift < 4;
  // Covers a small mark low on the left of a tall letter, such as rows 134 to 140 beside 110 to
  // 138: the bottoms differ by 2, and the tops by 24, more than 2 * 28 / 3 = 18.
  const bool stopBeforeLetter = span <= 8 && span == leftSpan && bottomShift < span && topShift > 2 * rightSpan / 3;
  return level || shareTop || shareBaseline || stopBeforeLetter;
}

std::optional<Interval> PartnerOf(Interval single, const Flank& two) {
  // The single region is matched with the one it does not lie clear of. If it overlaps both in
  // height, there is no partner.
  if (single.first > two.regions[0].last) return two.regions[1];
  if (single.last < two.regions[1].first) return two.regions[0];
  return std::nullopt;
}

bool AreAligned(const Flank& left, const Flank& right) {
  if (left.count == right.count) {
    return AreAligned(left.regions[0], right.regions[0]) &&
           (left.count == 1 || AreAligned(left.regions[1], right.regions[1]));
  }
  if (left.count == 1) {
    const auto partner = PartnerOf(left.regions[0], right);
    return partner && AreAligned(left.regions[0], *partner, true);
  }
  const auto partner = PartnerOf(right.regions[0], left);
  // The left region stays the first argument, because the rule for a small mark before a letter
  // works in that direction only.
  return partner && AreAligned(*partner, right.regions[0]);
}

}  // namespace

void ReleaseWordGapBands(ImageView map, ConstImageView labels, const BlankBands& vertical,
                         std::span<const RegionRecord> regions, int gapThreshold, int dominantHeight) {
  for (const BlankBand& band : vertical.list) {
    if (IsMargin(vertical, band) || !IsWordGapSized(band, map.height, gapThreshold)) continue;
    if (IsPartOfLongerGutter(band, vertical)) continue;
    const int leftColumn = band.lines.first - 1, rightColumn = band.lines.last + 1;
    const auto left = FindLineBeside(map, leftColumn, band.extent);
    const auto right = FindLineBeside(map, rightColumn, band.extent);
    if (!left || !right) continue;
    if (!AreOneLowLine(*left, *right)) {
      if (!MayBeOneLine(*left, *right, dominantHeight)) continue;
      const auto leftFlank = FindFlank(labels, regions, leftColumn, *left);
      const auto rightFlank = FindFlank(labels, regions, rightColumn, *right);
      if (!leftFlank || !rightFlank || !AreAligned(*leftFlank, *rightFlank)) continue;
    }
    // Only the rows that both lines share are opened; above and below them the band still
    // separates. Later bands are judged on the map as changed here.
    PaintBox(map, BoxOfLines(Axis::kColumns, band.lines, Shared(*left, *right)), MapMark::kFree);
  }
}

}  // namespace qavlexo::segmentation
