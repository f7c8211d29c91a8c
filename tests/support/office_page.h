// An office page with a heading, prose, a ruled table and a photograph. examples/page.png is this page.
#pragma once

#include <string>
#include <vector>

#include "support/picture.h"

namespace qavlexo::test {

struct OfficePage {
  Picture picture;  // colour A4 at 300 dpi
  std::string prose;
  std::vector<std::vector<std::string>> tableRows;
};

OfficePage MakeOfficePage();

}  // namespace qavlexo::test
