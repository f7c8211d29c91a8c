#include "recognition/block.h"

#include "preprocess/zone_binarisation.h"
#include "recognition/lines/hierarchy.h"
#include "recognition/lines/italics.h"
#include "recognition/lines/line_finder.h"
#include "recognition/zone_text.h"

namespace qavlexo {
namespace {

bool CanHoldText(ConstImageView image) {
  return image.width > 2 && (image.height >= 15 || std::min(image.width, image.height) >= 10);
}

// What every binarisation of a line reads: its grey as cut from the page, its shape, and the scratch of its bands.
struct LineToBinarise {
  ConstImageView grey;
  ZoneShape shape;
  BandWork bands;
};

// One binarisation of a line into the bitmap of its region. The box collapses when no band looked like text; `done`
// says whether enough of the line was binarised to read it.
struct LineBinarisation {
  RegionImage region;
  bool done;
};

LineBinarisation BinariseRegion(const LineToBinarise& line, RegionImage region) {
  const bool done = BinariseZoneRegions(std::span(&region, 1), line.shape, line.bands);
  return {region, done};
}

LineBinarisation BinariseAsCut(const LineToBinarise& line, const RegionImage& region) {
  CopyImage(PixelsOf(region), line.grey);
  return BinariseRegion(line, region);
}

// A halftoned line is read from its grey, blurred over the dots' spacing, which doubles with the image.
LineBinarisation BinariseBlurred(const LineToBinarise& line, const RegionImage& region) {
  BlurGrain(line.grey, PixelsOf(region), line.shape.enlarged ? 2 : 1);
  return BinariseRegion(line, region);
}

// Columns of vertical text are never taken for a halftone.
bool IsGrainy(const LineToBinarise& line, const LineBinarisation& binarised, WorkMemory scratch) {
  return !line.shape.vertical && !IsEmpty(binarised.region) && IsGrainyLine(PixelsOf(binarised.region), scratch);
}

// Blurred, the dots of halftoned letters close into strokes. A line that stays grainy holds a photograph, or a dotted
// ground behind solid letters, and not letters made of dots; it is read as cut.
bool BlurJoinedTheDots(const LineBinarisation& blurred, WorkMemory scratch) {
  return !KeepsGrainOnceBlurred(PixelsOf(blurred.region), scratch);
}

// Every attempt writes the one bitmap of `whole`, so a line that the blur did not help is binarised as cut once more.
// A blurred line that fails to binarise ends the block, as every failed binarisation does.
LineBinarisation BinariseLine(const LineToBinarise& line, const RegionImage& whole, WorkMemory scratch) {
  const LineBinarisation asCut = BinariseAsCut(line, whole);
  if (!IsGrainy(line, asCut, scratch)) return asCut;
  const LineBinarisation blurred = BinariseBlurred(line, whole);
  if (!blurred.done || BlurJoinedTheDots(blurred, scratch)) return blurred;
  return BinariseAsCut(line, whole);
}

bool Binarise(ZoneState& zone, const LineImage& image, WorkMemory scratch) {
  const ZoneShape shape{std::span(image.boxes).first(image.boxCount), zone.verticalZone, image.scale == kScaleDoubled};
  LineToBinarise line{image.grey, shape, {}};
  if (!CarveBandWork(scratch, std::max(image.grey.width, image.grey.height), line.bands)) return false;
  const LineBinarisation binarised = BinariseLine(line, zone.regionList[0], scratch);
  zone.regionList[0] = binarised.region;
  return binarised.done;
}

}  // namespace

bool PrepareBlockRecognition(ZoneState& zone, const LineImage& image, WorkMemory& work) {
  if (!CanHoldText(image.grey)) return false;
  ZeroRecord(zone);
  const auto bitmap = CarveArray<uint8_t>(work, Area(Bounds(image.grey)));
  zone.cells = CarveZeroedArray<CharCell>(work, kMaxCellsPerZone);
  zone.glyphBuffer = CarveArray<uint8_t>(work, kMaxGlyphSide * kMaxGlyphSide);
  if (AnyMissing(bitmap, zone.cells, zone.glyphBuffer)) return false;

  zone.regionList[zone.regionCount++] = {Bounds(image.grey), bitmap.data()};
  zone.zoneTextHeight = image.zoneTextHeight;
  zone.lineImageScale = image.scale;
  zone.verticalZone = image.vertical;
  zone.alphabeticZone = !IsCjk(g_languageId);
  return true;
}

bool RecognizeBlock(EngineContext& context, const LineImage& image, WorkMemory work, PageResult& page) {
  ZoneState& zone = context.zone;
  LineFinderState* found = CarveRecord<LineFinderState>(work);
  if (!found || !Binarise(zone, image, work)) return false;
  if (!FindBlockLines(*found, zone, work) || !BuildZoneHierarchy(zone, *found)) return false;

  const int linesBefore = page.lineCount;
  if (!RecognizeZoneText(context, page)) return false;
  const std::span<ResultLine> added = Lines(page).subspan(linesBefore);
  if (zone.slantIndex != 0 && found->lineCount == 1 && added.size() == 1) ReslantSingleLine(zone, added[0]);
  for (ResultLine& line : added) RemoveShearMargin(zone, line);
  return true;
}

}  // namespace qavlexo
