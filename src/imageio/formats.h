// What the dispatcher needs of each encoded format.
//
// A probe reads headers only. A decoder fills `page`, whose rows are packed: grey with 0 for ink, or red, green and
// blue. It reads the headers afresh and fails before it writes unless they describe exactly that page, since a file
// may have changed since its probe. Its own buffers come from the block pool.
#pragma once

#include "base/arithmetic.h"
#include "base/image_view.h"
#include "imageio/byte_reader.h"
#include "imageio/page_info.h"

namespace qavlexo {

PageInfo ProbeBmp(ByteReader input);
PageInfo ProbePng(ByteReader input);
PageInfo ProbeJpeg(ByteReader input);
PageInfo ProbeJpeg2000(ByteReader input);

// These two leave the page count at 0 when they fail.
void ProbeTiff(ByteReader input, PageInfoTable& table);
void ProbePdfImages(ByteReader input, PageInfoTable& table);

[[nodiscard]] bool DecodeBmpPage(ByteReader input, const PageImage& page);
[[nodiscard]] bool DecodePngPage(ByteReader input, const PageImage& page);
[[nodiscard]] bool DecodeJpegPage(ByteReader input, const PageImage& page);
// The part of a JPEG image that `window` gives, as large as `page`.
[[nodiscard]] bool DecodeJpegWindow(ByteReader input, const PixelWindow& window, const PageImage& page);
[[nodiscard]] bool DecodeJpeg2000Page(ByteReader input, const PageImage& page);
[[nodiscard]] bool DecodeTiffPage(ByteReader input, int pageIndex, const PageImage& page);
[[nodiscard]] bool DecodePdfImagePage(ByteReader input, const PdfImageStream& stream, const PageImage& page);

constexpr int kMaxProbedValue = 65535;

// The table entry for what a header claims: unreadable when a side or the depth is out of range. The resolution is
// truncated, and unknown when it is out of range.
constexpr PageInfo DescribePage(int64_t width, int64_t height, int bits, double dpi) {
  if (!InRange(width, 1, kMaxProbedValue) || !InRange(height, 1, kMaxProbedValue)) return {};
  const PageInfo info{int(width), int(height), bits, dpi > 0 && dpi <= kMaxProbedValue ? int(dpi) : 0};
  return Channels(info) == 0 ? PageInfo{} : info;
}

constexpr bool DescribesPage(const PageInfo& info, const PageImage& page) {
  return info.width == page.width && info.height == page.height && Channels(info) == Channels(page);
}

constexpr double kCentimetresPerInch = 2.54;

constexpr double DotsPerInch(double dotsPerMetre) { return dotsPerMetre * kCentimetresPerInch / 100; }

}  // namespace qavlexo
