// Points and boxes on a PDF page, and the matrices that place what it draws.
#pragma once

#include <optional>

#include "imageio/page_info.h"

namespace qavlexo {

// Points on the page, with the origin at its bottom left.
struct PdfBox {
  double left = 0, bottom = 0, right = 0, top = 0;
};

// Where a point (x, y) goes: (a x + c y + e, b x + d y + f).
struct PdfMatrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// The unit square, in which an image is drawn before its placement.
constexpr PdfBox kUnitSquare{0, 0, 1, 1};

// `first`, then `second`.
PdfMatrix Then(const PdfMatrix& first, const PdfMatrix& second);

// Writers that compute a quarter turn print its cosine as 0.00000000000000006 or so: such a part of a matrix, far below
// its scale, is taken as the zero it stands for.
PdfMatrix Snapped(PdfMatrix m);

bool IsAxisAligned(const PdfMatrix& matrix);

// The smallest box that holds `box` placed by `matrix`.
PdfBox Transformed(const PdfMatrix& matrix, const PdfBox& box);

PdfBox Intersection(const PdfBox& one, const PdfBox& other);

bool IsEmpty(const PdfBox& box);

// Whether `outer` holds `inner`, but for a point and a half: writers round the page's size, and the image's place, to
// points or hundredths of them.
bool Holds(const PdfBox& outer, const PdfBox& inner);

// The turns clockwise that show the stored rows as the placement puts them: the image's first row is the top of its
// unit square. Nothing for a placement that mirrors or slants the image.
std::optional<int> QuarterTurnsOf(const PdfMatrix& m);

// The part of a `width` by `height` image that lies in `box` on the page, in pixels of the image as stored, whose first
// row is the top of its unit square. The placement is one of quarter turns, so corners go to corners.
PixelWindow WindowOf(const PdfMatrix& m, const PdfBox& box, int width, int height);

}  // namespace qavlexo
