/*
 * Chooses the current region for a box, searching backwards so that the last fitting region wins.
 */
#include "recognition/cells/zone_state.h"

namespace qavlexo {

bool SelectRegionForRect(ZoneState& zone, const BoxRect& box) {
  for (int i = zone.regionCount - 1; i >= 0; --i) {
    if (Contains(zone.regionList[i], box)) {
      zone.region = zone.regionList[i];
      return true;
    }
  }
  zone.region = {};
  return false;
}

}  // namespace qavlexo
