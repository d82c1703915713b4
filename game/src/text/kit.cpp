/*
 * Binds the shared services by reference and copies the runtime's scale into the font store once.
 */
#include "text/kit.hpp"

#include <algorithm>
#include <utility>

namespace vostrel::typeloom {

BitmapTextKit::BitmapTextKit(platform::Runtime& runtime, const platform::Folders& folders,
                             platform::TextureCache& textures, FontFiles fontFiles)
    : runtime_(runtime),
      folders_(folders),
      textures_(textures),
      fonts_(textures, std::move(fontFiles), runtime.options().scale) {}

// A content width of 600 gives 4; below 150 the floor of 1 holds.
double BitmapTextKit::outlineWidth() const {
  return std::max(runtime_.options().contentWidth / 150.0, 1.0);
}

}  // namespace vostrel::typeloom
