#pragma once
// A digest of everything that decides how a subtree draws: each object's place, alpha, blend,
// filter, mask and content, from the root down, in drawing order. Two walks that give the same
// digest draw the same pixels, so a capture taken for one can stand for the other.
//
// Only the kinds of objects whose whole drawing state is known here are digested (shapes,
// images, text, sprites); a subtree showing any other kind (a game's own drawing) has no
// digest and is drawn anew every time. Objects that the painter skips (hidden, transparent, under a cover) leave
// their content out, as they leave no pixels.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/object.hpp"
#include "render/draw_digest.hpp"

namespace platform {

struct DrawSignature {
  std::uint64_t digest = 0;
  // The textures and masks the digest names by address, held so that no other one can take
  // one of those addresses while the digest is kept.
  HeldResources held;
};

// `parentToDevice` maps the root's parent to the target's pixels, a width x height image.
// `rootAlphaApart`: the root is drawn at full alpha whatever its own, which is left out.
std::optional<DrawSignature> drawSignature(const DisplayObject& root, const Affine& parentToDevice,
                                           int width, int height, bool rootAlphaApart = false);

}  // namespace platform
