#pragma once
// Draws a display tree into a canvas: the whole frame, every frame, on the CPU.
#include "platform/display/group.hpp"
#include "platform/render/canvas.hpp"

namespace platform {

struct RenderStats {
  int drawn = 0;   // objects whose draw() ran
  int culled = 0;  // leaves skipped because they lay outside the canvas
};

class Renderer {
 public:
  // Clears the canvas to `background` and draws the stage over it.
  RenderStats render(const Stage& stage, Canvas& canvas, Color background = Color::black());
};

}  // namespace platform
