#pragma once
// Placeholder atlases: each distinct picture of a sheet is a frame of a simple procedural
// animation (a burst, a flash, a ring, sparks, flames, film grain) drawn inside its rectangle,
// light on a transparent ground, so effects show and their timing can be seen. Callers tint
// the sheets and draw them screen, additive or multiplied, so the art stays pale.
#include <filesystem>
#include <string>

#include "plans.hpp"

namespace fxgen {

// Writes the atlas as a PNG of the descriptor's content size times `pixelScale` (rounded up).
// Returns an error text, empty on success.
std::string paintAtlas(const SheetPlan& plan, const platform::SheetDescriptor& descriptor,
                       double pixelScale, const std::filesystem::path& png);

}  // namespace fxgen
