/*
 * Settles the order of a syllable's candidates by reading it once more with its right stroke
 * isolated. The stroke is first located in the bitmap of the cell; the cell is then rendered
 * wider, and a walk along the stroke decides which ink stays. The new reading serves only as a
 * vote: it can bring a code that the cell already holds to the front, but adds none and leaves the
 * confidence alone.
 */
#include <optional>

#include "recognition/cells/cell_recognition.h"
#include "recognition/cjk/hangul/hangul.h"

namespace qavlexo {
namespace {

// Neither ink nor paper.
constexpr uint8_t kVisited = 128;

struct InkRun {
  int x = 0;
  int top = 0;
  int length = 0;
};

InkRun LongestRunOfColumn(ConstImageView glyph, int x) {
  InkRun longest;
  int length = 0;
  for (int y = 0; y < glyph.height; ++y) {
    length = IsInk(glyph, x, y) ? length + 1 : 0;
    if (length > longest.length) longest = {x, y + 1 - length, length};
  }
  return longest;
}

// The leftmost column of a long upright stroke that forms the glyph's right edge.
std::optional<int> FindRightStroke(ConstImageView glyph) {
  if (std::min(glyph.width, glyph.height) < 8) return std::nullopt;
  const int threeQuarters = 3 * glyph.height / 4;
  // At a height of 40 a column qualifies with more than 30 ink pixels or an unbroken run of more
  // than 25.
  const int fiveEighths = (threeQuarters + glyph.height / 2) / 2;
  std::optional<int> left;
  for (int x = glyph.width - 1; x >= glyph.width - glyph.width / 4; --x) {
    const int ink = CountColumnInk(glyph, x, 0, glyph.height);
    const int run = LongestRunOfColumn(glyph, x).length;
    if (left && (run < glyph.height / 2 || ink < fiveEighths)) break;
    if (ink > threeQuarters || run > fiveEighths) left = x;
    // The rightmost column has to qualify at once, or there is no stroke. Later columns may fall
    // short of that and still not end the scan, but only a qualifying one moves `left`.
    if (!left) break;
  }
  return left;
}

InkRun FindSpine(ConstImageView glyph, int left, int right) {
  InkRun spine;
  for (int x = left; x < right && spine.length <= 3 * glyph.height / 4; ++x) {
    const InkRun run = LongestRunOfColumn(glyph, x);
    if (run.length > spine.length) spine = run;
  }
  return spine;
}

// Winds through the stroke from the top of its spine, row by row, and answers the box of the pixels that it marked.
BoxRect WalkStroke(ImageView glyph, const InkRun& spine, int left) {
  BoxRect reached = MakeBoxRect(left, left, spine.top, spine.top);
  for (int x = spine.x, y = spine.top;;) {
    // A marked pixel no longer counts as ink, so the walk cannot return to it and must end.
    At(glyph, x, y) = kVisited;
    GrowToCover(reached, MakeBoxRect(x, x + 1, y, y + 1));
    if (x > left && IsInk(glyph, x - 1, y)) {
      --x;
    } else if (IsInk(glyph, x + 1, y)) {
      ++x;
    } else if (IsInk(glyph, x, y - 1)) {
      --y;
    } else if (IsInk(glyph, x, y + 1)) {
      ++y;
    } else {
      return reached;
    }
  }
}

// Keeps of the columns from `left` on only what a walk through the stroke reaches, and reads that; 0 on failure.
char16_t TraceCutPath(const EngineContext& context, ImageView glyph, int left, int right) {
  const InkRun spine = FindSpine(glyph, left, right);
  if (spine.length == 0) return 0;
  const BoxRect reached = WalkStroke(glyph, spine, left);
  // The box's right is exclusive and at least `left` + 1, as the spine's top pixel is in it.
  // Columns before `left` keep their ink, so the whole syllable is read.
  glyph.width = reached.right;
  for (int y = 0; y < glyph.height; ++y) {
    for (uint8_t& pixel : Row(glyph, y).subspan(left)) pixel = pixel == kVisited ? kInk : kPaper;
  }
  GlyphResult result;
  return ClassifyCjkGlyph({&context.models, glyph}, result) ? result.codes[0] : 0;
}

void Rerank(EngineContext& context, CharCell& cell, int strokeLeft) {
  const int width = Width(cell);
  CharCell widened = cell;
  // A cell 30 wide with its stroke at 26 grows by 8 columns. The inner maximum keeps the upper
  // bound from falling below the lower, which std::clamp requires.
  widened.right = std::clamp(cell.right + 2 * (width - strokeLeft), int{cell.right},
                             std::max<int>(cell.right, context.zone.region.right - 1));
  const std::optional<ImageView> glyph = NormalizeCellBitmap(context.zone, widened, Rotation::k0);
  const char16_t code = glyph ? TraceCutPath(context, *glyph, strokeLeft, width) : 0;
  const auto confirmed = std::ranges::find(cell.codes, code);
  // A 0 means that the reading failed and must not be matched with a candidate.
  if (code != 0 && confirmed != cell.codes.end()) std::swap(cell.codes[0], *confirmed);
}

}  // namespace

void RerankHangulByRightStroke(const CjkLine& line) {
  for (CharCell& cell : Cells(line)) {
    if (cell.candidateCount < 2 || Height(cell) < line.size / 2 || Width(cell) > 3 * line.pitch / 2) continue;
    const std::optional<ImageView> glyph = NormalizeCellBitmap(line.context.zone, cell, Rotation::k0);
    if (!glyph) return;
    if (const std::optional<int> strokeLeft = FindRightStroke(*glyph)) Rerank(line.context, cell, *strokeLeft);
  }
}

}  // namespace qavlexo
