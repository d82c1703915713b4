#pragma once
// The way back of a chain of overlays: each record reached from another overlay names it
// (`from`, a plain field) and holds that overlay's own record (`fromParams`). The same records
// travel back and forth, so walking back shows each overlay again with the record it had.
#include <string>

#include "nav/overlay_params.hpp"

namespace vostrel::overlays {

// The name of the overlay `params` was reached from; "" when it was opened
// directly.
std::string fromOf(const OverlayParams& params);
// That overlay's record; null when there is none.
OverlayParamsRef fromParamsOf(const OverlayParams& params);
// Links `next` back to the overlay shown with `current`, replacing any link it
// had.
void linkBack(const OverlayParamsRef& next, const OverlayParamsRef& current);

}  // namespace vostrel::overlays
