// Asks the classifiers what a cell holds. Each call first clears the cell's reading, refuses a box of unusable shape
// as it is, and otherwise crops the box to its ink. The status is never touched.
#pragma once

#include <optional>

#include "recognition/cells/engine_context.h"

namespace qavlexo {

// Clockwise.
enum class Rotation { k0 = 0, k90 = 90, k180 = 180, k270 = 270 };

// True when the classifier answered.
bool RecognizeCellAlnum(CharCell& cell, EngineContext& context, Rotation rotation = Rotation::k0);
bool RecognizeCellSymbol(CharCell& cell, EngineContext& context, Rotation rotation = Rotation::k0);
bool RecognizeCellCjk(CharCell& cell, EngineContext& context);

// The same for ink that the caller has isolated and cropped; the cell's box stays.
bool RecognizeGlyphAlnum(CharCell& cell, const EngineContext& context, ConstImageView glyph);
bool RecognizeGlyphSymbol(CharCell& cell, const EngineContext& context, ConstImageView glyph);

// Whether the cell is one even horizontal stroke. It is left without a reading.
[[nodiscard]] bool IsCellHorizontalBar(EngineContext& context, CharCell& cell);

// Makes the cell's region current, crops the cell to its ink and copies that, turned, into the zone's glyph buffer,
// where it stays until the next call. Empty without a region, or when a cropped side is not 2 to 255.
[[nodiscard]] std::optional<ImageView> NormalizeCellBitmap(ZoneState& zone, CharCell& cell, Rotation rotation);

}  // namespace qavlexo
