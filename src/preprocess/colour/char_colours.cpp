#include "preprocess/colour/octree.h"
#include "preprocess/preprocess.h"
#include "preprocess/raster/box_pixels.h"

namespace qavlexo {
namespace {

// The box is read up to and including its right and bottom sides, one pixel past the ink: a solid stroke such as a
// hyphen needs that paper to have a threshold at all.
ColourTotal SumInk(const PageTextChar& character, const PageImage& source, ConstImageView grey) {
  const InclusiveBox box = Intersection(SameSides<InclusiveBox>(character), WholeImageBox(grey));
  const int threshold = ComputeOtsuThreshold(grey, box);
  ColourTotal ink{};
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      const bool isLight = At(grey, x, y) > threshold;
      if (isLight == character.inverse) AddColour(ink, ColourInRow(Row(source, y), x));
    }
  }
  return ink;
}

// Takes `run` off the front of `rest`, if that is where it lies.
template <class T>
bool TakeRun(std::span<T>& rest, std::span<T> run) {
  if (run.empty() || run.data() != rest.data() || run.size() > rest.size()) return false;
  rest = rest.subspan(run.size());
  return true;
}

// Stops with false at the first record that is out of place.
template <class Visit>
bool VisitCharacters(const PageTextSet& text, Visit visit) {
  auto linesLeft = text.lines;
  auto charsLeft = text.chars;
  for (const PageTextBlock& block : text.blocks) {
    if (!TakeRun(linesLeft, block.lines)) return false;
    for (const PageTextLine& line : block.lines) {
      if (line.owner != &block - text.blocks.data() || !TakeRun(charsLeft, line.chars)) return false;
      for (PageTextChar& character : line.chars) {
        if (character.line != &line - text.lines.data()) return false;
        visit(character);
      }
    }
  }
  return true;
}

}  // namespace

bool SampleCharColours(const PageImage& source, ConstImageView grey, WorkMemory scratch, PageDocument& document) {
  if (document.text.blocks.empty()) return true;
  ColourOctree* tree = CarveRecord<ColourOctree>(scratch);
  if (!tree) return false;
  QuantizeColours(source, *tree, document.palette);

  return VisitCharacters(document.text, [&](PageTextChar& character) {
    if (character.code == u' ') return;
    const ColourTotal ink = SumInk(character, source, grey);
    character.paletteIndex = FindPaletteIndex(*tree, MeanColourOf(ink));
    character.colour = ink.count > 0 ? document.palette[character.paletteIndex] : Rgb{};
  });
}

}  // namespace qavlexo
