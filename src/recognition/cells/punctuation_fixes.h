// Quotes, commas, periods, hyphens and guillemets have much the same shapes; their height in the line tells them apart.
// Both fixes answer whether they confirmed or changed the sign.
#pragma once

#include "recognition/cells/line_metrics.h"

namespace qavlexo {

// Whether the box's centre is nearer to the band's middle than to its top and to its bottom.
bool IsAtMidHeight(const BoxRect& box, const LineBand& band);

bool FixPunctByPosition(CharCell& sign, const LineBand& band);

// By the letter beside the sign. One lower than `midHeight` is trusted to be a small letter whatever its confidence.
bool FixPunctByNeighbour(const CharCell& glyph, CharCell& sign, int midHeight);

// After either fix: a full stop that hangs below the foot of a fairly read letter before it, accented letters too, is a
// comma.
bool FixCommaByFoot(const CharCell& glyph, CharCell& sign);

// The same for a cell that the letter classifier read, which takes such a comma for a full stop or a weak small letter;
// `xHeight` is the line's, 0 when it shows none.
bool FixBlotByFoot(const CharCell& glyph, CharCell& sign, int xHeight);

}  // namespace qavlexo
