/*
 * Turns the pieces of one line into a single grey image at the front of the work memory. The box
 * that covers the pieces and their tallest text decide the scale, and each piece is then copied to
 * its own place. The order of the steps matters: polarity is judged on the page as it was, before
 * the contrast step that may rewrite it, and a line refused for its size leaves the page
 * unchanged.
 */
#include "recognition/lines/line_image.h"

#include "base/arithmetic.h"
#include "base/language.h"
#include "page/page_result.h"
#include "recognition/lines/line_tone.h"

namespace qavlexo {
namespace {

constexpr int kRecognitionWorkBytes = 1'024'000;
constexpr int kMaxDoubledPixels = 1'024'000;
constexpr int kMaxFullSizeTextHeight = 160;
constexpr int kMaxReduction = 8;
constexpr int kMinVotingArea = 513;

bool IsOneLineOnPage(std::span<const LayoutBox> pieces, ConstImageView page) {
  return InRange(pieces.size(), 1, kMaxPiecesPerLine) && std::ranges::all_of(pieces, [&](const LayoutBox& piece) {
           return piece.lineIndex == pieces[0].lineIndex && Contains(Bounds(page), piece) && Width(piece) >= 0 &&
                  Height(piece) >= 0;
         });
}

// The first piece's own polarity settles the matter for the whole line when it names one.
// Otherwise the pieces vote, and a tie, or no piece large enough to vote, counts as dark on light.
bool IsLightOnDark(std::span<const LayoutBox> pieces, ConstImageView page) {
  if (pieces[0].polarity == ZonePolarity::kDarkOnLight) return false;
  if (pieces[0].polarity == ZonePolarity::kLightOnDark) return true;
  int lead = 0;
  for (const LayoutBox& piece : pieces) {
    if (Area(piece) >= kMinVotingArea) lead += IsBoxTextInverted(page, SameSides<BoxRect>(piece)) ? 1 : -1;
  }
  return lead > 0;
}

bool IsSmallText(int textHeight) { return InRange(textHeight, 5, IsCjk(g_languageId) ? 30 : 24); }

// Both edges are scaled from the line's origin, not from the piece, so pieces that share an edge
// on the page share it here too. At scale 3, offsets 2 and 6 become 0 and 2.
BoxRect ToLineImage(const LineImage& line, const LayoutBox& piece) {
  const auto scaled = [&](int offset) { return line.scale == kScaleDoubled ? 2 * offset : offset / line.scale; };
  return MakeBoxRect(scaled(piece.left - line.originX), scaled(piece.right - line.originX),
                     scaled(piece.top - line.originY), scaled(piece.bottom - line.originY));
}

// In both copies `flip` is 255 to invert the pixels, else 0.
void CopyDoubled(ImageView target, ConstImageView source, uint8_t flip) {
  for (int y = 0; y < source.height; ++y) {
    const auto row = Row(source, y);
    const auto below = Row(source, std::min(y + 1, source.height - 1));
    const auto upper = Row(target, 2 * y);
    const auto lower = Row(target, 2 * y + 1);
    for (int x = 0; x < source.width; ++x) {
      const int next = std::min(x + 1, source.width - 1);
      // An ink pixel of 0 with neighbours of 255 gives 0, 127, 127 and 191 for the four pixels.
      upper[2 * x] = row[x] ^ flip;
      upper[2 * x + 1] = ((row[x] + row[next]) / 2) ^ flip;
      lower[2 * x] = ((row[x] + below[x]) / 2) ^ flip;
      lower[2 * x + 1] = ((row[x] + row[next] + below[x] + below[next]) / 4) ^ flip;
    }
  }
}

// Each pixel takes the most ink-like of its block, so that thin strokes survive. The last blocks of a piece may hang
// over the end of `source`.
void CopyReduced(ImageView target, ConstImageView source, int factor, uint8_t flip) {
  FillImage(target, kPaper);
  const int rows = std::min(target.height * factor, source.height);
  const int columns = std::min(target.width * factor, source.width);
  for (int y = 0; y < rows; ++y) {
    const uint8_t* from = Row(source, y).data();
    uint8_t* to = Row(target, y / factor).data();
    if (factor == 1) {
      for (int x = 0; x < columns; ++x) to[x] = from[x] ^ flip;
    } else {
      // The flip comes before the minimum, since on a dark ground the lightest pixel is the ink.
      for (int x = 0; x < columns; ++x) to[x / factor] = std::min<uint8_t>(to[x / factor], from[x] ^ flip);
    }
  }
}

void CopyPiece(LineImage& line, const LayoutBox& piece, ConstImageView page) {
  // The box is noted even when it scales down to nothing, so that boxes and pieces keep the same
  // order.
  const BoxRect box = line.boxes[line.boxCount++] = ToLineImage(line, piece);
  if (IsEmpty(box)) return;
  const uint8_t flip = line.inverted ? 255 : 0;
  if (line.scale == kScaleDoubled) {
    CopyDoubled(Crop(line.grey, box), Crop(page, SameSides<BoxRect>(piece)), flip);
  } else {
    // Rounding can give the box blocks that reach past the piece: at scale 3, a piece from offset
    // 2 to 6 gets two blocks, so 6 columns are read for its 4.
    const BoxRect restOfPage = MakeBoxRect(piece.left, page.width, piece.top, page.height);
    CopyReduced(Crop(line.grey, box), Crop(page, restOfPage), line.scale, flip);
  }
}

}  // namespace

std::optional<LineImage> ExtractLineImage(std::span<const LayoutBox> pieces, ImageView page, WorkMemory& work) {
  if (!IsOneLineOnPage(pieces, page)) return std::nullopt;
  BoxRect area = SameSides<BoxRect>(pieces[0]);
  int textHeight = pieces[0].textHeight;
  for (const LayoutBox& piece : pieces) {
    GrowToCover(area, piece);
    textHeight = std::max<int>(textHeight, piece.textHeight);
  }
  if (!InRange(textHeight, 0, kMaxReduction * kMaxFullSizeTextHeight)) return std::nullopt;

  LineImage line{.originX = area.left, .originY = area.top, .inverted = IsLightOnDark(pieces, page)};
  // Rounds up: a height of 160 stays at 1, 161 is reduced by 2 and 1280 by 8.
  line.scale = std::max(1, (textHeight + kMaxFullSizeTextHeight - 1) / kMaxFullSizeTextHeight);
  int width = Width(area) / line.scale;
  int height = Height(area) / line.scale;
  if (width < 2 || height < 2) return std::nullopt;
  if (IsSmallText(textHeight) && 4 * width * height < kMaxDoubledPixels) {
    line.scale = kScaleDoubled;
    width *= 2;
    height *= 2;
  }
  if (size_t(width) * height + kRecognitionWorkBytes > work.size()) return std::nullopt;
  // The contrast check divides by the area of the box's middle, which is empty when a side is
  // under 4 pixels.
  if (Width(area) > 4 && Height(area) > 4 && !EnsureBoxContrast(page, area)) return std::nullopt;

  line.grey = PackedView(CarveArray<uint8_t>(work, size_t(width) * height).data(), width, height);
  FillImage(line.grey, kPaper);
  for (const LayoutBox& piece : pieces) CopyPiece(line, piece, page);
  return line;
}

}  // namespace qavlexo
