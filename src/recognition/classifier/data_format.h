// The layout of the trained data files, shared by the parsers and by the tool that writes them.
// Each file starts with its header; the sections follow in the order of the members of its model
// record, each padded to a multiple of four bytes. Ratios are in 1/256 of a squared distance.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/language.h"

namespace qavlexo {

static_assert(std::endian::native == std::endian::little, "the files are viewed in place");

inline constexpr int kUnitRatio = 256;
inline constexpr int kMaxRatio = 2048;
inline constexpr int kMaxProjectionOffset = 95;
inline constexpr int kProjectionFractionBits = 16;
inline constexpr int kMaxDistanceBound = 5000;
inline constexpr int kDirectionFeatureCount = 64;

struct GlyphClassRecord {
  char16_t code;  // Cyrillic letters are stored shifted left by four bits.
  uint16_t reserved;
  LanguageMask languages;
};
static_assert(sizeof(GlyphClassRecord) == 20);

inline constexpr size_t kAlnumFileSize = 157'532;
inline constexpr int kAlnumClassCount = 290;
inline constexpr int kAlnumSlotsPerClass = 8;
inline constexpr int kAlnumPrototypeCount = kAlnumClassCount * kAlnumSlotsPerClass;
inline constexpr int kAlnumClusterCount = 128;
inline constexpr int kAlnumGridSide = 32;
inline constexpr int kAlnumDimensions = 38;
inline constexpr int kZoneCount = 16;

using ZoneDensities = std::array<uint8_t, kZoneCount>;
using CoarseShape = std::array<uint8_t, kZoneCount + 1>;  // The zone densities, then the aspect.
using AlnumVector = std::array<int8_t, kAlnumDimensions>;

// The members that have initialisers must hold exactly these values.
struct AlnumHeader {
  uint32_t fileLength = kAlnumFileSize;
  struct Geometry {
    int16_t classCount = kAlnumClassCount;
    int16_t gridSide = kAlnumGridSide;
    int16_t coarseLength = kZoneCount + 1;
    int16_t featureCount = kDirectionFeatureCount;
    int16_t dimensions = kAlnumDimensions;
    int16_t zoneCount = kZoneCount;
    int16_t clusterCount = kAlnumClusterCount;
    int16_t slotsPerClass = kAlnumSlotsPerClass;
    std::array<int16_t, 2> constants = {8, 4};
    bool operator==(const Geometry&) const = default;
  } geometry;
  int16_t projectionOffset;
  int16_t fractionBits = kProjectionFractionBits;
  int16_t memberTotal;
  uint16_t clearRatio;
  uint16_t clusterKeep;
  uint16_t classKeep;
  uint16_t clusterRatio;
  uint16_t classRatio;
};
static_assert(sizeof(AlnumHeader) == 40);

struct ClusterRecord {
  ZoneDensities centroid;
  LanguageMask languages;
  int16_t memberCount;
  int16_t memberEnd;
};
static_assert(sizeof(ClusterRecord) == 36);

// Confidence falls from its full value at `lower` to 1 at `upper`; both are root distances.
struct ClassBounds {
  uint16_t upper;
  uint16_t lower;
};

struct AlnumModel {
  const AlnumHeader* header = nullptr;
  std::span<const GlyphClassRecord> classes;
  std::span<const int16_t> projection;
  std::span<const ClusterRecord> clusters;
  std::span<const uint16_t> members;  // Prototype numbers: class * 8 + slot.
  std::span<const ClassBounds> bounds;
  std::span<const CoarseShape> coarsePrototypes;
  std::span<const AlnumVector> prototypes;
};

inline constexpr size_t kSymbolFileSize = 5'880;
inline constexpr int kSymbolClassCount = 17;
inline constexpr int kSymbolSlotsPerClass = 6;
inline constexpr int kSymbolGridSide = 24;
inline constexpr int kSymbolDimensions = 24;

using SymbolVector = std::array<int8_t, kSymbolDimensions>;

struct SymbolHeader {
  uint32_t fileLength = kSymbolFileSize;
  struct Geometry {
    int16_t classCount = kSymbolClassCount;
    int16_t gridSide = kSymbolGridSide;
    int16_t featureCount = kDirectionFeatureCount;
    int16_t dimensions = kSymbolDimensions;
    int16_t slotsPerClass = kSymbolSlotsPerClass;
    bool operator==(const Geometry&) const = default;
  } geometry;
  int16_t projectionOffset;
  int16_t fractionBits = kProjectionFractionBits;
  int16_t reserved;
};
static_assert(sizeof(SymbolHeader) == 20);

struct SymbolModel {
  const SymbolHeader* header = nullptr;
  std::span<const GlyphClassRecord> classes;
  std::span<const int16_t> projection;
  std::span<const SymbolVector> prototypes;
};

inline constexpr int kCjkGridSide = 48;
inline constexpr int kCjkFeatureCount = 1000;
inline constexpr int kCjkSlotsPerClass = 4;
inline constexpr int kCodebookSize = 256;
inline constexpr int kMaxCjkClassCount = 7681;
inline constexpr int kMaxCjkDimensions = 144;
inline constexpr int kMaxCjkLeafCount = 1400;

// The fixed measures of one CJK language's pair of files. The cluster tree has two levels: its
// branches hold leaves, its leaves hold templates.
struct CjkFileShape {
  LanguageId language;
  const char* suffix;  // As in "classifier_<suffix>.dat" and "templates_<suffix>.dat".
  int classCount;
  int dimensions;
  int leadingDimensions;
  int branchCount;
  int leafCount;
  size_t classifierSize;
  size_t templatesSize;
};

inline constexpr std::array<CjkFileShape, 5> kCjkFileShapes = {{
    {LanguageId::kChineseSimplified, "chn_simp", 6718, 144, 72, 56, 1280, 579'108, 1'934'788},
    {LanguageId::kChineseTraditional, "chn_trad", 7681, 132, 64, 60, 1400, 580'264, 2'027'788},
    {LanguageId::kJapanese, "jpn", 6469, 128, 64, 56, 1200, 523'756, 1'656'068},
    {LanguageId::kKoreanHangul, "kor_hangul", 2354, 96, 48, 32, 512, 281'588, 451'972},
    {LanguageId::kKoreanMixed, "kor_mixed", 6972, 144, 72, 64, 1360, 592'640, 2'007'940},
}};

// Null for a language that has no CJK files.
constexpr const CjkFileShape* FindCjkFileShape(LanguageId language) {
  for (const CjkFileShape& shape : kCjkFileShapes) {
    if (shape.language == language) return &shape;
  }
  return nullptr;
}

struct CjkHeader {
  uint32_t fileLength;
  struct Geometry {
    int16_t classCount;
    int16_t gridSide = kCjkGridSide;
    int16_t featureCount = kCjkFeatureCount;
    int16_t dimensions;
    int16_t leadingDimensions;
    int16_t templateBytes;
    int16_t leadingTemplateBytes;
    int16_t dimensionsPerEntry = 2;
    int16_t codebookSize = kCodebookSize;
    int16_t branchCount;
    int16_t leafCount;
    int16_t slotsPerClass = kCjkSlotsPerClass;
    std::array<int16_t, 2> constants = {2, 4};
    bool operator==(const Geometry&) const = default;
  } geometry;
  int16_t projectionOffset;
  int16_t fractionBits = kProjectionFractionBits;
  int16_t branchMemberTotal;
  uint16_t clearRatio;
  uint16_t branchKeep;
  uint16_t leafKeep;
  uint16_t classKeep;
  uint16_t branchRatio;
  uint16_t leafRatio;
  uint16_t classRatio;
  int32_t leafMemberTotal;
};
static_assert(sizeof(CjkHeader) == 56);

constexpr CjkHeader::Geometry CjkGeometry(const CjkFileShape& shape) {
  return {.classCount = static_cast<int16_t>(shape.classCount),
          .dimensions = static_cast<int16_t>(shape.dimensions),
          .leadingDimensions = static_cast<int16_t>(shape.leadingDimensions),
          .templateBytes = static_cast<int16_t>(shape.dimensions / 2),
          .leadingTemplateBytes = static_cast<int16_t>(shape.leadingDimensions / 2),
          .branchCount = static_cast<int16_t>(shape.branchCount),
          .leafCount = static_cast<int16_t>(shape.leafCount)};
}

struct ClusterNode {
  uint32_t centroidSlot;  // Always 0: a node's centroid is found by the node's number.
  uint16_t memberEnd;
  int16_t memberCount;
};

// A template byte stands for two consecutive dimensions.
struct CodebookEntry {
  std::array<int8_t, 2> components;
  uint16_t reserved;
};

struct CjkClassRecord {
  uint16_t lower;
  uint16_t upper;
  std::array<char16_t, 4> altCodes;
};

struct CjkModel {
  const CjkHeader* header = nullptr;
  std::span<const char16_t> codes;
  std::span<const int16_t> projection;
  std::span<const ClusterNode> branches;
  std::span<const ClusterNode> leaves;
  std::span<const uint16_t> branchMembers;  // Leaf numbers.
  std::span<const uint16_t> leafMembers;    // Template numbers: class * 4 + slot.
  std::span<const int8_t> branchCentroids;
  std::span<const int8_t> leafCentroids;
  std::span<const CodebookEntry> codebook;
  std::span<const CjkClassRecord> classes;
  std::span<const uint8_t> templates;  // The templates file, after its length word.
};

// The members of a cluster or tree node.
template <typename Node>
std::span<const uint16_t> MembersOf(const Node& node, std::span<const uint16_t> members) {
  return members.subspan(node.memberEnd - node.memberCount, node.memberCount);
}

}  // namespace qavlexo
