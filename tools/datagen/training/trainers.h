// Each trainer returns the contents of its data files.
#pragma once

#include <string>

#include "recognition/classifier/data_format.h"
#include "training/recipe.h"

namespace qavlexo::training {

std::string TrainAlnumClassifier(const Recipe& recipe);
std::string TrainSymbolClassifier(const Recipe& recipe);

struct CjkFiles {
  std::string classifier;
  std::string templates;
};
CjkFiles TrainCjkClassifier(const Recipe& recipe, const CjkFileShape& shape);

// A character's code as the alphanumeric classifier stores and reports it.
constexpr char16_t StoredAlnumCode(char16_t code) { return code > 0x400 && code < 0x500 ? char16_t(code << 4) : code; }

template <class Sample>
std::vector<int> LabelsOf(const std::vector<Sample>& samples) {
  std::vector<int> labels;
  for (const Sample& sample : samples) labels.push_back(sample.label);
  return labels;
}

}  // namespace qavlexo::training
