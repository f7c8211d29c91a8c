// The RTF of one page, which its parts append to in turn.
#pragma once

#include <string>

#include "base/image_view.h"
#include "output/font_size.h"

namespace qavlexo {

struct RtfPage {
  LanguageId language;
  int resolution;
  bool colour;
  int64_t firstColour;  // the entry of the document's colour table at which this page's palette starts
  std::string text;
};

constexpr int Twips(const RtfPage& page, int pixels) { return int(PixelsToTwips(pixels, page.resolution)); }

// Both append shapes behind the text, at half the resolution. False when an image cannot be compressed.
[[nodiscard]] bool PlaceRtfPageImage(const PageImage& image, int quality, RtfPage& page);
[[nodiscard]] bool PlaceRtfPictures(const PageImage& image, std::span<const PictureBox> pictures, int quality,
                                    RtfPage& page);

void WriteRtfTextBlocks(const PageTextSet& text, RtfPage& page);
void WriteRtfTables(std::span<const PageTable> tables, RtfPage& page);

}  // namespace qavlexo
