/*
 * Scans a label image line by line for long blank runs and stacks those that match from one line
 * to the next into bands. Bands still growing wait in a small open list; once a line passes
 * without extending them, they move to the caller's slots. The same scan serves rows and columns,
 * with just the step between pixels and the kind of rule that interrupts a run changing. The
 * finished bands of both directions can then be painted into a map as separators.
 */
#include <array>
#include <cstdlib>

#include "layout/regions/blank_bands.h"

namespace qavlexo::segmentation {
namespace {

// Those of the line before and those that this line opens; a line has room for fewer than 16 long runs.
constexpr int kMaxOpenBands = 32;

// The extent is what all runs so far have in common, so a band cannot drift sideways. Against an
// extent of 300 to 900, a run of 310 to 880 fails, as its end is 20 off.
bool Continues(const BlankBands& bands, const BlankBand& band, Interval run) {
  const Interval extent = band.extent;
  const int lineEnd = bands.lineLength - 1;
  return (extent.first == 0) == (run.first == 0) && (extent.last == lineEnd) == (run.last == lineEnd) &&
         std::abs(extent.first - run.first) < kBandEndTolerance &&
         std::abs(extent.last - run.last) < kBandEndTolerance && Length(Shared(extent, run)) > ShortRunLimit(bands);
}

void OfferRun(const BlankBands& bands, BoundedList<BlankBand>& open, int line, Interval run) {
  for (BlankBand& band : open) {
    // A band whose last line is this one already has its run, so two runs of one line cannot share
    // a band.
    if (band.lines.last == line || !Continues(bands, band, run)) continue;
    band = {{band.lines.first, line}, Shared(band.extent, run)};
    return;
  }
  Append(open, {{line, line}, run});
}

void OfferLongRuns(ConstImageView labels, const BlankBands& bands, BoundedList<BlankBand>& open, int line) {
  const bool horizontal = bands.axis == Axis::kRows;
  const uint8_t crossingRule = horizontal ? InkLabel::kVerticalRule : InkLabel::kHorizontalRule;
  const uint8_t* pixels = &OnLine(labels, bands.axis, line, 0);
  const ptrdiff_t pitch = horizontal ? 1 : labels.stride;
  const auto isBlank = [&](int at) {
    return pixels[at * pitch] != InkLabel::kText && pixels[at * pitch] != crossingRule;
  };
  const auto isText = [&](int at) { return pixels[at * pitch] == InkLabel::kText; };

  const int lineEnd = bands.lineLength - 1;
  const int shortRun = ShortRunLimit(bands);
  for (int start = 0; start <= lineEnd;) {
    const int stop = SkipWhile(start + 1, lineEnd, 1, isBlank);
    if (stop - start > shortRun) OfferRun(bands, open, line, {start, stop - 1});
    // `stop` is known to be no blank, so the search goes on behind it. A crossing rule is not
    // skipped like text: the next run may start on its pixels.
    start = SkipWhile(stop + 1, lineEnd, 1, isText);
  }
}

}  // namespace

BlankBands FindBlankBands(ConstImageView labels, Axis axis, std::span<BlankBand> slots) {
  const InclusiveBox page = WholeImage(labels);
  BlankBands bands = {axis, Length(LinesOf(page, axis)), Length(ExtentOf(page, axis)), {slots}};
  std::array<BlankBand, kMaxOpenBands> openSlots;
  BoundedList<BlankBand> open = {openSlots};
  for (int line = 0; line < bands.lineCount; ++line) {
    OfferLongRuns(labels, bands, open, line);
    // On the last line the bands that were just extended have to be handed over as well.
    const auto hasEnded = [&](const BlankBand& band) { return band.lines.last < line || line == bands.lineCount - 1; };
    for (const BlankBand& band : open) {
      if (hasEnded(band)) Append(bands.list, band);
    }
    RemoveIf(open, hasEnded);
  }
  return bands;
}

void PaintSeparatorMap(ImageView map, const BlankBands& horizontal, const BlankBands& vertical) {
  FillImage(map, MapMark::kFree);
  for (const BlankBands* bands : {&horizontal, &vertical}) {
    for (const BlankBand& band : bands->list) {
      PaintBox(map, BoxOfLines(bands->axis, band.lines, band.extent), MapMark::kSeparator);
    }
  }
  PaintBorder(map, MapMark::kSeparator);
}

}  // namespace qavlexo::segmentation
