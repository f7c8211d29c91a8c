/*
 * Both entry points answer every request with kBadValue and leave the page and the lists passed in
 * untouched.
 */
#include "layout/layout.h"

namespace qavlexo {

LayoutStatus AnalysePageLayout(const LayoutRequest&, LayoutPageImage&, BoxRect, LayoutLists&) {
  return LayoutStatus::kBadValue;
}

LayoutStatus AnalyseZoneLayout(const LayoutRequest&, LayoutPageImage&, std::span<const BoxRect>,
                               BoundedList<LayoutRegion>&) {
  return LayoutStatus::kBadValue;
}

}  // namespace qavlexo
