#include "recognition/block.h"

#include <algorithm>
#include <array>

#include "recognition/lines/hierarchy.h"
#include "recognition/lines/italics.h"
#include "recognition/lines/line_finder.h"
#include "recognition/zone_text.h"

namespace qavlexo {
namespace {

bool CanHoldText(ConstImageView image) {
  return image.width > 2 && (image.height >= 15 || std::min(image.width, image.height) >= 10);
}

// Which grey a line is binarised from.
enum class LineGrey { kAsCut, kBlurred };

void LoadLineGrey(ZoneState& zone, const LineImage& image, const RegionImage& whole, LineGrey source) {
  zone.regionList[0] = whole;
  if (source == LineGrey::kBlurred) {
    // Over the dots' spacing, which doubles with the image.
    BlurGrain(image.grey, PixelsOf(whole), image.scale == kScaleDoubled ? 2 : 1);
  } else {
    CopyImage(PixelsOf(whole), image.grey);
  }
}

bool IsOneHorizontalRegion(const ZoneState& zone) {
  return !zone.verticalZone && zone.regionCount == 1 && !IsEmpty(zone.regionList[0]);
}

bool BinariseByBands(ZoneState& zone, const LineImage& image, const ZoneShape& shape, const BandWork& bands,
                     WorkMemory scratch, LineGrey& source) {
  const RegionImage whole = zone.regionList[0];
  source = LineGrey::kAsCut;
  const bool done = BinariseZoneRegions(Regions(zone), shape, bands);
  if (!IsOneHorizontalRegion(zone) || !IsGrainyLine(PixelsOf(zone.regionList[0]), scratch)) return done;
  // A halftoned line is read from its grey, blurred.
  source = LineGrey::kBlurred;
  LoadLineGrey(zone, image, whole, source);
  if (BinariseZoneRegions(Regions(zone), shape, bands) && !IsEmpty(zone.regionList[0]) &&
      !KeepsGrainOnceBlurred(PixelsOf(zone.regionList[0]), scratch)) {
    return true;
  }
  // Still grainy once blurred: the dots are a photograph, or a dotted ground behind solid letters, and not the letters
  // themselves. The line is read as it was first binarised.
  source = LineGrey::kAsCut;
  LoadLineGrey(zone, image, whole, source);
  return BinariseZoneRegions(Regions(zone), shape, bands);
}

// In running text the counters (the holes of a, e, o, d, b, p, q, g) hold paper of a sixth of the ink or more, and
// heavy bold type still a tenth. A line of at least kFewestLettersForCounters letters whose counters hold less than
// one part in kInkPerCounterPaperAtMost was binarised with them filled: ink that spread and blurred leaves them a grey
// between ink and paper, which the band threshold, set for crisp print, makes ink, so that the letters read as blobs.
constexpr int kFewestLettersForCounters = 8;
constexpr int kInkPerCounterPaperAtMost = 20;

// Letters whose counters are filled are solid: their ink covers a fifth of the line's box or more, where crisp print
// covers about a sixth and light print less. Lines below that are not counted, which spares the count on most pages.
constexpr int kLeastInkPercentOfFilledLine = 20;

bool IsSolidlyInked(ConstImageView bilevel) {
  int64_t ink = 0;
  for (int y = 0; y < bilevel.height; ++y) ink += std::ranges::count(Row(bilevel, y), kInk);
  return ink * 100 >= int64_t{kLeastInkPercentOfFilledLine} * Area(Bounds(bilevel));
}

bool HasFilledCounters(const LetterCounters& line) {
  return line.letters >= kFewestLettersForCounters && line.counterArea * kInkPerCounterPaperAtMost < line.ink;
}

// A bilevel scan, even doubled, holds a handful of levels: its counters are filled on the page, not by a threshold, and
// a lower one would only thin its strokes.
constexpr int kFewestShadesOfGrey = 16;

bool HasShadesOfGrey(ConstImageView grey) {
  std::array<bool, 256> seen{};
  int shades = 0;
  for (int y = 0; y < grey.height; ++y) {
    for (const uint8_t level : Row(grey, y)) {
      shades += !seen[level];
      seen[level] = true;
      if (shades >= kFewestShadesOfGrey) return true;
    }
  }
  return false;
}

// The lower threshold is kept only where it opens the counters: half as much again of their share of paper, and at
// least half the share that running text holds, so that a line of small blurred type whose counters stay shut is left
// as it was.
bool OpensCounters(const LetterCounters& before, const LetterCounters& after) {
  return 2 * after.counterArea * before.ink >= 3 * before.counterArea * after.ink &&
         after.counterArea * 2 * kInkPerCounterPaperAtMost >= after.ink && after.counterArea > 0;
}

void ReopenFilledCounters(ZoneState& zone, const LineImage& image, const RegionImage& whole, ZoneShape shape,
                          const BandWork& bands, LineGrey source, WorkMemory scratch) {
  const RegionImage first = zone.regionList[0];
  if (!IsSolidlyInked(PixelsOf(first))) return;
  const auto before = CountLetterCounters(PixelsOf(first), scratch);
  if (!before || !HasFilledCounters(*before) || !HasShadesOfGrey(image.grey)) return;
  const auto kept = CarveArray<uint8_t>(scratch, Area(first));
  if (AnyMissing(kept)) return;
  const ImageView keptView = PackedView(kept.data(), Width(first), Height(first));
  CopyImage(keptView, PixelsOf(first));

  LoadLineGrey(zone, image, whole, source);
  shape.inkSpread = true;
  if (BinariseZoneRegions(Regions(zone), shape, bands) && IsOneHorizontalRegion(zone)) {
    const auto after = CountLetterCounters(PixelsOf(zone.regionList[0]), scratch);
    if (after && OpensCounters(*before, *after)) return;
  }
  zone.regionList[0] = first;
  CopyImage(PixelsOf(first), keptView);
}

bool Binarise(ZoneState& zone, const LineImage& image, WorkMemory scratch) {
  BandWork bands;
  if (!CarveBandWork(scratch, std::max(image.grey.width, image.grey.height), bands)) return false;
  const ZoneShape shape{std::span(image.boxes).first(image.boxCount), zone.verticalZone, image.scale == kScaleDoubled};
  const RegionImage whole = zone.regionList[0];
  LineGrey source;
  if (!BinariseByBands(zone, image, shape, bands, scratch, source)) return false;
  if (zone.alphabeticZone && IsOneHorizontalRegion(zone))
    ReopenFilledCounters(zone, image, whole, shape, bands, source, scratch);
  return true;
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
