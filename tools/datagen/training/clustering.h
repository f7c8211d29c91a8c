#pragma once

#include <Eigen/Core>
#include <cstdint>
#include <span>
#include <vector>

#include "training/random.h"

namespace qavlexo::training {

// Points are columns.
using Matrix = Eigen::MatrixXf;
using Vector = Eigen::VectorXf;
using MatrixView = Eigen::Ref<const Matrix>;

// left * right and left.transpose() * right. Eigen's product is compiled in this one place.
Matrix Multiply(const MatrixView& left, const MatrixView& right);
Matrix MultiplyTransposed(const MatrixView& left, const MatrixView& right);

Matrix SelectColumns(const MatrixView& points, std::span<const int> columns);

// The numbers of the `count` centres nearest to each point, nearest first, point after point.
std::vector<int> FindNearest(const MatrixView& points, const MatrixView& centres, int count = 1);

// K-means. With fewer distinct points than `count` some centres are repeated; with none they are all 0.
Matrix FindCentres(const MatrixView& points, int count, int rounds, Random& random);

// The numbers of the points of each class; junk is left out.
std::vector<std::vector<int>> GroupByClass(std::span<const int> labels, int classCount);

// `slots` centres for each class, class after class.
Matrix FindPrototypes(const MatrixView& points, std::span<const int> labels, int classCount, int slots);

// Each point's nearest prototype within its own class; -1 for junk.
std::vector<int> FindOwnPrototypes(const MatrixView& points, std::span<const int> labels, const MatrixView& prototypes,
                                   int slots);

// A sample that lands in `cluster` and has to find `item` there.
struct Visit {
  int cluster;
  int item;
};

// The member lists of clusters, which hold `total` members together and from 1 to `most` each. Each item joins its
// nearest cluster; the spare places go to the most frequent visits, and what is left to the next nearest clusters.
std::vector<std::vector<uint16_t>> AssignMembers(const MatrixView& centres, const MatrixView& items,
                                                 std::span<const Visit> visits, int total, int most);

}  // namespace qavlexo::training
