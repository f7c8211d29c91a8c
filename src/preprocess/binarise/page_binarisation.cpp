// The edges show where the text is, and each patch of text is then thresholded by itself.
#include "preprocess/binarise/edge_mask.h"
#include "preprocess/components/listing.h"
#include "preprocess/preprocess.h"
#include "preprocess/raster/box_pixels.h"
#include "preprocess/raster/filters.h"

namespace qavlexo {
namespace {

// A page gets its gradient's border replicated and its margin boxes dropped; a zone gets neither,
// so text close to its sides is kept.
enum class Subject { kPage, kZone };

// Both lists are in use at once, so each has its own slots. The text height must be set before the
// boxes are grouped, as it decides which are small.
struct TextPatches {
  ComponentBoxList patches;
  ComponentBoxList glyphs;  // the patches' smaller members
  int textHeight = 0;
};

// The small boxes are merged among themselves first, so that they can still be told apart inside a tall one.
void GroupIntoPatches(TextPatches& text) {
  const auto isSmall = [&](const ComponentBox& box) { return SpanY(box) <= 2 * text.textHeight; };
  for (const ComponentBox& box : text.patches) {
    if (isSmall(box)) Append(text.glyphs, box);
  }
  // The small boxes leave the list here and come back merged below, so none is in it twice.
  RemoveIf(text.patches, isSmall);
  MergeOverlappingBoxes(text.glyphs);
  for (const ComponentBox& glyph : text.glyphs) Append(text.patches, glyph);
  MergeOverlappingBoxes(text.patches);
}

bool FindTextPatches(ConstImageView grey, Subject subject, TextPatches& text) {
  // Frees the gradient and the mask on return. The lists in text were allocated by the caller
  // before this mark and outlive it.
  const ArenaMark mark;
  const ImageView gradient = AllocWorkCopy(grey);
  const ImageView mask = AllocWorkImage(grey.width, grey.height);
  if (!gradient.pixels || !mask.pixels || !ReplaceByGradient(gradient)) return false;
  if (subject == Subject::kPage) ReplicateBorder(gradient);

  MarkSteepAsInk(gradient, EdgeThreshold(gradient), mask);
  RemoveSmallComponents3(mask);
  RefineEdgeMaskByBlocks(gradient, mask);

  // The gradient isn't needed after the refinement, so its memory takes the copy that listing uses
  // up. The mask itself must survive for DropMarginBoxes.
  const ImageView maskCopy = gradient;
  CopyImage(maskCopy, mask);
  const int frameTestArea = grey.width * grey.height * 4 / 5;
  if (!ListComponentBoxesNoFrames(maskCopy, {.minSpanX = 5, .minSpanY = 3}, frameTestArea, text.patches)) return false;
  // Taken before grouping, since merged boxes would no longer show the height of single
  // characters.
  text.textHeight = BodyTextHeightOfBoxes(Items(text.patches));
  if (subject == Subject::kPage) {
    // Leftover specks would otherwise stop the frame that DropMarginBoxes grows through clear
    // paper.
    RemoveSmallComponents3(mask);
    DropMarginBoxes(text.textHeight, mask, text.patches);
  }
  GroupIntoPatches(text);
  return true;
}

// For text 20 high, the shorter side must be at least 11 and the height at most 40. Width has no
// upper limit, so characters merged into a word still pass.
bool IsCharacterSized(const InclusiveBox& box, int textHeight) {
  return std::min(Width(box), Height(box)) > textHeight / 2 && Height(box) <= 2 * textHeight;
}

// The characters of a large patch know better than its pictures and shading where ink ends.
int LocalComponentThreshold(ConstImageView grey, const InclusiveBox& patch, const TextPatches& text) {
  constexpr int kEnoughCharacters = 10;
  const auto isWitness = [&](const ComponentBox& glyph) {
    return Contains(patch, glyph) && IsCharacterSized(glyph, text.textHeight);
  };
  const int witnesses = std::ranges::count_if(text.glyphs, isWitness);
  // Also keeps the division below away from zero.
  if (witnesses < kEnoughCharacters) return ComputeOtsuThreshold(grey, patch);

  int sum = 0;
  for (const ComponentBox& glyph : text.glyphs) {
    if (isWitness(glyph)) sum += ComputeOtsuThreshold(grey, glyph);
  }
  return sum / witnesses;
}

// For text 20 high, a patch 11 to 99 high and more than five times as wide.
bool IsShapedLikePhrase(const InclusiveBox& patch, int textHeight) {
  return Width(patch) > 5 * Height(patch) && Height(patch) > textHeight / 2 && Height(patch) < 5 * textHeight;
}

// Solid rows near the bottom of the patch, with something else above them.
std::optional<UnderlineBox> FindUnderline(ConstImageView bilevel, const InclusiveBox& patch) {
  const int solidInk = Width(patch) * 95 / 100;
  std::optional<int> topSolidRow;
  // Seven rows at most are looked at, and the last one can only serve as the row above, so an
  // underline is never taller than six rows.
  for (int y = patch.bottom; y > patch.top && patch.bottom - y <= 6; --y) {
    const int ink = CountInkPixels(PixelsInBox(bilevel, MakeInclusiveBox(patch.left, patch.right, y, y)));
    if (ink > solidInk) topSolidRow = y;
    if (!topSolidRow || ink >= solidInk) continue;
    if (*topSolidRow - y > 4) break;
    // Includes any ragged rows below the solid ones. With the bottom at 100, rows 99 and 98 solid
    // and row 97 not, the box covers rows 98 to 100.
    return UnderlineBox{MakeInclusiveBox(patch.left, patch.right, y + 1, patch.bottom)};
  }
  return std::nullopt;
}

// A wide table of a few rows has the shape of a phrase, and needs its last rule.
bool HasRulesOfTable(ConstImageView bilevel, const InclusiveBox& patch) {
  int rules = 0;
  bool wasSolid = false;
  for (int y = patch.top; y <= patch.bottom; ++y) {
    const int ink = CountInkPixels(PixelsInBox(bilevel, MakeInclusiveBox(patch.left, patch.right, y, y)));
    // A rule starts at nine tenths of the width but continues while more than half is ink, so a
    // slightly slanted or broken rule isn't counted twice. At width 200 that is 180 pixels to
    // start and 101 to go on.
    const bool isSolid = 2 * ink > Width(patch) && (wasSolid || 10 * ink >= 9 * Width(patch));
    rules += isSolid && !wasSolid;
    wasSolid = isSolid;
  }
  return rules >= 3;
}

// Wipes bilevel before reading grey, so the two must not share pixels; Binarise sees to that with
// a copy.
void ThresholdPatches(ConstImageView grey, const TextPatches& text, ImageView bilevel, UnderlineList& underlines) {
  FillImage(bilevel, kPaper);
  underlines.count = 0;
  for (const ComponentBox& patch : text.patches) {
    MarkDarkAsInk(PixelsInBox(grey, patch), LocalComponentThreshold(grey, patch, text), PixelsInBox(bilevel, patch));
    if (!IsShapedLikePhrase(patch, text.textHeight)) continue;
    // The bilevel patch must still have its underline when the rules are counted, so clearing
    // comes after both tests.
    if (const auto underline = FindUnderline(bilevel, patch); underline && !HasRulesOfTable(bilevel, patch)) {
      ClearBox(bilevel, *underline);
      // Underlines beyond the limit are still erased, only not reported.
      if (underlines.count < kMaxUnderlines) underlines.boxes[underlines.count++] = *underline;
    }
  }
}

// Nothing is written to bilevel or underlines until every allocation and the search for patches
// have succeeded, so a false result leaves both as they were.
bool Binarise(ConstImageView grey, Subject subject, ImageView bilevel, UnderlineList* underlines) {
  const ArenaMark mark;
  TextPatches text{AllocComponentBoxList(), AllocComponentBoxList()};
  if (AnyMissing(text.patches.slots, text.glyphs.slots) || !FindTextPatches(grey, subject, text)) return false;

  const ConstImageView original = grey.pixels == bilevel.pixels ? AllocWorkCopy(grey) : grey;
  if (!original.pixels) return false;
  UnderlineList unwanted;
  ThresholdPatches(original, text, bilevel, underlines ? *underlines : unwanted);
  return true;
}

}  // namespace

bool BinarisePageRect(ConstImageView grey, ImageView bilevel, UnderlineList* underlines) {
  return Binarise(grey, Subject::kPage, bilevel, underlines);
}

// Underlines are erased here as well, but the caller isn't told where they were.
bool BinarisePageRectAlt(ConstImageView grey, ImageView bilevel) {
  return Binarise(grey, Subject::kZone, bilevel, nullptr);
}

}  // namespace qavlexo
