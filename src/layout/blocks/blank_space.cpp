#include "layout/blocks/blank_space.h"

#include <limits>

#include "base/language.h"
#include "layout/work_list.h"

namespace qavlexo {
namespace {

constexpr uint8_t kPainted = 255;
constexpr uint8_t kCleared = 0;

// Fills the gaps between letters and words, so that they do not pass for blank space.
void SmearRow(std::span<uint8_t> row, int widestGap) {
  auto gapStart = row.begin();
  for (auto ink = std::ranges::find(row, kInk); ink != row.end(); ink = std::find(gapStart, row.end(), kInk)) {
    if (ink - gapStart <= widestGap) std::fill(gapStart, ink, kInk);
    gapStart = ink + 1;
  }
}

LayoutStatus FindGutters(ConstImageView smeared, const BlockScales& scales, StripPieces& gutters) {
  // The rows below the last whole strip may hold text too, so they are searched like a strip.
  FindStripPiecesH(smeared, scales.rowStripHeight, StripEnds::kWholeAndLast, gutters);
  MergeStripPiecesH(gutters, scales.stripUnit);
  return GroupStripPiecesH(gutters, scales.stripUnit);
}

// Two bands of blank space at the same height may stand a few rows apart, and their union then takes in the text beside
// the lower one that the higher one kept clear of, or the other way round. Where heavy lines are set close, each union
// lets the next one reach further, until a band lies over whole stretches of a line and cuts them out of its block,
// which then reads as fragments. A union that takes in more ink than a few letters hold is not blank space; a descender
// or an accent between two bands is much less.
constexpr int kMostLettersTakenInByBands = 4;

// With too few letters to measure, the bands are joined as they lie.
int MostInkTakenInByBands(const BlockScales& scales) {
  if (scales.charHeight <= 0) return std::numeric_limits<int>::max();
  return kMostLettersTakenInByBands * scales.charHeight * scales.charHeight;
}

LayoutStatus FindBands(ConstImageView smeared, const BlockScales& scales, StripPieces& bands) {
  FindStripPiecesV(smeared, scales.columnStripWidth, StripEnds::kWholeAndLast, bands);
  MergeStripPiecesV(bands, scales.stripUnit);
  if (const auto status = GroupStripPiecesV(bands, scales.stripUnit); Failed(status)) return status;
  if (g_languageId != LanguageId::kJapanese) {
    MergeRowAlignedBlocks(bands, 2 * scales.charHeight, smeared, MostInkTakenInByBands(scales));
  }
  return LayoutStatus::kOk;
}

void Paint(ImageView map, const BoxRect& box, uint8_t value) {
  if (!IsEmpty(box)) FillImage(Crop(map, box), value);
}

// Japanese punctuation leaves such holes in the middle of the text.
bool IsHoleInJapaneseText(const BoxRect& space, int charHeight) {
  return g_languageId == LanguageId::kJapanese && std::max(Width(space), Height(space)) <= 2 * charHeight;
}

}  // namespace

LayoutStatus FindBlankSpace(ConstImageView image, const BlockScales& scales, ImageView workMap, BlankSpace& blank) {
  if (!TakeWorkList(blank.gutters, kMaxStripPieces) || !TakeWorkList(blank.bands, kMaxStripPieces)) {
    return LayoutStatus::kArenaExhausted;
  }
  CopyImage(workMap, image);
  for (int y = 0; y < workMap.height; ++y) SmearRow(Row(workMap, y), scales.smearGap);
  if (const auto status = FindGutters(workMap, scales, blank.gutters); Failed(status)) return status;
  return FindBands(workMap, scales, blank.bands);
}

void PaintPiecesIntoMap(ImageView map, const BlankSpace& blank) {
  FillImage(map, kCleared);
  for (const StripPieces& spaces : {blank.gutters, blank.bands}) {
    for (const BoxRect& space : spaces) Paint(map, space, kPainted);
  }
}

void PaintBlocksMinusPieces(ImageView map, std::span<const InclusiveBox> candidates, const BlankSpace& blank,
                            int charHeight) {
  FillImage(map, kCleared);
  for (const InclusiveBox& candidate : candidates) Paint(map, SameSides<BoxRect>(candidate), kPainted);
  for (const StripPieces& spaces : {blank.gutters, blank.bands}) {
    for (const BoxRect& space : spaces) {
      if (!IsHoleInJapaneseText(space, charHeight)) Paint(map, space, kCleared);
    }
  }
}

}  // namespace qavlexo
