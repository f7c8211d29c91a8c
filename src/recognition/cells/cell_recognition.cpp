/*
 * Turns a cell into a glyph image, passes it to a classifier and writes the answer back into the
 * cell. For a cell, the old reading is cleared, the box checked, the region made current and the
 * ink cropped and copied into the zone's glyph buffer, to which the context's query then refers.
 * Glyphs that the caller has cropped skip these steps and go straight from the shape check to the
 * classifier. A refusal at any step leaves the cell without a reading.
 */
#include "recognition/cells/cell_recognition.h"

#include <algorithm>

#include "base/arithmetic.h"

namespace qavlexo {
namespace {

// How many times its shorter side a cell's longer side may be.
constexpr int kMaxAlnumAspect = 16;
constexpr int kMaxSymbolAspect = 8;
constexpr int kMaxCjkAspect = 4;

// Class codes of the alphanumeric data that are not the character's own.
constexpr char16_t kJapaneseEqualsClass = 0xF03D;
// In Cyrillic languages a class code above this is the character shifted left by 4 bits: 0x4100
// becomes 0x0410.
constexpr char16_t kLastUnshiftedClass = 0x4000;

constexpr char16_t kCapitalIdeograph = u'\u4EAC';      // 京
constexpr char16_t kRareCapitalIdeograph = u'\u4EB0';  // 亰
constexpr char16_t kCompanySign = u'\u3231';           // ㈱

bool HasGlyphSides(const BoxRect& box) {
  return InRange(Width(box), kMinGlyphSide, kMaxGlyphSide) && InRange(Height(box), kMinGlyphSide, kMaxGlyphSide);
}

ImageView CopyTurned(ConstImageView ink, Rotation rotation, uint8_t* buffer) {
  const bool quarterTurn = rotation == Rotation::k90 || rotation == Rotation::k270;
  const ImageView glyph =
      quarterTurn ? PackedView(buffer, ink.height, ink.width) : PackedView(buffer, ink.width, ink.height);
  if (rotation == Rotation::k0) {
    CopyImage(glyph, ink);
    return glyph;
  }
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width; ++x) {
      const int mirroredX = ink.width - 1 - x;
      const int mirroredY = ink.height - 1 - y;
      // A clockwise quarter turn sends the top left pixel to the top right: from ink 3 wide and 2
      // high, (0, 0) goes to (1, 0) of a glyph 2 wide and 3 high.
      uint8_t& target = rotation == Rotation::k90    ? At(glyph, mirroredY, x)
                        : rotation == Rotation::k180 ? At(glyph, mirroredX, mirroredY)
                                                     : At(glyph, y, mirroredX);
      target = At(ink, x, y);
    }
  }
  return glyph;
}

// Products avoid the rounding of a division: at aspect 4, 20 by 80 passes and 20 by 81 does not.
bool HasGlyphShape(const BoxRect& box, int maxAspect) {
  return HasGlyphSides(box) && Width(box) <= maxAspect * Height(box) && Height(box) <= maxAspect * Width(box);
}

// Clears the cell's reading and puts its ink into the context's query.
bool PrepareQuery(CharCell& cell, EngineContext& context, int maxAspect, Rotation rotation) {
  ClearReading(cell);
  if (!HasGlyphShape(cell, maxAspect)) return false;
  const std::optional<ImageView> glyph = NormalizeCellBitmap(context.zone, cell, rotation);
  // The glyph lies in the zone's shared buffer, so the query must be answered before the next cell
  // is normalised.
  if (glyph) context.query = {&context.models, *glyph};
  return glyph.has_value();
}

// Only the first `count` codes are written, so the reading must have been cleared beforehand for
// the rest to be 0.
void TakeReading(CharCell& cell, const GlyphResult& result, int count) {
  std::copy_n(result.codes.begin(), count, cell.codes.begin());
  cell.candidateCount = count;
  cell.confidence = result.confidence;
}

char16_t DecodeClassCode(char16_t code) {
  if (g_languageId == LanguageId::kJapanese && code == kJapaneseEqualsClass) return u'=';
  return IsCyrillic(g_languageId) && code > kLastUnshiftedClass ? code >> 4 : code;
}

bool AnswerAlnumQuery(CharCell& cell, const GlyphQuery& query) {
  GlyphResult result;
  if (!ClassifyAlnumGlyph(query, g_languageMask, result)) return false;
  TakeReading(cell, result, result.count);
  for (char16_t& code : cell.codes) code = DecodeClassCode(code);
  return true;
}

bool AnswerSymbolQuery(CharCell& cell, const GlyphQuery& query) {
  GlyphResult result;
  if (!ClassifySymbolGlyph(query, g_languageId, g_languageMask, result)) return false;
  TakeReading(cell, result, result.count);
  return true;
}

int CountCodes(const CellCodes& codes) { return std::ranges::find(codes, 0) - codes.begin(); }

void RemoveCode(CellCodes& codes, char16_t unwanted) {
  // The kept codes close up in order and zeros fill the end, since CountCodes stops at the first
  // 0.
  std::fill(std::remove(codes.begin(), codes.end(), unwanted), codes.end(), 0);
}

}  // namespace

std::optional<ImageView> NormalizeCellBitmap(ZoneState& zone, CharCell& cell, Rotation rotation) {
  if (!SelectRegionForCell(zone, cell)) return std::nullopt;
  const RegionImage& region = zone.region;
  BoxRect ink = cell;
  MoveBy(ink, -region.left, -region.top);
  ink = InkBounds(PixelsOf(region), ink);
  // The cropped box stays in the cell even when one of its sides is refused next.
  BoxOf(cell) = ink;
  MoveBy(cell, region.left, region.top);
  if (!HasGlyphSides(ink)) return std::nullopt;
  // A turn keeps the area, so this one check covers both layouts of the copy.
  assert(size_t(Area(ink)) <= zone.glyphBuffer.size());
  return CopyTurned(Crop(PixelsOf(region), ink), rotation, zone.glyphBuffer.data());
}

bool RecognizeCellAlnum(CharCell& cell, EngineContext& context, Rotation rotation) {
  return PrepareQuery(cell, context, kMaxAlnumAspect, rotation) && AnswerAlnumQuery(cell, context.query);
}

bool RecognizeCellSymbol(CharCell& cell, EngineContext& context, Rotation rotation) {
  return PrepareQuery(cell, context, kMaxSymbolAspect, rotation) && AnswerSymbolQuery(cell, context.query);
}

bool RecognizeGlyphAlnum(CharCell& cell, const EngineContext& context, ConstImageView glyph) {
  ClearReading(cell);
  return HasGlyphShape(Bounds(glyph), kMaxAlnumAspect) && AnswerAlnumQuery(cell, {&context.models, glyph});
}

bool RecognizeGlyphSymbol(CharCell& cell, const EngineContext& context, ConstImageView glyph) {
  ClearReading(cell);
  return HasGlyphShape(Bounds(glyph), kMaxSymbolAspect) && AnswerSymbolQuery(cell, {&context.models, glyph});
}

bool RecognizeCellCjk(CharCell& cell, EngineContext& context) {
  GlyphResult result;
  if (!PrepareQuery(cell, context, kMaxCjkAspect, Rotation::k0)) return false;
  if (!ClassifyCjkGlyph(context.query, result)) return false;
  TakeReading(cell, result, CountCodes(result.codes));
  cell.altCodes = result.altCodes;
  // An unsure answer with 亰 first and 京 second is turned round; from confidence 50 up the order
  // stands.
  if (cell.confidence < 50 && cell.codes[0] == kRareCapitalIdeograph && cell.codes[1] == kCapitalIdeograph) {
    std::swap(cell.codes[0], cell.codes[1]);
  }
  if (g_languageId == LanguageId::kKoreanHangul) {
    RemoveCode(cell.codes, kCompanySign);
    RemoveCode(cell.altCodes, kCompanySign);
    // The removal may have taken a candidate, so the count is taken again. It can reach 0 while
    // the call still returns true.
    cell.candidateCount = CountCodes(cell.codes);
  }
  return true;
}

bool IsCellHorizontalBar(EngineContext& context, CharCell& cell) {
  // Only the cropped box is held to a shape.
  if (!PrepareQuery(cell, context, kMaxGlyphSide, Rotation::k0)) return false;
  // A cropped stroke 30 wide and 6 high lies between 12 and 60 and goes on to the bar test; 30 by
  // 2 exceeds 20 and fails.
  return InRange(Width(cell), 2 * Height(cell), 10 * Height(cell)) && IsHorizontalBar(context.query.glyph);
}

}  // namespace qavlexo
