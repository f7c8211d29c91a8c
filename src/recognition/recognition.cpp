#include "recognition/recognition.h"

#include "recognition/block.h"

namespace qavlexo {
namespace {

void NoteOrigin(ResultLine& line, int zoneIndex, const LineImage& image) {
  line.zoneIndex = zoneIndex;
  line.originX = image.originX;
  line.originY = image.originY;
  line.scale = image.scale;
  line.vertical = image.vertical;
  for (ResultChar& character : Chars(line)) character.attributes.inverted = image.inverted;
}

bool OverlapInColumns(const PageRect& a, const PageRect& b) { return a.left < b.right && b.left < a.right; }

// Heavy type set close gives its lines boxes that overlap: the image of a line, cut at its box, then takes in the feet
// of the line above or the heads of the line below. The layout's boxes tell which edges do.
void NoteNeighboursReachingIn(std::span<const LayoutLine> lines, const LayoutLine& line, LineImage& image) {
  for (const LayoutLine& other : lines) {
    if (&other == &line || !OverlapInColumns(other, line)) continue;
    image.reachedFromAbove |= other.top < line.top && other.bottom > line.top;
    image.reachedFromBelow |= other.bottom > line.bottom && other.top < line.bottom;
  }
}

}  // namespace

void RecognizeZone(const LayoutZone& zone, int zoneIndex, EngineContext& context, ImageView grey, WorkMemory work,
                   PageResult& result) {
  std::span<const LayoutBox> pieces = zone.pieces;
  for (const LayoutLine& line : zone.lines) {
    WorkMemory lineWork = work;
    std::optional<LineImage> image = ExtractLineImage(pieces.first(line.pieceCount), grey, lineWork);
    pieces = pieces.subspan(line.pieceCount);
    if (!image) continue;
    image->zoneTextHeight = zone.textHeight;
    image->vertical = zone.vertical && g_languageId == LanguageId::kJapanese;
    image->tableCell = zone.table != kNoTable;
    image->reachedFromAbove = false;
    image->reachedFromBelow = false;
    if (!image->vertical) NoteNeighboursReachingIn(zone.lines, line, *image);

    const int linesBefore = result.lineCount;
    if (PrepareBlockRecognition(context.zone, *image, lineWork) && RecognizeBlock(context, *image, lineWork, result)) {
      for (ResultLine& added : Lines(result).subspan(linesBefore)) NoteOrigin(added, zoneIndex, *image);
    }
  }
}

}  // namespace qavlexo
