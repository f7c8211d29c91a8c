#include "barcode/pdf417/guard_patterns.h"

#include <numeric>

namespace qavlexo::pdf417 {
namespace {

using ElementModules = std::array<int, kElements>;
constexpr ElementModules kStartPattern = {8, 1, 1, 1, 1, 1, 1, 3};
constexpr ElementModules kStopPattern = {7, 1, 1, 3, 1, 1, 1, 2};

// The wide bar may be a module off, the others half a module and a pixel or two.
bool FitsElement(int run, int modules, double module) {
  const double tolerance = modules > 3 ? module : module / 2 + (modules == 3 ? 2 : 1);
  return run >= modules * module - tolerance && run <= modules * module + tolerance;
}

bool FitsPattern(const ElementRuns& runs, const ElementModules& pattern) {
  const double module = std::accumulate(runs.begin(), runs.end(), 0) / double{kModules};
  for (int element = 0; element < kElements; ++element) {
    if (!FitsElement(runs[element], pattern[element], module)) return false;
  }
  return true;
}

}  // namespace

bool IsPdf417StartPattern(const ElementRuns& runs) { return FitsPattern(runs, kStartPattern); }
bool IsPdf417StopPattern(const ElementRuns& runs) { return FitsPattern(runs, kStopPattern); }

}  // namespace qavlexo::pdf417
