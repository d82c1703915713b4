// The renderer's frames that are not drawn.
#include "platform/render/renderer.hpp"
#include "render/capture_cache.hpp"

namespace platform {

void Renderer::skipFrame() {
  captures_->endFrame();
  captures_->fresh.clear();
}

}  // namespace platform
