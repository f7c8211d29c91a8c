// From bars and spaces to codewords. Each of three successive rows draws its codewords from another set of patterns, a
// cluster, so that a pattern that strayed in from a neighbouring row is recognised.
#pragma once

#include "barcode/pdf417/sampling.h"

namespace qavlexo::pdf417 {

// The codeword of the row's cluster whose modules differ least from the pattern's. Gives 0 also when none is near, or
// when another cluster has a nearer one.
int LookupCodeword(WidthPattern pattern, int row);

// Whether the pattern was taken for a codeword that it only resembles.
bool IsGuessedCodeword(WidthPattern pattern, int row);

}  // namespace qavlexo::pdf417
