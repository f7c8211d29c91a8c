#include "recognition/block.h"

#include "recognition/lines/hierarchy.h"
#include "recognition/lines/italics.h"
#include "recognition/lines/line_finder.h"
#include "recognition/zone_text.h"

namespace qavlexo {
namespace {

bool CanHoldText(ConstImageView image) {
  return image.width > 2 && (image.height >= 15 || std::min(image.width, image.height) >= 10);
}

bool Binarise(ZoneState& zone, const LineImage& image, WorkMemory scratch) {
  BandWork bands;
  if (!CarveBandWork(scratch, std::max(image.grey.width, image.grey.height), bands)) return false;
  const ZoneShape shape{std::span(image.boxes).first(image.boxCount), zone.verticalZone, image.scale == kScaleDoubled};
  const RegionImage whole = zone.regionList[0];
  const bool done = BinariseZoneRegions(Regions(zone), shape, bands);
  if (zone.verticalZone || zone.regionCount != 1 || IsEmpty(zone.regionList[0])) return done;
  const ConstImageView first = PixelsOf(zone.regionList[0]);
  if (!IsGrainyLine(first, scratch) && !IsPorousLine(first)) return done;
  // A halftoned, dithered or porous line is read from its grey, blurred over the dots' spacing, which doubles with the
  // image.
  zone.regionList[0] = whole;
  BlurGrain(image.grey, PixelsOf(whole), image.scale == kScaleDoubled ? 2 : 1);
  if (BinariseZoneRegions(Regions(zone), shape, bands) && !IsEmpty(zone.regionList[0]) &&
      !KeepsGrainOnceBlurred(PixelsOf(zone.regionList[0]), scratch)) {
    return true;
  }
  // Still grainy once blurred: the dots are a photograph, or a dotted ground behind solid letters, and not the letters
  // themselves. The line is read as it was first binarised.
  zone.regionList[0] = whole;
  CopyImage(PixelsOf(whole), image.grey);
  return BinariseZoneRegions(Regions(zone), shape, bands);
}

}  // namespace

bool PrepareBlockRecognition(ZoneState& zone, const LineImage& image, WorkMemory& work) {
  if (!CanHoldText(image.grey)) return false;
  ZeroRecord(zone);
  const auto bitmap = CarveArray<uint8_t>(work, Area(Bounds(image.grey)));
  zone.cells = CarveZeroedArray<CharCell>(work, kMaxCellsPerZone);
  zone.glyphBuffer = CarveArray<uint8_t>(work, kMaxGlyphSide * kMaxGlyphSide);
  if (AnyMissing(bitmap, zone.cells, zone.glyphBuffer)) return false;

  RegionImage& region = zone.regionList[zone.regionCount++] = {Bounds(image.grey), bitmap.data()};
  CopyImage(PixelsOf(region), image.grey);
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
