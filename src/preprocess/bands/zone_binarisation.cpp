/*
 * Turns the regions of a text zone into ink and paper in place. Each region is divided into bands,
 * one per presumed line, and each band is measured, split into pieces along its length and
 * thresholded piece by piece. One BandWork, carved beforehand, serves all regions and bands in
 * turn, so its contents count only until the next measurement. Regions that fail are emptied, and
 * the zone as a whole succeeds if enough of them came through.
 */
#include "preprocess/zone_binarisation.h"

#include <algorithm>
#include <array>

#include "page/page_descriptor.h"
#include "preprocess/bands/band_pieces.h"
#include "preprocess/bands/piece_threshold.h"
#include "preprocess/raster/filters.h"

namespace qavlexo {
namespace {

// For a thickness of 100 the length must reach 150 and also exceed shortestLength. Above a
// thickness of 240 the proportion no longer matters.
bool MayHoldSeveralLines(int length, int thickness, int shortestLength) {
  return thickness > 40 && (length >= 3 * thickness / 2 || thickness > 240) && length > shortestLength;
}

// Returning early leaves the list as ListBands began it, with the whole region as a single band.
void FindRowBands(ConstImageView grey, const BandWork& work, BandRangeList& bands) {
  if (!MayHoldSeveralLines(grey.width, grey.height, 200)) return;
  const auto profile = work.lineGradient.first(grey.height);
  for (int y = 0; y < grey.height; ++y) profile[y] = SteepestStepAlong(Row(grey, y));
  FindBandLimitsH(profile, grey.width, bands);
}

void FindColumnBands(ConstImageView grey, const BandWork& work, BandRangeList& bands) {
  if (!MayHoldSeveralLines(grey.height, grey.width, g_paddedHeight / 8)) return;
  const auto profile = work.lineGradient.first(grey.width);
  // The scratch array may still hold values from an earlier region or band.
  std::ranges::fill(profile, 0);
  RaiseToSteepestStepsDown(grey, profile);
  FindBandLimitsV(profile, bands);
}

// In the region's own coordinates. A line that layout analysis put together from pieces has those for its bands.
void ListBands(const RegionImage& region, const ZoneShape& shape, const BandWork& work, BoundedList<BoxRect>& bands) {
  if (shape.blockPolygon.size() > 1) {
    for (const BoxRect& piece : shape.blockPolygon) {
      // A piece that lies outside the region gives an empty band, which the band functions skip.
      BoxRect band = Intersection(piece, region);
      MoveBy(band, -region.left, -region.top);
      Append(bands, band);
    }
    return;
  }

  const ConstImageView grey = PixelsOf(region);
  std::array<BandRange, kMaxTextBands> slots;
  BandRangeList ranges{slots};
  // The full extent goes in first, so a region that is enlarged or too small to search still has
  // one band.
  Append(ranges, MakeBandRange(0, shape.vertical ? grey.width : grey.height));
  if (!shape.enlarged) (shape.vertical ? FindColumnBands : FindRowBands)(grey, work, ranges);
  for (const auto [start, end] : ranges) {
    Append(bands, shape.vertical ? MakeBoxRect(start, end, 0, grey.height) : MakeBoxRect(0, grey.width, start, end));
  }
}

// False for a band that does not look like text.
bool BinariseRowBand(ImageView grey, const BoxRect& band, const BandWork& work, bool inkSpread) {
  if (IsEmpty(band) || Height(band) < kThinnestTextBand) return false;
  // Measuring must come before any trimming, which changes the same pixels. It also fills the work
  // arrays that SplitIntoBandsH reads below.
  const auto texture = MeasureHorizontalBand(Crop(grey, band), work);
  if (!texture) return false;
  // A band 40 high is treated as one piece up to a width of 59, without a threshold taken from the
  // whole band.
  if (Width(band) < 3 * Height(band) / 2) {
    TrimRegionToInk(grey, band, inkSpread);
    return true;
  }
  const int inkBelow = InkPaperMidpoint(*texture);
  // The ranges count from the band's left side, hence the offset.
  for (const auto [start, end] : SplitIntoBandsH(work, Width(band), Height(band))) {
    TrimRegionToInk(grey, MakeBoxRect(band.left + start, band.left + end, band.top, band.bottom), inkSpread, inkBelow);
  }
  return true;
}

void BinariseColumnBand(ImageView grey, const BoxRect& band, const BandWork& work) {
  if (IsEmpty(band) || Width(band) < kThinnestTextBand) return;
  if (Height(band) <= 3 * Width(band) / 2) return TrimRegionToInk(grey, band);
  // SplitIntoBandsV sees no pixels, only the row statistics this call leaves in work. If it
  // returns no pieces, the band is left to the last step of BinariseOneRegion.
  MeasureVerticalBand(Crop(grey, band), work);
  for (const auto [start, end] : SplitIntoBandsV(work, Height(band), Width(band))) {
    TrimRegionToInk(grey, MakeBoxRect(band.left, band.right, band.top + start, band.top + end));
  }
}

bool BinariseRegionHorizontal(ImageView grey, std::span<const BoxRect> bands, const BandWork& work, bool inkSpread) {
  bool anyText = false;
  // The operator doesn't short-circuit, so the bands after the first one with text are binarised
  // too.
  for (const BoxRect& band : bands) anyText |= BinariseRowBand(grey, band, work, inkSpread);
  return anyText;
}

void BinariseRegionVertical(ImageView grey, std::span<const BoxRect> bands, const BandWork& work) {
  for (const BoxRect& band : bands) BinariseColumnBand(grey, band, work);
}

bool BinariseOneRegion(const RegionImage& region, const ZoneShape& shape, const BandWork& work) {
  // The work arrays have one entry per row or column, so a region longer than they are can't be
  // measured.
  if (IsEmpty(region) || std::max(Width(region), Height(region)) > std::ssize(work.lineMean)) return false;
  std::array<BoxRect, kMaxTextBands> slots;
  BoundedList<BoxRect> bands{slots};
  ListBands(region, shape, work, bands);

  const ImageView pixels = PixelsOf(region);
  // Only horizontal text can be rejected for its looks; a vertical region that gets this far
  // succeeds.
  if (shape.vertical) {
    BinariseRegionVertical(pixels, Items(bands), work);
  } else if (!BinariseRegionHorizontal(pixels, Items(bands), work, shape.inkSpread)) {
    return false;
  }
  // Of what no piece covered, only pure black is ink.
  MarkDarkAsInk(pixels, kInk, pixels);
  return true;
}

}  // namespace

// The piece array has room for at least kMaxTextBands, because SplitIntoBandsV takes that many
// slots whatever the length. A false result means that work must not be used.
bool CarveBandWork(WorkMemory& memory, int longestSide, BandWork& work) {
  work = {CarveArray<int32_t>(memory, longestSide), CarveArray<uint8_t>(memory, longestSide),
          CarveArray<uint8_t>(memory, longestSide), CarveArray<uint8_t>(memory, longestSide),
          CarveArray<BandRange>(memory, std::max(MostBandPieces(longestSide), kMaxTextBands))};
  return !AnyMissing(work.lineMean, work.lineGradient, work.lineMax, work.lineMin, work.pieces);
}

bool BinariseZoneRegions(std::span<RegionImage> regions, const ZoneShape& shape, const BandWork& work) {
  size_t doneCount = 0;
  int64_t doneArea = 0;
  int64_t totalArea = 0;
  for (RegionImage& region : regions) {
    // Counted before a failed region is emptied below, so that its area still weighs in the total.
    totalArea += Area(region);
    if (BinariseOneRegion(region, shape, work)) {
      ++doneCount;
      doneArea += Area(region);
    } else {
      region.right = region.left;
      region.bottom = region.top;
    }
  }
  // More than half of the regions must succeed, and also two thirds by number or by area. Of 9
  // regions, 6 are enough by themselves, while 5 need two thirds of the area. No regions at all
  // counts as failure.
  return doneCount > regions.size() / 2 && (doneCount >= 2 * regions.size() / 3 || doneArea >= 2 * totalArea / 3);
}

}  // namespace qavlexo
