#include "engine/stages/text_finishing.h"

#include "base/arithmetic.h"
#include "base/bounded_list.h"
#include "correction/correction.h"
#include "engine/state.h"
#include "page/checks.h"

namespace qavlexo {
namespace {

bool HasLines(const PageResult& result) { return InRange(result.lineCount, 1, kMaxLinesPerPage); }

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
  page.lineCount -= std::ranges::remove_if(Lines(page), isUnwanted).size();
}

// The dictionary may lengthen a line.
int RoomFor(int charCount) { return charCount < 8 ? 12 : std::min(5 * charCount / 4 + 1, kMaxCharsPerLine); }

// The lines that don't fit the pool are dropped from the result.
bool ReserveLineRoom(PageResult& result, CorrectedPage& corrected) {
  for (int index = 0, used = 0; index < result.lineCount; ++index) {
    const ResultLine& line = result.lines[index];
    if (line.capacity > kMaxCharsPerLine || !InRange(line.charCount, 1, line.capacity)) return false;
    const int room = RoomFor(line.charCount);
    if (used + room > kMaxCharsPerPage) {
      result.lineCount = index;
      break;
    }
    corrected.lines[index] = {.chars = &corrected.pool[used], .capacity = int16_t(room)};
    used += room;
  }
  return true;
}

bool HoldsAnEdgeOf(const ResultChar& recognised, const CorrectedChar& character) {
  return (recognised.left <= character.left && recognised.right > character.left) ||
         (recognised.left < character.right && recognised.right >= character.right);
}

void CarryAttributesOver(const ResultLine& source, CorrectedLine& line) {
  const std::span<const ResultChar> recognised = Chars(source);
  int cursor = 0;
  for (CorrectedChar& character : Chars(line)) {
    const auto match = std::find_if(recognised.begin() + std::max(cursor - 1, 0), recognised.end(),
                                    [&](const ResultChar& candidate) { return HoldsAnEdgeOf(candidate, character); });
    character.attributes = match == recognised.end() ? CharAttributes{} : match->attributes;
    cursor = match == recognised.end() ? 0 : match - recognised.begin();
  }
}

void MapToPage(const ResultLine& source, CorrectedLine& line) {
  const auto scaled = [&](int c) { return source.scale == kScaleDoubled ? c / 2 : c * std::max<int>(source.scale, 1); };
  for (CorrectedChar& c : Chars(line)) {
    BoxOf(c) = MakeBoxRect(scaled(c.left), scaled(c.right), scaled(c.top), scaled(c.bottom));
    MoveBy(c, source.originX, source.originY);
  }
}

bool IsSpace(const CorrectedChar& character) { return character.code == u' '; }

// A space stays only between two characters with a gap between them, and that gap becomes its box.
void TidyLine(CorrectedLine& line) {
  BoundedList<CorrectedChar> chars{Chars(line), line.charCount};
  RemoveIf(chars, [](const CorrectedChar& character) { return !IsSpace(character) && IsEmpty(character); });
  for (int index = 0; index < chars.count; ++index) {
    if (!IsSpace(chars[index])) continue;
    if (index == 0 || index == chars.count - 1 || IsSpace(chars[index + 1]) ||
        chars[index + 1].left <= chars[index - 1].right) {
      RemoveAt(chars, index--);
      continue;
    }
    const CorrectedChar& before = chars[index - 1];
    const CorrectedChar& after = chars[index + 1];
    BoxOf(chars[index]) =
        MakeBoxRect(before.right, after.left, (before.top + after.top) / 2, (before.bottom + after.bottom) / 2);
  }
  line.charCount = chars.count;
}

void FinishLine(const ResultLine& source, CorrectedLine& line) {
  line.vertical = source.vertical;
  if (!source.vertical) CarryAttributesOver(source, line);
  MapToPage(source, line);
  TidyLine(line);
}

}  // namespace

bool PostProcessPageText(PageResult& result, std::span<const std::byte> knowledge, WorkMemory scratch,
                         CorrectedPage& corrected) {
  if (!CheckPageResult(result) || !RunCorrectionPasses(result)) return false;
  DropLines(result, [](const ResultLine& line) { return line.charCount == 0 || line.chars[0].codes[0] == 0; });
  ZeroRecord(corrected);
  if (result.lineCount == 0 || !ReserveLineRoom(result, corrected)) return false;

  if (!CorrectPageWithDictionary(knowledge, result, scratch, corrected)) return false;

  for (int index = 0; index < result.lineCount; ++index) FinishLine(result.lines[index], corrected.lines[index]);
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
