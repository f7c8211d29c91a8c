// Whether a part of the grey page is darker or lighter than what surrounds it.
#pragma once

#include "base/image_view.h"
#include "page/layout_regions.h"

namespace qavlexo {

// From a sample of the rows inside the image. 0 for an empty rectangle as for a black one.
int MeanGreyOfRect(ConstImageView grey, const BoxRect& rect);

// Compares the zone's interior with a thin band along each side; undecided when one of them lies outside the image.
ZonePolarity DetectZonePolarity(ConstImageView grey, const BoxRect& zone);

// The same for a zone of text, which whatever its shape must differ from the band above or the band below.
ZonePolarity TestRegionGreyLevels(ConstImageView grey, const BoxRect& zone);

}  // namespace qavlexo
