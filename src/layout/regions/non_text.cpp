// The rules that tell figures, symbols and scattered ink from text by the statistics of an area.
#include <cstdlib>

#include "base/arithmetic.h"
#include "base/language.h"
#include "layout/regions/block_stats.h"

namespace qavlexo::segmentation {
namespace {

// Holds references into the block, so it must not outlive it or be kept across a cut that changes
// the block.
struct Evidence {
  const BlockStats& block;
  const MemberStats& members;
  const BandStats& bands;
  int width, height;
  int charHeight;
  int pageWidth;
};

Evidence EvidenceOf(const SegmentedPage& page, const BlockStats& block) {
  return {block, block.members, block.bands, Width(block.box), Height(block.box), page.charHeight, page.map.width};
}

bool SidesExceed(const Evidence& area, int length) { return area.width > length && area.height > length; }
bool SidesBelow(const Evidence& area, int length) { return area.width < length && area.height < length; }
bool HasNoTextBand(const Evidence& area) { return area.bands.textBands == 0; }
bool IsOneNonTextBand(const Evidence& area) { return area.bands.count == 1 && HasNoTextBand(area); }
bool HasFewDenseRows(const Evidence& area) { return area.bands.denseRows < 8; }
bool HasSeveralBands(const Evidence& area) { return InRange(area.bands.count, 3, kMaxRowBands); }
// Up to 31 members the floor of 3 characters applies; 80 members allow 10.
bool HasFewCharacters(const Evidence& area) { return area.bands.charCount <= std::max(area.members.count / 8, 3); }
bool HasHardlyAnyText(const Evidence& area) {
  return HasFewDenseRows(area) && area.bands.textBands < 2 && HasFewCharacters(area);
}
// Nowhere do three members stand side by side.
bool HasOnlyLoneMembers(const Evidence& area) {
  return HasNoTextBand(area) && area.bands.denseRows == 0 && area.bands.busyRows == 0;
}

bool IsRaggedTallFigure(const Evidence& area) {
  // With a charHeight of 20 the bands must average more than 260 rows.
  return area.block.ragged && area.members.count < 41 && area.bands.meanHeight > 13 * area.charHeight &&
         HasNoTextBand(area);
}

bool IsNearlyAllMisfits(const Evidence& area) {
  const int count = area.members.count, misfits = Misfits(area.members);
  // One fitting member is forgiven from four members on: 3 misfits of 4 qualify, 2 of 3 do not.
  // Between 10 and 19 members, ten misfits are enough, which for 19 is just over half.
  return misfits == count || (count > 3 && misfits == count - 1) || (InRange(count, 10, 19) && misfits > 9);
}

bool IsFilledByOneFigure(const Evidence& area) {
  const MemberStats& members = area.members;
  // True when the largest member's ink exceeds three fifths of the box: in a box of 100 by 50 it
  // needs more than 3000 pixels. The 64-bit factors keep the products from overflowing on large
  // areas.
  const bool mostlyInk = 3 * int64_t{area.width} * area.height < 5 * int64_t{members.largest.pixelCount};
  if (members.count == 1) {
    // With a charHeight of 20, a side of 170 passes beside one of 90 but not beside one of 80,
    // which makes the shape too thin.
    const auto isLongButNotThin = [&](int side, int other) { return side > 8 * area.charHeight && side < 2 * other; };
    return mostlyInk && (isLongButNotThin(area.height, area.width) || isLongButNotThin(area.width, area.height));
  }
  const bool large = SidesExceed(area, 4 * area.charHeight) && area.width + area.height > 10 * area.charHeight;
  // The largest member must reach to within a pixel of all four sides. With a moderate number of
  // members that is enough, however little ink it has, so an outline drawn around a few others
  // qualifies too.
  return large && Contains(members.largest, Inset(area.block.box, 1)) &&
         ((members.count <= 10 && members.smallPieces > 0 && mostlyInk) || InRange(members.count, 3, 20));
}

bool IsLargeAndThinlyPopulated(const Evidence& area) {
  return FullSized(area.members) > 9 && area.members.count <= 20 && HasSeveralBands(area) &&
         SidesExceed(area, 8 * area.charHeight) && HasFewDenseRows(area);
}

// Looks for bands that hold several members yet seldom have them side by side: three bands must
// show fewer than 16 busy rows, or have few dense rows and characters for under a third of the
// members.
bool IsWideWithIdleBands(const Evidence& area) {
  const int count = area.members.count;
  const BandStats& bands = area.bands;
  // The range test on the bands stands before the division and keeps it from dividing by zero. The
  // quotient is rounded down, so 8 members in 3 bands fail and 9 pass.
  return area.height < area.width && InRange(count, 6, 20) && InRange(bands.count, 2, kMaxRowBands) &&
         count / bands.count > 2 &&
         (bands.busyRows < 8 * bands.count - 8 || (HasFewDenseRows(area) && bands.charCount < count / 3));
}

bool IsTwoStackedMarks(const Evidence& area) {
  const auto& list = area.bands.list;
  // The list entries are read only after the count has proved that there are two bands.
  return area.members.count < 4 && area.width > area.height && area.bands.count == 2 &&
         std::abs(Length(list[0].rows) - Length(list[1].rows)) < 8 && HasOnlyLoneMembers(area);
}

bool IsOneBandOfStrokes(const Evidence& area) {
  const int count = area.members.count;
  // Members strung out along a low band: four of them in a height of 10 need a width of at least
  // 120.
  const bool fewAndLong = area.bands.denseRows == 0 && count > 1 && 3 * count * area.height <= area.width;
  // The opposite case, members crowded into little width: 10 full-sized ones in a height of 40 may
  // take up at most 80 columns.
  const bool piledUp = InRange(count, 11, 19) && area.bands.busyRows < 3 * area.bands.meanHeight / 5 &&
                       area.width <= FullSized(area.members) * area.height / 5;
  return IsOneNonTextBand(area) && (fewAndLong || piledUp);
}

bool IsTallStackOfMarks(const Evidence& area) {
  return HasSeveralBands(area) && area.members.count >= 2 * area.bands.count && HasNoTextBand(area) &&
         area.bands.busyRows < 8 && area.height > 2 * area.width;
}

bool IsLargeAndDotted(const Evidence& area) {
  const int fullSized = FullSized(area.members);
  // Full-sized members must average fewer than three to a band: with 5 bands, at most 14.
  return area.members.count > 19 && fullSized < 20 && area.members.smallPieces > 5 && HasSeveralBands(area) &&
         SidesExceed(area, 8 * area.charHeight) && fullSized < 3 * area.bands.count;
}

// HasHardlyAnyText lets one text band pass, but the last condition accepts it only from five bands
// on. On a page 1600 wide both sides must exceed 200.
bool IsDrawingWithSolids(const Evidence& area, int maxBands) {
  const MemberStats& members = area.members;
  return InRange(members.count, 21, 80) && SidesExceed(area, area.pageWidth / 8) && members.solids > 0 &&
         members.smallPieces > 4 && InRange(area.bands.count, 1, maxBands) && HasHardlyAnyText(area) &&
         (area.bands.count > 4 || HasNoTextBand(area));
}

// Takes over where IsDrawingWithSolids ends, at more than 80 members. It asks for no solids, but
// for 20 misfits, and for fewer dense rows than an average band has rows.
bool IsBusyDrawing(const Evidence& area, int maxBands) {
  return InRange(area.members.count, 81, 160) && SidesExceed(area, area.pageWidth / 8) && Misfits(area.members) >= 20 &&
         InRange(area.bands.count, 5, maxBands) && area.bands.denseRows < area.bands.meanHeight && HasNoTextBand(area);
}

// Sets no limit on size or member count, so both callers ask it only about small patches.
bool IsDottedPatch(const Evidence& area) { return area.members.smallPieces > 10 && HasHardlyAnyText(area); }

// For alphabetic pages.

bool IsOneBandOfMisfits(const Evidence& area) {
  return InRange(area.members.count, 5, 20) && Misfits(area.members) > area.members.count / 2 && IsOneNonTextBand(area);
}

bool IsOneWideUnevenBand(const Evidence& area) {
  return FullSized(area.members) > 4 && area.height < area.width && IsOneNonTextBand(area) &&
         area.bands.denseRows < 3 && area.bands.busyRows < area.height / 2;
}

bool IsScatteredOverBands(const Evidence& area) {
  const BandStats& bands = area.bands;
  if (!InRange(area.members.count, 4, 19) || area.width <= 2 * area.height / 3 || bands.count <= 1) return false;
  // The last product is two thirds of the rows in all bands: three bands averaging 30 rows need
  // fewer than 60 dense rows. Solids among the members make up for a text band.
  return HasOnlyLoneMembers(area) ||
         ((area.members.solids > 0 || HasNoTextBand(area)) && bands.charCount <= area.members.count / 2 &&
          bands.denseRows < 2 * bands.meanHeight / 3 * bands.count);
}

bool IsFigureOverMark(const Evidence& area) {
  const auto& list = area.bands.list;
  // The order of the bands matters: 50 rows followed by 20 qualify, 20 followed by 50 do not.
  return area.bands.count == 2 && area.members.count == 2 && Length(list[0].rows) > 2 * Length(list[1].rows);
}

bool IsOneBandOfUprightBars(const Evidence& area) {
  const int count = area.members.count;
  // The range test also keeps the count from being zero in the division. Ten members in a width of
  // 300 get 30 columns each, narrow enough once the height is 250.
  return IsOneNonTextBand(area) && InRange(count, 6, 14) && area.height > 10 * area.charHeight &&
         area.members.smallPieces == 0 && area.width / count < area.height / 8;
}

bool IsNonTextAmongLetters(const Evidence& area) {
  const bool smallPatch = InRange(area.members.count, 21, 50) && SidesBelow(area, area.pageWidth / 16);
  return IsOneBandOfMisfits(area) || IsOneWideUnevenBand(area) || IsScatteredOverBands(area) ||
         IsFigureOverMark(area) || IsOneBandOfUprightBars(area) || IsDrawingWithSolids(area, kMaxRowBands + 1) ||
         (smallPatch && IsDottedPatch(area)) || IsBusyDrawing(area, 7);
}

// For CJK pages.

bool IsRaggedWithMisfits(const Evidence& area) {
  return area.block.ragged && Misfits(area.members) > area.members.count / 4 && HasNoTextBand(area);
}

bool IsLargeWithoutLines(const Evidence& area) {
  if (!SidesExceed(area, 8 * area.charHeight) || !HasNoTextBand(area)) return false;
  const int count = area.members.count, smallPieces = area.members.smallPieces, bandCount = area.bands.count;
  // One band with so few members needs no further proof; the other cases also ask for bands
  // averaging more than four character heights.
  if (bandCount == 1 && count < 4) return true;
  return area.bands.meanHeight > 4 * area.charHeight &&
         ((bandCount == 2 && InRange(count, 11, 20)) ||
          (bandCount < 3 && count >= 15 && smallPieces > count / 3 && smallPieces >= 10));
}

bool IsStripedPatch(const Evidence& area) {
  return Misfits(area.members) > 9 && HasSeveralBands(area) && HasNoTextBand(area);
}

bool IsCrowdOfMisfits(const Evidence& area) {
  const int count = area.members.count, solids = area.members.solids, smallPieces = area.members.smallPieces;
  // Judges by the mix of members alone, whatever the bands or shape. The share of small pieces
  // that suffices falls as the crowd grows: 36 of 60, but 100 of 200. Areas of 20 members or fewer
  // never qualify.
  return (count > 20 && (solids >= 3 * count / 5 || solids + smallPieces >= 4 * count / 5)) ||
         (count > 50 && smallPieces >= 3 * count / 5) || (count > 160 && smallPieces >= count / 2);
}

bool IsMostlyThinBands(const Evidence& area) {
  const BandStats& bands = area.bands;
  const int count = area.members.count;
  // At least half of the bands, rounded up, must be under 8 rows high: 3 of 5, and also 3 of 6.
  return InRange(count, 21, 80) && Misfits(area.members) >= 2 * count / 5 && InRange(bands.count, 5, kMaxRowBands) &&
         HasNoTextBand(area) &&
         CountWhere({0, bands.count - 1}, [&](int band) { return Length(bands.list[band].rows) < 8; }) >=
             (bands.count + 1) / 2;
}

bool IsNonTextAmongIdeographs(const Evidence& area) {
  // On a page 1600 wide a small patch stays below 160 each way, against 100 in the alphabetic
  // rules.
  const bool smallPatch = InRange(area.members.count, 21, 40) && SidesBelow(area, area.pageWidth / 10);
  return IsRaggedWithMisfits(area) || IsLargeWithoutLines(area) || IsDrawingWithSolids(area, kMaxRowBands) ||
         (smallPatch && (IsDottedPatch(area) || IsStripedPatch(area))) || IsBusyDrawing(area, kMaxRowBands) ||
         IsCrowdOfMisfits(area) || IsMostlyThinBands(area);
}

// Reasons for doubt.

bool HasTooFewMembers(const Evidence& area) {
  const MemberStats& members = area.members;
  const int fullSized = FullSized(members);
  const bool besideSolid = fullSized <= 10 && members.solids >= 1 && area.bands.textBands < area.bands.count &&
                           area.bands.charCount < 5 && Misfits(members) > 1;
  // A ragged area needs 20 full-sized members to escape doubt, even if it has text bands.
  return (fullSized < 5 && HasNoTextBand(area)) || besideSolid || (area.block.ragged && fullSized < 20);
}

bool HasWeakLines(const Evidence& area) {
  const int count = area.members.count;
  const BandStats& bands = area.bands;
  const bool oneLooseBand = bands.count == 1 && HasFewDenseRows(area);
  // Few members must at least fill their lines: 8 full-sized ones in 3 bands fall short of the 9
  // needed.
  return (InRange(count, 5, 10) && (FullSized(area.members) < 3 * bands.count || oneLooseBand)) ||
         (count < 20 && bands.meanHeight < area.charHeight && (HasNoTextBand(area) || oneLooseBand)) ||
         (InRange(count, 11, 19) && bands.count >= 3 && HasNoTextBand(area) && bands.busyRows < bands.meanHeight / 2);
}

// More characters than fit on a line, if they are at least half as wide as high.
bool IsOvercrowded(const Evidence& area) {
  const MemberStats& members = area.members;
  const int bandCount = area.bands.count;
  // A box 100 wide and 40 high has room for 5 characters, so 6 are too many. Both divisions by the
  // height need a box that is not empty.
  if (members.count <= 20 && bandCount == 1 && area.bands.charCount > 2 * area.width / area.height) return true;
  // With several bands the width is measured against the height of one band: in 100 by 80 with 2
  // bands the limit is 5 fitting members a band.
  return members.count < 20 && members.smallPieces >= 1 && HasFewDenseRows(area) &&
         InRange(bandCount, 1, kMaxRowBands) &&
         (members.count - Misfits(members)) / bandCount > 2 * area.width * bandCount / area.height;
}

}  // namespace

// One rule that applies is enough. The rules only read the evidence, so their order does not
// affect the answer; the script of the page decides which group is asked last.
bool IsNonTextBlockByStats(const SegmentedPage& page, const BlockStats& block) {
  const Evidence area = EvidenceOf(page, block);
  return IsRaggedTallFigure(area) || IsNearlyAllMisfits(area) || IsFilledByOneFigure(area) ||
         IsLargeAndThinlyPopulated(area) || IsWideWithIdleBands(area) || IsTwoStackedMarks(area) ||
         IsOneBandOfStrokes(area) || IsTallStackOfMarks(area) || IsLargeAndDotted(area) ||
         (IsCjk(g_languageId) ? IsNonTextAmongIdeographs(area) : IsNonTextAmongLetters(area));
}

// JudgeByBands asks this only after the non-text rules have found nothing. The last test doubts
// areas with less than a twentieth of ink, such as under 500 pixels in 10000.
bool IsUncertainBlock(const SegmentedPage& page, const BlockStats& block) {
  const Evidence area = EvidenceOf(page, block);
  return HasTooFewMembers(area) || HasWeakLines(area) || IsOvercrowded(area) || block.members.ink < block.areaSize / 20;
}

}  // namespace qavlexo::segmentation
