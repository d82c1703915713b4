#pragma once
// A small scene that exercises the platform layer until the game's own start-up replaces it:
// shapes, text, an image, a clipping container, tweens and touch.
#include "platform/display/texture.hpp"
#include "platform/files.hpp"
#include "platform/runtime.hpp"

namespace vostrel {

class DemoScene {
 public:
  DemoScene(platform::Runtime& runtime, const platform::Folders& folders);

 private:
  void buildBackdrop();
  void buildBadge();
  void buildClip();
  void buildDraggable();
  void buildCounter();

  platform::Runtime& runtime_;
  const platform::Folders& folders_;
  platform::TextureCache textures_;
  platform::Group& root_;
};

}  // namespace vostrel
