#include "left_out_pages.h"

#include <algorithm>

#include "causes.h"
#include "diverted_errors.h"
#include "image_details.h"

namespace qavlexo::ocr {
namespace {

// The engine prints a line for each page of a PDF file that it does not read: "PDF page 2 of 3: its image is ...".
std::optional<std::string> PrintedCause(int page, std::vector<std::string>& printed) {
  const std::optional<std::string> line = TakeLineAfter(printed, "PDF page " + std::to_string(page + 1) + " of ");
  if (!line) return std::nullopt;
  const size_t colon = line->find(": ");
  return colon == std::string::npos ? *line : line->substr(colon + 2);
}

std::string WhyPageUnreadable(EngineResult cause) {
  switch (cause) {
    case QAVLEXO_UNSUPPORTED_IMAGE:
      return "its image is of a kind that is not read";
    case QAVLEXO_PAGE_TOO_SMALL:
      return "it is too small to read";
    case QAVLEXO_PAGE_TOO_LARGE:
      return "it has more than 7196 pixels a side or 36 million in all";
  }
  return "it does not decode, or draws no image of a kind that is read";
}

std::vector<LeftOutPage> LeftOutPages(EngineHandle engine, size_t most) {
  int32_t count = 0;
  std::vector<LeftOutPage> pages(most);
  QAVLEXOEngine_GetLeftOutPages(engine, pages.data(), pages.size(), &count);
  pages.resize(std::min<size_t>(count, pages.size()));
  return pages;
}

bool IsWholeInput(const LeftOutPage& page, const Input& input) {
  return page.page < 0 || (input.pageCount == 1 && input.type != QAVLEXO_IMAGE_PDF);
}

std::string PageCause(const LeftOutPage& page, const Input& input, std::vector<std::string>& printed) {
  if (input.type == QAVLEXO_IMAGE_PDF) return PrintedCause(page.page, printed).value_or(WhyPageUnreadable(page.cause));
  return page.cause == QAVLEXO_UNREADABLE_INPUT ? DescribeContent(input.path, input.type)
                                                : WhyPageUnreadable(page.cause);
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

int32_t CountLeftOutPages(EngineHandle engine) {
  int32_t count = 0;
  QAVLEXOEngine_GetLeftOutPages(engine, nullptr, 0, &count);
  return count;
}

std::vector<std::string> DescribeLeftOutPages(EngineHandle engine, std::span<const Input> inputs,
                                              std::vector<std::string>& printed) {
  // Enough to name each input once and then some pages of many; a run with more says how many in all.
  constexpr size_t kMostNamed = 256;
  std::vector<std::string> sentences;
  for (const LeftOutPage& page : LeftOutPages(engine, kMostNamed)) {
    if (page.input >= 0 && size_t(page.input) < inputs.size())
      sentences.push_back(Describe(page, inputs[page.input], printed) + '.');
  }
  return sentences;
}

std::string FirstPageCause(EngineHandle engine, const Input& input, std::vector<std::string>& printed) {
  if (input.type != QAVLEXO_IMAGE_PDF) return "";
  const std::vector<LeftOutPage> pages = LeftOutPages(engine, 1);
  return pages.empty() || pages[0].page != 0 ? "" : PageCause(pages[0], input, printed);
}

}  // namespace qavlexo::ocr
