/*
 * Reads the zones that a caller has marked, text first and barcodes after. FindLines has the text
 * zones analysed into a layout; ReadZonesInTheirLanguages then switches the engine to each zone's
 * language, reads it and merges the lines into one corrected page, from which the document is
 * built. The engine language is global, so ReadTextZones saves it and puts it back. Results find
 * their way back to the caller's zones through blockIndex, so the order of the text zones must not
 * change on the way.
 */
#include <vector>

#include "base/arithmetic.h"
#include "engine/language_data.h"
#include "engine/stages/document_tree.h"
#include "engine/stages/layout_call.h"
#include "engine/stages/recognition_memory.h"
#include "engine/stages/text_finishing.h"
#include "engine/state.h"
#include "page/build_layout.h"
#include "page/checks.h"

namespace qavlexo {
namespace {

// A layout zone's `blockIndex` and a merged line's `zoneIndex` count in these lists.
struct TextZones {
  // Entry i of both lists is the same zone. Barcode zones are left out: for text, barcode, text,
  // the third zone is entry 1.
  std::vector<BoxRect> boxes;
  std::vector<EngineLanguage> languages;
};

TextZones SelectTextZones(std::span<const ZoneInfo> zones) {
  TextZones text;
  for (const ZoneInfo& zone : zones) {
    if (zone.kind != QAVLEXO_ZONE_TEXT) continue;
    text.boxes.push_back(SameSides<BoxRect>(zone));
    text.languages.push_back(zone.language);
  }
  return text;
}

bool IsTextOfItsZone(const LayoutRegion& region, std::span<const BoxRect> zones) {
  return (region.kind == LayoutRegionKind::kHorizontalText || region.kind == LayoutRegionKind::kVerticalText) &&
         InRange(region.blockIndex, 0, std::ssize(zones) - 1) && Contains(zones[region.blockIndex], region);
}

// When all zones are blank, the layout stays empty.
Status FindLines(WorkingPage& page, std::span<const BoxRect> zones, const ProgressSpan& progress) {
  // A copy, so the regions and entries carved here are given up on return and recognition gets the
  // whole area again.
  WorkMemory work = page.work;
  BoundedList<LayoutRegion> regions;
  if (const Status status = AnalyseZones(page.descriptor, zones, progress, work, regions); Failed(status))
    return status;
  if (!std::ranges::all_of(regions, [&](const LayoutRegion& region) { return IsTextOfItsZone(region, zones); })) {
    return Status::kInconsistentLayout;
  }
  BoundedList<ZoneEntry> entries{CarveArray<ZoneEntry>(work, kMaxZoneEntries)};
  if (AnyMissing(entries.slots)) return Status::kWorkAreaTooSmall;
  // Taken only after the analysis, which may have swapped the page's width and height.
  const PageRect bounds = Bounds(page.descriptor);
  if (const Status status = CollectZoneEntries(Items(regions), {}, bounds, entries); Failed(status)) return status;
  if (entries.count > 0) {
    if (const Status status = BuildPageLayout(bounds, Items(entries), {}, {}, page.layout); Failed(status))
      return status;
    page.descriptor.layoutDone = true;
  }
  if (!CheckLayoutResult(page.descriptor, page.layout)) return Status::kInconsistentState;
  return ReportAndPoll(progress, progress.end);
}

// Stops at the first line that does not fit.
void MergeLines(const CorrectedPage& zoneText, int zoneIndex, CorrectedPage& merged) {
  for (const CorrectedLine& line : Lines(zoneText)) {
    const CorrectedLine* last = merged.lineCount > 0 ? &Lines(merged).back() : nullptr;
    // One pool slot stays free behind each line: a line of 5 characters at 0 puts the next at 6.
    // The test below uses >= so that the last line keeps its free slot too.
    const ptrdiff_t start = last ? last->chars - merged.pool.data() + last->charCount + 1 : 0;
    if (merged.lineCount == kMaxLinesPerPage || start + line.charCount >= kMaxCharsPerPage) return;
    std::ranges::copy(Chars(line), &merged.pool[start]);
    merged.lines[merged.lineCount++] = {&merged.pool[start], line.charCount, line.charCount, int16_t(zoneIndex),
                                        line.vertical};
  }
}

Status ReadZone(const WorkingPage& page, int index, RecognitionMemory& memory) {
  const LayoutZone& zone = page.layout.zones[index];
  StartPageResult(*memory.result, page.descriptor);
  // Works in the scratch and not in behindResult, which starts with the corrected page that holds
  // the lines merged from earlier zones.
  RecognizeZone(zone, index, *g_engineContext, GreyPage(page.descriptor), memory.scratch, *memory.result);

  // Carving from a copy lets the next zone use the same memory for its own corrected page.
  WorkMemory scratch = memory.scratch;
  CorrectedPage* zoneText = CarveRecord<CorrectedPage>(scratch);
  if (!zoneText) return Status::kWorkAreaTooSmall;
  if (const Status status = FinishRecognisedText(*memory.result, scratch, *zoneText); Failed(status)) return status;
  // Several layout zones can come from one marked zone, so the lines are filed under blockIndex
  // and not under the layout's index.
  MergeLines(*zoneText, zone.blockIndex, *memory.corrected);
  return Status::kOk;
}

Status ReadZonesInTheirLanguages(WorkingPage& page, TextZones& zones, const ProgressSpan& progress) {
  RecognitionMemory memory;
  if (!CarveRecognitionMemory(page.work, memory)) return Status::kWorkAreaTooSmall;
  const PageLayout& layout = page.layout;
  for (int index = 0; index < layout.zoneCount && memory.result->lineCount < kMaxLinesPerPage; ++index) {
    // Reports before reading: for 50 to 100 and four zones that is 50, 62, 75 and 87.
    Status status =
        ReportAndPoll(progress, progress.start + (progress.end - progress.start) * index / layout.zoneCount);
    // The language has to be set before ReadZone, because the correction passes choose by the
    // loaded language.
    if (!Failed(status))
      status = SetEngineLanguageWorker(zones.languages[layout.zones[index].blockIndex], g_callFlavour);
    if (!Failed(status)) status = ReadZone(page, index, memory);
    if (Failed(status)) return status;
  }
  // The page may have been turned under the zones.
  for (BoxRect& box : zones.boxes) ForceInside(box, Bounds(page.descriptor));
  // The tree is built over the raw page result, which is free now that all lines have been copied
  // into the corrected page.
  const Status status = BuildComponentTree(zones.boxes, *memory.corrected, memory.tree, page.document);
  KeepDocument(page, memory);
  return status;
}

Status ReadTextZones(WorkingPage& page, TextZones& zones, const ProgressSpan& progress) {
  const int middle = progress.start + (progress.end - progress.start) / 2;
  if (const Status status = FindLines(page, zones.boxes, {progress.start, middle, progress.callback}); Failed(status)) {
    return status;
  }
  // A failure in FindLines can return above without restoring, as the language hasn't been changed
  // by then.
  const EngineLanguage callersLanguage = g_apiLanguage;
  const Status status = ReadZonesInTheirLanguages(page, zones, {middle, progress.end, progress.callback});
  const Status restored = SetEngineLanguageWorker(callersLanguage, g_callFlavour);
  // The language is restored after a failed reading too, and the reading's failure outranks one
  // from restoring.
  return Failed(status) ? status : restored;
}

Status ReadBarcodeZones(WorkingPage& page, std::span<const ZoneInfo> zones, const ProgressSpan& progress) {
  for (const ZoneInfo& zone : zones) {
    if (zone.kind != QAVLEXO_ZONE_BARCODE) continue;
    // Appends without a test of its own: BeginZoning has cleared the layout, and
    // RecognizeUserZones admits at most kMaxDecodedBarcodes such zones.
    page.layout.barcodes[page.layout.barcodeCount++] =
        BarcodeZoneAround(SameSides<PageRect>(zone), zone.barcodeType, Bounds(page.descriptor));
  }
  // Needed here as well, since FindLines doesn't run without text zones and leaves the flag unset
  // when they are all blank.
  page.descriptor.layoutDone = true;
  return DecodeBarcodeRegions(page, progress);
}

}  // namespace

Status RecognizeUserZones(WorkingPage& page, std::span<const ZoneInfo> zones, const ProgressSpan& progress) {
  TextZones text = SelectTextZones(zones);
  const int textCount = text.boxes.size();
  const int barcodeCount = zones.size() - textCount;
  if (textCount > kMaxZonesPerPage || barcodeCount > kMaxDecodedBarcodes) return Status::kBadArgument;
  // Divides the span by the number of zones, of which there must be at least one: 0 to 100 with
  // three text zones and one barcode gives 75.
  const int textEnd = progress.start + (progress.end - progress.start) * textCount / std::ssize(zones);

  Status status = BeginZoning(page, progress);
  if (!Failed(status) && textCount > 0)
    status = ReadTextZones(page, text, {progress.start, textEnd, progress.callback});
  if (!Failed(status) && barcodeCount > 0)
    status = ReadBarcodeZones(page, zones, {textEnd, progress.end, progress.callback});
  if (Failed(status)) return status;
  page.descriptor.recognised = true;
  // The document is tested along with the layout before success is reported.
  if (!CheckLayoutResult(page.descriptor, page.layout, &page.document)) return Status::kInconsistentState;
  return ReportAndPoll(progress, progress.end);
}

}  // namespace qavlexo
