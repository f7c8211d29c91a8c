/*
 * Defines the padded page size shared across stages, initially zero.
 */
#include "page/page_descriptor.h"

namespace qavlexo {

int g_paddedWidth = 0;
int g_paddedHeight = 0;

}  // namespace qavlexo
