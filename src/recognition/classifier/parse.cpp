/*
 * Checks the trained parameter files and exposes their sections as typed views, without copying
 * them. ParseRecognitionData is the outer entry: it clears the models, and ParseFiles then handles
 * the CJK pair, if the language needs one, before the alphanumeric and the symbol file. Each
 * parser checks sizes and header first, because later section offsets and index limits are
 * computed from header fields. The views point into the file buffers, so these must stay in place
 * and unchanged for as long as the models are used.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/arithmetic.h"
#include "recognition/classifier/classifier.h"

// Each parser runs its checks in a fixed order and answers with the code of the first that fails, so that a refused
// file says what in it is wrong. A check that a section "reaches the end" fails when nothing would be left after it.
namespace qavlexo {
namespace {

constexpr size_t kMaxAlnumFileLength = 1'048'576;
constexpr size_t kMaxSymbolFileLength = 16'384;
constexpr size_t kMaxCjkFileLength = 4'194'304;

size_t Padded(size_t bytes) { return RoundUp(bytes, size_t{4}); }

// The sections are read in place through typed pointers, so the buffer itself has to start on a
// 4-byte boundary; offsets within the file then keep their alignment.
bool IsAligned(std::span<const std::byte> file) { return reinterpret_cast<uintptr_t>(file.data()) % 4 == 0; }

// A null or empty buffer fails here, before anything reads from it.
bool IsUsableBuffer(std::span<const std::byte> file, size_t maxLength) {
  return file.data() && IsAligned(file) && InRange(int64_t(file.size()), 1, int64_t(maxLength));
}

// A file too short to hold the word does not state its length.
bool StatesItsLength(std::span<const std::byte> file) {
  uint32_t word = 0;
  if (file.size() < sizeof word) return false;
  // The word is taken in the machine's own byte order and must equal the size of the whole file,
  // itself included.
  std::memcpy(&word, file.data(), sizeof word);
  return word == file.size();
}

// Checks no bounds: the caller must already know that offset and count lie within the file. The
// result borrows the file's memory.
template <typename T>
std::span<const T> ViewAt(std::span<const std::byte> file, size_t offset, size_t count) {
  return {reinterpret_cast<const T*>(file.data() + offset), count};
}

bool AreRatios(std::initializer_list<int> ratios) {
  return std::ranges::all_of(ratios, [](int r) { return InRange(r, kUnitRatio, kMaxRatio); });
}

template <typename Header>
bool HasValidProjection(const Header& header) {
  // ProjectFeatures rounds by the constant kProjectionFractionBits and never looks at the header,
  // so a file with any other scale has to be refused here.
  return std::abs(header.projectionOffset) <= kMaxProjectionOffset && header.fractionBits == kProjectionFractionBits;
}

// Members are indexes into another section, so the limit is that section's entry count and is
// itself out of range.
bool AreAllBelow(std::span<const uint16_t> members, int limit) {
  return std::ranges::all_of(members, [limit](int member) { return member < limit; });
}

bool IsValid(const AlnumHeader& header) {
  // A default Geometry holds the expected values, so one comparison checks every field of it. The
  // member total may average from one to four entries per prototype; the limit also bounds the
  // section size computed from it later.
  return header.geometry == AlnumHeader::Geometry{} && HasValidProjection(header) &&
         InRange(header.memberTotal, kAlnumPrototypeCount, 4 * kAlnumPrototypeCount) &&
         InRange(header.clusterKeep, 1, kAlnumClusterCount) && InRange(header.classKeep, 1, kAlnumClassCount) &&
         AreRatios({header.clearRatio, header.clusterRatio, header.classRatio});
}

// Each cluster stores its member count and the running end, and the two must agree: counts of 3
// and 5 need ends of 3 and 8. Together with the final comparison, this keeps every cluster's range
// inside the member list.
int CheckClusters(std::span<const ClusterRecord> clusters, int memberTotal) {
  int end = 0;
  for (const ClusterRecord& cluster : clusters) {
    if (!InRange(cluster.memberCount, 1, kAlnumClassCount)) return -90;
    end += cluster.memberCount;
    if (cluster.memberEnd != end) return -100;
  }
  return end == memberTotal ? kParsedFile : -110;
}

// The codes of a tree level's three checks: its first node, a later node, the end of its last node.
struct TreeLevelCodes {
  int first, later, last;
};

// The nodes' member ranges must follow one another without gaps from 0 to the member total.
int CheckTreeLevel(std::span<const ClusterNode> nodes, int memberTotal, TreeLevelCodes codes) {
  int end = 0;
  for (const ClusterNode& node : nodes) {
    // A sound node has members and so moves the end past 0, which is why 0 marks the first node
    // alone.
    const bool isFirst = end == 0;
    const bool isSound = node.centroidSlot == 0 && node.memberEnd > end && node.memberCount > 0 &&
                         node.memberEnd == end + node.memberCount &&
                         (isFirst ? node.memberEnd < memberTotal : node.memberEnd <= memberTotal);
    if (!isSound) return isFirst ? codes.first : codes.later;
    end = node.memberEnd;
  }
  return end == memberTotal ? kParsedFile : codes.last;
}

// Compares only the fields that are the same for every CJK language. The remaining counts differ
// by language, so HasCjkShape checks them separately and they get a code of their own.
bool HasCjkConstants(const CjkHeader::Geometry& geometry) {
  const CjkHeader::Geometry expected{};
  return geometry.gridSide == expected.gridSide && geometry.featureCount == expected.featureCount &&
         geometry.dimensionsPerEntry == expected.dimensionsPerEntry && geometry.codebookSize == expected.codebookSize &&
         geometry.slotsPerClass == expected.slotsPerClass && geometry.constants == expected.constants;
}

bool HasCjkShape(const CjkHeader::Geometry& geometry, const CjkFileShape& shape) {
  return geometry.classCount == shape.classCount && geometry.dimensions == shape.dimensions &&
         geometry.leadingDimensions == shape.leadingDimensions && geometry.branchCount == shape.branchCount &&
         geometry.leafCount == shape.leafCount;
}

// A stored template has half as many bytes as the vector has dimensions, and so has its leading
// part. The member totals allow an average of one to two branch entries per leaf and one to four
// leaf entries per template.
bool HasCjkSettings(const CjkHeader& header, const CjkFileShape& shape) {
  const int templateCount = kCjkSlotsPerClass * shape.classCount;
  return 2 * header.geometry.templateBytes == shape.dimensions &&
         2 * header.geometry.leadingTemplateBytes == shape.leadingDimensions && HasValidProjection(header) &&
         InRange(header.branchMemberTotal, shape.leafCount, 2 * shape.leafCount) &&
         InRange(header.leafMemberTotal, templateCount, 4 * templateCount);
}

// Each search stage must keep at least one entry and no more than exist.
bool HasCjkSearchLimits(const CjkHeader& header, const CjkFileShape& shape) {
  return AreRatios({header.clearRatio, header.branchRatio, header.leafRatio, header.classRatio}) &&
         InRange(header.branchKeep, 1, shape.branchCount) && InRange(header.leafKeep, 1, shape.leafCount) &&
         InRange(header.classKeep, 1, shape.classCount);
}

// The codes that name a CJK language's own checks: its pair of file sizes, and the counts in its classifier's header.
struct CjkLanguageCodes {
  LanguageId language;
  int sizes;
  int shape;
};

// Every language that FindCjkFileShape knows needs a row here, because ParseFiles and
// CheckCjkHeader use the entry found without testing it for null.
constexpr std::array<CjkLanguageCodes, 5> kCjkLanguageCodes = {{
    {LanguageId::kChineseSimplified, -62, -50},
    {LanguageId::kChineseTraditional, -63, -60},
    {LanguageId::kJapanese, -64, -70},
    {LanguageId::kKoreanMixed, -65, -80},
    {LanguageId::kKoreanHangul, -66, -90},
}};

const CjkLanguageCodes* FindCjkLanguageCodes(LanguageId language) {
  const auto found = std::ranges::find(kCjkLanguageCodes, language, &CjkLanguageCodes::language);
  return found == kCjkLanguageCodes.end() ? nullptr : &*found;
}

// Of the identifiers of the CJK group, one (120) has no files.
constexpr bool IsCjkGroup(LanguageId language) { return InRange(int(language), 120, 125); }

// Answers with one code per file, so the finer codes of the parsers called here are dropped. On
// failure the models may be partly filled; ParseRecognitionData clears them.
int ParseFiles(const RecognitionFiles& files, LanguageId language, RecognitionModels& models) {
  if (IsCjkGroup(language)) {
    if (files.cjkClassifier.empty() || files.cjkTemplates.empty()) return -6;
    const CjkFileShape* shape = FindCjkFileShape(language);
    if (!shape) return -67;
    // Both sizes are fixed per language, so files that belong to a language of another size are
    // refused before they are parsed.
    if (files.cjkClassifier.size() != shape->classifierSize || files.cjkTemplates.size() != shape->templatesSize) {
      return FindCjkLanguageCodes(language)->sizes;
    }
    if (ParseCjkClassifier(files.cjkClassifier, language, models.cjk) <= 0) return -8;
    if (!IsAligned(files.cjkTemplates) || !StatesItsLength(files.cjkTemplates)) return -9;
    // The templates begin after the length word. Their size was compared with the language's shape
    // above, so no further bounds check is needed.
    models.cjk.templates = ViewAt<uint8_t>(files.cjkTemplates, 4, files.cjkTemplates.size() - 4);
  }
  if (files.alnumParameters.empty() || files.alnumParameters.size() != kAlnumFileSize) return -10;
  if (ParseAlnumParameters(files.alnumParameters, models.alnum) <= 0) return -11;
  if (files.symbolParameters.empty() || files.symbolParameters.size() != kSymbolFileSize) return -12;
  if (ParseSymbolParameters(files.symbolParameters, models.symbol) <= 0) return -13;
  return DataParseResult::kAccepted;
}

// The sections of a file, one after another. Each must leave something after it: the next section, or the last.
struct SectionWalk {
  std::span<const std::byte> file;
  // Start of the next section. A Take that fails changes neither this nor the caller's view.
  size_t offset;

  // Padding moves the offset but is not part of the view: five 16-bit items, padded, advance it by
  // 12 bytes and still give a view of five.
  template <typename T>
  [[nodiscard]] bool Take(size_t count, std::span<const T>& view, bool isPadded = false) {
    const size_t bytes = count * sizeof(T);
    const size_t next = offset + (isPadded ? Padded(bytes) : bytes);
    if (next >= file.size()) return false;
    view = ViewAt<T>(file, offset, count);
    offset = next;
    return true;
  }

  [[nodiscard]] bool PadToWord() {
    offset = Padded(offset);
    return offset < file.size();
  }
};

constexpr bool kPadded = true;

// Stores the header in the model as soon as the file is long enough, even if a later check fails.
// Success also means that the language has a file shape, which ParseCjkClassifier relies on when
// it dereferences the lookup.
int CheckCjkHeader(std::span<const std::byte> file, LanguageId language, CjkModel& model) {
  if (!IsUsableBuffer(file, kMaxCjkFileLength)) return -10;
  if (!StatesItsLength(file)) return -15;
  if (file.size() <= 4) return -16;
  if (file.size() <= sizeof(CjkHeader)) return -21;
  model.header = reinterpret_cast<const CjkHeader*>(file.data());
  const CjkHeader& header = *model.header;
  if (!HasCjkConstants(header.geometry)) return -30;
  const CjkFileShape* shape = FindCjkFileShape(language);
  if (shape && !HasCjkShape(header.geometry, *shape)) return FindCjkLanguageCodes(language)->shape;
  if (!shape) return -1;
  if (!HasCjkSettings(header, *shape)) return -100;
  if (!HasCjkSearchLimits(header, *shape)) return -110;
  return kParsedFile;
}

// The two levels of the cluster tree name only members and leaves that exist.
int CheckCjkTree(const CjkHeader& header, const CjkFileShape& shape, const CjkModel& model) {
  // The ranges of both levels are checked before the members themselves. A branch's members are
  // leaf numbers, and a leaf's members are template slots, numbered through all classes.
  if (const int code = CheckTreeLevel(model.branches, header.branchMemberTotal, {-161, -162, -163}); code < 0) {
    return code;
  }
  if (const int code = CheckTreeLevel(model.leaves, header.leafMemberTotal, {-164, -165, -166}); code < 0) return code;
  if (!AreAllBelow(model.branchMembers, shape.leafCount)) return -167;
  if (!AreAllBelow(model.leafMembers, kCjkSlotsPerClass * shape.classCount)) return -68;
  return kParsedFile;
}

}  // namespace

int ParseAlnumParameters(std::span<const std::byte> file, AlnumModel& model) {
  constexpr size_t kClasses = sizeof(AlnumHeader);
  constexpr size_t kProjection = kClasses + kAlnumClassCount * sizeof(GlyphClassRecord);
  constexpr size_t kClusters = kProjection + kAlnumDimensions * kDirectionFeatureCount * sizeof(int16_t);
  constexpr size_t kMembers = kClusters + kAlnumClusterCount * sizeof(ClusterRecord);
  // Pins the file layout: a record that changes size stops the build instead of shifting every
  // section after it. The projection's 10'704 - 5'840 = 4'864 bytes are 38 rows of 64 weights.
  static_assert(kProjection == 5'840 && kClusters == 10'704 && kMembers == 15'312);

  if (!IsUsableBuffer(file, kMaxAlnumFileLength)) return -10;
  if (!StatesItsLength(file)) return -15;
  if (file.size() <= 4) return -16;
  if (file.size() <= kClasses) return -21;
  model.header = reinterpret_cast<const AlnumHeader*>(file.data());
  const AlnumHeader& header = *model.header;
  // Must come before any use of memberTotal, which sizes the member list and so places every
  // section after it.
  if (!IsValid(header)) return -30;
  if (file.size() <= kProjection) return -50;
  model.classes = ViewAt<GlyphClassRecord>(file, kClasses, kAlnumClassCount);
  if (file.size() <= kClusters) return -60;
  model.projection = ViewAt<int16_t>(file, kProjection, kAlnumDimensions * kDirectionFeatureCount);
  if (file.size() <= kMembers) return -80;
  model.clusters = ViewAt<ClusterRecord>(file, kClusters, kAlnumClusterCount);
  if (const int code = CheckClusters(model.clusters, header.memberTotal); code < 0) return code;

  // From here on the offsets depend on the file. An odd member total leaves two bytes of padding:
  // 401 members take 802 bytes, and the next section starts after 804.
  const size_t bounds = kMembers + Padded(header.memberTotal * sizeof(uint16_t));
  if (bounds >= file.size()) return -120;
  model.members = ViewAt<uint16_t>(file, kMembers, header.memberTotal);
  if (!AreAllBelow(model.members, kAlnumPrototypeCount)) return -130;
  const size_t coarse = bounds + kAlnumClassCount * sizeof(ClassBounds);
  if (coarse >= file.size()) return -150;
  model.bounds = ViewAt<ClassBounds>(file, bounds, kAlnumClassCount);
  const auto isOrdered = [](const ClassBounds& b) {
    // Both bounds must be positive and the upper one strictly below the limit; equal bounds are
    // refused.
    return b.lower > 0 && b.lower < b.upper && b.upper < kMaxDistanceBound;
  };
  if (!std::ranges::all_of(model.bounds, isOrdered)) return -160;
  const size_t fine = coarse + kAlnumPrototypeCount * sizeof(CoarseShape);
  if (fine >= file.size()) return -170;
  model.coarsePrototypes = ViewAt<CoarseShape>(file, coarse, kAlnumPrototypeCount);
  // The prototypes come last, so only the padding up to the next word may follow them. An exact
  // match also proves that the view below ends within the file.
  if (Padded(fine + kAlnumPrototypeCount * sizeof(AlnumVector)) != file.size()) return -180;
  model.prototypes = ViewAt<AlnumVector>(file, fine, kAlnumPrototypeCount);
  return kParsedFile;
}

// Nothing in this file varies in length, so all its offsets are constants and the header supplies
// none of them.
int ParseSymbolParameters(std::span<const std::byte> file, SymbolModel& model) {
  constexpr size_t kClasses = sizeof(SymbolHeader);
  constexpr size_t kProjection = kClasses + kSymbolClassCount * sizeof(GlyphClassRecord);
  constexpr size_t kPrototypes = kProjection + kSymbolDimensions * kDirectionFeatureCount * sizeof(int16_t);
  static_assert(kProjection == 360 && kPrototypes == 3'432);

  if (!IsUsableBuffer(file, kMaxSymbolFileLength)) return -10;
  if (!StatesItsLength(file)) return -15;
  if (file.size() <= 4) return -16;
  if (file.size() <= kClasses) return -21;
  model.header = reinterpret_cast<const SymbolHeader*>(file.data());
  if (model.header->geometry != SymbolHeader::Geometry{} || !HasValidProjection(*model.header)) return -30;
  if (file.size() <= kProjection) return -50;
  model.classes = ViewAt<GlyphClassRecord>(file, kClasses, kSymbolClassCount);
  if (file.size() <= kPrototypes) return -60;
  model.projection = ViewAt<int16_t>(file, kProjection, kSymbolDimensions * kDirectionFeatureCount);
  // The prototypes have no section after them to test against, so the exact file size stands in
  // for their bounds check.
  if (file.size() != kSymbolFileSize) return -70;
  model.prototypes = ViewAt<SymbolVector>(file, kPrototypes, kSymbolClassCount * kSymbolSlotsPerClass);
  return kParsedFile;
}

// The order of the Take calls is the order of the sections in the file; moving one would shift all
// that follow. Counts come from the language's shape, except for the two member lists, whose
// totals the header gives after CheckCjkHeader has limited them.
int ParseCjkClassifier(std::span<const std::byte> file, LanguageId language, CjkModel& model) {
  if (const int code = CheckCjkHeader(file, language, model); code < 0) return code;
  const CjkHeader& header = *model.header;
  const CjkFileShape& shape = *FindCjkFileShape(language);
  const size_t leading = shape.leadingDimensions;

  SectionWalk walk{file, sizeof(CjkHeader)};
  if (!walk.Take(shape.classCount, model.codes, kPadded)) return -141;
  if (!walk.Take(shape.dimensions * kCjkFeatureCount, model.projection)) return -151;
  if (!walk.Take(shape.branchCount, model.branches)) return -6001;
  if (!walk.Take(shape.leafCount, model.leaves)) return -6002;
  if (!walk.Take(header.branchMemberTotal, model.branchMembers, kPadded)) return -6003;
  if (!walk.Take(header.leafMemberTotal, model.leafMembers, kPadded)) return -6004;
  if (const int code = CheckCjkTree(header, shape, model); code < 0) return code;
  // A centroid covers only the leading dimensions, not all those that the projection produces.
  if (!walk.Take(shape.branchCount * leading, model.branchCentroids)) return -6005;
  if (!walk.Take(shape.leafCount * leading, model.leafCentroids)) return -6006;
  // The two centroid sections lie back to back without padding of their own, so the walk returns
  // to a word boundary once, after both.
  if (!walk.PadToWord()) return -6007;
  if (!walk.Take(kCodebookSize, model.codebook)) return -180;

  // The class records are read only where the file holds them all, and they end it.
  const size_t end = walk.offset + shape.classCount * sizeof(CjkClassRecord);
  if (end > file.size()) return -500;
  model.classes = ViewAt<CjkClassRecord>(file, walk.offset, shape.classCount);
  // Looser than the alphanumeric check: the upper bound may equal the limit, and the lower one
  // need only lie below it.
  const auto isOrdered = [](const CjkClassRecord& r) { return r.lower < r.upper && r.upper <= kMaxDistanceBound; };
  if (!std::ranges::all_of(model.classes, isOrdered)) return -191;
  return end == file.size() ? kParsedFile : -500;
}

// Gives all models or none: they are emptied first, so nothing of an earlier load survives, and
// emptied again when any file is refused.
DataParseResult ParseRecognitionData(const RecognitionFiles& files, LanguageId language, RecognitionModels& models) {
  models = {};
  const DataParseResult result{ParseFiles(files, language, models)};
  if (!result.IsAccepted()) models = {};
  return result;
}

// Looks at sizes and headers only and does not check the contents again. It is stricter than
// ParseFiles in one respect: a language outside CJK must come with no CJK files, where parsing
// just ignores them.
bool IsRecognitionDataComplete(const RecognitionFiles& files, LanguageId language, const RecognitionModels& models) {
  if (files.alnumParameters.size() != kAlnumFileSize || !models.alnum.header) return false;
  if (files.symbolParameters.size() != kSymbolFileSize || !models.symbol.header) return false;
  if (!IsCjk(language)) return files.cjkClassifier.empty() && files.cjkTemplates.empty();
  return models.cjk.header && !files.cjkClassifier.empty() && !files.cjkTemplates.empty();
}

}  // namespace qavlexo
