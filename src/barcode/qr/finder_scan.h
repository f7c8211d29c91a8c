#pragma once

#include <optional>

#include "barcode/geometry.h"
#include "barcode/qr/qr.h"

namespace qavlexo::qr {

// The three places where most columns cross the middle of a 1:1:3:1:1 pattern that the rows show too.
struct FinderCentres {
  std::optional<std::array<PixelPoint, 3>> centres;
  bool anyClusterFull;
  int mostHits;  // of any cluster
};
FinderCentres FindFinderCentres(ImageView binary, FinderClustering clustering);

}  // namespace qavlexo::qr
