// Tables with a grid of lines, among the blocks and the large regions that are not text.
#include <cstdio>

#include "base/work_arena.h"
#include "layout/box_relations.h"
#include "layout/profiles.h"
#include "layout/regions/regions.h"
#include "layout/tables/candidate_tests.h"
#include "layout/tables/cut_out.h"
#include "layout/tables/ruled_cells.h"
#include "layout/tables/search.h"

namespace qavlexo::table_search {
namespace {

struct CandidateSource {
  void (*cutOut)(const SegmentedPage&, const InclusiveBox&, ImageView);
  int leastHeight;
};

constexpr CandidateSource kBlocks{CutOutBlock, 36};
constexpr CandidateSource kLargeRegions{CutOutRegion, 26};

// Widens each of two opposite margins to the first blank entry of the profile between them, if one is near.
void WidenMargins(std::span<const uint16_t> profile, int8_t& first, int8_t& last) {
  const int depth = std::min<int>({4 * std::max(first, last), int(profile.size()) / 2, INT8_MAX});
  const auto widen = [](int8_t& margin, auto from, int reach) {
    const int inked = int(std::find(from, from + reach, 0) - from);
    if (inked < reach) margin = std::max(margin, int8_t(inked));
  };
  if (depth <= 0) return;
  widen(first, profile.begin(), depth);
  widen(last, profile.rbegin(), depth + 1);
}

// On the page a line may be thicker than the profile of the whole table showed it, or lie askew.
void MeasureCellMargins(ConstImageView image, TableCell& cell) {
  if (cell.darkFill || IsEmpty(cell)) return;
  const BoxRect box = AsBoxRect(cell);
  const int insetX = 2 * std::max(cell.marginLeft, cell.marginRight);
  const int insetY = 2 * std::max(cell.marginTop, cell.marginBottom);
  ProfileBuffer profile;
  CountZeroPerRow(image, MakeBoxRect(box.left + insetX, box.right - insetX, box.top, box.bottom), profile);
  WidenMargins(std::span(profile).first(Height(box)), cell.marginTop, cell.marginBottom);
  CountZeroPerColumn(image, MakeBoxRect(box.left, box.right, box.top + insetY, box.bottom - insetY), profile);
  WidenMargins(std::span(profile).first(Width(box)), cell.marginLeft, cell.marginRight);
}

// Leaves the candidate's cells at hand, in the coordinates of its box; none when it is no table.
LayoutStatus FindCells(TableSearch& search, const InclusiveBox& box, const CandidateSource& source) {
  const int textHeight = search.stats.textHeight;
  search.cells.count = 0;
  if (Height(box) < source.leastHeight || IsTooSmallForTable(box) || IsInsideTable(search, box) ||
      HasSolidRegionInBox(search.page.components, box, textHeight)) {
    return LayoutStatus::kOk;
  }
  const ArenaMark mark;
  const ImageView cutOut = AllocWorkImage(Width(box), Height(box));
  if (!cutOut.pixels) return LayoutStatus::kArenaExhausted;
  source.cutOut(search.page, box, cutOut);
  if (IsMostlyInkImage(cutOut) || IsNotGridPattern(cutOut)) return LayoutStatus::kOk;
  if (Failed(tableDetectANDIdent_iterative(cutOut, search.cells))) {
    std::fputs("Failed to call the function tableDetectANDIdent_iterative!\n", stdout);
    return LayoutStatus::kTableDetectionFailed;
  }
  if (search.cells.count < 2 || !VerifyTableCells(cutOut, Items(search.cells), textHeight)) search.cells.count = 0;
  return LayoutStatus::kOk;
}

LayoutStatus TryCandidate(TableSearch& search, const InclusiveBox& box, const CandidateSource& source) {
  if (!HasRoomForTable(search)) return LayoutStatus::kOk;
  if (const auto status = FindCells(search, box, source); Failed(status)) return status;
  for (TableCell& cell : search.cells) {
    MoveBy(cell, box.left, box.top);
    MeasureCellMargins(search.page.image, cell);
  }
  SnapGridCoordinates(Items(search.cells));
  const int tablesBefore = search.output.tables.count;
  const LayoutStatus status = OfferTable(search, TableOrigin::kRuled);
  if (search.output.tables.count > tablesBefore) MarkTableArea(search.page, box);
  return status;
}

}  // namespace

LayoutStatus DetectRuledTables(TableSearch& search) {
  for (const RegionRecord& block : search.page.blocks) {
    if (block.kind != PageBlockKind::kTableCandidate) continue;
    if (const auto status = TryCandidate(search, block, kBlocks); Failed(status)) return status;
  }
  for (const RegionRecord& region : search.page.components) {
    if (region.kind != RegionKind::kLarge) continue;
    if (const auto status = TryCandidate(search, region, kLargeRegions); Failed(status)) return status;
  }
  return LayoutStatus::kOk;
}

}  // namespace qavlexo::table_search
