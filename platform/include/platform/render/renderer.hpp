#pragma once
// Draws a display tree into a canvas: the whole frame, every frame, on the CPU.
#include <memory>
#include <optional>

#include "platform/display/group.hpp"
#include "platform/display/texture.hpp"
#include "platform/render/canvas.hpp"

namespace platform {

struct RenderStats {
  int drawn = 0;   // objects whose draw() ran
  int culled = 0;  // leaves skipped because they lay outside the canvas
};

class CaptureCache;
class FilterScratch;
class SurfacePool;
class TriangleScratches;
class WorkerPool;

// A picture of part of the display: its pixels at some scale, and where on the screen they
// were, in content units.
struct Capture {
  std::shared_ptr<Texture> texture;
  Bounds contentBounds;
};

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
  // A frame that passes undrawn: the kept captures and layers it did not ask for go, as they
  // go before a frame is drawn. A loop that does not draw calls it every frame; otherwise a post
  // effect's capture of each frame stays, with the layers and pictures it names.
  void skipFrame();

  // The object and its subtree as they show on the screen (their parents' transforms apply,
  // not their alpha), cut to what lies within `screen`, at `scale` pixels a content unit.
  // Nothing when none of it shows. A capture of a subtree that drew nothing different since
  // the last frame's is that same capture (the same texture).
  std::optional<Capture> capture(const DisplayObject& object, const Bounds& screen, int scale);
  // The whole stage as the screen shows it, over `background`.
  Capture captureStage(const Stage& stage, const Bounds& screen, int scale,
                       Color background = Color::black());

 private:
  std::unique_ptr<WorkerPool> workers_;
  std::unique_ptr<FilterScratch> scratch_;  // reused by every filtered layer
  std::unique_ptr<SurfacePool> surfaces_;   // captures' and layers' pixels, reused
  std::unique_ptr<TriangleScratches> triangles_;  // distorted pictures' triangles, drawn ahead
  std::unique_ptr<CaptureCache> captures_;  // captures and filtered layers, while they stand still
};

}  // namespace platform
