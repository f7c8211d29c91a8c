// The formats that hold nothing but text. Their files are complete after every page.
#pragma once

#include "output/output.h"

namespace qavlexo {

// Lines end in CR LF, table cells are set apart by tabs and pages by an empty line.
WriterStatus AppendTextPage(const OutputTarget& target, const OutputPage& page);

// UTF-8, with a record for each line and each table row, and an empty line after each block and table.
WriterStatus AppendCsvPage(const OutputTarget& target, const OutputPage& page);

}  // namespace qavlexo
