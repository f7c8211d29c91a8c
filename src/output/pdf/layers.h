// Mixed raster content: a page as a sharp text mask through which a coarse layer of ink colours shows over a
// background from which the text was taken out.
#pragma once

#include <optional>
#include <string>

#include "base/image_view.h"
#include "page/page_document.h"

namespace qavlexo {

// The page pixels along one side of a layer's pixel. What is left over at the right and the bottom is dropped.
constexpr int kForegroundScale = 6;
constexpr int kBackgroundScale = 2;

struct MrcLayers {
  std::string foreground;  // JPEG
  std::string background;  // JPEG
  std::string mask;        // Group 4, of the page's size, with the text white
};

// Works in the block pool and leaves nothing there. Empty on failure.
std::optional<MrcLayers> CompressMrcLayers(const PageDocument& document, const PageImage& image, int quality);

// Both fill `layer`, which has the page's channels and its size divided by the layer's scale.
void BuildMrcForeground(const PageImage& image, ConstImageView mask, const PageImage& layer);
void BuildMrcBackground(const PageImage& image, ConstImageView mask, const PageImage& layer);

}  // namespace qavlexo
