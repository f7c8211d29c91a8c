// From the ink of the work image to its tables, and to the boxes and components of the text outside them.
#include <algorithm>
#include <optional>
#include <tuple>

#include "base/language.h"
#include "layout/blocks/rule_cuts.h"
#include "layout/box_relations.h"
#include "layout/pipeline/page_analysis.h"
#include "layout/pipeline/preparation.h"
#include "layout/regions/regions.h"
#include "layout/size_statistics.h"
#include "layout/sorting.h"
#include "layout/work_list.h"
#include "preprocess/preprocess.h"

namespace qavlexo {
namespace {

// Fewer are a mark or a scrap rather than a line of text.
constexpr int kFewestLettersOfReclaimedCandidate = 3;

bool HasCornersOn(ConstImageView map, const InclusiveBox& box, uint8_t mark) {
  return At(map, box.left, box.top) == mark && At(map, box.right, box.top) == mark &&
         At(map, box.left, box.bottom) == mark && At(map, box.right, box.bottom) == mark;
}

// Strokes of Japanese characters are easily taken for rules or solid shapes.
bool MayBeCharacter(const RegionRecord& component) {
  if (g_languageId == LanguageId::kJapanese) return Width(component) > 3 && Height(component) > 3;
  return component.kind == RegionKind::kText;
}

void EraseAllButText(ImageView image, ConstImageView map) {
  for (int y = 0; y < image.height; ++y) {
    const std::span<uint8_t> pixels = Row(image, y);
    const std::span<const uint8_t> marks = Row(map, y);
    for (size_t x = 0; x < pixels.size(); ++x) pixels[x] = marks[x] == MapMark::kFree ? pixels[x] : kPaper;
  }
}

// The components stay in the arena.
bool CollectTextOn(const PageAnalysis& analysis, uint8_t mark, InkText& text) {
  BoundedList<RegionRecord> components;
  if (!TakeWorkList(components, analysis.components.count)) return false;
  for (const RegionRecord& component : analysis.components) {
    if (component.kind == RegionKind::kText && HasCornersOn(analysis.labelMap, component, mark)) {
      Append(components, component);
    }
  }
  ShrinkWorkList(components);
  text = {analysis.bilevel, Items(components)};
  return true;
}

int PageTextHeight(std::span<const RegionRecord> components) {
  const int dominant = std::max(FindDominantHeight(components), kLeastTextHeight);
  const int mean = ComputeMeanHeight(components);
  return mean >= 2 * dominant ? mean : dominant;
}

// The few strokes of a word that stands alone look like a drawing, but a picture is seldom only a line or two
// thick and made of nothing but pieces of the size of characters.
bool IsLoneCjkWord(const RegionRecord& block, std::span<const RegionRecord> components, int textHeight) {
  const auto [thickness, length] = std::minmax({Width(block), Height(block)});
  const bool isDottedRule = thickness < textHeight / 2 && length > 2 * textHeight;
  if (block.kind != PageBlockKind::kTableCandidate || thickness > 4 * textHeight || isDottedRule) return false;
  return std::ranges::none_of(components, [&](const RegionRecord& component) {
    return Overlap(block, component) && std::max(Width(component), Height(component)) > 2 * textHeight;
  });
}

// A table candidate that the table search passed over and that holds nothing but letters of the page's size, as the
// small cell of a form whose two short lines look to the block tests like a table does, would go out as a picture
// and its text would be in no text output. A halftone or a drawing also breaks into small pieces, but few of those are
// as tall as a third of a line, nor does a drawing lack its long strokes.
// What stands at the very edge of the scan is more often a scrap of its border, a punched hole or the page beside it
// than text, and is left as it was found.
bool IsCandidateOfLettersOnly(const RegionRecord& block, std::span<const RegionRecord> components, int textHeight,
                              ConstImageView page) {
  const int edge = textHeight / 2;
  const bool atEdge =
      block.left < edge || block.top < edge || block.right >= page.width - edge || block.bottom >= page.height - edge;
  if (block.kind != PageBlockKind::kTableCandidate || atEdge) return false;
  int letters = 0;
  int others = 0;
  for (const RegionRecord& component : components) {
    // A box drawn round the candidate holds it rather than lies in it; a ground that the candidate lies on does not.
    const bool isFrameRound = Contains(component, block) && 4 * int64_t(component.pixelCount) < Area(component);
    if (!Overlap(block, component) || isFrameRound) continue;
    if (std::max(Width(component), Height(component)) > 2 * textHeight) return false;
    const bool isLetter = component.kind == RegionKind::kText && 3 * Height(component) >= textHeight;
    ++(isLetter ? letters : others);
  }
  return letters >= kFewestLettersOfReclaimedCandidate && letters >= others;
}

void ReclaimCandidatesOfText(PageAnalysis& analysis) {
  const int textHeight = PageTextHeight(Items(analysis.components));
  const std::span<const InclusiveBox> tables = Items(analysis.tables.tables);
  for (RegionRecord& block : analysis.pageBlocks) {
    const auto crossesTable = [&] {
      return std::ranges::any_of(tables, [&](const InclusiveBox& table) { return BoxesCross(table, block); });
    };
    const bool isText = IsCjk(g_languageId) ? IsLoneCjkWord(block, Items(analysis.components), textHeight)
                                            : IsCandidateOfLettersOnly(block, Items(analysis.components), textHeight,
                                                                       analysis.labelMap) &&
                                                  !crossesTable();
    if (!isText) continue;
    block.kind = PageBlockKind::kText;
    FillImage(Crop(analysis.labelMap, AsBoxRect(block)), MapMark::kFree);
  }
}

// Of the few rows at one side of a frame, the one that its outline covers most.
std::optional<int> FullRowOfFrame(ConstImageView labels, const RegionRecord& frame, int first, int step) {
  constexpr int kSideRows = 3;
  int best = -1;
  int bestCount = 0;
  for (int row = first, taken = 0; taken < kSideRows && row >= frame.top && row <= frame.bottom; row += step, ++taken) {
    const std::span<const uint8_t> pixels = Row(labels, row).subspan(frame.left, Width(frame));
    const int count = int(std::ranges::count(pixels, InkLabel::kNonText));
    if (count > bestCount) std::tie(best, bestCount) = std::pair(row, count);
  }
  // A box drawn round the fields of a form: its side is a rule across them, where a drawing's outline is broken.
  if (10 * bestCount < 9 * Width(frame)) return std::nullopt;
  return best;
}

// The top and bottom sides of the wide outlines that are drawn across the page, as the boxes round a form's sections.
void AppendFrameSides(ConstImageView labels, const RegionRecord& frame, BoundedList<InclusiveBox>& rules) {
  if (frame.kind != RegionKind::kNonText || Width(frame) <= Height(frame)) return;
  for (const auto& [first, step] : {std::pair(int(frame.top), 1), std::pair(int(frame.bottom), -1)}) {
    if (const auto row = FullRowOfFrame(labels, frame, first, step)) {
      Append(rules, MakeInclusiveBox(frame.left, frame.right, *row, *row));
    }
  }
}

}  // namespace

LayoutStatus FindRegions(PageAnalysis& analysis) {
  if (analysis.request.options.removeSpecks && !RemoveSpecks(analysis.bilevel)) return LayoutStatus::kArenaExhausted;
  analysis.labelMap = AllocWorkImage(analysis.bilevel.width, analysis.bilevel.height);
  if (!analysis.labelMap.pixels || !TakeWorkList(analysis.pageBlocks, kMaxPageBlocks) ||
      !TakeWorkList(analysis.dottedRules, kMaxDottedRules) || !TakeWorkList(analysis.components, kMaxRegionRecords)) {
    return LayoutStatus::kArenaExhausted;
  }
  if (!JoinDottedRules(analysis.bilevel, analysis.dottedRules)) return LayoutStatus::kArenaExhausted;
  const auto status = SegmentPageRegions(analysis.bilevel, analysis.labelMap, analysis.components, analysis.pageBlocks);
  if (Failed(status)) return status;
  ShrinkWorkList(analysis.components);

  for (const RegionRecord& component : analysis.components) {
    const bool vertical = component.kind == RegionKind::kVerticalRule;
    if (vertical || component.kind == RegionKind::kHorizontalRule) {
      Append(analysis.rulingLines, {BoxOf(component), vertical});
    }
  }
  const auto frames = std::ranges::count(analysis.components, RegionKind::kNonText, &RegionRecord::kind);
  if (!TakeWorkList(analysis.horizontalRules, analysis.rulingLines.count + 2 * frames)) {
    return LayoutStatus::kArenaExhausted;
  }
  for (const RulingLine& rule : analysis.rulingLines) {
    if (!rule.vertical) Append(analysis.horizontalRules, BoxOf(rule));
  }
  for (const RegionRecord& component : analysis.components) {
    AppendFrameSides(analysis.bilevel, component, analysis.horizontalRules);
  }
  return LayoutStatus::kOk;
}

LayoutStatus FindTables(PageAnalysis& analysis) {
  TableOutput& tables = analysis.tables;
  if (!TakeWorkList(tables.tables, kMaxDetectedTables) || !TakeWorkList(tables.cells, kMaxDetectedCells) ||
      !TakeWorkList(tables.rules, kMaxDetectedRules) || !TakeWorkList(analysis.cellLines, kMaxLayoutRegions)) {
    return LayoutStatus::kArenaExhausted;
  }
  BoundedList<InclusiveBox> underlines;
  if (!TakeWorkList(underlines, analysis.erasedUnderlineCount)) return LayoutStatus::kArenaExhausted;
  for (const RulingLine& line : Items(analysis.rulingLines).first(analysis.erasedUnderlineCount)) {
    if (!line.vertical) Append(underlines, BoxOf(line));
  }
  const SegmentedPage page{analysis.bilevel,           analysis.labelMap, Items(analysis.components),
                           Items(analysis.pageBlocks), Items(underlines), Items(analysis.dottedRules)};
  if (const auto status = DetectTables(page, tables); Failed(status)) return status;
  SegmentCellLines(analysis.bilevel, Items(tables.cells), analysis.cellLines);
  return LayoutStatus::kOk;
}

LayoutStatus FindTextBoxes(PageAnalysis& analysis) {
  const ImageView image = analysis.bilevel;
  if (analysis.request.options.removeLongLines && !RemoveLongLines(image)) return LayoutStatus::kArenaExhausted;
  ReclaimCandidatesOfText(analysis);
  EraseAllButText(image, analysis.labelMap);
  if (!TakeWorkList(analysis.textBoxes, kMaxXYCutBlocks)) return LayoutStatus::kArenaExhausted;

  const ArenaMark mark;
  ComponentBoxList characters;
  ComponentBoxList cutBoxes;
  if (!TakeWorkList(characters, analysis.components.count) || !TakeWorkList(cutBoxes, kMaxXYCutBlocks)) {
    return LayoutStatus::kArenaExhausted;
  }
  for (const RegionRecord& component : analysis.components) {
    if (MayBeCharacter(component) && HasCornersOn(analysis.labelMap, component, MapMark::kFree)) {
      Append(characters, {BoxOf(component)});
    }
  }
  MergeOverlappingBoxes(characters);
  const ComponentStats stats = MeasureComponentStats(Items(characters));
  analysis.lineGap = stats.lineGap;
  SplitBoxesByXYCut(image.width, image.height, Items(characters), stats, cutBoxes);
  for (const ComponentBox& box : cutBoxes) {
    AppendCutAtRules(box, Items(characters), Items(analysis.horizontalRules), stats.textHeight, analysis.textBoxes);
  }
  return LayoutStatus::kOk;
}

LayoutStatus MeasureText(PageAnalysis& analysis) {
  if (!CollectTextOn(analysis, MapMark::kFree, analysis.text) ||
      !CollectTextOn(analysis, MapMark::kTable, analysis.cellText)) {
    return LayoutStatus::kArenaExhausted;
  }
  analysis.text.height = analysis.cellText.height = PageTextHeight(analysis.text.components);
  SortRecordsByTopThenLeft(Items(analysis.textBoxes), RowTolerance(analysis));
  return LayoutStatus::kOk;
}

}  // namespace qavlexo
