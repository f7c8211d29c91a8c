/*
 * Binarises the grey region once, then tries up to four quarter turns until one shows a start
 * pattern with a stop pattern of like height. Each try after the first turns the same clean binary
 * image afresh, so turns don't add up, and measures both patterns to get the corners. On success
 * the grey image is turned the same way and goes out with the corners, which RotatePdf417Corners
 * can then map back to the region as it was given.
 */
#include "barcode/pdf417/locator.h"

#include <algorithm>
#include <cstdlib>

#include "barcode/binary_image.h"
#include "barcode/pdf417/wide_bars.h"

namespace qavlexo::pdf417 {
namespace {

constexpr int kLeastStartLines = 20;
constexpr int kLeastWideBarWidth = 10;

// Where a point of an image that was turned clockwise came from. `right` and `bottom` are the turned image's far sides.
PixelPoint TurnedBack(PixelPoint point, int turns, int right, int bottom) {
  // With a source 4 wide and 3 high, one turn gives an image 3 wide and 4 high, so `right` is 2:
  // turned pixel (2, 0) came from (0, 2 - 2), the source's top left.
  switch (turns) {
    case 1:
      return {point.y, right - point.x};
    case 2:
      return {right - point.x, bottom - point.y};
    case 3:
      return {bottom - point.y, point.x};
    default:
      return point;
  }
}

// Clockwise, into other memory. It goes strip by strip so that the source's columns stay in the cache.
ImageView RotateBarcodeImage(ConstImageView source, int turns, std::span<uint8_t> pixels) {
  constexpr int kStripWidth = 64;
  // Odd turns swap the sides but keep the pixel count, so one buffer serves every turn.
  const ImageView turned = turns % 2 ? PackedView(pixels.data(), source.height, source.width)
                                     : PackedView(pixels.data(), source.width, source.height);
  for (int left = 0; left < turned.width; left += kStripWidth) {
    const int right = std::min(left + kStripWidth, turned.width);
    for (int y = 0; y < turned.height; ++y) {
      for (int x = left; x < right; ++x) {
        const PixelPoint from = TurnedBack({x, y}, turns, turned.width - 1, turned.height - 1);
        At(turned, x, y) = At(source, from.x, from.y);
      }
    }
  }
  return turned;
}

// Heights of 100 and 50 pass, as they differ by no more than 100 / 2; 100 and 49 don't.
bool HaveLikeHeights(const Pdf417PatternColumn& start, const Pdf417PatternColumn& stop) {
  const int startHeight = start.bottom.y - start.top.y;
  const int stopHeight = stop.bottom.y - stop.top.y;
  return std::abs(startHeight - stopHeight) <= std::max(startHeight, stopHeight) / 2;
}

// `runs` holds the start pattern's wide bar, and is used again for the stop pattern's.
std::optional<Corners> FindCorners(ConstImageView binary, Pdf417RunList& runs, WorkMemory work) {
  if (runs.count < kLeastStartLines) return std::nullopt;
  // Has to be measured before the search for the stop pattern refills `runs`.
  const std::optional<Pdf417PatternColumn> start = MeasurePatternColumn(Items(runs), work);
  if (!start || start->dominantWidth < kLeastWideBarWidth) return std::nullopt;
  if (!FindPdf417StopColumn(binary, std::min(start->top.x, start->bottom.x), runs)) return std::nullopt;
  const std::optional<Pdf417PatternColumn> stop = MeasurePatternColumn(Items(runs), work);
  if (!stop || !HaveLikeHeights(*start, *stop)) return std::nullopt;
  return Corners{start->top, stop->top, stop->bottom, start->bottom};
}

ConstImageView CleanBinaryImage(ConstImageView grey, std::span<uint8_t> pixels) {
  const ImageView binary = PackedView(pixels.data(), grey.width, grey.height);
  BinariseImage(grey, binary);
  RemoveIsolatedPixels(binary, kPaper, kInk);
  RemoveIsolatedPixels(binary, kInk, kPaper);
  return binary;
}

}  // namespace

std::optional<Pdf417Location> LocatePdf417(ConstImageView grey, WorkMemory& work) {
  const size_t pixelCount = size_t(grey.width) * grey.height;
  const std::span<uint8_t> turnedPixels = CarveArray<uint8_t>(work, pixelCount);
  // A copy of `work`: what is carved from it is given up on return, while the turned pixels,
  // carved before, stay taken.
  WorkMemory scratch = work;
  const std::span<uint8_t> binaryPixels = CarveArray<uint8_t>(scratch, pixelCount);
  // Sized by the longer side, because the list serves all turns and these swap width and height.
  Pdf417RunList runs{CarveArray<Pdf417Run>(scratch, std::max(grey.width, grey.height))};
  if (AnyMissing(turnedPixels, binaryPixels, runs.slots)) return std::nullopt;

  const ConstImageView unturned = CleanBinaryImage(grey, binaryPixels);
  for (int turns = 0; turns < 4; ++turns) {
    const ConstImageView binary = turns == 0 ? unturned : RotateBarcodeImage(unturned, turns, turnedPixels);
    if (!FindPdf417StartColumn(binary, runs)) continue;
    const std::optional<Corners> corners = FindCorners(binary, runs, scratch);
    // A stretch of rows across a symbol on its side can pass for the start pattern's wide bar, but not for long.
    if (!corners) continue;
    // The grey image overwrites the turned binary one, which is no longer needed once the corners
    // are known. Without a turn the caller's own view is handed back.
    return Pdf417Location{turns, turns == 0 ? grey : RotateBarcodeImage(grey, turns, turnedPixels), *corners};
  }
  return std::nullopt;
}

void RotatePdf417Corners(const Pdf417Location& location, BarcodeResult& result) {
  const Corners& corners = location.corners;
  for (int index = 0;
       const PixelPoint corner : {corners.startTop, corners.stopTop, corners.stopBottom, corners.startBottom}) {
    const PixelPoint point = TurnedBack(corner, location.turns, location.grey.width, location.grey.height);
    result.cornerX[index] = point.x;
    // `index` moves on only here, after both coordinates are stored.
    result.cornerY[index++] = point.y;
  }
}

}  // namespace qavlexo::pdf417
