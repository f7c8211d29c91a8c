// Rows of samples that were predicted before they were compressed, as cross-reference streams and some contents are.
#pragma once

#include <qpdf/Pipeline.hh>

#include <memory>

namespace qavlexo {

struct Prediction {
  int predictor = 1;  // 1 none, 2 TIFF, 10 to 15 PNG
  int colours = 1;
  int bitsPerComponent = 8;
  int columns = 1;
};

// Whether the rows are of a prediction that is undone here, and of at most a megabyte each.
bool IsKnownPrediction(const Prediction& prediction);

// Passes on the rows as they were before they were predicted. The prediction must be known.
std::unique_ptr<Pipeline> MakeUnpredictor(const Prediction& prediction, Pipeline* consumer);

}  // namespace qavlexo
