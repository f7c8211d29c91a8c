#include <algorithm>
#include <cstdlib>

#include "base/arithmetic.h"
#include "recognition/classifier/classifier.h"

namespace qavlexo {
namespace {

// Hands out the sections of a file in order. Once one doesn't fit, the reader has failed for good.
struct SectionReader {
  std::span<const std::byte> file;
  size_t position = 0;
  bool failed = reinterpret_cast<uintptr_t>(file.data()) % 4 != 0;
};

template <typename T>
void Take(SectionReader& reader, size_t count, std::span<const T>& section) {
  const size_t bytes = RoundUp(count * sizeof(T), 4);
  reader.failed = reader.failed || bytes > reader.file.size() - reader.position;
  if (reader.failed) return;
  section = {reinterpret_cast<const T*>(reader.file.data() + reader.position), count};
  reader.position += bytes;
}

bool IsReadToEnd(const SectionReader& reader) { return !reader.failed && reader.position == reader.file.size(); }

// Null unless the file has the expected size, and says so in its first word.
template <typename Header>
const Header* TakeHeader(SectionReader& reader, size_t expectedSize) {
  std::span<const Header> header;
  Take(reader, 1, header);
  if (reader.failed || reader.file.size() != expectedSize) return nullptr;
  return header[0].fileLength == expectedSize ? header.data() : nullptr;
}

bool AreRatios(std::initializer_list<int> ratios) {
  return std::ranges::all_of(ratios, [](int r) { return InRange(r, kUnitRatio, kMaxRatio); });
}

template <typename Header>
bool HasValidProjection(const Header& header) {
  return std::abs(header.projectionOffset) <= kMaxProjectionOffset && header.fractionBits == kProjectionFractionBits;
}

bool AreAllBelow(std::span<const uint16_t> members, int limit) {
  return std::ranges::all_of(members, [limit](int member) { return member < limit; });
}

// No node is empty, and their ranges cover the member list in order without gaps.
template <typename Node>
bool NodesTileMembers(std::span<const Node> nodes, size_t memberTotal) {
  size_t end = 0;
  for (const Node& node : nodes) {
    if (node.memberCount <= 0) return false;
    end += node.memberCount;
    if (static_cast<size_t>(node.memberEnd) != end) return false;
  }
  return end == memberTotal;
}

bool IsValid(const AlnumHeader& header) {
  return header.geometry == AlnumHeader::Geometry{} && HasValidProjection(header) &&
         InRange(header.memberTotal, kAlnumPrototypeCount, 4 * kAlnumPrototypeCount) &&
         InRange(header.clusterKeep, 1, kAlnumClusterCount) && InRange(header.classKeep, 1, kAlnumClassCount) &&
         AreRatios({header.clearRatio, header.clusterRatio, header.classRatio});
}

bool ParseAlnumParameters(std::span<const std::byte> file, AlnumModel& model) {
  SectionReader reader{file};
  model.header = TakeHeader<AlnumHeader>(reader, kAlnumFileSize);
  if (!model.header || !IsValid(*model.header)) return false;
  Take(reader, kAlnumClassCount, model.classes);
  Take(reader, kAlnumDimensions * kDirectionFeatureCount, model.projection);
  Take(reader, kAlnumClusterCount, model.clusters);
  Take(reader, model.header->memberTotal, model.members);
  Take(reader, kAlnumClassCount, model.bounds);
  Take(reader, kAlnumPrototypeCount, model.coarsePrototypes);
  Take(reader, kAlnumPrototypeCount, model.prototypes);

  const auto isSmallEnough = [](const ClusterRecord& c) { return c.memberCount <= kAlnumClassCount; };
  const auto isOrdered = [](const ClassBounds& bounds) {
    return bounds.lower > 0 && bounds.lower < bounds.upper && bounds.upper < kMaxDistanceBound;
  };
  return IsReadToEnd(reader) && NodesTileMembers(model.clusters, model.members.size()) &&
         std::ranges::all_of(model.clusters, isSmallEnough) && AreAllBelow(model.members, kAlnumPrototypeCount) &&
         std::ranges::all_of(model.bounds, isOrdered);
}

bool ParseSymbolParameters(std::span<const std::byte> file, SymbolModel& model) {
  SectionReader reader{file};
  model.header = TakeHeader<SymbolHeader>(reader, kSymbolFileSize);
  if (!model.header) return false;
  Take(reader, kSymbolClassCount, model.classes);
  Take(reader, kSymbolDimensions * kDirectionFeatureCount, model.projection);
  Take(reader, kSymbolClassCount * kSymbolSlotsPerClass, model.prototypes);
  return IsReadToEnd(reader) && model.header->geometry == SymbolHeader::Geometry{} && HasValidProjection(*model.header);
}

bool IsValid(const CjkHeader& header, const CjkFileShape& shape) {
  const int templateCount = kCjkSlotsPerClass * shape.classCount;
  return header.geometry == CjkGeometry(shape) && HasValidProjection(header) &&
         InRange(header.branchMemberTotal, shape.leafCount, 2 * shape.leafCount) &&
         InRange(header.leafMemberTotal, templateCount, 4 * templateCount) &&
         InRange(header.branchKeep, 1, shape.branchCount) && InRange(header.leafKeep, 1, shape.leafCount) &&
         InRange(header.classKeep, 1, shape.classCount) &&
         AreRatios({header.clearRatio, header.branchRatio, header.leafRatio, header.classRatio});
}

bool IsValidTreeLevel(std::span<const ClusterNode> nodes, std::span<const uint16_t> members, int memberLimit) {
  const auto hasClearSlot = [](const ClusterNode& node) { return node.centroidSlot == 0; };
  return std::ranges::all_of(nodes, hasClearSlot) && NodesTileMembers(nodes, members.size()) &&
         AreAllBelow(members, memberLimit);
}

bool ParseCjkClassifier(std::span<const std::byte> file, const CjkFileShape& shape, CjkModel& model) {
  SectionReader reader{file};
  model.header = TakeHeader<CjkHeader>(reader, shape.classifierSize);
  if (!model.header || !IsValid(*model.header, shape)) return false;
  Take(reader, shape.classCount, model.codes);
  Take(reader, shape.dimensions * kCjkFeatureCount, model.projection);
  Take(reader, shape.branchCount, model.branches);
  Take(reader, shape.leafCount, model.leaves);
  Take(reader, model.header->branchMemberTotal, model.branchMembers);
  Take(reader, model.header->leafMemberTotal, model.leafMembers);
  Take(reader, shape.branchCount * shape.leadingDimensions, model.branchCentroids);
  Take(reader, shape.leafCount * shape.leadingDimensions, model.leafCentroids);
  Take(reader, kCodebookSize, model.codebook);
  Take(reader, shape.classCount, model.classes);

  const auto isOrdered = [](const CjkClassRecord& record) {
    return record.lower < record.upper && record.upper <= kMaxDistanceBound;
  };
  return IsReadToEnd(reader) && IsValidTreeLevel(model.branches, model.branchMembers, shape.leafCount) &&
         IsValidTreeLevel(model.leaves, model.leafMembers, kCjkSlotsPerClass * shape.classCount) &&
         std::ranges::all_of(model.classes, isOrdered);
}

bool ParseCjkTemplates(std::span<const std::byte> file, const CjkFileShape& shape, CjkModel& model) {
  struct TemplatesHeader {
    uint32_t fileLength;
  };
  SectionReader reader{file};
  if (!TakeHeader<TemplatesHeader>(reader, shape.templatesSize)) return false;
  Take(reader, kCjkSlotsPerClass * shape.classCount * shape.dimensions / 2, model.templates);
  return IsReadToEnd(reader);
}

bool ParseCjkFiles(const RecognitionFiles& files, LanguageId language, CjkModel& model) {
  const CjkFileShape* shape = FindCjkFileShape(language);
  return shape && ParseCjkClassifier(files.cjkClassifier, *shape, model) &&
         ParseCjkTemplates(files.cjkTemplates, *shape, model);
}

}  // namespace

bool ParseRecognitionData(const RecognitionFiles& files, LanguageId language, RecognitionModels& models) {
  models = {};
  const bool parsed = (!IsCjk(language) || ParseCjkFiles(files, language, models.cjk)) &&
                      ParseAlnumParameters(files.alnumParameters, models.alnum) &&
                      ParseSymbolParameters(files.symbolParameters, models.symbol);
  if (!parsed) models = {};
  return parsed;
}

bool IsRecognitionDataComplete(const RecognitionFiles& files, LanguageId language, const RecognitionModels& models) {
  if (files.alnumParameters.size() != kAlnumFileSize || !models.alnum.header) return false;
  if (files.symbolParameters.size() != kSymbolFileSize || !models.symbol.header) return false;
  if (!IsCjk(language)) return files.cjkClassifier.empty() && files.cjkTemplates.empty();
  return models.cjk.header && !files.cjkClassifier.empty() && !files.cjkTemplates.empty();
}

}  // namespace qavlexo
