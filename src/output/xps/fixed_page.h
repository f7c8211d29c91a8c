#pragma once

#include <optional>
#include <vector>

#include "output/xps/packing.h"

namespace qavlexo {

struct XpsPageNumbers {
  int page;        // from 1
  int firstImage;  // images are counted through the whole document, from 1
};

struct XpsPage {
  std::string markup;
  std::vector<XpsPart> images;
};

// Shows the page image under transparent text, or the pictures under black text. Works in the block pool; empty on
// failure.
std::optional<XpsPage> WriteXpsFixedPage(const OutputTarget& target, const OutputPage& page, XpsPageNumbers numbers,
                                         const std::string& fontPart);

}  // namespace qavlexo
