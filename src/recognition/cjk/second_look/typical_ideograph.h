// Three ways to find the size and the place of a line's ideographs, among at most kMaxCellsPerLine cells.
#pragma once

#include <optional>
#include <span>

#include "recognition/cjk/second_look/ideograph_box.h"

namespace qavlexo::second_look {

// Without 一, whose box says nothing about the others.
int CountIdeographs(std::span<const CharCell> cells);

struct SquareIdeographs {
  IdeographBox box;
  int aspect;
};

// The mean of the sure ideographs that are nearest to square.
std::optional<SquareIdeographs> MeasureSquareIdeographs(std::span<const CharCell> cells, bool vertical);

// The mean of the best-shaped among the large clusters of similar ideographs.
std::optional<IdeographBox> FindDominantIdeographSize(std::span<const CharCell> cells, bool vertical);

// The mean of all that are roughly square: for lines too short to have clusters.
std::optional<IdeographBox> AverageIdeographSize(std::span<const CharCell> cells);

// Between neighbouring ideographs that do not touch; 0 when there are none.
int MeanIdeographGap(std::span<const CharCell> cells, bool vertical);

}  // namespace qavlexo::second_look
