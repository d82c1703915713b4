#pragma once
// The middle band of a picture, cut once into a texture of its own, so that a picture taller
// than the strip it stands in shows only the strip's height without a clipping container
// (which, turned, would send everything in it down the slow drawing path).
#include <memory>

#include "platform/display/texture.hpp"

namespace vostrel::scenes::home {

// The rows of `picture` around its middle that make `fraction` (0..1] of its height; the whole
// picture for a fraction of 1 or more, nothing for a fraction of 0 or less.
std::shared_ptr<const platform::Texture> middleBand(const platform::Texture& picture,
                                                    double fraction);

}  // namespace vostrel::scenes::home
