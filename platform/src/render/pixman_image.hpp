#pragma once
// Pixman images owned like the other C objects, unreferenced when they go, and the one over a
// target's pixels that the renderer's pixman composites draw into.
#include <pixman.h>

#include "c_ptr.hpp"
#include "render/sprite_blit.hpp"

namespace platform {

using PixmanImage = CPtr<pixman_image_t, pixman_image_unref>;

inline PixmanImage pixmanCanvas(const BlitTarget& target) {
  return PixmanImage(pixman_image_create_bits(PIXMAN_a8r8g8b8, target.width, target.height,
                                              target.pixels, target.strideBytes));
}

}  // namespace platform
