#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/work_arena.h"
#include "preprocess/preprocess.h"

namespace qavlexo {
namespace {

constexpr uint8_t kNoEdge = 0;
constexpr uint8_t kWeakEdge = 128;
constexpr uint8_t kStrongEdge = 255;
constexpr int kFaintestMagnitude = 60;

using MagnitudeMap = BasicImageView<int16_t>;

struct SobelGradient {
  int16_t rightward;
  int16_t upward;
};

struct EdgePixel {
  int16_t x, y;
};

SobelGradient GradientAt(const uint8_t* pixel, ptrdiff_t stride) {
  const auto column = [=](int dx) { return pixel[dx - stride] + 2 * pixel[dx] + pixel[dx + stride]; };
  const auto fall = [=](int dx) { return pixel[dx - stride] - pixel[dx + stride]; };
  return {int16_t(column(1) - column(-1)), int16_t(fall(-1) + 2 * fall(0) + fall(1))};
}

// Returns the largest.
int MeasureMagnitudes(ConstImageView grey, MagnitudeMap magnitudes) {
  int16_t largest = 0;
  for (int y = 1; y < grey.height - 1; ++y) {
    const uint8_t* row = Row(grey, y).data();
    int16_t* __restrict out = Row(magnitudes, y).data();
    for (int x = 1; x < grey.width - 1; ++x) {
      const SobelGradient gradient = GradientAt(row + x, grey.stride);
      const int16_t magnitude = std::abs(gradient.rightward) + std::abs(gradient.upward);
      out[x] = magnitude >= kFaintestMagnitude ? magnitude : 0;
      largest = std::max(largest, magnitude);
    }
  }
  return largest;
}

// The border has no magnitudes of its own; MeasureMagnitudes writes all the rest.
void ClearBorder(MagnitudeMap magnitudes) {
  if (magnitudes.width == 0 || magnitudes.height == 0) return;
  std::ranges::fill(Row(magnitudes, 0), 0);
  std::ranges::fill(Row(magnitudes, magnitudes.height - 1), 0);
  for (int y = 1; y < magnitudes.height - 1; ++y) Row(magnitudes, y).front() = Row(magnitudes, y).back() = 0;
}

int StrongMagnitude(int largest) { return std::min(130, 90 * std::max(largest, 128) / 100); }

// Within 22.5 degrees of the first component's axis; the ratio is tan 67.5.
bool Dominates(int along, int across) { return std::abs(along) * 65'536 > std::abs(across) * 158'218; }

bool IsRidge(const int16_t* magnitude, ptrdiff_t stride, SobelGradient gradient) {
  const int own = *magnitude;
  if (Dominates(gradient.rightward, gradient.upward)) return own > magnitude[-1] && own >= magnitude[1];
  if (Dominates(gradient.upward, gradient.rightward)) return own > magnitude[-stride] && own >= magnitude[stride];
  const ptrdiff_t diagonal = gradient.rightward * gradient.upward > 0 ? stride - 1 : stride + 1;
  return own > magnitude[diagonal] && own > magnitude[-diagonal];
}

void MarkRidges(ConstImageView grey, MagnitudeMap magnitudes, int strongMagnitude, ImageView edges) {
  FillImage(edges, kNoEdge);
  for (int y = 1; y < grey.height - 1; ++y) {
    const int16_t* row = Row(magnitudes, y).data();
    for (int x = 1; x < grey.width - 1; ++x) {
      if (row[x] <= kFaintestMagnitude) continue;
      if (!IsRidge(row + x, magnitudes.stride, GradientAt(&At(grey, x, y), grey.stride))) continue;
      const bool besideStrong = At(edges, x - 1, y) == kStrongEdge || At(edges, x, y - 1) == kStrongEdge;
      At(edges, x, y) = row[x] > strongMagnitude && !besideStrong ? kStrongEdge : kWeakEdge;
    }
  }
}

// A strong pixel whose neighbours have been, or are about to be, looked at; it stays strong.
constexpr uint8_t kFollowedEdge = 254;

bool IsStrong(uint8_t edge) { return edge == kStrongEdge || edge == kFollowedEdge; }

// False when `pending` overflowed: the pixels that found no room stay strong but unfollowed, for the next sweep.
bool StrengthenChain(ImageView edges, EdgePixel start, std::span<EdgePixel> room) {
  BoundedList<EdgePixel> pending{room};
  bool complete = Append(pending, start);
  if (complete) At(edges, start.x, start.y) = kFollowedEdge;
  // A weak pixel lies inside the border, so all its neighbours lie in the image.
  constexpr std::array<EdgePixel, 8> kSteps{{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
  std::array<ptrdiff_t, kSteps.size()> offsets;
  for (size_t i = 0; i < kSteps.size(); ++i) offsets[i] = ptrdiff_t{kSteps[i].y} * edges.stride + kSteps[i].x;
  while (pending.count > 0) {
    const EdgePixel pixel = pending.slots[--pending.count];
    uint8_t* const at = &At(edges, pixel.x, pixel.y);
    for (size_t i = 0; i < kSteps.size(); ++i) {
      uint8_t& neighbour = at[offsets[i]];
      if (neighbour != kWeakEdge) continue;
      const bool queued = Append(pending, {int16_t(pixel.x + kSteps[i].x), int16_t(pixel.y + kSteps[i].y)});
      neighbour = queued ? kFollowedEdge : kStrongEdge;
      complete &= queued;
    }
  }
  return complete;
}

// The weak pixels joined to a strong one through other weak pixels, in any of the eight directions, become strong and
// the rest are dropped. Each strong pixel is followed once.
void KeepWeakEdgesJoinedToStrong(ImageView edges, std::span<EdgePixel> room) {
  for (bool complete = false; !complete;) {
    complete = true;
    for (int16_t y = 1; y < edges.height - 1; ++y) {
      const uint8_t* row = Row(edges, y).data();
      const uint8_t* end = row + edges.width - 1;
      for (const uint8_t* at = row + 1; (at = std::find(at, end, kStrongEdge)) != end; ++at) {
        complete &= StrengthenChain(edges, {int16_t(at - row), y}, room);
      }
    }
  }
  for (int y = 0; y < edges.height; ++y) {
    for (uint8_t& edge : Row(edges, y)) edge = IsStrong(edge) ? kStrongEdge : kNoEdge;
  }
}

void CopyOutwardsToBorder(ImageView edges) {
  if (edges.width < 2 || edges.height < 2) return;
  std::ranges::copy(Row(edges, 1), Row(edges, 0).begin());
  std::ranges::copy(Row(edges, edges.height - 2), Row(edges, edges.height - 1).begin());
  for (int y = 0; y < edges.height; ++y) {
    At(edges, 0, y) = At(edges, 1, y);
    At(edges, edges.width - 1, y) = At(edges, edges.width - 2, y);
  }
}

}  // namespace

bool DetectCannyEdges(ConstImageView grey, ImageView edges) {
  const ArenaMark mark;
  const size_t pixelCount = size_t(grey.width) * grey.height;
  const auto magnitudes = PackedView(AllocWorkArray<int16_t>(pixelCount).data(), grey.width, grey.height);
  if (!magnitudes.pixels) return false;
  ClearBorder(magnitudes);
  MarkRidges(grey, magnitudes, StrongMagnitude(MeasureMagnitudes(grey, magnitudes)), edges);

  // The pixels waiting to be followed take the place of the magnitudes.
  mark.Release();
  KeepWeakEdgesJoinedToStrong(edges, AllocWorkArray<EdgePixel>(pixelCount / 2));
  CopyOutwardsToBorder(edges);
  return true;
}

}  // namespace qavlexo
