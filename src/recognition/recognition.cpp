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

    const int linesBefore = result.lineCount;
    if (PrepareBlockRecognition(context.zone, *image, lineWork) && RecognizeBlock(context, *image, lineWork, result)) {
      for (ResultLine& added : Lines(result).subspan(linesBefore)) NoteOrigin(added, zoneIndex, *image);
    }
  }
}

}  // namespace qavlexo
