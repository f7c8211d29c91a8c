/*
 * Trains a classifier for CJK glyphs and returns its two files, the classifier and the templates.
 * Printed samples are projected by a discriminant, and an embedding is started from them and
 * refined against each sample's nearest rival classes. Its fixed-point prototypes are then
 * compressed with a codebook and arranged in a tree, whose branches list leaves and whose leaves
 * list prototypes. The file sizes are given, so the member lists are made exactly as long as the
 * other sections allow. A class's position in the recipe is its label throughout.
 */
#include <numeric>
#include <stdexcept>

#include "recognition/classifier/features.h"
#include "training/fixed_point.h"
#include "training/samples.h"
#include "training/trainers.h"

namespace qavlexo::training {
namespace {

constexpr int kRivalsPerSample = 6;

struct CjkSample {
  CjkFeatures features;
  int label;
};

std::optional<CjkSample> Describe(const Subject& subject, ConstImageView glyph) {
  const CjkGrid grid = ResampleGlyphNearest48(glyph);
  if (grid.inkCount == 0) return std::nullopt;
  return CjkSample{ComputeCjkFeatures(grid), subject.label};
}

// Fills the labels and inputs of `lessons`; the rivals have to wait for an embedding. The
// discriminant is returned because the conversion to fixed point needs it again.
Discriminant PrintAndProject(const Recipe& recipe, Lessons& lessons) {
  const auto samples = CollectSamples<CjkSample>(recipe, recipe.faces, TrainingSubjects, Describe);
  ReportProgress("projecting " + std::to_string(samples.size()) + " samples");
  lessons.labels = LabelsOf(samples);
  const FeatureView features = ViewFeatures(samples, &CjkSample::features);
  const Discriminant discriminant = FindDiscriminant(features, lessons.labels, int(recipe.classes.size()),
                                                     WholeSetting(recipe, "axes"), Setting(recipe, "ridge"));
  lessons.inputs = Apply(discriminant, features);
  return discriminant;
}

// The mean of a class's prototypes stands for the class. Those of label 2 start at column 2 *
// kCjkSlotsPerClass.
Matrix ClassCentres(const Matrix& prototypes) {
  Matrix centres(prototypes.rows(), prototypes.cols() / kCjkSlotsPerClass);
  for (int label = 0; label < centres.cols(); ++label) {
    centres.col(label) = prototypes.middleCols(label * kCjkSlotsPerClass, kCjkSlotsPerClass).rowwise().mean();
  }
  return centres;
}

// The rivals of a true glyph are sought among the neighbours of its class, those of junk among all classes.
std::vector<int16_t> ListRivals(const Embedding& embedding, const Lessons& lessons) {
  constexpr int kNeighbours = 128;
  // The inputs may have more rows than the prototypes, so distances are taken over the leading
  // ones that both have.
  const MatrixView points = lessons.inputs.topRows(embedding.prototypes.rows());
  const Matrix centres = ClassCentres(embedding.prototypes);
  std::vector<int16_t> rivals(lessons.labels.size() * kRivalsPerSample);
  const auto listAmong = [&](std::span<const int> samples, std::span<const int> pool) {
    const std::vector<int> nearest =
        FindNearest(SelectColumns(points, samples), SelectColumns(centres, pool), kRivalsPerSample);
    for (size_t i = 0; i < nearest.size(); ++i) {
      // `nearest` holds six places for each sample, as indices into `pool` and not as labels.
      // Entry 14 is therefore place 2 of samples[2]. Rows start with the nearest rival, which
      // ClassRecords relies on.
      rivals[size_t(samples[i / kRivalsPerSample]) * kRivalsPerSample + i % kRivalsPerSample] =
          int16_t(pool[nearest[i]]);
    }
  };

  const std::vector<int> neighbours = FindNearest(centres, centres, kNeighbours);
  const std::vector<std::vector<int>> groups = GroupByClass(lessons.labels, int(centres.cols()));
  RunJobs(groups.size(), [&](size_t label) {
    // A centre is its own nearest neighbour, at distance zero, so the first of the 128 places is
    // skipped. Otherwise a class would turn up as its own rival.
    listAmong(groups[label], std::span(neighbours).subspan(label * kNeighbours + 1, kNeighbours - 1));
  });
  std::vector<int> junk, everyClass(centres.cols());
  std::iota(everyClass.begin(), everyClass.end(), 0);
  for (int i = 0; i < points.cols(); ++i) {
    if (lessons.labels[i] == kJunkLabel) junk.push_back(i);
  }
  listAmong(junk, everyClass);
  return rivals;
}

// A class's alternatives are the characters whose samples had it as their nearest rival most often: what a glyph that
// is read as this class may really be.
std::vector<CjkClassRecord> ClassRecords(const Recipe& recipe, const Lessons& lessons,
                                         const std::vector<ClassBounds>& bounds) {
  std::vector<std::map<char16_t, int>> confusions(recipe.classes.size());
  for (size_t i = 0; i < lessons.labels.size(); ++i) {
    if (lessons.labels[i] == kJunkLabel) continue;
    // The count belongs to the rival, not to the sample's class. If samples of class 7 have class
    // 9 as nearest rival five times, the record of class 9 gets the code of class 7.
    ++confusions[lessons.rivals[i * kRivalsPerSample]][recipe.classes[lessons.labels[i]].code];
  }
  constexpr int kLeastConfusions = 3;
  std::vector<CjkClassRecord> records;
  for (size_t label = 0; label < confusions.size(); ++label) {
    // The record takes the lower bound first, whereas ClassBounds declares the upper one first.
    CjkClassRecord& record = records.emplace_back(CjkClassRecord{bounds[label].lower, bounds[label].upper});
    for (char16_t& code : record.altCodes) {
      // Equal counts go to the lowest code, since the map is sorted by code and the first maximum
      // wins.
      const auto most = std::ranges::max_element(confusions[label], {}, [](const auto& entry) { return entry.second; });
      // Two confusions are too few to name an alternative. The places that remain keep their
      // initial value.
      if (most == confusions[label].end() || most->second < kLeastConfusions) break;
      code = most->first;
      // Without this the next place would get the same character again.
      confusions[label].erase(most);
    }
  }
  return records;
}

struct Templates {
  std::vector<CodebookEntry> codebook;
  std::vector<uint8_t> entries;
};

// Replaces each pair of neighbouring components by the number of the closest codebook entry. A
// prototype of 64 dimensions would shrink to 32 bytes. The dimensions must be even, or pairs would
// straddle two prototypes, and an entry's number must fit a byte.
Templates QuantiseTemplates(const Matrix& prototypes) {
  constexpr int kStudiedPairs = 200'000;
  const Matrix pairs = prototypes.reshaped(2, prototypes.size() / 2);
  Random random = {1};
  std::vector<int> studied(kStudiedPairs);
  // Pairs are drawn with replacement to bound the work of clustering. All pairs are quantised
  // afterwards, drawn or not.
  for (int& pair : studied) pair = int(Below(random, pairs.cols()));
  // Rounding comes before the search for the nearest entries, so that these are chosen by the
  // values that the codebook really stores.
  const Matrix centres = FindCentres(SelectColumns(pairs, studied), kCodebookSize, 20, random).array().round();

  Templates templates;
  const std::vector<int8_t> components = RoundAll<int8_t>(centres);
  for (int i = 0; i < kCodebookSize; ++i) templates.codebook.push_back({{components[2 * i], components[2 * i + 1]}});
  for (const int entry : FindNearest(pairs, centres)) templates.entries.push_back(uint8_t(entry));
  return templates;
}

// `members` joins the lists of all nodes of the level, in the order of `nodes`. They hold
// prototype indices for leaves and leaf indices for branches.
struct TreeLevel {
  Matrix centres;
  std::vector<ClusterNode> nodes;
  std::vector<uint16_t> members;
};

// `wanted` holds the item that each visitor has to find, and afterwards the node in which it landed.
TreeLevel GrowLevel(const MatrixView& items, int nodeCount, int memberTotal, const MatrixView& visitors,
                    std::vector<int>& wanted) {
  Random random = {1};
  TreeLevel level = {FindCentres(items, nodeCount, 10, random)};
  const std::vector<int> landings = FindNearest(visitors, level.centres);
  std::vector<Visit> visits;
  // Each visitor asks the node where it landed to list the item that it wants.
  for (size_t i = 0; i < wanted.size(); ++i) visits.push_back({landings[i], wanted[i]});
  level.members = JoinMemberLists(AssignMembers(level.centres, items, visits, memberTotal, INT16_MAX), level.nodes);
  // The next level's items are this level's nodes, so the landings become what the visitors want
  // there.
  wanted = landings;
  return level;
}

// The members of both levels fill what the fixed size of the file leaves.
int TotalMembers(const CjkFileShape& shape) {
  const size_t nodeCount = shape.branchCount + shape.leafCount;
  // These are the sections that TrainCjkClassifier joins, apart from the members. A section added
  // there has to be counted here too, or the file misses its size. Five codes take 10 bytes and
  // count as 12. The sum must stay below classifierSize, because the subtraction is unsigned.
  const size_t fixedBytes = sizeof(CjkHeader) + RoundUp(shape.classCount * sizeof(char16_t), 4) +
                            shape.dimensions * kCjkFeatureCount * sizeof(int16_t) +
                            nodeCount * (sizeof(ClusterNode) + shape.leadingDimensions) +
                            kCodebookSize * sizeof(CodebookEntry) + shape.classCount * sizeof(CjkClassRecord);
  return int((shape.classifierSize - fixedBytes) / sizeof(uint16_t));
}

struct Tree {
  TreeLevel leaves, branches;
};

Tree GrowTree(const CjkFileShape& shape, const FixedEmbedding& fixed, const Lessons& lessons) {
  constexpr size_t kVisitors = 200'000;
  std::vector<int> chosen, labels;
  // The stride keeps the visitors to 200'000 at most: 500'000 samples give a stride of 3 and
  // 166'667 visits, less the junk, which has no prototype to find.
  for (size_t i = 0; i < lessons.labels.size(); i += 1 + lessons.labels.size() / kVisitors) {
    if (lessons.labels[i] == kJunkLabel) continue;
    chosen.push_back(int(i));
    labels.push_back(lessons.labels[i]);
  }
  const int leading = shape.leadingDimensions;
  // The visitors go through the fixed-point projection and shift, which puts them on the scale of
  // the fixed prototypes. The tree sees only the leading dimensions.
  const Matrix visitors =
      Multiply(fixed.inputProjection.topRows(leading), SelectColumns(lessons.inputs, chosen)).colwise() +
      fixed.inputShift.head(leading);
  const MatrixView templates = fixed.prototypes.topRows(leading);
  std::vector<int> wanted = FindOwnPrototypes(visitors, labels, templates, kCjkSlotsPerClass);
  // On average a leaf is listed in two branches, so a glyph near a border can still reach it.
  const int branchMembers = 2 * shape.leafCount;
  Tree tree;
  tree.leaves = GrowLevel(templates, shape.leafCount, TotalMembers(shape) - branchMembers, visitors, wanted);
  // The leaves must be grown first: their centres are the items here, and `wanted` now holds the
  // leaf in which each visitor landed.
  tree.branches = GrowLevel(tree.leaves.centres, shape.branchCount, branchMembers, visitors, wanted);
  return tree;
}

// The widest ratios send every glyph to the last stage, the only one whose confidence knows about junk.
CjkHeader MakeHeader(const Recipe& recipe, const CjkFileShape& shape, int16_t offset, const Tree& tree) {
  return {.fileLength = uint32_t(shape.classifierSize),
          .geometry = CjkGeometry(shape),
          .projectionOffset = offset,
          .branchMemberTotal = int16_t(tree.branches.members.size()),
          .clearRatio = kMaxRatio,
          .branchKeep = uint16_t(Setting(recipe, "branch-keep")),
          .leafKeep = uint16_t(Setting(recipe, "leaf-keep")),
          .classKeep = uint16_t(Setting(recipe, "class-keep")),
          .branchRatio = kMaxRatio,
          .leafRatio = kMaxRatio,
          .classRatio = kMaxRatio,
          .leafMemberTotal = int32_t(tree.leaves.members.size())};
}

}  // namespace

CjkFiles TrainCjkClassifier(const Recipe& recipe, const CjkFileShape& shape) {
  // The section sizes are computed from the shape's class count, so a recipe of another length
  // can't fill the file.
  if (int(recipe.classes.size()) != shape.classCount) {
    throw std::runtime_error("the recipe has " + std::to_string(recipe.classes.size()) + " classes instead of " +
                             std::to_string(shape.classCount));
  }
  ReportProgress(std::string(shape.suffix) + ": printing in " + std::to_string(recipe.faces.size()) + " faces");
  Lessons lessons = {.rivalsPerSample = kRivalsPerSample};
  const Discriminant discriminant = PrintAndProject(recipe, lessons);
  Embedding embedding =
      StartEmbedding(lessons.inputs, lessons.labels, shape.classCount, kCjkSlotsPerClass, shape.dimensions);
  // Rivals come from the embedding as started and must be in place before it is refined.
  lessons.rivals = ListRivals(embedding, lessons);
  ReportProgress("refining");
  Refine(embedding, lessons, recipe);

  ReportProgress("building the tree and the codebook");
  // Codebook and tree are built from the rounded embedding, not from the floating-point one, so
  // that they fit the prototypes as they are stored.
  const FixedEmbedding fixed = ToFixedPoint(embedding, discriminant, shape.leadingDimensions, recipe);
  const Templates templates = QuantiseTemplates(fixed.prototypes);
  const Tree tree = GrowTree(shape, fixed, lessons);
  std::vector<char16_t> codes;
  for (const GlyphClass& entry : recipe.classes) codes.push_back(entry.code);
  return {JoinSections(MakeHeader(recipe, shape, fixed.offset, tree), codes, fixed.weights, tree.branches.nodes,
                       tree.leaves.nodes, tree.branches.members, tree.leaves.members,
                       RoundAll<int8_t>(tree.branches.centres), RoundAll<int8_t>(tree.leaves.centres),
                       templates.codebook, ClassRecords(recipe, lessons, fixed.bounds)),
          JoinSections(uint32_t(shape.templatesSize), templates.entries)};
}

}  // namespace qavlexo::training
