#include <utility>

#include "preprocess/preprocess.h"

namespace qavlexo {
namespace {

// Returns how many went to the front. Written out because the swaps decide the order of equal keys, which
// std::partition leaves open.
template <class Predicate>
size_t MoveToFront(std::span<int> indices, Predicate belongsInFront) {
  size_t front = 0;
  size_t back = indices.size();
  while (true) {
    while (front < back && belongsInFront(indices[front])) ++front;
    while (front < back && !belongsInFront(indices[back - 1])) --back;
    if (front == back) return front;
    std::swap(indices[front++], indices[--back]);
  }
}

}  // namespace

void SortIndexByKey(std::span<int> indices, std::span<const int> keys) {
  while (indices.size() > 1) {
    const int pivot = keys[indices[(indices.size() - 1) / 2]];
    const size_t smaller = MoveToFront(indices, [&](int index) { return keys[index] < pivot; });
    const size_t equal = MoveToFront(indices.subspan(smaller), [&](int index) { return keys[index] == pivot; });
    SortIndexByKey(indices.first(smaller), keys);
    indices = indices.subspan(smaller + equal);
  }
}

}  // namespace qavlexo
