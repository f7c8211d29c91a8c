// Each line of a text block is a paragraph in a frame at the line's place.
#include <cstdlib>

#include "base/strings.h"
#include "output/markup.h"
#include "output/rtf/char_scale.h"
#include "output/rtf/fonts.h"

namespace qavlexo {
namespace {

constexpr int64_t kNoColour = -1;

// What one frame of a block leaves to the next.
struct BlockState {
  bool vertical;
  int baseSize;  // of a run that is all punctuation
  int previousSize;
  int64_t& lastColour;  // a colour holds beyond its paragraph
};

int BaseSize(const PageTextBlock& block, const RtfPage& page) {
  const PageTextLine& line = block.lines.front();
  const PageTextChar& first = line.chars.front();
  if (!IsUnicodePunctuation(first.code)) return EstimateFontSizeRtf(first, page.language, page.resolution);
  return RtfSizeOfExtent(block.vertical ? Width(line) : Height(line), page);
}

int HorizontalScale(int estimate, bool condensed) {
  if (condensed && estimate > 82) return 80;
  return estimate < 100 ? estimate - 2 : 100;
}

// The frame is larger than the line, so that text which comes out longer does not wrap.
void AppendFramePosition(const PageTextLine& line, bool vertical, RtfPage& page) {
  const int width = Twips(page, Width(line));
  const int height = Twips(page, Height(line));
  AppendMarkup(page.text, "\\phmrg\\pvmrg\\posx", Twips(page, line.left) - 1, "\\posy", Twips(page, line.top) - 1);
  if (vertical) {
    AppendMarkup(page.text, "\\absw", width + width / 3, "\\absh-", height, "\\frmtxtbrlv");
  } else {
    AppendMarkup(page.text, "\\absw", width + 4 * height, "\\absh", height);
  }
}

bool IsLatinLetterOrDigit(const PageTextChar& character) {
  return IsAsciiLetter(character.code) || IsAsciiDigit(character.code);
}

// CJK text is cut where Latin letters and digits begin and end; any other line is one run.
std::span<const PageTextChar> FirstRun(std::span<const PageTextChar> chars, LanguageId language) {
  if (!IsCjk(language)) return chars;
  return {chars.begin(), std::ranges::find(chars, !IsLatinLetterOrDigit(chars.front()), IsLatinLetterOrDigit)};
}

// Chinese and Japanese keep a space only inside the line and after a clear gap.
bool IsNeedlessSpace(const PageTextLine& line, const PageTextChar& character, bool vertical, LanguageId language) {
  constexpr int kWidestPlainGap = 8;
  if (character.code != u' ' || !IsCjk(language) || IsKorean(language)) return false;
  if (&character == &line.chars.front() || &character == &line.chars.back()) return true;
  const PageTextChar& previous = *(&character - 1);
  return std::abs(vertical ? character.top - previous.bottom : character.left - previous.right) <= kWidestPlainGap;
}

void AppendRunText(const PageTextLine& line, std::span<const PageTextChar> run, BlockState& block, RtfPage& page) {
  bool italic = false;
  for (const PageTextChar& character : run) {
    if (character.italic != italic) page.text += character.italic ? "\\i" : "\\i0";
    italic = character.italic;
    const int64_t colour = page.firstColour + character.paletteIndex;
    if (page.colour && colour != block.lastColour) AppendMarkup(page.text, "\\cf", colour);
    block.lastColour = colour;
    if (!IsNeedlessSpace(line, character, block.vertical, page.language))
      AppendUnicodeEscape(page.text, character.code);
  }
}

int RunSize(std::span<const PageTextChar> run, BlockState& block, const RtfPage& page) {
  const int size = MeanFontSize(run, EstimateFontSizeRtf, page.language, page.resolution).value_or(block.baseSize);
  return SmoothFontSize(size, block.previousSize);
}

void AppendRuns(const PageTextLine& line, BlockState& block, RtfPage& page) {
  constexpr int kHeadlineSize = 90;
  const bool condensed = IsRtfLineCondensed(line);
  const int scale = block.vertical ? GetRtfLineCharScale(line) : HorizontalScale(GetRtfLineCharScale(line), condensed);
  for (std::span<const PageTextChar> rest = line.chars; !rest.empty();) {
    const std::span<const PageTextChar> run = FirstRun(rest, page.language);
    rest = rest.subspan(run.size());
    const bool endsLine = rest.empty();
    const bool takesLatinFont = !endsLine && !condensed && IsLatinLetterOrDigit(run.front());
    int size = RunSize(run, block, page);
    if (endsLine && condensed && size > kHeadlineSize) size -= size / 6;
    AppendFontControl(page.text, takesLatinFont ? RtfFont::kLatinInCjk : SelectRtfFont(page.language), size, scale);
    AppendRunText(line, run, block, page);
  }
}

void AppendRtfFrame(const PageTextLine& line, BlockState& block, RtfPage& page) {
  AppendMarkup(page.text, "\\pard\\lang", GetRtfLanguageCode(page.language), "\\f0\\fs20");
  AppendFramePosition(line, block.vertical, page);
  if (block.vertical) block.lastColour = kNoColour;
  AppendRuns(line, block, page);
  page.text += "\\par";
}

}  // namespace

void WriteRtfTextBlocks(const PageTextSet& text, RtfPage& page) {
  int64_t lastColour = kNoColour;
  for (const PageTextBlock& block : text.blocks) {
    BlockState state{block.vertical, BaseSize(block, page), kNoPreviousFontSize, lastColour};
    const size_t count = block.lines.size();
    for (size_t i = 0; i < count; ++i) AppendRtfFrame(block.lines[block.vertical ? count - 1 - i : i], state, page);
  }
}

}  // namespace qavlexo
