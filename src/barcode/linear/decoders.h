// The decoders of one scan line. Each tries the bars of the line in turn as the start of a symbol.
#pragma once

#include "barcode/linear/linear.h"
#include "barcode/linear/runs.h"

namespace qavlexo::linear {

// Whether Code 39 and the 2 of 5 family must end in their check character.
enum class Check { kRequired, kOptional };

using Decoded = std::optional<LinearSymbol>;

Decoded DecodeEanUpc(Runs runs);
Decoded DecodeCode128(Runs runs);
// Also where a start that does not read comes first; for the second reading of a region.
Decoded DecodeCode128PastStrayBars(Runs runs);
Decoded DecodeCode93(Runs runs);
Decoded DecodeCodabar(Runs runs);
Decoded DecodeMsi(Runs runs);
Decoded DecodePlessey(Runs runs);

Decoded DecodeCode39(Runs runs, Check check);
Decoded DecodeDatalogic2of5(Runs runs, Check check);
Decoded DecodeInterleaved2of5(Runs runs, Check check);
Decoded DecodeIata2of5(Runs runs, Check check);

// What reading on from one start candidate came to. Some faults rule out the whole line.
enum class Attempt { kRead, kTryNextStart, kGiveUp };

}  // namespace qavlexo::linear
