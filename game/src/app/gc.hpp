#pragma once
// The collector control the start-up and the lifecycle events call. Memory here is freed as
// it goes, so there is no collector to stop or start: a full collection lets go of the decoded
// pictures no display object holds any more (the next use decodes them again).
#include "assets/picture_cache.hpp"
#include "platform/display/texture.hpp"

namespace vostrel::app {

class GarbageControl {
 public:
  GarbageControl(platform::TextureCache& textures, assets::PictureCache& pictures)
      : textures_(textures), pictures_(pictures) {}

  void stop() {}
  void start() {}
  void full() {
    textures_.clear();
    pictures_.letGo();
  }

 private:
  platform::TextureCache& textures_;
  assets::PictureCache& pictures_;
};

}  // namespace vostrel::app
