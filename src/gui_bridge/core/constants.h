#pragma once

#include "engine/static_caller.h"

namespace gui_bridge {

// The forty constants that members take (alignments, border styles, device types, ...), as
// ordinary int variables of `global`.
void DeclareConstants(engine::TVarHandler& global);

}  // namespace gui_bridge
