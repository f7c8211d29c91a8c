// What becomes of a perfect glyph on its way through press, scanner and the engine's binarisation.
#pragma once

#include <vector>

#include "base/image_view.h"
#include "training/random.h"
#include "training/typeface.h"

namespace qavlexo::training {

// Lengths are in pixels, and the other measures in parts of full ink.
struct Wear {
  float blur;
  float threshold;
  float hairline;    // Strokes about this thin, or thinner, do not print.
  float patchiness;  // How unevenly the ink lies...
  float patchSize;   // ...and over what distance.
  float grain;       // Of paper and ink, before the blur.
  float tilt = 0;    // One side of the glyph takes up to this share more ink, and the other as much less.
  float noise;       // Of the sensor, after it.
  bool isBilevel;    // The scanner applies the threshold; on a grey page the engine finds its own.
  bool isEnlarged;   // The engine doubles the line image of small text...
  bool isSmoothed;   // ...and smooths the edges of large text.
};

// `severity` runs from 0, a page rendered straight from its file, to 1, a poor scan of poor print.
Wear ChooseWear(Random& random, float severity, bool isBroken, float emPixels);

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

inline ConstImageView View(const Bitmap& bitmap) {
  return PackedView(bitmap.pixels.data(), bitmap.width, bitmap.height);
}

// Like the engine's routines that it calls, this depends on the selected language.
Bitmap Scan(InkImage image, const Wear& wear, Random& random);

}  // namespace qavlexo::training
