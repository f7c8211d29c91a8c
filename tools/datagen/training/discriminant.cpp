#include "training/discriminant.h"

#include <Eigen/Eigenvalues>

#include "training/jobs.h"

namespace qavlexo::training {
namespace {

constexpr Eigen::Index kBlockSize = 2048;

Matrix ClassMeans(const FeatureView& features, const std::vector<std::vector<int>>& groups) {
  Matrix means = Matrix::Zero(features.rows(), Eigen::Index(groups.size()));
  for (int label = 0; label < means.cols(); ++label) {
    for (const int sample : groups[label]) means.col(label) += features.col(sample).cast<float>();
    means.col(label) /= float(std::max<size_t>(1, groups[label].size()));
  }
  return means;
}

// Estimated from evenly spaced samples.
Matrix WithinClassCovariance(const FeatureView& features, std::span<const int> labels, const Matrix& means) {
  constexpr Eigen::Index kMostBlocks = 48;
  const Eigen::Index step = 1 + features.cols() / (kMostBlocks * kBlockSize);
  std::vector<int> chosen;
  for (Eigen::Index sample = 0; sample < features.cols(); sample += step) {
    if (labels[sample] >= 0) chosen.push_back(int(sample));
  }
  std::vector<Matrix> sums((chosen.size() + kBlockSize - 1) / kBlockSize);
  RunJobs(sums.size(), [&](size_t block) {
    const std::span<const int> rest = std::span(chosen).subspan(block * kBlockSize);
    Matrix residuals(std::min(kBlockSize, Eigen::Index(rest.size())), features.rows());
    for (Eigen::Index i = 0; i < residuals.rows(); ++i) {
      residuals.row(i) = features.col(rest[i]).cast<float>() - means.col(labels[rest[i]]);
    }
    sums[block] = MultiplyTransposed(residuals, residuals);
  });
  Matrix covariance = Matrix::Zero(features.rows(), features.rows());
  for (const Matrix& sum : sums) covariance += sum;
  return covariance / float(chosen.size());
}

}  // namespace

Discriminant FindDiscriminant(const FeatureView& features, std::span<const int> labels, int classCount, int axisCount,
                              float ridge) {
  const std::vector<std::vector<int>> groups = GroupByClass(labels, classCount);
  const Matrix means = ClassMeans(features, groups);
  Matrix within = WithinClassCovariance(features, labels, means);
  within.diagonal().array() += ridge * within.diagonal().mean();
  const Eigen::SelfAdjointEigenSolver<Matrix> spread(within);
  const Matrix whitening = spread.eigenvectors() * spread.eigenvalues().cwiseSqrt().cwiseInverse().asDiagonal();

  std::vector<int> present;
  for (int label = 0; label < classCount; ++label) {
    if (!groups[label].empty()) present.push_back(label);
  }
  Matrix centred = SelectColumns(means, present);
  const Vector mean = centred.rowwise().mean();
  centred.colwise() -= mean;
  const Matrix whitened = MultiplyTransposed(centred, whitening);
  const Eigen::SelfAdjointEigenSolver<Matrix> between(MultiplyTransposed(whitened, whitened));
  const Matrix best = between.eigenvectors().rightCols(axisCount).rowwise().reverse();
  return {mean, Multiply(whitening, best).transpose()};
}

Matrix Apply(const Discriminant& discriminant, const FeatureView& features) {
  Matrix coordinates(discriminant.axes.rows(), features.cols());
  RunJobs((features.cols() + kBlockSize - 1) / kBlockSize, [&](size_t block) {
    const Eigen::Index first = Eigen::Index(block) * kBlockSize;
    const Eigen::Index count = std::min(kBlockSize, features.cols() - first);
    const Matrix centred = features.middleCols(first, count).cast<float>().colwise() - discriminant.mean;
    coordinates.middleCols(first, count) = Multiply(discriminant.axes, centred);
  });
  return coordinates;
}

}  // namespace qavlexo::training
