// Gradient descent on a nearest-prototype classifier, towards what the engine's confidence rewards: a true glyph lies
// much nearer to its class than to any rival, and within the class's radius; junk lies outside the radius.
#pragma once

#include "training/clustering.h"
#include "training/recipe.h"

namespace qavlexo::training {

struct Lessons {
  Matrix inputs;  // In the coordinates of the discriminant.
  std::vector<int> labels;
  // Per sample, the classes that reach the classifier's last stage; -1 fills the list.
  int rivalsPerSample;
  std::vector<int16_t> rivals;
};

struct Embedding {
  Matrix projection;  // Of the inputs.
  int slots;
  Matrix prototypes;  // `slots` for each class, after the projection.
  Vector logRadii;    // Per class, the logarithm of the squared distance that parts true glyphs from junk.
};

// Keeps the leading `dimensions` inputs, and clusters each class in them.
Embedding StartEmbedding(const Matrix& inputs, std::span<const int> labels, int classCount, int slots, int dimensions);

void Refine(Embedding& embedding, const Lessons& lessons, const Recipe& recipe);

}  // namespace qavlexo::training
