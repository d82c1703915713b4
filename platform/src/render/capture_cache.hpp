#pragma once
// Pictures the renderer keeps between frames, each with the digest of what it drew (see
// draw_signature.hpp): the captures a post effect takes of its base every frame, and the
// filtered layers of objects such as the still shot behind an overlay. While what they show
// stands still they are handed out again instead of being drawn, filtered and masked anew.
// One not asked for again by the next frame's drawing is let go, so a finished effect leaves
// no full-screen picture behind.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/renderer.hpp"
#include "render/draw_signature.hpp"

namespace platform {

class KeptPictures {
 public:
  explicit KeptPictures(std::size_t limit) : limit_(limit) {}
  // The picture kept for this digest, marked as used; nothing when there is none.
  const Capture* find(std::uint64_t digest);
  // Keeps a picture, letting go of the oldest one beyond the limit.
  void keep(DrawSignature signature, Capture capture);
  // Lets go of every picture not found or kept since the last call.
  void endFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    DrawSignature signature;
    Capture capture;
    bool used = true;
  };
  std::size_t limit_;
  std::vector<Entry> entries_;
};

class CaptureCache {
 public:
  // Two post effects may run at once, each over a base of its own.
  KeptPictures captures{2};
  // A screen has few filtered objects; each layer may be a full screen of pixels.
  KeptPictures layers{6};
  // Called once a frame, before it is drawn.
  void endFrame() {
    captures.endFrame();
    layers.endFrame();
  }
};

}  // namespace platform
