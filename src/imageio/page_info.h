// What a probe learns about the pages of an input.
#pragma once

#include <array>
#include <cstdint>

namespace qavlexo {

constexpr int kMaxInputPages = 128;

// All zero for a page that cannot be read.
struct PageInfo {
  int width = 0;  // both sides at most 65,535
  int height = 0;
  int bits = 0;  // 1 (bilevel, which loads as grey), 8 or 24
  int dpi = 0;   // 0 when unknown
};

// The channels that the page loads with; 0 when it cannot be read.
constexpr int Channels(const PageInfo& page) { return page.bits == 24 ? 3 : page.bits == 1 || page.bits == 8 ? 1 : 0; }

// Why a PDF, or one of its pages, is not read.
enum class PdfRefusal : uint8_t {
  kNone,
  kDamaged,
  kEncrypted,
  kTooManyPages,
  kTooManyObjects,
  kBeyondLimits,  // streams or objects far larger than a scanned document's
  kNoImage,
  kSeveralImages,
  kInlineImage,
  kTooComplex,
  kImageKind,     // of a coding that is not read
  kChangedImage,  // masked, or its tones changed
  kTurnedImage,   // by other than quarter turns, or mirrored
  kPartlyShown,   // through a clip that is not a rectangle
  kNotShown,      // outside the part of the page that is shown
  kPaintedOver,
  kPaintedBeside,
  kOwnLayers,  // a page that this engine wrote in layers
};

// How a PDF stores an image that it draws.
enum class PdfImageCoding : uint8_t { kJpeg, kFax, kFlate, kLzw, kRunLength, kJpeg2000, kJbig2, kUncoded, kOther };

// Pixels of an image as stored, from its top left.
struct PixelWindow {
  int left = 0, top = 0, width = 0, height = 0;
};

// The image of a page of a PDF: where its JPEG data lies in the input, the part of it that the page shows, and how
// far it is turned on the page.
struct PdfImageStream {
  uint64_t offset = 0;
  uint64_t length = 0;   // 0 for a page that is not read
  PixelWindow shown;     // of no width when the page shows the whole image
  int quarterTurns = 0;  // clockwise, to show the image as the page does
  PdfRefusal refusal = PdfRefusal::kNone;
  PdfImageCoding coding = PdfImageCoding::kOther;
};

struct PageInfoTable {
  std::array<PageInfo, kMaxInputPages> pages;
  std::array<PdfImageStream, kMaxInputPages> pdfStreams;
  int pageCount = 0;
  PdfRefusal pdfRefusal = PdfRefusal::kNone;  // of a PDF refused whole
  int pdfPagesFound = 0;                      // by the walk of its tree, also when refused
};

}  // namespace qavlexo
