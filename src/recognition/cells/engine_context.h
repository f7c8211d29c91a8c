#pragma once

namespace qavlexo {

struct EngineContext;

}  // namespace qavlexo
