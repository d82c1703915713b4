#pragma once
// What the tree painter skips: objects that need a layer of their own, and children hidden
// under a sibling that paints over the whole target.
#include <cstddef>
#include <optional>

#include "platform/display/group.hpp"
#include "platform/display/object.hpp"

namespace platform {

// The object's filter, unless it leaves every image as it is.
const Filter* activeFilter(const DisplayObject& object);
// Masked, filtered and layered (drawsAsLayer) objects are drawn through an offscreen layer.
bool needsLayer(const DisplayObject& object);

// How deep below a group's children a cover is looked for: the stage holds the scene, which
// holds its backdrop; a battle's backdrop picture lies five groups below the base its post
// effect captures, with the effect's scan lines and static at the base's back.
constexpr int kCoverDepth = 5;

// Whether `object`, drawn through `parentToDevice` at the alpha it inherits, paints every pixel
// of a width x height target opaque whatever lay there: a plain, unturned rectangle filled
// with an opaque colour or an unturned image of opaque texels, covering the target whole, or
// a plain group holding one. What was drawn before it then shows nowhere.
bool coversTarget(const DisplayObject& object, const Affine& parentToDevice, double parentAlpha,
                  int width, int height, int depth = kCoverDepth);

// The last of the group's children that covers the target, drawn through the group's own
// `toDevice` at its `alpha`: the painter starts from it.
std::optional<std::size_t> coverIndex(const Group& group, const Affine& toDevice, double alpha,
                                      int width, int height);

}  // namespace platform
