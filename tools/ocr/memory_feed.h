// Inputs of several kinds in one document. One description of the input serves every file of a call that reads
// files, so such inputs are handed to the engine one at a time, each from memory with a description of its own.
#pragma once

#include <qavlexo/engine.h>

#include <atomic>
#include <span>

#include "inputs.h"

namespace qavlexo::ocr {

// Reads the inputs in order into `output`. `handed` counts the inputs given to the engine so far.
EngineResult ProcessInputsOneByOne(EngineHandle engine, std::span<const Input> inputs, uint16_t resolution,
                                   const char* output, OutputOption* option, std::atomic<size_t>& handed);

}  // namespace qavlexo::ocr
