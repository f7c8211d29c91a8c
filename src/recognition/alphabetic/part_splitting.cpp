// Splits a cell into the glyphs that its connected parts make.
#include <algorithm>

#include "base/arithmetic.h"
#include "recognition/alphabetic/fragment_rules.h"
#include "recognition/alphabetic/splitters.h"
#include "recognition/alphabetic/sub_components.h"
#include "recognition/cells/cell_recognition.h"
#include "recognition/cells/glyph_classes.h"
#include "recognition/cells/punctuation_fixes.h"

namespace qavlexo {
namespace {

constexpr int kMaxPieces = 4;
constexpr int kMaxCellHeight = 240;

SubComponents LabelCell(EngineContext& context, const CharCell& cell) {
  ZoneState& zone = context.zone;
  if (!InRange(Width(cell), 1, kMaxGlyphSide) || !InRange(Height(cell), 1, kMaxCellHeight)) return {};
  if (!SelectRegionForCell(zone, cell)) return {};
  BoxRect box = cell;
  MoveBy(box, -zone.region.left, -zone.region.top);
  const ImageView visited = PackedView(zone.glyphBuffer.data(), Width(box), Height(box));
  return LabelSubComponents(Crop(PixelsOf(zone.region), box), visited, context.pixelQueue);
}

// Groups above one another are the parts of one glyph.
bool StandSideBySide(std::span<const PartGroup> groups) {
  for (const PartGroup& inner : groups) {
    for (const PartGroup& outer : groups) {
      if (&inner != &outer && outer.left <= inner.left && inner.right <= outer.right) return false;
    }
  }
  return true;
}

// The group is read alone: its box holds ink of the neighbour that it overlaps.
void ReadGroup(EngineContext& context, const PartGroup& group, CharCell& piece) {
  constexpr int kLeastConfidence = 10;
  const ConstImageView glyph = RenderSubComponents(group, context.zone.glyphBuffer);
  if (Height(group) <= 10) {
    RecognizeGlyphSymbol(piece, context, glyph);
  } else if (RecognizeGlyphAlnum(piece, context, glyph)) {
    RaiseConfidence(piece, kLeastConfidence);
  }
}

// False for a sliver that is no sign.
bool NameSignByPlace(const PartGroup& group, int cellHeight, int dotPixels, CharCell& piece) {
  const int middle = cellHeight / 2;
  if (group.bottom <= middle) {
    SetReadingPair(piece, u'\'', u'"', kSureConfidence);
  } else if (group.top >= middle) {
    SetReadingPair(piece, u'.', u',', kSureConfidence);
  } else if (Height(group) >= middle) {
    return false;
  } else if (Height(group) < Width(group) / 2 || group.pixelCount > 4 * dotPixels) {
    SetReadingPair(piece, u'-', u'.', kSureConfidence);
  } else {
    SetReadingPair(piece, u'.', u'-', kSureConfidence);
  }
  return true;
}

std::optional<CharCell> MakePiece(const AlphaLine& line, const PartGroup& group, int strokeWidth) {
  const CharCell& cell = Current(line);
  const int dotPixels = strokeWidth * strokeWidth;
  CharCell piece = cell;
  BoxOf(piece) = group;
  MoveBy(piece, cell.left, cell.top);
  if (group.pixelCount > 8 * dotPixels || Height(group) >= line.half) {
    ReadGroup(line.context, group, piece);
  } else if (!NameSignByPlace(group, Height(cell), dotPixels, piece)) {
    return std::nullopt;
  }
  return piece;
}

// In "fi" and "ffi" the dot of the 'i' merges with the hook of the 'f'.
void RestoreDotAfterF(const CharCell& whole, std::span<CharCell> pieces) {
  if (IsLanguage(LanguageId::kTurkish) || !InRange(pieces.size(), 2, 3)) return;
  CharCell& stem = pieces.back();
  const auto readsF = [](const CharCell& piece) { return Reads(piece, u'f'); };
  if (!std::ranges::all_of(pieces.first(pieces.size() - 1), readsF) || !ReadsOneOf(stem, u"l1")) return;
  if (stem.top - whole.top <= 2 * Height(whole) / 5) return;
  SetReading(stem, u'i', kSureConfidence);
  stem.top = pieces.front().top;
}

// All of them or none.
int StorePieces(AlphaLine& line, std::span<const CharCell> pieces) {
  int added = 0;
  for (const CharCell& piece : pieces.subspan(1)) {
    if (!InsertCharCell(line.context.zone, piece, line.index + added)) {
      for (; added > 0; --added) DeleteCellAt(line, added);
      return 0;
    }
    ++added;
    ++line.end;
  }
  Current(line) = pieces.front();
  return added;
}

// The hook of an 'f' whose neck has broken: a small part that starts at the top of the stem, ends within its top two
// fifths, and hangs from the stem's top right over the letter after. A dot stands over its own letter's stem; a hook
// starts to the left of that letter's ink.
bool IsDetachedHook(const BoxRect& part, const BoxRect& stem, int tolerance) {
  return part.top <= stem.top + tolerance && part.bottom <= stem.top + 2 * Height(stem) / 5 &&
         part.left <= stem.right + tolerance && part.right > stem.right;
}

struct PartSelection {
  std::array<SubComponent, kMaxSubComponents> parts;
  int count = 0;
  BoxRect box{};
  int pixelCount = 0;
};

void Select(PartSelection& selection, const SubComponent& part) {
  selection.box = selection.count == 0 ? BoxOf(part) : Union(selection.box, part);
  selection.parts[selection.count++] = part;
  selection.pixelCount += int(part.pixels.size());
}

PartGroup GroupOf(const PartSelection& selection) {
  return {selection.box, std::span(selection.parts).first(selection.count), selection.pixelCount};
}

// A stem as tall as an ascender but as narrow as a stroke, that reads as no sure letter.
bool MayBeStemOfF(const AlphaLine& line, const CharCell& cell) {
  return IsTall(line, cell) && Width(cell) < 2 * line.fifth && cell.confidence < kSureConfidence;
}

// A sure 'i' or 'j' keeps its dot. The dot may have run into the end of an 'f' before it, and then it starts left of
// the stem and passes for the f's hook: taken with it, it leaves a bare stem that no longer reads as the letter.
bool LosesDot(const CharCell& before, const CharCell& after) {
  return IsSure(before) && ReadsOneOf(before, u"ij") && !Reads(after, before.codes[0]);
}

}  // namespace

bool TakeDetachedHookOfF(AlphaLine& line) {
  const CharCell& stem = Current(line);
  CharCell* next = Next(line);
  if (!MayBeStemOfF(line, stem) || !next || CellGap(stem, *next) > line.gapFloor) return false;
  if (next->top > stem.top + line.fifth) return false;
  CharCell both = stem;
  BoxOf(both) = Union(stem, *next);
  const SubComponents components = LabelCell(line.context, both);
  BoxRect stemBox = stem;
  MoveBy(stemBox, -both.left, -both.top);
  // The ink of the stem's columns, and the rest, before the hook is looked for.
  PartSelection ofStem;
  PartSelection rest;
  for (const SubComponent& part : std::span(components.parts).first(components.count)) {
    Select(part.right <= stemBox.right ? ofStem : rest, part);
  }
  if (ofStem.count == 0 || rest.count == 0) return false;
  PartSelection letterF = ofStem;
  PartSelection after;
  int hooks = 0;
  for (const SubComponent& part : std::span(rest.parts).first(rest.count)) {
    const bool isHook = hooks == 0 && IsDetachedHook(part, ofStem.box, line.gapFloor);
    hooks += isHook;
    Select(isHook ? letterF : after, part);
  }
  if (hooks == 0 || after.count == 0 || Height(after.box) < line.half) return false;
  if (letterF.parts[letterF.count - 1].left >= after.box.left) return false;

  CharCell f = stem;
  BoxOf(f) = letterF.box;
  ReadGroup(line.context, GroupOf(letterF), f);
  if (!Reads(f, u'f') || !IsFair(f) || f.confidence <= stem.confidence) return false;
  CharCell letter = *next;
  BoxOf(letter) = after.box;
  ReadGroup(line.context, GroupOf(after), letter);
  if (LosesDot(*next, letter)) return false;
  MoveBy(f, both.left, both.top);
  MoveBy(letter, both.left, both.top);
  Current(line) = f;
  *next = letter;
  return true;
}

int SplitBySubComponents(AlphaLine& line, PartCount parts) {
  const SubComponents components = LabelCell(line.context, Current(line));
  if (parts == PartCount::kTwo && components.count != 2) return 0;
  const PartGroups grouping = GroupSubComponents(components);
  const std::span<const PartGroup> groups = std::span(grouping.groups).first(grouping.count);
  if (!InRange(groups.size(), 2, kMaxPieces) || !StandSideBySide(groups)) return 0;

  std::array<CharCell, kMaxPieces> slots;
  size_t count = 0;
  for (const PartGroup& group : groups) {
    if (const std::optional<CharCell> piece = MakePiece(line, group, components.strokeWidth)) slots[count++] = *piece;
  }
  if (count == 0 || (parts == PartCount::kTwo && count != 2)) return 0;
  const std::span<CharCell> pieces = std::span(slots).first(count);
  RestoreDotAfterF(Current(line), pieces);
  return StorePieces(line, pieces);
}

bool SplitBySubComponentsAndAdvance(AlphaLine& line, PartCount parts) {
  const int added = SplitBySubComponents(line, parts);
  line.index += added;
  return added > 0;
}

bool SplitOverhangingLetter(AlphaLine& line) {
  if (!SplitBySubComponentsAndAdvance(line, PartCount::kTwo)) return false;
  CharCell& tucked = Current(line);
  if (IsSmallPunct(tucked.codes[0])) FixPunctByNeighbour(*Previous(line), tucked, line.midHeight);
  return true;
}

}  // namespace qavlexo
