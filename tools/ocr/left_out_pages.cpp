/*
 * Reads the engine's lines about omitted pages back into records, and later words them as
 * sentences. TakeLeftOutLine only collects; causes are worked out afterwards, from the engine's
 * printed lines and from the files, which must therefore still be there. Numbers count from 1 in
 * the text and from 0 in the records.
 */
#include "left_out_pages.h"

#include <charconv>
#include <string_view>

#include "causes.h"
#include "diverted_errors.h"
#include "image_details.h"

namespace qavlexo::ocr {
namespace {

constexpr std::string_view kLeftOutLine = "Left out: input ";
constexpr std::string_view kOfPage = ", page ";
constexpr std::string_view kCauseFollows = ": ";

// The engine's cause for a page whose data does not decode; where the page is no PDF page, its file's headers tell
// more.
constexpr std::string_view kUndecodedPage = "it does not decode, or draws no image of a kind that is read";

// Pages past this number are counted but not named, which bounds the memory that a long run takes.
constexpr size_t kMostNamed = 256;

// Reads a number from 1 at the start of `text` and moves past it; 0 where there is none.
int64_t TakeNumber(std::string_view& text) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || number < 1) return 0;
  text.remove_prefix(end - text.data());
  return number;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// The engine prints a line for each page of a PDF file that it does not read: "PDF page 2 of 3: its image is ...".
std::optional<std::string> PrintedCause(int page, std::vector<std::string>& printed) {
  // The " of " after the number keeps page 1 from matching page 12. What is left, such as "3: its
  // image is ...", loses the total up to the colon.
  const std::optional<std::string> line = TakeLineAfter(printed, "PDF page " + std::to_string(page + 1) + " of ");
  if (!line) return std::nullopt;
  const size_t colon = line->find(": ");
  return colon == std::string::npos ? *line : line->substr(colon + 2);
}

bool IsWholeInput(const LeftOutPage& page, const Input& input) {
  return page.page < 0 || (input.pageCount == 1 && input.type != QAVLEXO_IMAGE_PDF);
}

std::string PageCause(const LeftOutPage& page, const Input& input, std::vector<std::string>& printed) {
  if (input.type == QAVLEXO_IMAGE_PDF) return PrintedCause(page.page, printed).value_or(page.cause);
  // Only the engine's general cause is replaced by what the headers show; any other is passed on.
  return page.cause == kUndecodedPage ? DescribeContent(input.path, input.type) : page.cause;
}

std::string Describe(const LeftOutPage& page, const Input& input, std::vector<std::string>& printed) {
  if (IsWholeInput(page, input)) {
    const std::optional<std::string> why = WhyNotReadable(input.path);
    return input.name + " was left out: it cannot be read: " + (why ? *why : DescribeContent(input.path, input.type));
  }
  const std::string why = PageCause(page, input, printed);
  return "Page " + std::to_string(page.page + 1) + " of " + input.name + " was left out: " + why;
}

}  // namespace

bool TakeLeftOutLine(const std::string& line, LeftOutPages& pages) {
  std::string_view rest = line;
  if (!TakePrefix(rest, kLeftOutLine)) return false;
  const int64_t input = TakeNumber(rest);
  // Here -1 stands for a line without a page, and 0 for a page number that cannot be read. "Left
  // out: input 2, page 3: ..." is stored as input 1, page 2.
  const int64_t page = TakePrefix(rest, kOfPage) ? TakeNumber(rest) : -1;
  // Nothing is stored before the whole line has matched, so a refused line leaves `pages` as it
  // was.
  if (input == 0 || page == 0 || page > INT32_MAX || !TakePrefix(rest, kCauseFollows)) return false;
  if (pages.named.size() < kMostNamed)
    pages.named.push_back({size_t(input - 1), int(page < 0 ? -1 : page - 1), std::string(rest)});
  ++pages.count;
  return true;
}

std::vector<std::string> DescribeLeftOutPages(const LeftOutPages& pages, std::span<const Input> inputs,
                                              std::vector<std::string>& printed) {
  std::vector<std::string> sentences;
  for (const LeftOutPage& page : pages.named) {
    // The index comes from printed text, so it is checked before use.
    if (page.input < inputs.size()) sentences.push_back(Describe(page, inputs[page.input], printed) + '.');
  }
  return sentences;
}

std::string FirstPageCause(const LeftOutPages& pages, const Input& input, std::vector<std::string>& printed) {
  if (input.type != QAVLEXO_IMAGE_PDF) return "";
  // The first record must belong to `input`, as its index is not compared here.
  return pages.named.empty() || pages.named[0].page != 0 ? "" : PageCause(pages.named[0], input, printed);
}

}  // namespace qavlexo::ocr
