// Zones made by hand, for the tests of what works on cells.
#pragma once

#include <deque>
#include <string_view>

#include "recognition/line_fixture.h"
#include "recognition/reading_fixture.h"

namespace qavlexo::test {

CharCell MakeCell(BoxRect box, std::u16string_view codes = u"", int confidence = 0);

// Strokes drawn as text, '#' for ink, each character `scale` pixels square. It has a margin of one character.
Picture DrawPattern(const std::vector<std::string>& rows, int scale);

// An alphabetic zone over a black-and-white picture, without lines.
struct CellZone {
  explicit CellZone(Picture bitmap = BlankPicture(8, 8), LanguageId language = LanguageId::kEnglish);
  CellZone(const CellZone&) = delete;

  // Appends a line to the last block, with one group for each list of cells.
  TextLine& AddLine(const std::vector<std::vector<CharCell>>& groups);

  Picture picture;
  std::unique_ptr<EngineContext> context;
  ZoneState& zone;
  std::vector<CharCell> cellSlots;
  std::vector<uint8_t> glyphBuffer;
  std::deque<TextLine> lineSlots;
  std::deque<CharGroup> groupSlots;
};

// One cell around all the ink of the picture.
CharCell CellAroundInk(const Picture& picture);

// The best candidates of the zone's cells; '?' for a cell without one.
std::u16string CodesOf(const ZoneState& zone);

// Whether groups and lines own the zone's cells one after another, within their limits.
testing::AssertionResult RunsAreContiguous(const ZoneState& zone);

}  // namespace qavlexo::test
