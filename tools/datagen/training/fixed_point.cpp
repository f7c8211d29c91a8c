#include "training/fixed_point.h"

namespace qavlexo::training {
namespace {

// The files have one offset for all dimensions. A reflection, which keeps distances, spreads the projection of the mean
// features evenly over the dimensions, so that this one offset can take it away.
Matrix ReflectionOntoDiagonal(const Vector& direction) {
  const Eigen::Index size = direction.size();
  const Vector normal = (direction.normalized() - Vector::Ones(size).normalized()).normalized();
  return Matrix::Identity(size, size) - 2 * Multiply(normal, normal.transpose());
}

Matrix EvenOut(const Vector& projectedMean, Eigen::Index leading) {
  const Eigen::Index rest = projectedMean.size() - leading;
  Matrix reflection = Matrix::Zero(projectedMean.size(), projectedMean.size());
  reflection.topLeftCorner(leading, leading) = ReflectionOntoDiagonal(projectedMean.head(leading));
  if (rest > 0) reflection.bottomRightCorner(rest, rest) = ReflectionOntoDiagonal(projectedMean.tail(rest));
  return reflection;
}

ClassBounds BoundsAround(float radius, const Recipe& recipe) {
  const int lower = std::clamp(int(radius * Setting(recipe, "lower-bound")), 1, kMaxDistanceBound - 2);
  const int upper = std::clamp(int(radius * Setting(recipe, "upper-bound")), lower + 1, kMaxDistanceBound - 1);
  return {.upper = uint16_t(upper), .lower = uint16_t(lower)};
}

}  // namespace

FixedEmbedding ToFixedPoint(const Embedding& embedding, const Discriminant& discriminant, int leadingDimensions,
                            const Recipe& recipe) {
  constexpr float kOne = 1 << kProjectionFractionBits;
  constexpr float kPrototypeReach = 115;  // Leaves room for samples beyond their prototypes.
  const Matrix unreflected = Multiply(embedding.projection, discriminant.axes);
  const Matrix reflection = EvenOut(Multiply(unreflected, discriminant.mean), leadingDimensions);
  const Matrix weights = Multiply(reflection, unreflected);
  const Vector projectedMean = Multiply(weights, discriminant.mean);
  const float level = projectedMean.mean();
  const Matrix prototypes = Multiply(reflection, embedding.prototypes).colwise() + projectedMean;

  const float scale = std::min({kPrototypeReach / (prototypes.array() - level).abs().maxCoeff(),
                                INT16_MAX / kOne / weights.cwiseAbs().maxCoeff(), kMaxProjectionOffset / level});
  FixedEmbedding fixed = {.weights = RoundAll<int16_t>(weights.transpose() * (scale * kOne)),
                          .offset = int16_t(-level * scale)};
  fixed.prototypes = prototypes.array() * scale + float(fixed.offset);
  fixed.inputProjection = Multiply(reflection, embedding.projection) * scale;
  fixed.inputShift = projectedMean.array() * scale + float(fixed.offset);
  for (const float logRadius : embedding.logRadii) {
    fixed.bounds.push_back(BoundsAround(scale * std::exp(logRadius / 2), recipe));
  }
  return fixed;
}

}  // namespace qavlexo::training
