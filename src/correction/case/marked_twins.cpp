#include <string_view>

#include "correction/case/case.h"
#include "correction/case/height_modes.h"
#include "correction/glyphs/line.h"

namespace qavlexo::correction {
namespace {

enum class BodySize { kUnknown, kSmall, kCapital };

// A typewriter sets the mark of a small letter as high as that of a capital, or the capital's as low as the small
// letter's, so the box of the whole letter may be of either height. The letter under the mark is as tall as the
// x-height letters or as the tall ones beside it, whatever the mark.
BodySize SizeOfBody(const ResultChar& glyph, const ResultChar& x, const ResultChar& tall, int step) {
  const int body = glyph.attributes.bodyHeight;
  // A capital's body may stand lower than the ascenders.
  const int rise = Height(tall) - Height(x);
  if (body == 0 || rise < 3 || BottomOffset(glyph, x) > step / 2) return BodySize::kUnknown;
  if (body <= Height(x) + rise / 3) return BodySize::kSmall;
  if (body >= Height(x) + rise / 2 && body <= Height(tall) + rise / 3) return BodySize::kCapital;
  return BodySize::kUnknown;
}

// The capitals of the small letters with a mark above whose two cases look alike; the case rules raise few of them.
char16_t CapitalOf(char16_t small) {
  for (const char16_t capital : std::u16string_view(u"ÌÍÎÏÒÓÔÕÖÙÚÛÜĆČĪŐŚŠŪŮŰŹŻŽ")) {
    if (ToLowerSameShape(capital) == small) return capital;
  }
  return small;
}

}  // namespace

void SettleMarkedTwinsByBody(ResultLine& line, const HeightModes& modes) {
  for (int i = 0; i < line.charCount; ++i) {
    ResultChar& glyph = line.chars[i];
    if (!IsCaseAmbiguous(Code(glyph)) || !HasAccentAbove(Code(glyph))) continue;
    const int x = FindXHeightReference(line, WholeLine(line), i);
    const int tall = FindTallReference(line, WholeLine(line), i);
    if (x == i || tall == i) continue;
    const BodySize size = SizeOfBody(glyph, line.chars[x], line.chars[tall], modes.step);
    if (size == BodySize::kSmall) LowerCase(glyph);
    if (size == BodySize::kCapital) Recode(glyph, CapitalOf(Code(glyph)));
  }
}

}  // namespace qavlexo::correction
