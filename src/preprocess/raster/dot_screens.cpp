// A tint printed as a regular screen of dots lies behind the cells and headings of many tables. Every binarisation
// finds its dots as steeply as it finds letters and turns them to ink: the figures drown among them, and the dots read
// as "i". Such a screen is removed from the grey page before anything binarises it.
#include <cstdlib>

#include "base/work_arena.h"
#include "preprocess/preprocess.h"

namespace qavlexo {
namespace {

constexpr int kTileSide = 32;
constexpr int kLeastPeriod = 3;
constexpr int kMostPeriod = 8;
// Dots that binarisation would leave as paper do no harm.
constexpr int kLeastDotContrast = 64;

// One period of the screen: where its dot lies in a cell of the lattice, and how dark it is against its ground.
struct ScreenCell {
  int period = 0;
  int dotLeft = 0, dotTop = 0;  // of one dot on the page
  int dotWidth = 0, dotHeight = 0;
  int middle = 0;  // between the dot's grey and the ground's
  int ground = 0;  // the lightest phase: the paper between the dots, clear of the blur around them
};

struct Point {
  int16_t x, y;
};

// Over every `rowStep`th row of the tile; the sum only grows, so it stops at the first row that takes it past `most`.
int64_t StepChange(ConstImageView grey, int left, int top, int dx, int dy, int rowStep = 1, int64_t most = INT64_MAX) {
  int64_t sum = 0;
  for (int y = top; y + dy < top + kTileSide && sum <= most; y += rowStep) {
    const uint8_t* row = Row(grey, y).data();
    const uint8_t* next = Row(grey, y + dy).data();
    int rowSum = 0;  // narrow, so that many pixels are summed at a time
    for (int x = left; x + dx < left + kTileSide; ++x) rowSum += std::abs(row[x] - next[x + dx]);
    sum += rowSum;
  }
  return sum;
}

// Whether the tile repeats itself after `period` pixels both ways, while neighbouring pixels differ: a lattice, and
// not paper, a solid area or letters, none of which both repeat and change so fast.
// Every other row tells a lattice apart as well as all of them, in half the time on pages of text.
bool RepeatsAfter(ConstImageView grey, int left, int top, int period, int64_t acrossChange, int64_t downChange) {
  return 8 * StepChange(grey, left, top, period, 0, 2, acrossChange / 8) <= acrossChange &&
         8 * StepChange(grey, left, top, 0, period, 2, downChange / 8) <= downChange;
}

// The columns (or rows) of one cell that hold dark phases, as a run that may wrap around its end; false unless they are
// one run shorter than the period, so that paper surrounds the dot. A blurred dot is round, and fills at least half
// of the box of these runs.
bool FindDarkRun(std::span<const bool> dark, int& first, int& length) {
  const int period = int(dark.size());
  length = int(std::ranges::count(dark, true));
  if (length == 0 || length >= period) return false;
  for (first = 0; first < period; ++first) {
    if (dark[first] && !dark[(first + period - 1) % period]) break;
  }
  for (int k = 0; k < length; ++k) {
    if (!dark[(first + k) % period]) return false;
  }
  return true;
}

// The lattice of a tile that holds nothing but a screen of dots.
std::optional<ScreenCell> FindScreenCell(ConstImageView grey, int left, int top) {
  // A tenth of the pixels changing by a whole dot's contrast, at least, both ways.
  constexpr int64_t kLeastChange = int64_t(kTileSide) * kTileSide * kLeastDotContrast / 10;
  const int64_t acrossChange = StepChange(grey, left, top, 1, 0);
  if (acrossChange < kLeastChange) return std::nullopt;
  const int64_t downChange = StepChange(grey, left, top, 0, 1);
  if (downChange < kLeastChange) return std::nullopt;
  int period = kLeastPeriod;
  while (period <= kMostPeriod && !RepeatsAfter(grey, left, top, period, acrossChange, downChange)) ++period;
  if (period > kMostPeriod) return std::nullopt;

  std::array<int, kMostPeriod * kMostPeriod> sums{}, counts{};
  for (int y = top; y < top + kTileSide; ++y) {
    for (int x = left; x < left + kTileSide; ++x) {
      const int phase = (y - top) % period * period + (x - left) % period;
      sums[phase] += At(grey, x, y);
      ++counts[phase];
    }
  }
  int darkest = 255, lightest = 0;
  std::array<int, kMostPeriod * kMostPeriod> means{};
  for (int phase = 0; phase < period * period; ++phase) {
    means[phase] = sums[phase] / counts[phase];
    darkest = std::min(darkest, means[phase]);
    lightest = std::max(lightest, means[phase]);
  }
  if (lightest - darkest < kLeastDotContrast) return std::nullopt;

  const int middle = (darkest + lightest) / 2;
  std::array<bool, kMostPeriod> darkColumns{}, darkRows{};
  int darkPhases = 0;
  for (int phase = 0; phase < period * period; ++phase) {
    if (means[phase] >= middle) continue;
    ++darkPhases;
    darkColumns[phase % period] = darkRows[phase / period] = true;
  }
  ScreenCell cell{.period = period, .middle = middle, .ground = lightest};
  int firstColumn = 0, firstRow = 0;
  if (!FindDarkRun(std::span(darkColumns).first(period), firstColumn, cell.dotWidth) ||
      !FindDarkRun(std::span(darkRows).first(period), firstRow, cell.dotHeight) ||
      2 * darkPhases < cell.dotWidth * cell.dotHeight) {
    return std::nullopt;
  }
  cell.dotLeft = left + firstColumn;
  cell.dotTop = top + firstRow;
  return cell;
}

// The pixels that touch a dot's sides, where its blur lies, each with the step that leads away from the dot.
template <class Visit>
void ForEachInRing(const ScreenCell& cell, Point at, Visit visit) {
  for (int y = at.y; y < at.y + cell.dotHeight; ++y) {
    visit(at.x - 1, y, -1, 0);
    visit(at.x + cell.dotWidth, y, 1, 0);
  }
  for (int x = at.x; x < at.x + cell.dotWidth; ++x) {
    visit(x, at.y - 1, 0, -1);
    visit(x, at.y + cell.dotHeight, 0, 1);
  }
}

bool IsDotThere(ConstImageView grey, const ScreenCell& cell, Point at) {
  int sum = 0;
  for (int y = at.y; y < at.y + cell.dotHeight; ++y) {
    for (int x = at.x; x < at.x + cell.dotWidth; ++x) sum += At(grey, x, y);
  }
  return sum < cell.middle * cell.dotWidth * cell.dotHeight;
}

enum class DotPlace {
  kAlone,         // paper all around, as around the dots of the screen
  kBesideStroke,  // a stroke of a letter or a rule touches it, at no more than half its ring
  kCovered,       // under a letter
  kLarger,        // than the screen's dots, as those of a dotted rule or of a darker tone may be
};

// Where the dark of the ring goes on beyond it, a stroke touches the dot; where it stops at once, the dot itself
// is larger than those of the screen, and none of it is the screen's.
DotPlace PlaceOfDot(ConstImageView grey, const ScreenCell& cell, Point at) {
  int ring = 0, dark = 0;
  bool larger = false;
  ForEachInRing(cell, at, [&](int x, int y, int dx, int dy) {
    ++ring;
    if (At(grey, x, y) >= cell.middle) return;
    ++dark;
    const int outerX = x + dx, outerY = y + dy;
    const bool inside = outerX >= 0 && outerY >= 0 && outerX < grey.width && outerY < grey.height;
    larger = larger || (inside && At(grey, outerX, outerY) >= cell.middle);
  });
  if (dark == 0) return DotPlace::kAlone;
  if (larger) return DotPlace::kLarger;
  return 2 * dark < ring ? DotPlace::kBesideStroke : DotPlace::kCovered;
}

// Whether the ring pixel at (x, y) is where a stroke comes up to the dot: dark, and dark beyond it too.
bool IsStrokeEntry(ConstImageView grey, const ScreenCell& cell, int x, int y, int dx, int dy) {
  const int outerX = x + dx, outerY = y + dy;
  return At(grey, x, y) < cell.middle && outerX >= 0 && outerY >= 0 && outerX < grey.width && outerY < grey.height &&
         At(grey, outerX, outerY) < cell.middle;
}

// The dot and its blur become the ground; a stroke beside it or through it stays. Painting the dot's whole box would
// cut every hairline that crosses a dot, and a serif face has many. A row or a column of the box that a stroke enters
// from both sides is the stroke's, and so is the corner where strokes come in from a side and from above or below, as
// where a letter covers a part of the dot; the rest is the dot's own.
void PaintOver(ImageView grey, const ScreenCell& cell, Point at) {
  std::array<int, kMostPeriod> strokeRows{}, strokeColumns{};
  ForEachInRing(cell, at, [&](int x, int y, int dx, int dy) {
    if (!IsStrokeEntry(grey, cell, x, y, dx, dy)) return;
    if (dx != 0) ++strokeRows[y - at.y];
    if (dy != 0) ++strokeColumns[x - at.x];
  });
  for (int y = at.y; y < at.y + cell.dotHeight; ++y) {
    for (int x = at.x; x < at.x + cell.dotWidth; ++x) {
      const int across = strokeRows[y - at.y], down = strokeColumns[x - at.x];
      if (across < 2 && down < 2 && (across == 0 || down == 0)) Row(grey, y)[x] = uint8_t(cell.ground);
    }
  }
  ForEachInRing(cell, at, [&](int x, int y, int, int) {
    uint8_t& pixel = Row(grey, y)[x];
    if (pixel >= cell.middle) pixel = uint8_t(std::max<int>(pixel, cell.ground));
  });
}

bool HasRingInside(ConstImageView grey, const ScreenCell& cell, Point at) {
  return at.x >= 1 && at.y >= 1 && at.x + cell.dotWidth < grey.width && at.y + cell.dotHeight < grey.height;
}

// Which dots one search has seen, by their place in the lattice: a mark of the search's number, and whether the dot is
// to be painted.
struct LatticeMarks {
  std::span<uint16_t> marks;
  std::span<Point> places;  // where the dot of each place was found, which a tilted screen moves off the lattice
  int columns = 0;
  uint16_t search = 0;
};

size_t IndexOf(const LatticeMarks& lattice, const ScreenCell& cell, Point at) {
  const int column = at.x / cell.period, row = at.y / cell.period;
  const size_t index = size_t(row) * lattice.columns + column;
  return index < lattice.marks.size() && column < lattice.columns ? index : lattice.marks.size();
}

uint16_t* MarkOf(LatticeMarks& lattice, const ScreenCell& cell, Point at) {
  const size_t index = IndexOf(lattice, cell, at);
  return index < lattice.marks.size() ? &lattice.marks[index] : nullptr;
}

// A screen tilted by a fraction of a degree drifts off the lattice of the tile where it was found by a pixel every
// hundred or so. Where the dot is not where the lattice puts it, but a pixel away and with paper all around, the
// search follows it there.
Point FollowDrift(ConstImageView grey, const ScreenCell& cell, Point at) {
  if (IsDotThere(grey, cell, at) && PlaceOfDot(grey, cell, at) == DotPlace::kAlone) return at;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const Point moved{int16_t(at.x + dx), int16_t(at.y + dy)};
      if ((dx == 0 && dy == 0) || !HasRingInside(grey, cell, moved)) continue;
      if (IsDotThere(grey, cell, moved) && PlaceOfDot(grey, cell, moved) == DotPlace::kAlone) return moved;
    }
  }
  return at;
}

// What the search met where it stopped. A tint ends at paper or at the letters on it; the screen of a photograph at
// dots of other sizes, larger or smaller, as its tones change.
struct SearchEdge {
  int paperOrLetters = 0;
  int otherDots = 0;
};

bool HasAnyDarkPixel(ConstImageView grey, const ScreenCell& cell, Point at) {
  for (int y = at.y; y < at.y + cell.dotHeight; ++y) {
    for (int x = at.x; x < at.x + cell.dotWidth; ++x) {
      if (At(grey, x, y) < cell.middle) return true;
    }
  }
  return false;
}

// Within a photograph's screen, dots of other sizes lie on every side of a dot of another size; at the outline of a
// tint, where the outline cuts a dot or a dotted rule runs along it, paper lies on one side.
bool IsAmongDots(ConstImageView grey, const ScreenCell& cell, Point at) {
  const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  return std::ranges::all_of(steps, [&](const int* step) {
    const Point next{int16_t(at.x + step[0] * cell.period), int16_t(at.y + step[1] * cell.period)};
    return HasRingInside(grey, cell, next) && HasAnyDarkPixel(grey, cell, next);
  });
}

// Most of the edge of a tint is paper, its outline or letters; a photograph's is other dots. A tint also fills the box
// that it reaches but for its letters, and a tone of a photograph seldom does.
bool IsTint(const SearchEdge& edge, size_t painted, size_t reachedCells) {
  return 2 * edge.otherDots < edge.paperOrLetters + edge.otherDots || 5 * painted >= 4 * reachedCells;
}

// From the dots of one tile to every dot of the same lattice that it reaches through dots clear of letters or beside
// their strokes, which lead into the gaps between a letter's stems. A dot that a letter covers keeps what the letter
// covers, and everything beyond the screen's edge stays. The search goes out in rings, so the queue holds about
// the screen's outline; when it is full, the tiles further on take the search up again. The dots are painted only when
// the search has found a tint.
void ClearScreenFrom(ImageView grey, const ScreenCell& cell, int tileLeft, int tileTop, std::span<Point> queue,
                     LatticeMarks& lattice) {
  constexpr uint16_t kToPaint = 1;
  constexpr uint16_t kSettled = 0x8000;
  lattice.search = uint16_t(lattice.search + 2);
  if (lattice.search >= kSettled) {
    for (uint16_t& mark : lattice.marks) mark &= kSettled;
    lattice.search = 2;
  }
  size_t head = 0, size = 0, painted = 0;
  SearchEdge edge;
  // In places of the lattice.
  int reachLeft = lattice.columns, reachRight = 0, reachTop = int(lattice.marks.size() / lattice.columns),
      reachBottom = 0;
  const auto push = [&](int x, int y) {
    const Point at{int16_t(x), int16_t(y)};
    if (size == queue.size() || !HasRingInside(grey, cell, at)) return;
    uint16_t* mark = MarkOf(lattice, cell, at);
    if (!mark || (*mark & kSettled) != 0 || (*mark & ~kToPaint) == lattice.search) return;
    *mark = lattice.search;
    queue[(head + size++) % queue.size()] = at;
  };
  for (int y = cell.dotTop; y + cell.dotHeight <= tileTop + kTileSide; y += cell.period) {
    for (int x = cell.dotLeft; x + cell.dotWidth <= tileLeft + kTileSide; x += cell.period) push(x, y);
  }
  while (size > 0) {
    const size_t index = IndexOf(lattice, cell, queue[head]);
    const Point at = FollowDrift(grey, cell, queue[head]);
    head = (head + 1) % queue.size();
    --size;
    lattice.places[index] = at;
    const bool there = IsDotThere(grey, cell, at);
    const DotPlace place = there ? PlaceOfDot(grey, cell, at) : DotPlace::kCovered;
    if (!there || place == DotPlace::kLarger || place == DotPlace::kCovered) {
      const bool otherDot = there ? place == DotPlace::kLarger : HasAnyDarkPixel(grey, cell, at);
      ++(otherDot && IsAmongDots(grey, cell, at) ? edge.otherDots : edge.paperOrLetters);
      // A letter may cover only a part of the dot; the part clear of it goes with the screen.
      if (place == DotPlace::kCovered && there) lattice.marks[index] |= kToPaint;
      continue;
    }
    lattice.marks[index] |= kToPaint;
    ++painted;
    const int column = int(index % lattice.columns), row = int(index / lattice.columns);
    reachLeft = std::min(reachLeft, column), reachRight = std::max(reachRight, column);
    reachTop = std::min(reachTop, row), reachBottom = std::max(reachBottom, row);
    push(at.x - cell.period, at.y);
    push(at.x + cell.period, at.y);
    push(at.x, at.y - cell.period);
    push(at.x, at.y + cell.period);
  }
  // Dots that are left stay settled, so that no tile further on searches them again.
  const size_t reachedCells = size_t(reachRight - reachLeft + 1) * size_t(reachBottom - reachTop + 1);
  const bool paint = painted > 0 && IsTint(edge, painted, reachedCells);
  for (int row = reachTop; row <= reachBottom; ++row) {
    for (int column = reachLeft; column <= reachRight; ++column) {
      const size_t index = size_t(row) * lattice.columns + column;
      uint16_t& mark = lattice.marks[index];
      if (mark != (lattice.search | kToPaint)) continue;
      if (paint) {
        PaintOver(grey, cell, lattice.places[index]);
      } else {
        mark |= kSettled;
      }
    }
  }
}

}  // namespace

void RemoveDotScreens(ImageView grey) {
  constexpr size_t kQueueRoom = 1 << 16;
  const ArenaMark mark;
  const int columns = grey.width / kLeastPeriod + 1, rows = grey.height / kLeastPeriod + 1;
  const auto queue = AllocWorkArray<Point>(kQueueRoom);
  LatticeMarks lattice{AllocZeroedWorkArray<uint16_t>(size_t(columns) * rows),
                       AllocWorkArray<Point>(size_t(columns) * rows), columns};
  if (AnyMissing(queue, lattice.marks, lattice.places) || grey.width > INT16_MAX || grey.height > INT16_MAX) return;
  for (int top = 0; top + kTileSide <= grey.height; top += kTileSide) {
    for (int left = 0; left + kTileSide <= grey.width; left += kTileSide) {
      if (const auto cell = FindScreenCell(grey, left, top)) ClearScreenFrom(grey, *cell, left, top, queue, lattice);
    }
  }
}

}  // namespace qavlexo
