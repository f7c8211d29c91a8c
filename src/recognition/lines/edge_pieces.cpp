#include "recognition/lines/edge_pieces.h"

#include <cstdint>
#include <limits>
#include <span>

namespace qavlexo {
namespace {

// Marks the ink of the margin while its pieces are gathered; every mark is undone or made paper afterwards.
constexpr uint8_t kGathered = 1;

// An edge through a neighbouring line cuts one piece for nearly every letter of it. The dots and accents of a line's
// own that touch its edge, where the image was cut tight around it, are a few: the i and the é of a short word.
constexpr int kFewestNeighbourPieces = 5;

struct MarginPixel {
  int16_t x;
  int16_t depth;  // rows from the edge
};

// The pixels of a piece lie one after another, from `first` up to `end`.
struct Piece {
  int first;
  int end;
  bool reachesIn;  // goes on past the margin into the line
};

// The rows of one edge's margin, counted from the edge.
struct Margin {
  ImageView bitmap;
  int rows;
  bool atBottom;

  uint8_t& At(int x, int depth) const { return qavlexo::At(bitmap, x, atBottom ? bitmap.height - 1 - depth : depth); }
};

// The piece that holds (x, 0), gathered into `pixels` from `first` on.
Piece GatherPiece(const Margin& margin, int x, std::span<MarginPixel> pixels, int first) {
  Piece piece{first, first, false};
  const auto take = [&](int px, int depth) {
    if (px < 0 || px >= margin.bitmap.width || depth < 0 || depth > margin.rows) return;
    uint8_t& pixel = margin.At(px, depth);
    if (pixel != kInk) return;
    if (depth == margin.rows) {
      piece.reachesIn = true;
      return;
    }
    pixel = kGathered;
    pixels[piece.end++] = {int16_t(px), int16_t(depth)};
  };
  take(x, 0);
  for (int next = piece.first; next < piece.end; ++next) {
    const MarginPixel at = pixels[next];
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) take(at.x + dx, at.depth + dy);
    }
  }
  return piece;
}

struct EdgeCut {
  int count;   // pieces that the edge touches
  int cutOff;  // of them, those that end within the margin
};

// Gathers the pieces that the edge touches, leaving their ink marked until `PaintEdge`.
EdgeCut GatherEdge(const Margin& margin, std::span<MarginPixel> pixels, std::span<Piece> pieces) {
  EdgeCut cut{0, 0};
  for (int x = 0; x < margin.bitmap.width; ++x) {
    if (margin.At(x, 0) != kInk) continue;
    const Piece piece = GatherPiece(margin, x, pixels, cut.count == 0 ? 0 : pieces[cut.count - 1].end);
    pieces[cut.count++] = piece;
    cut.cutOff += !piece.reachesIn;
  }
  return cut;
}

void PaintEdge(const Margin& margin, std::span<const MarginPixel> pixels, std::span<const Piece> pieces, bool clear) {
  for (const Piece& piece : pieces) {
    const uint8_t value = clear && !piece.reachesIn ? kPaper : kInk;
    for (const MarginPixel at : pixels.subspan(piece.first, piece.end - piece.first)) margin.At(at.x, at.depth) = value;
  }
}

// An image that takes in one neighbouring line takes in the other as well, where there is one, and its other edge cuts
// through that line's pieces too. An image cut tight around its own line ends at one edge on the row of its own marks
// that stand out furthest, as many as a neighbour's feet: the accents at the top of a line in a language rich in them,
// the commas of figures or the dots of leaders at the foot of a line without descenders. At its other edge the line's
// letters and descenders go on into it, and at most a stray mark ends there.
constexpr int kFewestPiecesAtTheOtherEdge = 2;

// The first and the last line of a paragraph have no line beyond one of their edges, and that edge cuts nothing, while
// the other takes in a neighbour's feet or heads as fully as any line between them. There the layout's boxes tell: an
// edge into whose rows the box of the line beyond reaches holds that line's ink, which an image cut tight around its
// own line does not.
bool CutsThroughANeighbour(const EdgeCut& edge, const EdgeCut& otherEdge, bool neighbourReachesIn) {
  return edge.cutOff >= kFewestNeighbourPieces &&
         (otherEdge.cutOff >= kFewestPiecesAtTheOtherEdge || neighbourReachesIn);
}

}  // namespace

void ClearNeighbourPiecesAtEdges(ImageView bitmap, int marginRows, NeighbourReach reach, WorkMemory scratch) {
  // A box that is no wider than high is no line, and one of twice the margins or less has no room for a line inside.
  if (bitmap.width <= bitmap.height || bitmap.height <= 2 * marginRows ||
      bitmap.width > std::numeric_limits<int16_t>::max()) {
    return;
  }
  // Each pixel of a margin belongs to one piece at most, and each piece starts at its own pixel of the edge.
  const size_t marginPixels = size_t(marginRows) * bitmap.width;
  const auto pixels = CarveArray<MarginPixel>(scratch, 2 * marginPixels);
  const auto pieces = CarveArray<Piece>(scratch, 2 * size_t(bitmap.width));
  if (AnyMissing(pixels, pieces)) return;
  const Margin topMargin{bitmap, marginRows, false};
  const Margin bottomMargin{bitmap, marginRows, true};
  const auto topPixels = pixels.first(marginPixels);
  const auto bottomPixels = pixels.subspan(marginPixels);
  const auto topPieces = pieces.first(bitmap.width);
  const auto bottomPieces = pieces.subspan(bitmap.width);
  // The two margins share no row, so the marks of one do not stand in the way of the other's pieces.
  const EdgeCut top = GatherEdge(topMargin, topPixels, topPieces);
  const EdgeCut bottom = GatherEdge(bottomMargin, bottomPixels, bottomPieces);
  PaintEdge(topMargin, topPixels, topPieces.first(top.count), CutsThroughANeighbour(top, bottom, reach.fromAbove));
  PaintEdge(bottomMargin, bottomPixels, bottomPieces.first(bottom.count),
            CutsThroughANeighbour(bottom, top, reach.fromBelow));
}

}  // namespace qavlexo
