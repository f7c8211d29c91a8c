#include "recognition/block.h"

#include <algorithm>
#include <array>
#include <optional>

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
  bool blurred = false;    // read from the grey blurred over a halftone's dots
  bool sharpened = false;  // read from the grey sharpened over a blur's reach
  // The grey of the bitmap's open paper, where a rule that judged the paper has counted it already.
  std::optional<OpenPaper> openPaper;
};

LineBinarisation BinariseRegion(const LineToBinarise& line, RegionImage region) {
  const bool done = BinariseZoneRegions(std::span(&region, 1), line.shape, line.bands);
  return {region, done};
}

LineBinarisation BinariseAsCut(const LineToBinarise& line, const RegionImage& region) {
  CopyImage(PixelsOf(region), line.grey);
  return BinariseRegion(line, region);
}

// A halftoned, dithered or porous line is read from its grey, blurred over the dots' spacing, which doubles with the
// image.
LineBinarisation BinariseBlurred(const LineToBinarise& line, const RegionImage& region) {
  BlurGrain(line.grey, PixelsOf(region), line.shape.enlarged ? 2 : 1);
  LineBinarisation blurred = BinariseRegion(line, region);
  blurred.blurred = true;
  return blurred;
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

// Solid ink whose counters hold next to no paper.
bool HasShutCounters(ConstImageView bilevel, WorkMemory scratch) {
  if (!IsSolidlyInked(bilevel)) return false;
  const auto counters = CountLetterCounters(bilevel, scratch);
  return counters && HasFilledCounters(*counters);
}

// Crisp print, even heavy bold, is drawn with edges of less than a pixel of grey between ink and paper, and its
// counters are filled only where the type is too small for them; ink that spread and blurred leaves a ramp of one
// pixel and more across every edge. A doubled line has its ramp doubled, and widened by the doubling itself.
constexpr int kLeastRampPerEdgePixel = 1;

bool HasSpreadInk(const LineToBinarise& line, ConstImageView bilevel) {
  const EdgeRamps ramps = MeasureEdgeRamps(line.grey, bilevel);
  return ramps.ramp >= ramps.edge * kLeastRampPerEdgePixel * (line.shape.enlarged ? 2 : 1) && ramps.edge > 0;
}

// A porous line with its counters shut is one of two things. Typewriting struck hard through a worn ribbon has ink that
// spread over the counters, with soft edges: blurred, its pinholes close, and the counters are reopened afterwards as
// on any line of spread ink. Type too small for its counters to show, or a clot of the paper's grain, has crisp edges
// and its holes are the counters themselves: blurred, it only runs into blobs, so it is read as cut.
bool HasShutCountersInCrispInk(const LineToBinarise& line, ConstImageView bilevel, WorkMemory scratch) {
  return HasShutCounters(bilevel, scratch) && !HasSpreadInk(line, bilevel);
}

// Columns of vertical text are never taken for a halftone. A line whose strokes are full of pinholes, as a dither of
// dark grey or a worn ribbon leaves them, is read from its blurred grey too, unless its counters are shut in crisp ink;
// and so is a dither of light grey, whose strokes are chains of dots that the letters' shapes are lost in.
bool IsGrainy(const LineToBinarise& line, const LineBinarisation& binarised, WorkMemory scratch) {
  if (line.shape.vertical || IsEmpty(binarised.region)) return false;
  const ConstImageView bitmap = PixelsOf(binarised.region);
  return IsGrainyLine(bitmap, scratch) || IsStippledLine(bitmap, line.shape.enlarged) ||
         (IsPorousLine(bitmap, line.shape.enlarged) && !HasShutCountersInCrispInk(line, bitmap, scratch));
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

// Small type is read from a doubled image, over which a blur of a pixel or more on the page reaches three or four.
constexpr int kSharpeningRadius = 4;

LineBinarisation BinariseSharpened(const LineToBinarise& line, const RegionImage& region, WorkMemory scratch) {
  const auto columnSums = CarveArray<int32_t>(scratch, line.grey.width);
  if (AnyMissing(columnSums) || !SharpenSoftEdges(line.grey, PixelsOf(region), kSharpeningRadius, columnSums)) {
    return {region, false};
  }
  LineBinarisation sharpened = BinariseRegion(line, region);
  sharpened.sharpened = true;
  return sharpened;
}

// The line binarised once more from the same grey, with each piece's threshold lowered below the grey of spread ink.
LineBinarisation BinariseWithInkSpread(const LineToBinarise& line, const RegionImage& whole,
                                       const LineBinarisation& first, WorkMemory scratch) {
  LineToBinarise spread = line;
  spread.shape.inkSpread = true;
  if (first.sharpened) return BinariseSharpened(spread, whole, scratch);
  return first.blurred ? BinariseBlurred(spread, whole) : BinariseAsCut(spread, whole);
}

// Small type blurred by a pixel or more leaves its hairlines (the bar of an e, the thin side of an o, the joins of
// serifs) a light grey, and the narrow gaps between its letters a dark one: any one threshold either drops the first or
// fills the second, so that e reads as c and touching letters run into blobs that no vertical cut can part. Sharpened,
// the two greys move apart, and the band threshold keeps both. Doubled, crisp small type has a ramp of one to one and
// a half pixels across its edges, and type blurred by a pixel or more nearly two and up to three; a doubled line that
// soft is read from its grey sharpened, unless its paper is grainy, as the aged paper of a typescript is, whose grain
// sharpening would raise into specks. Ramps are counted in tenths of a pixel for each pixel of the ink's edge.
constexpr int kLeastRampTenthsOfBlurredType = 18;
constexpr int kMostPaperGrainTenthsToSharpen = 30;
constexpr int kPaperReachOfDoubledLine = 4;  // two pixels of the page from the nearest ink

bool MayBeBlurredSmallType(const LineToBinarise& line, const LineBinarisation& binarised) {
  return line.shape.enlarged && !line.shape.vertical && !binarised.blurred && binarised.done &&
         !IsEmpty(binarised.region) && HasShadesOfGrey(line.grey);
}

// The paper is judged before the edges: grainy paper rules the line out however soft its edges are.
bool IsBlurredSmallType(const LineToBinarise& line, const LineBinarisation& binarised) {
  if (PaperGrainOf(*binarised.openPaper) >= kMostPaperGrainTenthsToSharpen) return false;
  const EdgeRamps ramps = MeasureEdgeRamps(line.grey, PixelsOf(binarised.region));
  return ramps.edge > 0 && 10 * ramps.ramp >= kLeastRampTenthsOfBlurredType * ramps.edge;
}

// Where sharpening parts the touching letters it is meant for, a line of them gains a quarter more letters and often
// half; on a line that was soft for another reason (a coarse scan, a screen capture, a note in pencil) it parts few,
// and may break others, and the line is binarised as cut again, into the one bitmap. A few letters are too few to
// tell.
constexpr int kLeastLetterGainPercent = 25;

bool PartsLetters(const LetterCounters& before, const LetterCounters& after) {
  return before.letters >= kFewestLettersForCounters &&
         100 * after.letters >= (100 + kLeastLetterGainPercent) * before.letters;
}

LineBinarisation SharpenBlurredSmallType(const LineToBinarise& line, const RegionImage& whole,
                                         const LineBinarisation& first, WorkMemory scratch) {
  if (!MayBeBlurredSmallType(line, first)) return first;
  // A line that is not sharpened keeps its count of the paper for the rules after this one.
  LineBinarisation judged = first;
  judged.openPaper = CountOpenPaper(line.grey, PixelsOf(first.region), kPaperReachOfDoubledLine);
  if (!IsBlurredSmallType(line, judged)) return judged;
  const auto before = CountLetterCounters(PixelsOf(first.region), scratch);
  if (!before) return judged;
  const LineBinarisation sharpened = BinariseSharpened(line, whole, scratch);
  if (sharpened.done && !IsEmpty(sharpened.region)) {
    const auto after = CountLetterCounters(PixelsOf(sharpened.region), scratch);
    if (after && PartsLetters(*before, *after)) return sharpened;
  }
  return BinariseAsCut(line, whole);
}

LineBinarisation ReopenFilledCounters(const LineToBinarise& line, const RegionImage& whole,
                                      const LineBinarisation& first, WorkMemory scratch) {
  if (!first.done || line.shape.vertical || IsEmpty(first.region) || !IsSolidlyInked(PixelsOf(first.region))) {
    return first;
  }
  const auto before = CountLetterCounters(PixelsOf(first.region), scratch);
  if (!before || !HasFilledCounters(*before) || !HasShadesOfGrey(line.grey) ||
      !HasSpreadInk(line, PixelsOf(first.region))) {
    return first;
  }
  const auto kept = CarveArray<uint8_t>(scratch, Area(first.region));
  if (AnyMissing(kept)) return first;
  const ImageView keptView = PackedView(kept.data(), Width(first.region), Height(first.region));
  CopyImage(keptView, PixelsOf(first.region));

  const LineBinarisation spread = BinariseWithInkSpread(line, whole, first, scratch);
  if (spread.done && !IsEmpty(spread.region)) {
    const auto after = CountLetterCounters(PixelsOf(spread.region), scratch);
    if (after && OpensCounters(*before, *after)) return spread;
  }
  CopyImage(PixelsOf(first.region), keptView);
  return first;
}

// Whether the line was binarised, and whether from its sharpened grey.
struct BlockBinarisation {
  bool done;
  bool sharpened;
};

BlockBinarisation Binarise(ZoneState& zone, const LineImage& image, WorkMemory scratch, bool maySharpen) {
  const ZoneShape shape{std::span(image.boxes).first(image.boxCount), zone.verticalZone, image.scale == kScaleDoubled};
  LineToBinarise line{image.grey, shape, {}};
  if (!CarveBandWork(scratch, std::max(image.grey.width, image.grey.height), line.bands)) return {false, false};
  const RegionImage whole = zone.regionList[0];
  LineBinarisation binarised = BinariseLine(line, whole, scratch);
  if (zone.alphabeticZone && maySharpen) binarised = SharpenBlurredSmallType(line, whole, binarised, scratch);
  if (zone.alphabeticZone) binarised = ReopenFilledCounters(line, whole, binarised, scratch);
  // Last, so that none of the readings above is judged on a line whose grain was taken away.
  if (zone.alphabeticZone && !zone.verticalZone && binarised.done && !IsEmpty(binarised.region)) {
    const OpenPaper* counted = binarised.openPaper ? &*binarised.openPaper : nullptr;
    EraseGrainSpecks(line.grey, PixelsOf(binarised.region), scratch, counted);
  }
  zone.regionList[0] = binarised.region;
  return {binarised.done, binarised.sharpened};
}

// Sharpening also darkens a faint rule beside the letters, which may leave the line finder no line to find; such a
// block is found again from its grey as cut. Line finding may have widened the region and set a slant, from the
// block's own work memory.
bool FindLinesAsCut(ZoneState& zone, LineFinderState& found, const LineImage& image, const RegionImage& whole,
                    WorkMemory& work) {
  zone.regionList[0] = whole;
  zone.region = {};
  zone.slantIndex = 0;
  zone.shearMargin = 0;
  ZeroRecord(found);
  return Binarise(zone, image, work, false).done && FindBlockLines(found, zone, work);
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
  zone.tableCell = image.tableCell;
  zone.reachedFromAbove = image.reachedFromAbove;
  zone.reachedFromBelow = image.reachedFromBelow;
  zone.alphabeticZone = !IsCjk(g_languageId);
  return true;
}

bool RecognizeBlock(EngineContext& context, const LineImage& image, WorkMemory work, PageResult& page) {
  ZoneState& zone = context.zone;
  LineFinderState* found = CarveRecord<LineFinderState>(work);
  if (!found) return false;
  const RegionImage whole = zone.regionList[0];
  const WorkMemory lineWork = work;
  const BlockBinarisation binarised = Binarise(zone, image, work, true);
  if (!binarised.done) return false;
  zone.softInk = binarised.sharpened;
  if (!FindBlockLines(*found, zone, work)) {
    work = lineWork;
    zone.softInk = false;
    if (!binarised.sharpened || !FindLinesAsCut(zone, *found, image, whole, work)) return false;
  }
  if (!BuildZoneHierarchy(zone, *found)) return false;

  const int linesBefore = page.lineCount;
  if (!RecognizeZoneText(context, page)) return false;
  const std::span<ResultLine> added = Lines(page).subspan(linesBefore);
  if (zone.slantIndex != 0 && found->lineCount == 1 && added.size() == 1) ReslantSingleLine(zone, added[0]);
  for (ResultLine& line : added) RemoveShearMargin(zone, line);
  return true;
}

}  // namespace qavlexo
