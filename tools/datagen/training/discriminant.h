#pragma once

#include "training/clustering.h"

namespace qavlexo::training {

using ByteMatrix = Eigen::Matrix<uint8_t, Eigen::Dynamic, Eigen::Dynamic>;
// Feature vectors as columns, wherever they lie.
using FeatureView = Eigen::Map<const ByteMatrix, 0, Eigen::OuterStride<>>;

// The member `features` of each sample.
template <class Sample>
FeatureView ViewFeatures(const std::vector<Sample>& samples, auto Sample::*features) {
  const auto& first = samples.at(0).*features;
  return {first.data(), Eigen::Index(first.size()), Eigen::Index(samples.size()), Eigen::OuterStride<>(sizeof(Sample))};
}

// Maps features to coordinates: axes * (features - mean).
struct Discriminant {
  Vector mean;
  Matrix axes;
};

// The linear discriminant: the `axisCount` directions that part the classes best, best first, scaled so that the
// samples of a class have a variance of about 1 along each. `ridge` is the share of the mean variance that is added to
// that of every feature, so that directions in which the training faces happen to agree are not overrated.
Discriminant FindDiscriminant(const FeatureView& features, std::span<const int> labels, int classCount, int axisCount,
                              float ridge);

Matrix Apply(const Discriminant& discriminant, const FeatureView& features);

}  // namespace qavlexo::training
