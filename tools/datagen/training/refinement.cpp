#include "training/refinement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "training/jobs.h"

namespace qavlexo::training {
namespace {

constexpr int kBatchSize = 256;
// The batches of a round are studied side by side, and then applied in order.
constexpr int kBatchesPerRound = 16;

// Distances are compared by the logarithms of their squares, which makes every measure here a ratio.
struct Goals {
  float margin;     // The lead over the nearest rival at which a true glyph half stops pulling.
  float sharpness;  // How quickly it stops.
  float radiusWeight;
  float junkWeight;
  float outlierShare;  // Of the true glyphs, the share that a class without junk leaves outside its radius.
  float cohesion;      // Keeps a prototype among its samples when no rival is near.
};

struct Match {
  int prototype = -1;
  float distance = INFINITY;
};

// The slope of the loss against the logarithm of one prototype's distance.
struct Pull {
  Match match;
  float slope = 0;
};

struct Correction {
  Pull own, rival;
  float radiusSlope = 0;  // For the class of `own`, or of `rival` when the sample is junk.
};

void MatchClass(const Embedding& embedding, const float* point, int label, Match& best) {
  const Eigen::Map<const Vector> projected(point, embedding.prototypes.rows());
  for (int prototype = label * embedding.slots; prototype < (label + 1) * embedding.slots; ++prototype) {
    // Rounding to bytes keeps real distances from vanishing, and so does the constant.
    const float distance = (embedding.prototypes.col(prototype) - projected).squaredNorm() + 0.3f;
    if (distance < best.distance) best = {prototype, distance};
  }
}

// The slope of a soft hinge, fading again far on the wrong side: such samples look just like another class.
float HingeSlope(float excess, float sharpness) {
  const float share = 1 / (1 + std::exp(-std::clamp(sharpness * excess, -30.0f, 30.0f)));
  return share * std::pow(1 - share, 0.15f);
}

Correction Judge(const Embedding& embedding, const Lessons& lessons, int sample, const float* point,
                 const Goals& goals) {
  const int label = lessons.labels[sample];
  Correction correction;
  for (const int rival :
       std::span(lessons.rivals).subspan(size_t(sample) * lessons.rivalsPerSample, lessons.rivalsPerSample)) {
    if (rival >= 0 && rival != label) MatchClass(embedding, point, rival, correction.rival.match);
  }
  const float rivalLog = std::log(correction.rival.match.distance);
  if (label < 0) {
    if (correction.rival.match.prototype < 0) return correction;
    const float logRadius = embedding.logRadii[correction.rival.match.prototype / embedding.slots];
    correction.radiusSlope = goals.junkWeight * HingeSlope(logRadius - rivalLog, goals.sharpness);
    correction.rival.slope = -correction.radiusSlope;
    return correction;
  }
  MatchClass(embedding, point, label, correction.own.match);
  const float ownLog = std::log(correction.own.match.distance);
  const float contest = HingeSlope(ownLog - rivalLog + goals.margin, goals.sharpness);
  const float straying = HingeSlope(ownLog - embedding.logRadii[label], goals.sharpness);
  correction.radiusSlope = goals.radiusWeight * (goals.outlierShare - straying);
  correction.own.slope = contest + goals.radiusWeight * straying;
  correction.rival.slope = -contest;
  return correction;
}

struct Batch {
  Matrix projected;
  std::vector<Correction> corrections;
  Matrix gradient;  // For the projection.
};

Batch StudyBatch(const Embedding& embedding, const Lessons& lessons, std::span<const int> samples, const Goals& goals) {
  const Matrix inputs = SelectColumns(lessons.inputs, samples);
  Batch batch = {Multiply(embedding.projection, inputs)};
  Matrix slopes = Matrix::Zero(batch.projected.rows(), batch.projected.cols());
  for (int i = 0; i < inputs.cols(); ++i) {
    const Correction correction = Judge(embedding, lessons, samples[i], batch.projected.col(i).data(), goals);
    for (const Pull& pull : {correction.own, correction.rival}) {
      if (pull.match.prototype < 0) continue;
      slopes.col(i) +=
          pull.slope / pull.match.distance * (batch.projected.col(i) - embedding.prototypes.col(pull.match.prototype));
    }
    batch.corrections.push_back(correction);
  }
  batch.gradient = Multiply(slopes, inputs.transpose());
  return batch;
}

void MovePrototypes(Embedding& embedding, const Batch& batch, float rate, float cohesion) {
  for (int i = 0; i < batch.projected.cols(); ++i) {
    const auto& [own, rival, radiusSlope] = batch.corrections[i];
    const auto move = [&](const Match& match, float slope) {
      if (match.prototype < 0) return;
      auto prototype = embedding.prototypes.col(match.prototype);
      const auto towards = batch.projected.col(i) - prototype;
      // Earlier samples of the round may have pushed it off already; pushing in proportion would never end.
      const float damping = std::min(1.0f, match.distance / towards.squaredNorm());
      prototype += rate * slope * damping * towards;
    };
    move(own.match, own.slope + cohesion);
    move(rival.match, rival.slope);
    const int judged = own.match.prototype >= 0 ? own.match.prototype : rival.match.prototype;
    if (judged >= 0) embedding.logRadii[judged / embedding.slots] -= rate * radiusSlope;
  }
}

// Adam: the step of each weight is its running mean gradient over the root of its running mean square.
struct Momentum {
  Matrix mean, square;
  int steps = 0;
};

void MoveProjection(Matrix& projection, const Matrix& gradient, float rate, Momentum& momentum) {
  momentum.mean = 0.8f * momentum.mean + 0.2f * gradient;
  momentum.square = 0.99f * momentum.square + 0.01f * gradient.cwiseAbs2();
  const float warmth = 1 - std::pow(0.99f, float(++momentum.steps));
  projection.array() -= rate * momentum.mean.array() / ((momentum.square.array() / warmth).sqrt() + 1e-8f);
}

}  // namespace

Embedding StartEmbedding(const Matrix& inputs, std::span<const int> labels, int classCount, int slots, int dimensions) {
  const MatrixView leading = inputs.topRows(dimensions);
  Embedding embedding = {Matrix::Identity(dimensions, inputs.rows()), slots,
                         FindPrototypes(leading, labels, classCount, slots), Vector(classCount)};
  const std::vector<int> own = FindOwnPrototypes(leading, labels, embedding.prototypes, slots);
  Vector sums = Vector::Zero(classCount), counts = Vector::Zero(classCount);
  for (int i = 0; i < leading.cols(); ++i) {
    if (own[i] < 0) continue;
    sums[labels[i]] += (leading.col(i) - embedding.prototypes.col(own[i])).squaredNorm();
    ++counts[labels[i]];
  }
  // Twice the mean squared distance, where a class with few samples leans on the mean of all.
  constexpr float kPriorSamples = 20;
  const float overallMean = sums.sum() / counts.sum();
  embedding.logRadii = (2 * (sums.array() + kPriorSamples * overallMean) / (counts.array() + kPriorSamples)).log();
  return embedding;
}

void Refine(Embedding& embedding, const Lessons& lessons, const Recipe& recipe) {
  const Goals goals = {Setting(recipe, "margin"),        Setting(recipe, "sharpness"),
                       Setting(recipe, "radius-weight"), Setting(recipe, "junk-weight"),
                       Setting(recipe, "outlier-share"), Setting(recipe, "cohesion")};
  const float prototypeRate = Setting(recipe, "prototype-rate");
  const float projectionRate = Setting(recipe, "projection-rate");
  const int epochs = WholeSetting(recipe, "epochs");
  const Matrix zero = Matrix::Zero(embedding.projection.rows(), embedding.projection.cols());
  Momentum momentum = {zero, zero};
  Random random = {1};
  std::vector<int> order(lessons.labels.size());
  std::iota(order.begin(), order.end(), 0);
  const int rounds = int(order.size() / (kBatchSize * kBatchesPerRound));

  for (int epoch = 0; epoch < epochs; ++epoch) {
    Shuffle(random, order);
    for (int round = 0; round < rounds; ++round) {
      std::vector<Batch> batches(kBatchesPerRound);
      RunJobs(batches.size(), [&](size_t i) {
        const auto samples = std::span(order).subspan((round * kBatchesPerRound + i) * kBatchSize, kBatchSize);
        batches[i] = StudyBatch(embedding, lessons, samples, goals);
      });
      const float remaining = 1 - float(epoch * rounds + round) / float(epochs * rounds);
      Matrix gradient = zero;
      for (const Batch& batch : batches) {
        MovePrototypes(embedding, batch, prototypeRate * remaining, goals.cohesion);
        gradient += batch.gradient;
      }
      MoveProjection(embedding.projection, gradient, projectionRate * remaining, momentum);
    }
  }
}

}  // namespace qavlexo::training
