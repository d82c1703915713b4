/*
 * Finds the topmost child of a group that alone fills the target with opaque pixels, so that
 * nothing beneath it can show. coverIndex walks the children from the top and coversTarget judges
 * each, going down into nested groups. Cases it cannot settle simply count as not covering.
 */
#include "render/cover.hpp"

#include <typeinfo>
#include <variant>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/filters/apply.hpp"

namespace platform {

const Filter* activeFilter(const DisplayObject& object) {
  const Filter* filter = object.filter();
  return filter && !filterIsNoOp(*filter) ? filter : nullptr;
}

bool needsLayer(const DisplayObject& object) {
  return object.drawsAsLayer || object.mask() != nullptr || activeFilter(object) != nullptr;
}

bool coversTarget(const DisplayObject& object, const Affine& parentToDevice, double parentAlpha,
                  int width, int height, int depth) {
  if (parentAlpha < 1 || !object.isVisible || object.alpha < 1 ||
      object.blendMode != BlendMode::Normal || needsLayer(object)) {
    return false;
  }
  const Affine toDevice = parentToDevice * object.localTransform();
  if (object.isGroup()) {
    const auto& group = static_cast<const Group&>(object);
    // Depth limits how far nested groups are searched; at 0 a group counts as not covering. A
    // clipping group might cut its child short.
    if (depth == 0 || group.clips() || !toDevice.invertible()) return false;
    for (std::size_t i = group.numChildren(); i-- > 0;) {
      // Alpha is passed as 1 because the checks above have ruled out any fading so far.
      if (coversTarget(group.child(i), toDevice, 1, width, height, depth - 1)) return true;
    }
    return false;
  }
  // A turned or skewed box would not fill the corners of its bounds.
  if (toDevice.b != 0 || toDevice.c != 0) return false;
  // Compares the exact type, so a class derived from Image does not pass as one.
  if (typeid(object) == typeid(Image)) {
    // Opaque texels sampled anywhere within the box, edge texels extended, stay opaque.
    const auto& image = static_cast<const Image&>(object);
    if (!image.showsOpaqueTexels() || image.fillColor().a < 1 || image.corners.any()) {
      return false;
    }
  } else {
    const Rect* plain = drawnAsRect(object);
    if (!plain) return false;
    const auto* color = std::get_if<Color>(&plain->fillPaint());
    if (!color || color->a < 1 || plain->corners.any()) return false;
  }
  const Bounds box = toDevice.apply(object.localBounds());
  // For a 320 by 480 target, a box from -10 to 320 across and 0 to 480 down covers; one starting
  // at 0.5 does not.
  return box.xMin <= 0 && box.yMin <= 0 && box.xMax >= width && box.yMax >= height;
}

std::optional<std::size_t> coverIndex(const Group& group, const Affine& toDevice, double alpha,
                                      int width, int height) {
  for (std::size_t i = group.numChildren(); i-- > 0;) {
    if (coversTarget(group.child(i), toDevice, alpha, width, height)) return i;
  }
  return std::nullopt;
}

}  // namespace platform
