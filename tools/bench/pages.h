#pragma once

#include <string>

namespace qavlexo::bench {

// Writes A4 pages at 300 dpi into `folder`: en.png, ru.png and zh-hans.png in grey, each beside a .truth file with what
// it says, en-a5.png, an A5 page of the same text, and colour.png.
void TypesetPages(const std::string& folder);

}  // namespace qavlexo::bench
