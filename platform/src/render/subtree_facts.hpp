#pragma once
// What the tree painter needs to know of a group before deciding to lay a kept picture of it
// instead of drawing it: a digest of everything that decides its pixels (see draw_digest.hpp),
// the device pixels its drawing may reach, a guess at what drawing it costs, and which of its
// children changed since the last frame. Worked out once a frame for each group, from the
// leaves up, and looked up as the painter walks down.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/display/group.hpp"
#include "render/draw_digest.hpp"

namespace platform {

struct SubtreeFacts {
  // False when some object in it draws in a way no digest vouches for (a game's own drawing).
  bool digestible = false;
  std::uint64_t digest = 0;
  // The digest of the group's own place and make-up (transform, alpha, clip, which children
  // are drawn), without its children's content.
  std::uint64_t shape = 0;
  Bounds reach;     // device pixels the drawing may touch, before any clip
  double cost = 0;  // a guess at the drawing's work, in pixels blended
};

// Each group's children as last digested, frame to frame, so that a frame can tell which
// children changed since the last one.
class DrawHistory {
 public:
  struct Child {
    std::uint64_t digest = 0;
    Bounds reach;
    bool moved = true;  // changed since the last frame, or not known to stand still
    double cost = 0;    // a guess at its drawing work
  };
  struct Record {
    std::uint64_t frame = 0;
    std::uint64_t shape = 0;
    std::vector<Child> children;  // from the first one drawn
    // A group each of whose drawn children changes every frame (particles) has nothing to
    // keep: frames in a row seen so, the frames it was last left undigested for, and the
    // frame until which it is left undigested (drawn as is, no child told apart).
    int restless = 0;
    int restFrames = 0;
    std::uint64_t restUntil = 0;
  };
  std::uint64_t frame() const { return frame_; }
  Record& of(const Group& group) { return records_[&group]; }
  // This frame's record of the group; nothing when it was not digested in this frame.
  const Record* current(const Group& group) const {
    const auto it = records_.find(&group);
    return it != records_.end() && it->second.frame == frame_ ? &it->second : nullptr;
  }
  // Counts a group's digest left out for a frame while it is restless.
  void countRested() { ++rested_; }
  std::size_t rested() const { return rested_; }
  // Lets go of the records of groups not digested this frame, and starts the next one.
  void endFrame() {
    for (auto it = records_.begin(); it != records_.end();) {
      it = it->second.frame == frame_ ? std::next(it) : records_.erase(it);
    }
    ++frame_;
  }

 private:
  std::uint64_t frame_ = 1;
  std::size_t rested_ = 0;
  std::unordered_map<const Group*, Record> records_;
};

class SubtreeFactsMemo {
 public:
  // For a width x height target at `scale` device pixels a content unit; `history`, when
  // given, tells what changed since the last frame.
  SubtreeFactsMemo(int width, int height, double scale, DrawHistory* history = nullptr)
      : width_(width), height_(height), scale_(scale), history_(history) {}

  // The facts of `group` as the painter draws it: through `toDevice` (its own transform
  // included) at `alpha` (its own included), leaving out children under a cover when
  // `skipCovered` (as the painter does outside clips).
  const SubtreeFacts& facts(const Group& group, const Affine& toDevice, double alpha,
                            bool skipCovered);
  // The facts of `group` already worked out for this frame through `toDevice` at `alpha`,
  // leaving covered children out or not; nothing when there are none.
  const SubtreeFacts* known(const Group& group, const Affine& toDevice, double alpha) const;
  // The device pixels a leaf drawn through `toDevice` may touch.
  static Bounds leafReach(const DisplayObject& leaf, const Affine& toDevice);

 private:
  struct Entry {
    Affine toDevice;
    double alpha;
    bool skipCovered;
    SubtreeFacts facts;
  };
  // One child's digest and reach.
  struct Child {
    bool digestible = true;
    std::uint64_t digest = 0;
    Bounds reach;
  };
  Child child(const DisplayObject& o, const Affine& parentToDevice, double parentAlpha,
              bool skipCovered, SubtreeFacts& into);
  // The facts of a group left undigested this frame: nothing vouches for its pixels.
  const SubtreeFacts& rested(const Group& group, const Affine& toDevice, double alpha,
                             bool skipCovered, DrawHistory::Record& record);
  // Whether this frame's digest of a group shows each of its drawn children changed, for
  // long enough to leave it undigested for a while.
  void watchRest(DrawHistory::Record& record, bool comparable, double stillCost, double cost);

  int width_, height_;
  double scale_;
  DrawHistory* history_;
  std::unordered_map<const Group*, Entry> memo_;
};

}  // namespace platform
