#pragma once
// Pictures of groups that stand still, kept between frames by the frame's painter. A kept
// picture holds the target's pixels over the group's reach as they were just before it was
// drawn and just after. When the group's digest is the same again and the pixels before it
// are the same again, the pixels after it can only be the same: they are copied in instead of
// drawing the group. Copying whole pixels at the same place leaves every pixel as drawing
// would have, bit for bit, whatever the group holds (overlapping edges, blend modes).
//
// A group is kept once it stood still for a few frames; one not met in a frame is let go, so
// the pictures follow what is on the screen. All of them together stay within a byte budget.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/display/group.hpp"
#include "render/draw_digest.hpp"
#include "render/worker_pool.hpp"

namespace platform {

// A rectangle of device pixels, [x0, x1) x [y0, y1).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  std::size_t pixels() const {
    return empty() ? 0 : static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0);
  }
  bool operator==(const PixelBox&) const = default;
};

struct StillPicture {
  std::uint64_t digest = 0;
  PixelBox box;
  int stillFrames = 0;  // frames in a row drawn with this digest; negative while held off
  int misses = 0;       // frames in a row whose pixels below differed from the kept ones
  bool kept = false;
  std::vector<std::uint32_t> before, after;
  HeldResources held;
  bool used = true;
};

class StillPictures {
 public:
  // Four screens of 1440 x 960 pixels (scale 3), four bytes each: two groups kept over the
  // whole screen, each with its pixels before and after.
  static constexpr std::size_t kDefaultBytes = std::size_t{4} * 1440 * 960 * 4;

  explicit StillPictures(std::size_t maxBytes = kDefaultBytes) : maxBytes_(maxBytes) {}

  // The record of a group, made on first asking, marked as used this frame.
  StillPicture& of(const Group& group);
  // Whether `pixels` more (before and after) fit in the budget.
  bool fits(std::size_t pixels) const {
    return bytes_ + 2 * pixels * sizeof(std::uint32_t) <= maxBytes_;
  }
  // Counts a picture's pixels as kept, or as let go.
  void kept(const StillPicture& p) { bytes_ += bytesOf(p); }
  void letGo(StillPicture& p);
  // Lets go of every record not asked for since the last call.
  void endFrame();

  // Counts a picture laid instead of drawing its group.
  void countLaid() { ++laid_; }
  std::size_t laid() const { return laid_; }
  std::size_t size() const { return records_.size(); }
  std::size_t bytes() const { return bytes_; }
  std::size_t maxBytes() const { return maxBytes_; }

 private:
  static std::size_t bytesOf(const StillPicture& p) {
    return (p.before.size() + p.after.size()) * sizeof(std::uint32_t);
  }

  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  std::size_t laid_ = 0;
  std::unordered_map<const Group*, StillPicture> records_;
};

// The target's pixels, premultiplied ARGB, rows `strideBytes` apart.
struct TargetPixels {
  std::uint32_t* pixels = nullptr;
  int strideBytes = 0;
};

// The box's pixels, row after row, into `kept` (sized to fit).
void copyPixels(TargetPixels target, const PixelBox& box, std::vector<std::uint32_t>& kept,
                WorkerPool& workers);
// Whether the box's pixels are those in `kept`.
bool samePixels(TargetPixels target, const PixelBox& box, const std::vector<std::uint32_t>& kept,
                WorkerPool& workers);
// `kept` back into the box.
void layPixels(TargetPixels target, const PixelBox& box, const std::vector<std::uint32_t>& kept,
               WorkerPool& workers);

}  // namespace platform
