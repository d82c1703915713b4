#pragma once
#include <string>

#include "plans.hpp"

namespace fxgen {

// The frames of a packed sheet. The pictures grow towards the middle of the animation and
// shrink again, and slide from the extent's top-left corner to its bottom-right, so the first
// and last free pictures reach the extent's edges; the sizes shrink until all of them fit the
// atlas beside the fixed ones. Throws LayoutError when even tiny pictures do not fit.
platform::SheetLayout packedLayout(const std::string& name, const PackedPlan& plan);

}  // namespace fxgen
