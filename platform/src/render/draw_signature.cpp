#include "render/draw_signature.hpp"

#include <algorithm>

#include "platform/display/group.hpp"
#include "render/cover.hpp"

namespace platform {
namespace {

struct Walk {
  Digest& d;
  int width, height;
  const DisplayObject* alphaApart = nullptr;  // drawn at full alpha: its own is left out

  // Mirrors TreePainter::paint(): what it skips, the digest skips. Below a clip or inside a
  // layer the painter skips no covered children (and measures covers against the layer), so
  // neither does the digest there: digesting more only makes fewer captures match.
  bool object(const DisplayObject& o, const Affine& parentToDevice, double parentAlpha,
              bool skipCovered) {
    if (!o.isVisible || o.alpha <= 0) return true;
    const Affine toDevice = parentToDevice * o.localTransform();
    if (!toDevice.invertible()) return true;
    digestObjectState(d, o, &o != alphaApart);
    if (!o.isGroup()) return digestLeafContent(d, o);
    const auto& group = static_cast<const Group&>(o);
    d.word(group.clips());
    if (group.clips()) d.box(group.clipBox());
    const bool skip = skipCovered && !needsLayer(o) && !group.clips();
    const double alpha = parentAlpha * std::min(o.alpha, 1.0);
    std::size_t first = 0;
    if (skip) {
      for (std::size_t i = group.numChildren(); i-- > 0;) {
        if (coversTarget(group.child(i), toDevice, alpha, width, height)) {
          first = i;
          break;
        }
      }
    }
    d.word(group.numChildren() - first);
    for (std::size_t i = first; i < group.numChildren(); ++i) {
      if (!object(group.child(i), toDevice, alpha, skip)) return false;
    }
    return true;
  }
};

}  // namespace

std::optional<DrawSignature> drawSignature(const DisplayObject& root, const Affine& parentToDevice,
                                           int width, int height, bool rootAlphaApart) {
  DrawSignature out;
  Digest d(0, &out.held);
  d.matrix(parentToDevice);
  d.word(static_cast<std::uint64_t>(width));
  d.word(static_cast<std::uint64_t>(height));
  Walk walk{d, width, height, rootAlphaApart ? &root : nullptr};
  if (!walk.object(root, parentToDevice, 1, true)) return std::nullopt;
  out.digest = d.value();
  return out;
}

}  // namespace platform
