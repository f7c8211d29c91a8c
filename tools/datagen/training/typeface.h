#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "training/recipe.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace qavlexo::training {

struct Point {
  float x, y;
};

// The contours of one or more glyphs in FreeType's form, with y growing upwards.
struct Outline {
  std::vector<Point> points;
  std::vector<char> tags;
  std::vector<short> contourEnds;
};

struct Extent {
  float left, right, bottom, top;
};

Extent ExtentOf(const Outline& outline);
void Append(Outline& outline, const Outline& other, float shiftX);

// Ink from 0 to 1, top row first.
struct InkImage {
  int width = 0;
  int height = 0;
  std::vector<float> ink;
};

// One thread's handle on a font file.
struct Typeface {
  std::shared_ptr<FT_LibraryRec_> library;
  std::shared_ptr<FT_FaceRec_> face;
  bool isItalic;
};

// Looks for the file among the installed fonts; throws std::runtime_error when it is not there.
Typeface OpenTypeface(const Face& face);

// Measured in ems, with its strokes made thicker by `thickening` (thinner if negative). Empty for a missing glyph.
std::optional<Outline> LoadOutline(const Typeface& typeface, char16_t code, Point thickening = {});

// The outline is measured in pixels from the bottom left corner of the image.
InkImage Rasterise(const Typeface& typeface, const Outline& outline, int width, int height);

}  // namespace qavlexo::training
