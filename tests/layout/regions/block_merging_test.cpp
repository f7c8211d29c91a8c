/*
 * Runs the passes that merge, add or drop page blocks, one at a time, on a blank page of 1000 x
 * 1000 pixels. RunPass turns plain pairs of kind and box into block and region records, paints the
 * blocks into the map, calls the pass and reads the blocks back. A pass therefore has to keep two
 * things in step: the block list, whose order is compared as well, and the map.
 */
#include "layout/regions/block_merging.h"

#include "drawn_page.h"

namespace qavlexo::segmentation {
namespace {

constexpr int kText = PageBlockKind::kText, kUncertain = PageBlockKind::kUncertain;
constexpr int kCandidate = PageBlockKind::kTableCandidate;

using Pass = void (*)(const SegmentedPage&, BlockList&);
using Boxes = std::vector<KindAndBox>;

// The blocks have one member each. Checks that the map agrees with what is left.
Boxes RunPass(Pass pass, const Boxes& blocks, const Boxes& regions = {}, int capacity = kMaxPageBlocks) {
  DrawnPage page(1000, 1000);
  // A shorter span makes the list full early, which lets a test see what a pass does when it has
  // no slot for a new block.
  page.blocks.slots = page.blocks.slots.first(capacity);
  FillImage(page.map, MapMark::kSeparator);
  for (const auto& [kind, box] : blocks) {
    Append(page.blocks, {box, 0, Area(box), int16_t(kind), 1});
    // Blocks are painted in list order, so where two overlap the later one owns the pixels.
    PaintBox(page.map, box, kind);
  }
  for (const auto& [kind, box] : regions) Append(page.regions, {box, 0, 0, int16_t(kind), -1});
  pass({page.image, page.map, Items(page.regions), 10}, page.blocks);
  for (const auto& [kind, box] : blocks) {
    // The first surviving block that contains the whole input box decides the expected mark, and
    // separator is expected if there is none. Order matters here: a text label listed before the
    // candidate around it is still checked as text. Just the top left pixel of each input box is
    // compared.
    const auto owner = std::ranges::find_if(page.blocks, [&](auto& block) { return Contains(block, box); });
    EXPECT_EQ(At(page.map, box.left, box.top), owner == page.blocks.end() ? MapMark::kSeparator : owner->kind);
  }
  return KindsAndBoxes(page.blocks);
}

TEST(BlockMerging, CandidateGrowsOverCrossingBlocksUnlessTextIsInTheWay) {
  // The third block touches neither of the others at first. It is reached only after the candidate
  // has taken the second and grown to 100-239 both ways, which then crosses 230-279. As text, that
  // same block stops the whole chain, including the first step.
  const Boxes chain = {{kCandidate, Sized(100, 100, 100, 100)},
                       {kUncertain, Sized(190, 190, 50, 50)},
                       {kUncertain, Sized(230, 100, 50, 20)}};
  EXPECT_EQ(RunPass(MergeTableCandidateBlocks, chain), (Boxes{{kCandidate, Sized(100, 100, 180, 140)}}));
  Boxes withText = chain;
  withText[2].kind = kText;
  EXPECT_EQ(RunPass(MergeTableCandidateBlocks, withText), withText);
}

TEST(BlockMerging, RegionsBecomeCandidates) {
  const InclusiveBox outer = Sized(100, 100, 500, 500);
  const KindAndBox text = {kText, Sized(200, 200, 100, 20)}, scrap = {kUncertain, Sized(200, 300, 20, 20)};
  const KindAndBox large = {RegionKind::kLarge, outer}, frame = {RegionKind::kNonText, outer};
  const KindAndBox rule = {RegionKind::kHorizontalRule, Sized(500, 400, 200, 2)};
  // A large region swallows the scrap inside it but leaves the text as a block of its own, listed
  // ahead of the new candidate.
  EXPECT_EQ(RunPass(AddTableCandidateBlocks, {text, scrap}, {large}), (Boxes{text, {kCandidate, outer}}));
  EXPECT_EQ(RunPass(AddTableCandidateBlocks, {text, scrap}, {frame}), (Boxes{text, scrap}));
  // Here the text is gone and a rule at x 500-699 crosses the frame at 100-599, so the candidate
  // covers both, x 100-699.
  EXPECT_EQ(RunPass(AddTableCandidateBlocks, {scrap}, {frame, rule}), (Boxes{{kCandidate, Sized(100, 100, 600, 500)}}));
  // With the single slot taken by the scrap there is no room for a candidate, and the scrap must
  // not be lost.
  EXPECT_EQ(RunPass(AddTableCandidateBlocks, {scrap}, {large}, 1), (Boxes{scrap}));
}

TEST(BlockMerging, CrowdedFigureLeavesItsLabelsAsText) {
  const InclusiveBox outer = Sized(100, 100, 700, 500), labelEnd = Sized(305, 200, 10, 20);
  const KindAndBox label = {kText, Sized(200, 200, 100, 20)}, otherLabel = {kText, Sized(200, 260, 100, 20)};
  Boxes blocks = {label, otherLabel, {kUncertain, labelEnd}};
  // The 17 parts start at x 120 to 680 and end by 699, all inside the outer box, so they vanish
  // into one candidate. The uncertain labelEnd lies five columns right of a label on the same rows
  // and becomes text.
  for (int part = 0; part < 17; ++part) blocks.push_back({kCandidate, Sized(120 + 35 * part, 400, 20, 20)});
  EXPECT_EQ(RunPass(AddTableCandidateBlocks, blocks, {{RegionKind::kLarge, outer}}),
            (Boxes{label, otherLabel, {kText, labelEnd}, {kCandidate, outer}}));
}

TEST(BlockMerging, ScrapsJoinTheirNeighbourOrGo) {
  const KindAndBox figure = {kCandidate, Sized(100, 100, 200, 200)}, line = {kText, Sized(100, 500, 300, 20)};
  // The scraps lie 20 columns from the figure and 10 from the line. Once the pass acts, they widen
  // these to x 100-329 and 100-419.
  Boxes blocks = {figure, {kUncertain, Sized(320, 150, 10, 10)}, line, {kUncertain, Sized(410, 500, 10, 20)}};
  EXPECT_EQ(RunPass(MergeBlocksWithNearest, blocks), blocks) << "too few blocks";
  // The fifth block is what makes the pass act; being small and far from the others, it is itself
  // dropped.
  blocks.push_back({kCandidate, Sized(800, 800, 15, 15)});
  EXPECT_EQ(RunPass(MergeBlocksWithNearest, blocks),
            (Boxes{{kCandidate, Sized(100, 100, 230, 200)}, {kText, Sized(100, 500, 320, 20)}}));
}

TEST(BlockMerging, CandidatesOfOneSizeMergeOnlyWhenClose) {
  struct Case {
    int gap, width;
    bool merged;
  };
  for (const Case pair : {Case{10, 100, true}, Case{11, 100, false}, Case{40, 30, true}, Case{41, 30, false}}) {
    const Boxes blocks = {{kCandidate, Sized(100, 100, 100, 100)},
                          {kCandidate, Sized(199 + pair.gap, 120, pair.width, 100)}};
    const Boxes both = {{kCandidate, Union(blocks[0].box, blocks[1].box)}};
    EXPECT_EQ(RunPass(MergeNearbyTableCandidates, blocks), pair.merged ? both : blocks);
  }
}

TEST(BlockMerging, UncertainSliversAndStrayMarksGo) {
  // The word and the stray mark have the same size and differ in distance: 20 empty rows below the
  // text against 400.
  const KindAndBox text = {kText, Sized(500, 100, 420, 300)}, word = {kUncertain, Sized(500, 420, 30, 12)};
  const KindAndBox sliver = {kUncertain, Sized(980, 200, 5, 30)}, stray = {kUncertain, Sized(500, 800, 30, 12)};
  EXPECT_EQ(RunPass(ResolveUncertainBlocks, {text, sliver, word, stray}), (Boxes{text, word}));
}

// A lone mark far from the rest stays when it keeps the level of a line across the head or foot of the page, as a
// page number does, but only when it is the size of a figure; level with a heading further in it is still dirt.
TEST(BlockMerging, ALoneMarkLevelWithALineStaysOnlyWhenItIsTheSizeOfAFigureInTheHeadOrFoot) {
  const KindAndBox foot = {kText, Sized(100, 950, 300, 20)}, heading = {kText, Sized(100, 500, 300, 20)};
  const KindAndBox paragraph = {kText, Sized(100, 4, 300, 160)};
  struct Case {
    InclusiveBox mark;
    bool stays;
  };
  // The foot line covers rows 950-969. The first mark lies within them and stays; the second is
  // too small, the third runs down to row 972, the fourth is too large although level with the
  // paragraph, and the last is level with a line in the middle of the page.
  for (const Case mark :
       {Case{Sized(900, 950, 10, 15), true}, Case{Sized(900, 950, 4, 4), false}, Case{Sized(900, 958, 10, 15), false},
        Case{Sized(800, 4, 120, 120), false}, Case{Sized(900, 500, 10, 15), false}}) {
    const Boxes blocks = {foot, heading, paragraph, {kUncertain, mark.mark}};
    EXPECT_EQ(RunPass(ResolveUncertainBlocks, blocks), mark.stays ? blocks : (Boxes{foot, heading, paragraph}))
        << mark.mark.left << "," << mark.mark.top;
  }
}

}  // namespace
}  // namespace qavlexo::segmentation
