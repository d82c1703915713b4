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
#include "render/fresh_captures.hpp"
#include "render/still_pictures.hpp"

namespace platform {

class KeptPictures {
 public:
  // At most `limit` pictures, and at most `maxBytes` of pixels among them.
  KeptPictures(std::size_t limit, std::size_t maxBytes) : limit_(limit), maxBytes_(maxBytes) {}
  // The picture kept for this digest, marked as used; nothing when there is none.
  const Capture* find(std::uint64_t digest);
  // Keeps a picture, letting go of the oldest ones beyond the limits.
  void keep(DrawSignature signature, Capture capture);
  // Lets go of every picture not found or kept since the last call.
  void endFrame();
  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    DrawSignature signature;
    Capture capture;
    bool used = true;
  };
  static std::size_t bytesOf(const Capture& capture);
  void letGo(std::vector<Entry>::iterator first, std::vector<Entry>::iterator last);

  std::size_t limit_, maxBytes_;
  std::size_t bytes_ = 0;
  std::vector<Entry> entries_;
};

class CaptureCache {
 public:
  static constexpr std::size_t kLayerLimit = 96;
  // Six screens of 1440 x 960 pixels (scale 3), four bytes each.
  static constexpr std::size_t kFullScreensBytes = std::size_t{6} * 1440 * 960 * 4;
  // Two post effects may run at once, each over a base of its own.
  KeptPictures captures{2, kFullScreensBytes};
  // A battle filters a few pictures of every unit (its shadow, its night colouring), each
  // small; a still shot behind an overlay is a full screen. The budget holds several of those.
  KeptPictures layers{kLayerLimit, kFullScreensBytes};
  // Groups of the frame that stand still, and of the captures (a post effect's base).
  StillPictures still;
  StillPictures capturedStill;
  // The captures taken since the last frame was drawn, which it may lay again.
  std::vector<FreshCapture> fresh;
  // Called once a frame, before it is drawn.
  void endFrame() {
    captures.endFrame();
    layers.endFrame();
    still.endFrame();
    capturedStill.endFrame();
  }
};

}  // namespace platform
