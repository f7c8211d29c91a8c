// While labelling runs, a component that was absorbed has no pixels and its `link` names the one that took them.
#include <algorithm>
#include <cstring>

#include "base/work_arena.h"
#include "preprocess/preprocess.h"

namespace qavlexo {
namespace {

// Runs are parted by at least one pixel, so a row of 5 holds at most 3.
constexpr int kMaxRunsPerRow = (kMaxLabelledWidth + 1) / 2;
constexpr int kCrowdedCount = 8'000;
// A row starts with at most kCrowdedCount components and adds at most one for each run, so the
// table cannot overflow within a row.
static_assert(kCrowdedCount + kMaxRunsPerRow <= kMaxRegionRecords);

struct LabelledRun {
  int16_t first, last;
  int16_t owner;
};

using RunList = BoundedList<LabelledRun>;
using ComponentTable = BoundedList<RegionRecord>;

void CollectRuns(std::span<const uint8_t> row, uint8_t value, RunList& runs) {
  runs.count = 0;
  const int width = row.size();
  // The search resumes behind the last run. With value 1, the row 0 1 1 0 1 gives the runs 1 to 2
  // and 4 to 4.
  for (int x = 0; const void* found = std::memchr(row.data() + x, value, width - x);) {
    const int first = static_cast<const uint8_t*>(found) - row.data();
    for (x = first + 1; x < width && row[x] == value;) ++x;
    Append(runs, {int16_t(first), int16_t(x - 1)});
  }
}

int16_t FindRoot(const ComponentTable& components, int index) {
  while (components[index].pixelCount == 0) index = components[index].link;
  return index;
}

RegionRecord ComponentOfRun(const LabelledRun& run, int y) {
  RegionRecord component{MakeInclusiveBox(run.first, run.last, y, y)};
  // AddPixelsOf sums the pixel counts but takes the larger fill, so fill ends as the length of the
  // longest run: runs of 4, 7 and 2 give 13 pixels and fill 7.
  component.pixelCount = component.fill = Width(component);
  component.kind = kLabelledComponentKind;
  return component;
}

void AddPixelsOf(const RegionRecord& part, RegionRecord& component) {
  GrowToCover(component, part);
  component.pixelCount += part.pixelCount;
  component.fill = std::max(component.fill, part.fill);
}

// Returns the component of the leftmost run, which absorbs those of the others.
int16_t UniteOwners(std::span<const LabelledRun> runs, ComponentTable& components) {
  const int16_t root = FindRoot(components, runs.front().owner);
  for (const LabelledRun& run : runs.subspan(1)) {
    RegionRecord& other = components[FindRoot(components, run.owner)];
    // Two runs may already belong together; absorbing the root into itself would clear its pixels
    // and leave a link that goes round for ever.
    if (&other == &components[root]) continue;
    AddPixelsOf(other, components[root]);
    other.pixelCount = 0;
    other.link = root;
  }
  return root;
}

// Both rows run from left to right, so runs above that end too far left are dropped for good,
// while one that reaches on stays for the next run. Diagonal contact counts: a run from 5 to 8
// touches those above that end at 4 or later and start at 9 or earlier.
void LabelRow(const RunList& runs, int y, std::span<const LabelledRun> above, ComponentTable& components) {
  for (LabelledRun& run : runs) {
    while (!above.empty() && above.front().last < run.first - 1) above = above.subspan(1);
    size_t touching = 0;
    while (touching < above.size() && above[touching].first <= run.last + 1) ++touching;

    if (touching == 0) {
      run.owner = components.count;
      Append(components, ComponentOfRun(run, y));
    } else {
      run.owner = UniteOwners(above.first(touching), components);
      AddPixelsOf(ComponentOfRun(run, y), components[run.owner]);
    }
  }
  // A later run of the row can absorb the owner of an earlier one, so owners are settled only when
  // the row is done. DropFinishedSpecks relies on this, as it renumbers no absorbed component.
  for (LabelledRun& run : runs) run.owner = FindRoot(components, run.owner);
}

void DropFinishedSpecks(ComponentTable& components, const RunList& runs, int y) {
  const auto isUnwanted = [y](const RegionRecord& component) {
    // A component that does not reach row y cannot be touched by the next row, so its size is
    // final.
    return component.pixelCount == 0 || (component.bottom != y && component.pixelCount <= 3);
  };
  int kept = 0;
  for (RegionRecord& component : components) {
    // The link now holds the record's place after the removal, which must therefore keep the order
    // of the records. The runs have to be renumbered before that.
    if (!isUnwanted(component)) component.link = kept++;
  }
  for (LabelledRun& run : runs) run.owner = components[run.owner].link;
  RemoveIf(components, isUnwanted);
}

bool LabelRows(ConstImageView image, uint8_t value, ComponentTable& components) {
  const ArenaMark mark;
  RunList runs{AllocWorkArray<LabelledRun>(kMaxRunsPerRow)};
  RunList above{AllocWorkArray<LabelledRun>(kMaxRunsPerRow)};
  if (AnyMissing(runs.slots, above.slots)) return false;
  // If the table is still crowded after the specks are dropped, the rows below stay unread and
  // what was found so far is the result.
  for (int y = 0; y < image.height && components.count <= kCrowdedCount; ++y) {
    CollectRuns(Row(image, y), value, runs);
    LabelRow(runs, y, Items(above), components);
    if (components.count > kCrowdedCount) DropFinishedSpecks(components, runs, y);
    std::swap(runs, above);
  }
  return true;
}

}  // namespace

// A width outside the range gives an empty span, and an exhausted arena gives nullopt.
std::optional<std::span<RegionRecord>> LabelComponentsByRuns(ConstImageView image, uint8_t value) {
  if (image.width < 1 || image.width > kMaxLabelledWidth) return std::span<RegionRecord>();
  ComponentTable components{AllocWorkArray<RegionRecord>(kMaxRegionRecords)};
  if (AnyMissing(components.slots)) return std::nullopt;

  const bool labelled = LabelRows(image, value, components);
  RemoveIf(components, [](const RegionRecord& component) { return component.pixelCount == 0; });
  // Links may still hold places from DropFinishedSpecks.
  for (RegionRecord& component : components) component.link = 0;
  ShrinkLastWorkBlock(components.slots.data(), Items(components).size_bytes());
  return labelled ? std::optional(Items(components)) : std::nullopt;
}

}  // namespace qavlexo
