// The LZW coding of PDF streams.
#pragma once

#include <qpdf/Pipeline.hh>

#include <memory>

namespace qavlexo {

// Passes on what the codes stand for, up to the code that ends them; throws on a code that no table holds.
std::unique_ptr<Pipeline> MakeLzwDecoder(bool earlyChange, Pipeline* consumer);

}  // namespace qavlexo
