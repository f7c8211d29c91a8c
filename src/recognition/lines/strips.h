// What the band finder's files share: work on one strip, for rows and columns alike.
#pragma once

#include "recognition/lines/bands.h"

namespace qavlexo {

// The ink of one row across a strip; for vertical text, of one column.
inline int CountLaneInk(ConstImageView bitmap, bool vertical, const Strip& strip, int lane) {
  return vertical ? CountColumnInk(bitmap, lane, strip.extent.start, strip.extent.end)
                  : CountRowInk(bitmap, lane, strip.extent.start, strip.extent.end);
}

// False, with nothing changed, when the strip is full.
inline bool InsertBand(Strip& strip, int index, BandRange band) {
  if (strip.bandCount == kMaxBandsPerStrip) return false;
  const auto bands = strip.bands.begin();
  std::copy_backward(bands + index, bands + strip.bandCount, bands + strip.bandCount + 1);
  bands[index] = band;
  ++strip.bandCount;
  return true;
}

inline bool AppendBand(Strip& strip, BandRange band) { return InsertBand(strip, strip.bandCount, band); }

inline void RemoveBand(Strip& strip, int index) {
  const auto bands = strip.bands.begin();
  std::copy(bands + index + 1, bands + strip.bandCount, bands + index);
  --strip.bandCount;
}

// The band absorbs the next one and the gap between them.
inline void JoinBands(Strip& strip, int index) {
  BandRange& band = strip.bands[index];
  const BandRange next = strip.bands[index + 1];
  if (Length(next) > 0) band = MakeRange(std::min(band.start, next.start), std::max(band.end, next.end));
  RemoveBand(strip, index + 1);
}

inline void JoinAllBands(Strip& strip) {
  while (strip.bandCount > 1) JoinBands(strip, 0);
}

// Each fills the strip's bands. The first also trims the strip to its ink and erases slivers.
void FindLineBandsInStrip(ImageView bitmap, const BoxRect& box, Strip& strip);
void FindColumnBandsInStrip(ConstImageView bitmap, const BoxRect& box, Strip& strip);

// Splits, joins and pads the strips' bands until those of one index are one line, as many as the first strip then has.
void AlignStripBands(ConstImageView bitmap, bool vertical, BandDivision& division);

}  // namespace qavlexo
