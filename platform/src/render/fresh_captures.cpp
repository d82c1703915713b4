/*
 * Records which children of a group a capture shows, and later tells whether a drawing of the
 * group would repeat them. freshCapture stores the children from the cover on, in order, with a
 * digest for each; capturedRunEnd walks the same children again and compares. Any doubt ends in no
 * capture or in `first`, so that the children are simply drawn.
 */
#include "render/fresh_captures.hpp"

#include <utility>

#include "render/cover.hpp"
#include "render/draw_signature.hpp"

namespace platform {
namespace {

// An object that leaves no pixel: hidden, clear, or a group of such (a post effect's own group
// while its base is captured, before its still goes in).
bool drawsNothing(const DisplayObject& object) {
  if (!object.isVisible || object.alpha <= 0) return true;
  if (!object.isGroup()) return false;
  const auto& group = static_cast<const Group&>(object);
  // A group without children falls through to true.
  for (std::size_t i = 0; i < group.numChildren(); ++i) {
    if (!drawsNothing(group.child(i))) return false;
  }
  return true;
}

}  // namespace

std::optional<FreshCapture> freshCapture(const DisplayObject& object, const Affine& parentToPixels,
                                         std::shared_ptr<const Texture> texture) {
  if (!texture || !object.isGroup() || !object.isVisible || needsLayer(object)) return std::nullopt;
  const auto& group = static_cast<const Group&>(object);
  if (group.clips()) return std::nullopt;
  // The children's parent matrix, which drawSignature makes part of each digest.
  const Affine toPixels = parentToPixels * group.localTransform();
  const int width = texture->pixelWidth(), height = texture->pixelHeight();
  const std::optional<std::size_t> cover =
      coverIndex(group, toPixels, group.alpha, width, height);
  if (!cover) return std::nullopt;
  FreshCapture fresh;
  fresh.group = &group;
  fresh.width = width;
  fresh.height = height;
  // The children at the end that drew nothing are left out: the frame draws them, changed or not.
  std::size_t end = group.numChildren();
  while (end > *cover && drawsNothing(group.child(end - 1))) --end;
  for (std::size_t i = *cover; i < end; ++i) {
    std::optional<DrawSignature> signature = drawSignature(group.child(i), toPixels, width, height);
    // One child without a digest gives up the whole capture, as its pixels are already mixed into
    // the texture.
    if (!signature) return std::nullopt;
    fresh.run.push_back(&group.child(i));
    fresh.digests.push_back(signature->digest);
    for (auto& t : signature->held.textures) fresh.held.textures.push_back(std::move(t));
    for (auto& m : signature->held.masks) fresh.held.masks.push_back(std::move(m));
  }
  fresh.texture = std::move(texture);
  return fresh;
}

std::size_t capturedRunEnd(const FreshCapture& fresh, const Group& group, std::size_t first,
                           const Affine& toDevice, int width, int height) {
  const std::size_t end = first + fresh.run.size();
  // The count is checked before the loop, which would otherwise index past the last child.
  if (fresh.group != &group || fresh.width != width || fresh.height != height ||
      end > group.numChildren()) {
    return first;
  }
  for (std::size_t k = 0; k < fresh.run.size(); ++k) {
    const DisplayObject& child = group.child(first + k);
    // The same object must stand at the same place: a child inserted, removed or moved within the
    // run ends the match.
    if (&child != fresh.run[k]) return first;
    // The matrix and size are digested too, so a group that has moved since the capture fails
    // here.
    const std::optional<DrawSignature> now = drawSignature(child, toDevice, width, height);
    if (!now || now->digest != fresh.digests[k]) return first;
  }
  return end;
}

}  // namespace platform
