// The renderer's frames that are not drawn.
#include "platform/render/renderer.hpp"
#include "render/capture_cache.hpp"
#include "render/triangle_scratches.hpp"

namespace platform {

void Renderer::skipFrame() {
  captures_->endFrame();
  captures_->fresh.clear();
  triangles_->endFrame();
}

}  // namespace platform
