/*
 * Gathers the page regions that lie in one area and judges from their positions whether they stand
 * in lines of text and how many characters those lines hold. CollectRegionsInBox has to run first:
 * it fills the members and the row coverage from which BuildRegionRowBands then works. Coverage
 * counts the members that cross a row or column, so a run of covered rows becomes a band, and a
 * band with enough rows near its peak passes for text. The arrays are indexed by page position and
 * cleared only within the box, so entries outside it are stale. Each projection on columns
 * overwrites the scratch array.
 */
#include "layout/regions/block_stats.h"

#include <cstdlib>

#include "base/arithmetic.h"
#include "base/language.h"

namespace qavlexo::segmentation {
namespace {

// Regions are listed from the top down, so the walk ends at the first one that starts below `lastTop`.
template <class Visit>
void ForEachRegionInside(const SegmentedPage& page, const InclusiveBox& box, int lastTop, Visit visit) {
  for (const RegionRecord& region : page.regions) {
    if (!MayBeMember(region)) continue;
    if (region.top > lastTop) return;
    if (Contains(box, region)) visit(region);
  }
}

// The box alone does not decide, since another area may reach into it; the map must show the mark
// of this area at the region's top left corner. A ragged area may miss that corner, so there the
// other corners and the centre count too.
bool BelongsToArea(ConstImageView map, const RegionRecord& region, bool ragged) {
  const auto isInArea = [&](int x, int y) { return At(map, x, y) == kExamined; };
  if (isInArea(region.left, region.top)) return true;
  return ragged && (isInArea(region.right, region.top) || isInArea(region.left, region.bottom) ||
                    isInArea(region.right, region.bottom) || isInArea(CentreX(region), CentreY(region)));
}

void CountMember(MemberStats& members, const RegionRecord& region) {
  // The test for zero lets the first region replace the blank record; of equal areas the earlier
  // one stays.
  if (members.count == 0 || Area(region) > Area(members.largest)) members.largest = region;
  ++members.count;
  members.solids += region.kind == RegionKind::kSolid;
  members.smallPieces += region.kind == RegionKind::kSmallPiece;
  members.ink += region.pixelCount;
}

void Clear(std::span<int> coverage, Interval lines) {
  std::ranges::fill(coverage.subspan(lines.first, Length(lines)), 0);
}

void Cover(std::span<int> coverage, Interval lines) {
  for (int& count : coverage.subspan(lines.first, Length(lines))) ++count;
}

auto AtLeast(std::span<const int> coverage, int least) {
  return [=](int line) { return coverage[line] >= least; };
}

// Unlike the row coverage, this asks nothing of the map and lets small pieces cover their columns
// as well.
MemberStats ProjectOnColumns(const SegmentedPage& page, const InclusiveBox& box, int lastTop, std::span<int> coverage) {
  MemberStats members{};
  Clear(coverage, ColumnsOf(box));
  ForEachRegionInside(page, box, lastTop, [&](const RegionRecord& region) {
    CountMember(members, region);
    Cover(coverage, ColumnsOf(region));
  });
  return members;
}

// In a line of text nearly all characters share the rows of the short letters.
bool IsLineCore(int coreRows, const RowBand& band, int charHeight) {
  return coreRows >= (charHeight == 8 ? 7 : 8) && coreRows >= Length(band.rows) / 2;
}

// Fewer rows are enough when 15 or more members stand side by side, as chance hardly lines up so
// many.
bool IsCoreOfLongLine(int coreRows, const RowBand& band) {
  return coreRows >= 6 && coreRows >= Length(band.rows) / 3 && band.peak >= 15;
}

int CountLetters(const SegmentedPage& page, const BlockStats& block, const RowBand& band) {
  // The run exists because the peak is the maximum of these same rows. Only the first run at the
  // peak is tried.
  const Interval core = *NextRun(band.rows.first, band.rows.last, 1, AtLeast(block.coverage, band.peak));
  if (IsLineCore(Length(core), band, page.charHeight) || IsCoreOfLongLine(Length(core), band)) return band.peak;
  if (band.peak < 4) return 0;
  const auto nearPeak = AtLeast(block.coverage, band.peak - 1);
  // Widens the core to the rows that one member misses. With a peak of 12 on rows 40 to 43 and 11
  // on the rest of 38 to 46, the core of 4 rows grows to 9, which is enough for a band of 16 rows,
  // and 11 letters are counted.
  const Interval wider = {SkipWhile(core.first, band.rows.first, -1, nearPeak) + 1,
                          SkipWhile(core.last, band.rows.last, 1, nearPeak) - 1};
  return IsLineCore(Length(wider), band, page.charHeight) ? band.peak - 1 : 0;
}

// Ideographs fall into many pieces, but those stand in about square cells.
int CountSquareCells(const SegmentedPage& page, const BlockStats& block, Interval rows, std::span<int> columns) {
  const InclusiveBox strip = Slice(block.box, Axis::kRows, {rows.first, rows.last + 1});
  const MemberStats pieces = ProjectOnColumns(page, strip, rows.last, columns);
  if (pieces.solids > 1 || Misfits(pieces) > pieces.count / 2) return 0;
  const int height = Length(rows);
  int cells = 0, squareCells = 0;
  ForEachRun(ColumnsOf(strip), AtLeast(columns, 1), [&](Interval cell) {
    ++cells;
    // In a band 24 rows high, cells 9 to 31 columns wide pass as square.
    squareCells += Length(cell) > height / 3 && Length(cell) < height + height / 3;
  });
  return squareCells > 3 && squareCells >= (cells + 1) / 2 ? cells : 0;
}

int CountIdeographs(const SegmentedPage& page, const BlockStats& block, const RowBand& band, std::span<int> columns) {
  // Pieces of ideographs cover rows unevenly, so the slack grows with the peak: at a peak of 12,
  // rows with 10 or more count. They need not be adjacent, unlike the core of a line of letters.
  const int slack = band.peak <= 4 ? 0 : band.peak <= 7 ? 1 : band.peak <= 14 ? 2 : 3;
  const int coreRows = CountWhere(band.rows, AtLeast(block.coverage, band.peak - slack));
  if (IsLineCore(coreRows, band, page.charHeight) || IsCoreOfLongLine(coreRows, band)) return band.peak;
  if (Length(band.rows) <= 7) return 0;
  const int cells = CountSquareCells(page, block, band.rows, columns);
  return cells >= band.peak - 2 ? cells : 0;
}

void FindRowBands(const SegmentedPage& page, BlockStats& block, std::span<int> columns) {
  BandStats& bands = block.bands;
  const bool cjk = IsCjk(g_languageId);
  for (int from = block.box.top; const auto rows = NextRun(from, block.box.bottom, 1, AtLeast(block.coverage, 1));) {
    // A ninth band raises the count to 9 and ends the search before anything is written past the
    // list.
    if (++bands.count > kMaxRowBands) return;
    RowBand& band = bands.list[bands.count - 1];
    band = {*rows, 0, PeakCoverage(block.coverage, *rows)};
    if (band.peak >= 3)
      band.charCount = cjk ? CountIdeographs(page, block, band, columns) : CountLetters(page, block, band);
    from = rows->last + 1;
  }
  // A single band in which solids outnumber half of the full-sized members is no line of
  // ideographs: 5 solids among 9 are too many.
  if (cjk && bands.count == 1 && FullSized(block.members) / 2 < block.members.solids) bands.list[0].charCount = 0;
}

// The span must not be empty, as its size is the divisor; both callers see to that.
int MeanThickness(std::span<const RowBand> bands) {
  int sum = 0;
  for (const RowBand& band : bands) sum += Length(band.rows);
  return sum / int(bands.size());
}

void SummariseRowBands(BlockStats& block) {
  BandStats& bands = block.bands;
  const std::span<const RowBand> known = std::span(bands.list).first(std::min(bands.count, kMaxRowBands));
  // Has to come before the last record is replaced below, so that the mean covers the first eight
  // bands.
  bands.meanHeight = MeanThickness(known);
  if (bands.count > kMaxRowBands) {
    const Interval lowest = *NextRun(block.box.bottom, block.box.top, -1, AtLeast(block.coverage, 1));
    bands.list.back() = {lowest, 0, PeakCoverage(block.coverage, lowest)};
    return;
  }
  for (const RowBand& band : known) {
    bands.textBands += IsText(band);
    bands.charCount += band.charCount;
  }
  const int fullSized = FullSized(block.members);
  const bool isOneLine = bands.count == 1 && fullSized > 7 && IsText(bands.list[0]);
  // Several bands share the members evenly: 12 in 6 bands give 2, raised to 3, while 60 in 3 bands
  // give 20, which the next line caps at 10.
  const int typicalCoverage = isOneLine ? bands.charCount : std::max(fullSized / bands.count, 3);
  bands.denseRows = CountWhere(RowsOf(block.box), AtLeast(block.coverage, std::min(typicalCoverage, 10)));
  bands.busyRows = CountWhere(RowsOf(block.box), AtLeast(block.coverage, 3));
}

// Up to four columns of equal width are vertical text of the given height.
bool ReadAsTextColumns(const SegmentedPage& page, BlockStats& block, int height, std::span<int> coverage) {
  // Bands are written only after every test has passed, so a failed attempt leaves them as they
  // were and the row bands can still be used.
  ProjectOnColumns(page, block.box, block.box.bottom - 1, coverage);
  std::array<RowBand, kMaxRowBands> slots;
  BoundedList<RowBand> columns = {slots};
  ForEachRun(ColumnsOf(block.box), AtLeast(coverage, 1), [&](Interval run) {
    const int peak = PeakCoverage(coverage, run);
    Append(columns, {run, peak, peak});
  });
  // Each column needs six members on average: 18 in 3 columns pass, 17 do not.
  if (!InRange(columns.count, 1, 4) || block.members.count / columns.count <= 5) return false;
  const int meanWidth = MeanThickness(Items(columns));
  const auto fits = [&](const RowBand& column) {
    return Length(column.rows) > 8 && std::abs(Length(column.rows) - meanWidth) <= 3;
  };
  if (!std::ranges::all_of(columns, fits)) return false;
  std::ranges::copy(columns, block.bands.list.begin());
  // When the height of the box is passed in, the added 1 lifts the mean above what row bands can
  // reach: 200 rows give 201.
  block.bands.meanHeight = height + 1;
  return true;
}

bool HasShapeOfTextColumn(const SegmentedPage& page, const BlockStats& block) {
  const MemberStats& members = block.members;
  return Height(block.box) >= 5 * Width(block.box) - 2 && Width(block.box) >= page.charHeight - 2 &&
         members.count >= 6 && members.smallPieces <= members.count / 3 + 1 && members.solids <= 1;
}

// Needs at least one band, as the last one is looked up. With fewer than 6 members the final test
// cannot hold.
bool HasBandsOfTextColumns(const SegmentedPage& page, const BlockStats& block) {
  const BandStats& bands = block.bands;
  return bands.count <= 3 && Length(bands.list[bands.count - 1].rows) > 3 * Width(block.box) &&
         bands.meanHeight > 8 * page.charHeight && bands.charCount < block.members.count / 6;
}

}  // namespace

void CollectRegionsInBox(const SegmentedPage& page, BlockStats& block) {
  block.members = {};
  Clear(block.coverage, RowsOf(block.box));
  ForEachRegionInside(page, block.box, block.box.bottom, [&](const RegionRecord& region) {
    if (!BelongsToArea(page.map, region, block.ragged)) return;
    CountMember(block.members, region);
    // Small pieces count as members but cover no rows; otherwise a dot or scrap between two lines
    // could join their bands.
    if (region.kind != RegionKind::kSmallPiece) Cover(block.coverage, RowsOf(region));
  });
}

// The interval must hold at least one line, since an empty range has no maximum.
int PeakCoverage(std::span<const int> coverage, Interval lines) {
  return std::ranges::max(coverage.subspan(lines.first, Length(lines)));
}

void BuildRegionRowBands(const SegmentedPage& page, BlockStats& block, std::span<int> columnScratch) {
  block.bands = {};
  const bool japanese = g_languageId == LanguageId::kJapanese;
  if (japanese && HasShapeOfTextColumn(page, block) &&
      ReadAsTextColumns(page, block, Height(block.box), columnScratch)) {
    return;
  }
  FindRowBands(page, block, columnScratch);
  // Without a band the figures stay zero; going on would divide by the count.
  if (block.bands.count == 0) return;
  SummariseRowBands(block);
  if (japanese && HasBandsOfTextColumns(page, block)) {
    ReadAsTextColumns(page, block, Length(block.bands.list[block.bands.count - 1].rows), columnScratch);
  }
}

}  // namespace qavlexo::segmentation
