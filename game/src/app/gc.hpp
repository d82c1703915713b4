#pragma once
// The collector control the start-up and the lifecycle events call. Memory here is freed as
// it goes, so there is no collector to stop or start: a full collection lets go of the decoded
// pictures no display object holds any more (the next use decodes them again).
#include "platform/display/texture.hpp"

namespace vostrel::app {

class GarbageControl {
 public:
  explicit GarbageControl(platform::TextureCache& textures) : textures_(textures) {}

  void stop() {}
  void start() {}
  void full() { textures_.clear(); }

 private:
  platform::TextureCache& textures_;
};

}  // namespace vostrel::app
