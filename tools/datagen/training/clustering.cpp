/*
 * Supplies the clustering steps that the trainers share. Points are the columns of a matrix, and
 * classes, clusters and prototypes are known by index. The search for nearest centres underlies
 * the rest: the k-means rounds alternate it with taking means, prototypes are such centres found
 * within one class, and the member lists rank items and clusters by it. Random draws come from
 * generators that are passed in or seeded by the class, which keeps results independent of the
 * order in which jobs run.
 */
#include "training/clustering.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>

#include "training/jobs.h"

namespace qavlexo::training {
namespace {

constexpr Eigen::Index kPointsPerJob = 1024;

// Writes the indices of the lowest scores, best first. `nearest` must not be longer than `scores`,
// because places beyond would stay unwritten and read as centre 0.
void RankCentres(const Vector& scores, std::span<int> nearest) {
  if (nearest.size() == 1) {
    // A single nearest centre needs no sorting, and the lowest index wins a tie.
    nearest[0] = int(std::find(scores.begin(), scores.end(), scores.minCoeff()) - scores.begin());
    return;
  }
  std::vector<int> order(scores.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::partial_sort_copy(order, nearest, [&](int a, int b) { return scores[a] < scores[b]; });
}

// Each further centre is a point drawn with a chance that grows with its distance from the centres so far.
Matrix SeedCentres(const MatrixView& points, int count, Random& random) {
  Matrix centres(points.rows(), count);
  Vector distances = Vector::Constant(points.cols(), INFINITY);
  Eigen::Index chosen = Eigen::Index(Below(random, points.cols()));
  for (int centre = 0; centre < count; ++centre) {
    centres.col(centre) = points.col(chosen);
    for (Eigen::Index i = 0; i < points.cols(); ++i) {
      distances[i] = std::min(distances[i], (points.col(i) - points.col(chosen)).squaredNorm());
    }
    float rest = Uniform(random, 0, distances.sum());
    // Walks along the distances until the drawn amount is used up. With distances 1, 0, 3 and an
    // amount of 2, the third point is chosen; with 0.5 it is the first. The bound keeps rounding
    // errors from leading past the last point.
    for (chosen = 0; chosen + 1 < points.cols() && (rest -= distances[chosen]) > 0;) ++chosen;
  }
  return centres;
}

std::vector<Visit> MostFrequentFirst(std::span<const Visit> visits) {
  std::map<std::pair<int, int>, int> counts;
  for (const Visit& visit : visits) ++counts[{visit.cluster, visit.item}];
  std::vector<std::pair<std::pair<int, int>, int>> ranked(counts.begin(), counts.end());
  // Equal counts keep the order of the map, by cluster and then item, so the ranking is
  // reproducible.
  std::ranges::stable_sort(ranked, std::greater(), [](const auto& entry) { return entry.second; });
  std::vector<Visit> distinct;
  for (const auto& [visit, count] : ranked) distinct.push_back({visit.first, visit.second});
  return distinct;
}

}  // namespace

Matrix Multiply(const MatrixView& left, const MatrixView& right) { return left * right; }

Matrix MultiplyTransposed(const MatrixView& left, const MatrixView& right) { return left.transpose() * right; }

Matrix SelectColumns(const MatrixView& points, std::span<const int> columns) {
  Matrix selected(points.rows(), columns.size());
  for (Eigen::Index i = 0; i < selected.cols(); ++i) selected.col(i) = points.col(columns[i]);
  return selected;
}

// Returns `count` centre indices for each point, nearest first, so those of point i start at i *
// count.
std::vector<int> FindNearest(const MatrixView& points, const MatrixView& centres, int count) {
  // Half the centre's squared norm minus the product orders centres as the distance does, since
  // the point's own norm is the same for all. For point 3, centres 1 and 4 score -2.5 and -4, so 4
  // is nearer.
  const Vector halfNorms = centres.colwise().squaredNorm().transpose() / 2;
  std::vector<int> nearest(points.cols() * count);
  const auto findSome = [&](size_t job) {
    const Eigen::Index first = Eigen::Index(job) * kPointsPerJob;
    const Matrix products =
        MultiplyTransposed(centres, points.middleCols(first, std::min(kPointsPerJob, points.cols() - first)));
    for (Eigen::Index i = 0; i < products.cols(); ++i) {
      RankCentres(halfNorms - products.col(i), std::span(nearest).subspan((first + i) * count, count));
    }
  };
  // Rounding up covers the remainder: 2500 points make three jobs, the last with 452 points. Jobs
  // write to separate parts of `nearest`.
  RunJobs((points.cols() + kPointsPerJob - 1) / kPointsPerJob, findSome);
  return nearest;
}

Matrix FindCentres(const MatrixView& points, int count, int rounds, Random& random) {
  // A class without samples gets zero centres, as there is no point to draw a seed from.
  if (points.cols() == 0) return Matrix::Zero(points.rows(), count);
  Matrix centres = SeedCentres(points, count, random);
  for (int round = 0; round < rounds; ++round) {
    const std::vector<std::vector<int>> groups = GroupByClass(FindNearest(points, centres), count);
    for (int centre = 0; centre < count; ++centre) {
      // A centre that attracted no points stays where it is, since there is no mean to take.
      if (!groups[centre].empty()) centres.col(centre) = SelectColumns(points, groups[centre]).rowwise().mean();
    }
  }
  return centres;
}

std::vector<std::vector<int>> GroupByClass(std::span<const int> labels, int classCount) {
  std::vector<std::vector<int>> groups(classCount);
  for (size_t i = 0; i < labels.size(); ++i) {
    // Negative labels join no group. Labels 1, -1, 1, 0 give {3} and {0, 2}.
    if (labels[i] >= 0) groups[labels[i]].push_back(int(i));
  }
  return groups;
}

Matrix FindPrototypes(const MatrixView& points, std::span<const int> labels, int classCount, int slots) {
  constexpr int kRounds = 12;
  const std::vector<std::vector<int>> groups = GroupByClass(labels, classCount);
  Matrix prototypes(points.rows(), classCount * slots);
  RunJobs(classCount, [&](size_t label) {
    // Seeding by label gives a class the same prototypes whichever thread gets its job.
    Random random = {label};
    prototypes.middleCols(int(label) * slots, slots) =
        FindCentres(SelectColumns(points, groups[label]), slots, kRounds, random);
  });
  return prototypes;
}

std::vector<int> FindOwnPrototypes(const MatrixView& points, std::span<const int> labels, const MatrixView& prototypes,
                                   int slots) {
  std::vector<int> own(labels.size(), -1);
  for (int i = 0; i < int(labels.size()); ++i) {
    if (labels[i] < 0) continue;
    (prototypes.middleCols(labels[i] * slots, slots).colwise() - points.col(i))
        .colwise()
        .squaredNorm()
        .minCoeff(&own[i]);
    // minCoeff gave the slot within the class. Slot 2 of label 5 with four slots is prototype 22.
    own[i] += labels[i] * slots;
  }
  return own;
}

// Hands out exactly `total` places in order of need: first each cluster's nearest item, then each
// item's nearest cluster, then the visits by frequency, and last the remoter clusters. When places
// run out early, the later wishes are dropped. Items are stored as uint16_t, which limits their
// number to 65536.
std::vector<std::vector<uint16_t>> AssignMembers(const MatrixView& centres, const MatrixView& items,
                                                 std::span<const Visit> visits, int total, int most) {
  std::vector<std::set<uint16_t>> members(centres.cols());
  int spare = total;
  const auto join = [&](int cluster, int item) {
    // insert reports whether the item is new, so a duplicate uses up no place.
    if (spare > 0 && int(members[cluster].size()) < most) spare -= members[cluster].insert(uint16_t(item)).second;
  };
  const std::vector<int> nearestItems = FindNearest(centres, items);
  for (int cluster = 0; cluster < centres.cols(); ++cluster) join(cluster, nearestItems[cluster]);

  // FindNearest can't rank more clusters than there are.
  const int ranks = std::min(32, int(centres.cols()));
  const std::vector<int> nearestClusters = FindNearest(items, centres, ranks);
  for (int rank = 0; rank < ranks; ++rank) {
    for (int item = 0; item < items.cols(); ++item) join(nearestClusters[item * ranks + rank], item);
    // The visits come once, right after the first rank, so that they precede the mere neighbours
    // of the later ranks.
    if (rank > 0) continue;
    for (const Visit& visit : MostFrequentFirst(visits)) join(visit.cluster, visit.item);
  }
  // The lists have to fill a file of fixed size, so a shortfall is as fatal as an excess.
  if (spare > 0) throw std::runtime_error("too few classes to fill the member lists");

  std::vector<std::vector<uint16_t>> lists;
  // The sets put each list in ascending order.
  for (const std::set<uint16_t>& set : members) lists.emplace_back(set.begin(), set.end());
  return lists;
}

}  // namespace qavlexo::training
