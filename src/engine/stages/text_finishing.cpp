/*
 * Makes corrected page text out of raw recognised lines. After the repair, PostProcessPageText
 * runs the passes for the loaded language, drops empty lines, gives each remaining line a slice of
 * the character pool, has the dictionary correction fill the slices and finishes them one by one.
 * Raw and corrected lines are paired by index, so neither list may lose a line between the
 * correction and the end of the finishing loop.
 */
#include "engine/stages/text_finishing.h"

#include "base/arithmetic.h"
#include "base/bounded_list.h"
#include "correction/correction.h"
#include "engine/state.h"
#include "page/checks.h"

namespace qavlexo {
namespace {

bool HasLines(const PageResult& result) { return InRange(result.lineCount, 1, kMaxLinesPerPage); }

// Korean takes the spacing pass in place of PostProcessCjkResult, and then shares the page pass
// with the other CJK languages. A CJK page left without lines fails here, any other in the caller.
bool RunCorrectionPasses(PageResult& result) {
  if (!IsCjk(g_languageId)) {
    PostProcessSpacing(result);
    PostProcessAlphabeticPage(result);
    return true;
  }
  if (IsKorean(g_languageId)) {
    PostProcessSpacing(result);
  } else if (!PostProcessCjkResult(result) || !HasLines(result)) {
    return false;
  }
  return PostProcessCjkPage(result) && HasLines(result);
}

template <class Page, class Predicate>
void DropLines(Page& page, Predicate isUnwanted) {
  // The kept lines move to the front in their order, and the size of the leftover tail comes off
  // the count: 5 lines with 2 unwanted leave 3.
  page.lineCount -= std::ranges::remove_if(Lines(page), isUnwanted).size();
}

// The lines that don't fit the pool are dropped from the result.
bool ReserveLineRoom(PageResult& result, CorrectedPage& corrected) {
  for (int index = 0, used = 0; index < result.lineCount; ++index) {
    const ResultLine& line = result.lines[index];
    if (line.capacity > kMaxCharsPerLine || !InRange(line.charCount, 1, line.capacity)) return false;
    // Rooms of 30 and 50 put the third line at pool index 80.
    const int room = CorrectedLineRoom(line.charCount);
    if (used + room > kMaxCharsPerPage) {
      result.lineCount = index;
      break;
    }
    corrected.lines[index] = {.chars = &corrected.pool[used], .capacity = int16_t(room)};
    used += room;
  }
  return true;
}

// A recognised box of 10 to 20 matches a character of 15 to 30, whose left edge it covers. One of
// 16 to 20 lies strictly inside and doesn't match.
bool HoldsAnEdgeOf(const ResultChar& recognised, const CorrectedChar& character) {
  return (recognised.left <= character.left && recognised.right > character.left) ||
         (recognised.left < character.right && recognised.right >= character.right);
}

void CarryAttributesOver(const ResultLine& source, CorrectedLine& line) {
  const std::span<const ResultChar> recognised = Chars(source);
  int cursor = 0;
  for (CorrectedChar& character : Chars(line)) {
    // The search resumes one before the last match, so that neighbours cut from the same
    // recognised character both find it. After a miss it starts again from the front.
    const auto match = std::find_if(recognised.begin() + std::max(cursor - 1, 0), recognised.end(),
                                    [&](const ResultChar& candidate) { return HoldsAnEdgeOf(candidate, character); });
    character.attributes = match == recognised.end() ? CharAttributes{} : match->attributes;
    cursor = match == recognised.end() ? 0 : match - recognised.begin();
  }
}

void MapToPage(const ResultLine& source, CorrectedLine& line) {
  // Doubled pictures are halved, so 41 becomes 20; a scale of 3 makes it 123, and other scales
  // below 1 count as 1.
  const auto scaled = [&](int c) { return source.scale == kScaleDoubled ? c / 2 : c * std::max<int>(source.scale, 1); };
  for (CorrectedChar& c : Chars(line)) {
    BoxOf(c) = MakeBoxRect(scaled(c.left), scaled(c.right), scaled(c.top), scaled(c.bottom));
    MoveBy(c, source.originX, source.originY);
  }
}

bool IsSpace(const CorrectedChar& character) { return character.code == u' '; }

// Sets the code of the slot that falls free, so that nothing is read behind the line's end.
void RemoveChar(BoundedList<CorrectedChar>& chars, int index) {
  RemoveAt(chars, index);
  chars.slots[chars.count].code = 0;
}

void FinishLine(const ResultLine& source, CorrectedLine& line) {
  line.vertical = source.vertical;
  // Must come before MapToPage, while both sets of boxes are still in the coordinates of the
  // line's picture. The match looks at left and right only, so vertical lines are left out.
  if (!source.vertical) CarryAttributesOver(source, line);
  MapToPage(source, line);
  TidyCorrectedLine(line);
}

}  // namespace

void TidyCorrectedLine(CorrectedLine& line) {
  // The slots are exactly the line's characters, so the code that RemoveChar clears lies in a slot
  // just freed, not beyond the line.
  BoundedList<CorrectedChar> chars{Chars(line), line.charCount};
  for (int index = 0; index < chars.count;) {
    if (!IsSpace(chars[index])) {
      if (IsEmpty(chars[index])) {
        RemoveChar(chars, index);
      } else {
        ++index;
      }
    } else if (index == 0 || index == chars.count - 1) {
      RemoveChar(chars, index);
    } else if (IsSpace(chars[index + 1])) {
      // The index stays put, so a run of spaces shrinks to one before that one is judged against
      // its neighbours.
      RemoveChar(chars, index + 1);
    } else if (const CorrectedChar& before = chars[index - 1], &after = chars[index + 1]; after.left > before.right) {
      // Neighbours ending at 40 and starting at 52, with tops 10 and 14, give a space from 40 to
      // 52 with top 12.
      BoxOf(chars[index]) =
          MakeBoxRect(before.right, after.left, (before.top + after.top) / 2, (before.bottom + after.bottom) / 2);
      ++index;
    } else {
      // The character that moves into the space's place is passed over.
      RemoveChar(chars, index);
      ++index;
    }
  }
  line.charCount = chars.count;
}

bool PostProcessPageText(PageResult& result, std::span<const std::byte> knowledge, WorkMemory scratch,
                         CorrectedPage& corrected) {
  if (!CheckPageResult(result) || !RunCorrectionPasses(result)) return false;
  // ReserveLineRoom rejects the whole page for a single empty line, so these go first.
  DropLines(result, [](const ResultLine& line) { return line.charCount == 0 || line.chars[0].codes[0] == 0; });
  ZeroRecord(corrected);
  if (result.lineCount == 0 || !ReserveLineRoom(result, corrected)) return false;

  if (!CorrectPageWithDictionary(knowledge, result, scratch, corrected)) return false;
  if (corrected.lineCount != result.lineCount) return false;

  for (int index = 0; index < result.lineCount; ++index) {
    ResultLine& source = result.lines[index];
    FinishLine(source, corrected.lines[index]);
    // Only after FinishLine, which still needs the old scale to halve the boxes.
    if (source.scale == kScaleDoubled) source.scale = 1;
  }
  // Tidying can empty a line; it is dropped here, when the pairing by index is no longer needed.
  DropLines(corrected, [](const CorrectedLine& line) { return line.charCount == 0; });
  return true;
}

Status FinishRecognisedText(PageResult& result, WorkMemory scratch, CorrectedPage& corrected) {
  if (result.lineCount == 0) return Status::kNoText;
  if (!SanitisePageResult(result)) return Status::kInconsistentResult;
  const bool finished = PostProcessPageText(result, g_engineContext->files.knowledge, scratch, corrected);
  return finished ? Status::kOk : Status::kCorrectionFailed;
}

}  // namespace qavlexo
