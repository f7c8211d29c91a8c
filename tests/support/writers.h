// One output of each document writer, and a second encoding of plain text.
#pragma once

#include <iterator>

#include "qavlexo/engine.h"

namespace qavlexo::test {

struct WriterOutput {
  OutputFormat format;
  const char* extension;
};

// Seven entries, so that a loop that also turns through two page modes and the 29 languages meets every combination.
inline constexpr WriterOutput kEveryWriter[] = {
    {QAVLEXO_FORMAT_TEXT_UTF8, "txt"}, {QAVLEXO_FORMAT_TEXT_CODE_PAGE, "txt"},
    {QAVLEXO_FORMAT_CSV, "csv"},       {QAVLEXO_FORMAT_HTML, "html"},
    {QAVLEXO_FORMAT_RTF, "rtf"},       {QAVLEXO_FORMAT_PDF, "pdf"},
    {QAVLEXO_FORMAT_XPS, "xps"}};
static_assert(std::size(kEveryWriter) == 7);

}  // namespace qavlexo::test
