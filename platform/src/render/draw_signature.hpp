#pragma once
// A digest of everything that decides how a subtree draws: each object's place, alpha, blend,
// filter, mask and content, from the root down, in drawing order. Two walks that give the same
// digest draw the same pixels, so a capture taken for one can stand for the other.
//
// Only the kinds of objects whose whole drawing state is known here are digested; a subtree
// showing any other kind (text, sprites, a game's own drawing) has no digest and is drawn anew
// every time. Objects that the painter skips (hidden, transparent, under a cover) leave
// their content out, as they leave no pixels.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/mask.hpp"
#include "platform/display/object.hpp"
#include "platform/display/texture.hpp"

namespace platform {

struct DrawSignature {
  std::uint64_t digest = 0;
  // The textures the digest names by address, held so that no other texture can take one of
  // those addresses while the digest is kept.
  std::vector<std::shared_ptr<const Texture>> textures;
  // Likewise the masks.
  std::vector<std::shared_ptr<const Mask>> masks;
};

// `parentToDevice` maps the root's parent to the target's pixels, a width x height image.
// `rootAlphaApart`: the root is drawn at full alpha whatever its own, which is left out.
std::optional<DrawSignature> drawSignature(const DisplayObject& root, const Affine& parentToDevice,
                                           int width, int height, bool rootAlphaApart = false);

}  // namespace platform
