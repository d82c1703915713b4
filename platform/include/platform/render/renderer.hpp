#pragma once
// Draws a display tree into a canvas: the whole frame, every frame, on the CPU.
#include <memory>

#include "platform/display/group.hpp"
#include "platform/render/canvas.hpp"

namespace platform {

struct RenderStats {
  int drawn = 0;   // objects whose draw() ran
  int culled = 0;  // leaves skipped because they lay outside the canvas
};

class SpriteBatch;
class WorkerPool;

class Renderer {
 public:
  // `threads` draws images on that many threads (the calling one included); 0 picks the
  // machine's core count, up to 8. The image is the same for any count.
  explicit Renderer(int threads = 0);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the canvas to `background` and draws the stage over it.
  RenderStats render(const Stage& stage, Canvas& canvas, Color background = Color::black());

 private:
  std::unique_ptr<WorkerPool> workers_;
  std::unique_ptr<SpriteBatch> sprites_;
};

}  // namespace platform
