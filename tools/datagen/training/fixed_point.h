// Brings a trained embedding into the integers and byte layout of the data files.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "base/arithmetic.h"
#include "recognition/classifier/data_format.h"
#include "training/discriminant.h"
#include "training/refinement.h"

namespace qavlexo::training {

struct FixedEmbedding {
  std::vector<int16_t> weights;  // Row after row.
  int16_t offset;
  Matrix prototypes;  // In the units of the projected bytes, but not yet rounded.
  std::vector<ClassBounds> bounds;
  Matrix inputProjection;  // With the shift added after it, takes the inputs of the lessons to those units.
  Vector inputShift;
};

// Distances within the first `leadingDimensions` keep their proportions, as do those in all dimensions.
FixedEmbedding ToFixedPoint(const Embedding& embedding, const Discriminant& discriminant, int leadingDimensions,
                            const Recipe& recipe);

template <class Integer>
std::vector<Integer> RoundAll(const Matrix& points) {
  std::vector<Integer> rounded;
  for (const float value : points.reshaped()) {
    rounded.push_back(Integer(std::clamp<long>(std::lround(value), std::numeric_limits<Integer>::min(),
                                               std::numeric_limits<Integer>::max())));
  }
  return rounded;
}

// Sets the member range of each node, and returns the list that the ranges refer to.
template <class Node>
std::vector<uint16_t> JoinMemberLists(const std::vector<std::vector<uint16_t>>& lists, std::vector<Node>& nodes) {
  std::vector<uint16_t> members;
  nodes.resize(lists.size());
  for (size_t i = 0; i < lists.size(); ++i) {
    members.insert(members.end(), lists[i].begin(), lists[i].end());
    nodes[i].memberCount = int16_t(lists[i].size());
    nodes[i].memberEnd = decltype(Node::memberEnd)(members.size());
  }
  return members;
}

// The bytes of a file: a header, and vectors that are each padded to a multiple of four bytes.
template <class Header, class... Sections>
std::string JoinSections(const Header& header, const Sections&... sections) {
  std::string file(reinterpret_cast<const char*>(&header), sizeof header);
  const auto append = [&file](const auto& section) {
    file.append(reinterpret_cast<const char*>(section.data()), section.size() * sizeof section[0]);
    file.resize(RoundUp(file.size(), 4));
  };
  (append(sections), ...);
  return file;
}

}  // namespace qavlexo::training
