// The raster routines that layout analysis and the engine call.
//
// Images hold one byte per pixel unless they are a PageImage, and may have any stride unless a routine says otherwise.
// A bilevel image holds kInk and kPaper only. Scratch memory comes from the work arena and is given back on return.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "base/bounded_list.h"
#include "base/image_view.h"
#include "base/memory.h"
#include "page/page_document.h"
#include "page/region_record.h"
#include "preprocess/component_box.h"

namespace qavlexo {

// The grey level, 1 to 254, up to and including which the pixels of a box form the darker class. The box lies inside
// the image. One level throughout gives 1.
int ComputeOtsuThreshold(ConstImageView grey, const InclusiveBox& box);

// Of the entries from the first to the last that is not zero, rounded down; 0 when all are zero.
uint32_t ComputeProfileVariance(std::span<const uint16_t> profile);

// Sorts so that keys[index] ascends. The order of equal keys is fixed but not stable.
void SortIndexByKey(std::span<int> indices, std::span<const int> keys);

constexpr int kMaxUnderlines = 48;

// From the underline's first row to the last row that was erased with it.
struct UnderlineBox : InclusiveBox {};

struct UnderlineList {
  std::array<UnderlineBox, kMaxUnderlines> boxes;
  int count = 0;
};

// Thresholds every block of text by itself and leaves the rest, with what clings to the page's edges, as paper. The
// darker class becomes ink whatever the polarity of the text. Underlines are erased, and the first kMaxUnderlines are
// recorded when asked for. `bilevel` has the size of `grey` and may be the same image. False, with nothing written,
// when the arena is exhausted.
[[nodiscard]] bool BinarisePageRect(ConstImageView grey, ImageView bilevel, UnderlineList* underlines = nullptr);

// The same for a caller's zone, whose text may reach its edges.
[[nodiscard]] bool BinarisePageRectAlt(ConstImageView grey, ImageView bilevel);

// Both binarise the image with BinarisePageRect first, and erase whole bounding boxes: of the components that fit in
// 3 x 3 pixels, and of those over 100 pixels long, at least 4 thick and at least 11 times as long as thick. False when
// the arena is exhausted; the image is then unchanged or only binarised.
[[nodiscard]] bool RemoveSpecks(ImageView image);
[[nodiscard]] bool RemoveLongLines(ImageView image);

// Repaints the patches within distance 30 (in YCbCr) of `colour` with the background around them, in a 24-bit source
// and in its grey page. Without enough arena both stay as they are.
void RemoveColour(const PageImage& source, ImageView grey, Rgb colour);

// Paints the dots of every regular screen of dots (a lattice of 3 to 8 pixels' period, dark against its ground) with
// the ground around them, except where a letter covers them, so that text printed on a tint binarises as on paper.
// Without enough arena the page stays as it is.
void RemoveDotScreens(ImageView grey);

// Clockwise turns in place, of 8 or 24 bits with rows back to back (AsPageImage wraps a grey view). After a quarter
// turn the caller exchanges width and height and sets the stride anew. False, with the image unchanged, when the arena
// cannot give width x height bytes.
[[nodiscard]] bool RotateImage90(const PageImage& image);
[[nodiscard]] bool RotateImage180(const PageImage& image);
[[nodiscard]] bool RotateImage270(const PageImage& image);

enum class SkewMethod {
  kRows = 1,      // horizontal text
  kBothWays = 3,  // text that may run in columns, or a page that may lie on its side
};

// Levels the grey page and its source image (null pixels for none) about their centre, filling the corners with white.
// Returns the skew that was removed: degrees in steps of 0.2, positive for lines that descended to the right, and 0
// when none was found or the arena is exhausted.
double DeskewPage(ImageView grey, const PageImage& source, SkewMethod method);

// Writes 255 on edges and 0 elsewhere into another image of the same size. False, with nothing written, when the arena
// cannot give two bytes per pixel.
[[nodiscard]] bool DetectCannyEdges(ConstImageView grey, ImageView edges);

constexpr int kMaxLabelledWidth = 3995;
constexpr int16_t kLabelledComponentKind = 2;

// The 8-connected components of the pixels equal to `value`, with box, pixelCount, kind and the longest run in `fill`.
// The list stays in the arena for the caller's ArenaMark to release. It is empty for an image wider than
// kMaxLabelledWidth; no list at all means that the arena is exhausted. Past 8,000 components the specks of up to three
// pixels are dropped, and when that does not help the remaining rows are left out.
[[nodiscard]] std::optional<std::span<RegionRecord>> LabelComponentsByRuns(ConstImageView image, uint8_t value);

// Gives every character of the text set its ink colour and palette index, and the document its palette. `source` has
// 24 bits and the size of `grey`. Takes about 120 KB of `scratch` in place of the arena. False when
// that is too small or the set's blocks, lines and characters do not follow one another.
[[nodiscard]] bool SampleCharColours(const PageImage& source, ConstImageView grey, WorkMemory scratch,
                                     PageDocument& document);

}  // namespace qavlexo
