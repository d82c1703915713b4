#pragma once
// What the tree painter needs to know of a group before deciding to lay a kept picture of it
// instead of drawing it: a digest of everything that decides its pixels (see draw_digest.hpp),
// the device pixels its drawing may reach, and a guess at what drawing it costs. Worked out
// once a frame for each group, from the leaves up, and looked up as the painter walks down.
#include <cstdint>
#include <unordered_map>

#include "platform/display/group.hpp"
#include "render/draw_digest.hpp"

namespace platform {

struct SubtreeFacts {
  // False when some object in it draws in a way no digest vouches for (a game's own drawing).
  bool digestible = false;
  std::uint64_t digest = 0;
  Bounds reach;     // device pixels the drawing may touch, before any clip
  double cost = 0;  // a guess at the drawing's work, in pixels blended
};

class SubtreeFactsMemo {
 public:
  // For a width x height target at `scale` device pixels a content unit.
  SubtreeFactsMemo(int width, int height, double scale)
      : width_(width), height_(height), scale_(scale) {}

  // The facts of `group` as the painter draws it: through `toDevice` (its own transform
  // included) at `alpha` (its own included), leaving out children under a cover when
  // `skipCovered` (as the painter does outside clips).
  const SubtreeFacts& facts(const Group& group, const Affine& toDevice, double alpha,
                            bool skipCovered);

 private:
  struct Entry {
    Affine toDevice;
    double alpha;
    bool skipCovered;
    SubtreeFacts facts;
  };
  // Adds one child's share to its group's facts; false when it cannot be digested.
  bool child(const DisplayObject& o, const Affine& parentToDevice, double parentAlpha,
             bool skipCovered, Digest& d, SubtreeFacts& into);

  int width_, height_;
  double scale_;
  std::unordered_map<const Group*, Entry> memo_;
};

}  // namespace platform
