#pragma once
// The renderer's last captures, each with the digest of what it drew. A post effect captures
// its base every frame; while the base stands still the capture is handed out again instead
// of drawing the base a second time. A capture not asked for again by the next frame's
// drawing is let go, so a finished effect leaves no full-screen texture behind.
#include <cstdint>
#include <vector>

#include "platform/render/renderer.hpp"
#include "render/draw_signature.hpp"

namespace platform {

class CaptureCache {
 public:
  // The capture kept for this digest, marked as used; nothing when there is none.
  const Capture* find(std::uint64_t digest);
  void keep(DrawSignature signature, Capture capture);
  // Called once a frame: lets go of every capture not found or kept since the last call.
  void endFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  // Two post effects may run at once, each over a base of its own.
  static constexpr std::size_t kKept = 2;
  struct Entry {
    DrawSignature signature;
    Capture capture;
    bool used = true;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform
