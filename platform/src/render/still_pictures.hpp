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
//
// A group some of whose children change from frame to frame is not kept whole: the runs of
// children between those that change are kept, each as a picture of its own. A kept picture
// whose pixels below differ in a few rows only is laid elsewhere, and what it stands for is
// drawn anew within those rows alone: drawing is pixel by pixel, and a clip to whole rows
// leaves every pixel of the rows within it as drawing unclipped would, sprites included (a
// clip to columns would not: a scaled sprite's samples step on from the clip's edge).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/display/group.hpp"
#include "render/draw_digest.hpp"
#include "render/row_spans.hpp"
#include "render/subtree_facts.hpp"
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
  std::uint64_t shape = 0;  // the group's or run's make-up, with the clip it is drawn under
  PixelBox box;
  std::uint64_t drawnFrame = 0;  // the frame whose pixels `after` holds
  int stillFrames = 0;  // frames in a row drawn with this digest; negative while held off
  int misses = 0;       // frames in a row whose pixels below differed from the kept ones
  int holdOff = 0;      // frames it was last held off; 0 once laid whole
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

  // Stands for a whole group where a record is asked for by the first child of a run.
  static constexpr std::size_t kWholeGroup = static_cast<std::size_t>(-1);
  // The record of a group, or of a run of its children from `first` on, made on first asking,
  // marked as used this frame.
  StillPicture& of(const Group& group, std::size_t first = kWholeGroup);
  // Whether `pixels` more (before and after) fit in the budget.
  bool fits(std::size_t pixels) const {
    return bytes_ + 2 * pixels * sizeof(std::uint32_t) <= maxBytes_;
  }
  // Counts a picture's pixels as kept, or as let go.
  void kept(const StillPicture& p) { bytes_ += bytesOf(p); }
  void letGo(StillPicture& p);
  // Lets go of every record not asked for since the last call, and starts the next frame.
  void endFrame();
  std::uint64_t frame() const { return history_.frame(); }
  DrawHistory& history() { return history_; }

  // Counts a picture laid instead of drawing its group.
  void countLaid() { ++laid_; }
  std::size_t laid() const { return laid_; }
  // Counts a picture laid in part, its group drawn anew in the rows that changed.
  void countMended() { ++mended_; }
  std::size_t mended() const { return mended_; }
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
  std::size_t mended_ = 0;
  struct Key {
    const Group* group;
    std::size_t first;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const Group*>()(k.group) ^ (k.first * 0x9e3779b97f4a7c15ull);
    }
  };
  std::unordered_map<Key, StillPicture, KeyHash> records_;
  DrawHistory history_;
};

// The target's pixels, premultiplied ARGB, rows `strideBytes` apart.
struct TargetPixels {
  std::uint32_t* pixels = nullptr;
  int strideBytes = 0;
};

// The box's pixels, row after row, into `kept` (sized to fit).
void copyPixels(TargetPixels target, const PixelBox& box, std::vector<std::uint32_t>& kept,
                WorkerPool& workers);
// `kept` back into the box.
void layPixels(TargetPixels target, const PixelBox& box, const std::vector<std::uint32_t>& kept,
               WorkerPool& workers);
// The box's pixels of `from` into the same box of `to`.
void copyBox(TargetPixels from, TargetPixels to, const PixelBox& box, WorkerPool& workers);
// The rows of the box whose pixels are not those in `kept`.
RowSpans differingRows(TargetPixels target, const PixelBox& box,
                       const std::vector<std::uint32_t>& kept, WorkerPool& workers);
// As copyPixels and layPixels, for the box's rows [y0, y1) alone; `kept` holds the whole box.
void copyRows(TargetPixels target, const PixelBox& box, int y0, int y1,
              std::vector<std::uint32_t>& kept);
void layRows(TargetPixels target, const PixelBox& box, int y0, int y1,
             const std::vector<std::uint32_t>& kept);

}  // namespace platform
