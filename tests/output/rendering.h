// PDF and XPS pages as independent readers see them.
#pragma once

#include <array>

#include "support/picture.h"

namespace qavlexo::test {

// In colour. Pages count from 1.
Picture RenderPage(const std::string& path, int page = 1, int dpi = 300);

// The mean of each channel of a colour picture within the box, and the colour with the least green.
std::array<int, 3> MeanIn(const Picture& picture, PageRect box);
std::array<int, 3> DarkestIn(const Picture& picture, PageRect box);

// The box around the dark pixels within `area`; empty when there are none.
PageRect InkBoundsIn(const Picture& picture, PageRect area);

// Each piece of `text` that follows `before`, up to the next `after`.
std::vector<std::string> TextsBetween(const std::string& text, const std::string& before, char after);

}  // namespace qavlexo::test
