/*
 * Draws one band of a queued gradient by clipping the rows to the gradient's own, rebuilding a
 * pixman source from the stored fixed-point values and compositing it over the target. Each call
 * builds its own pixman images, so bands share only the const gradient and the target's pixels.
 */
#include "render/queued_gradient.hpp"

#include <algorithm>
#include <cstring>

#include "render/pixman_image.hpp"

namespace platform {

void drawGradientRows(const QueuedGradient& gradient, const BlitTarget& target, int y0, int y1) {
  y0 = std::max(y0, gradient.y0);
  y1 = std::min(y1, gradient.y1);
  if (y0 >= y1) return;
  std::vector<pixman_gradient_stop_t> stops(gradient.stops.size());
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const GradientStop& stop = gradient.stops[i];
    stops[i].x = stop.offset;
    // Pixman's colour runs red, green, blue, alpha, so the alpha stored first goes last.
    stops[i].color = {stop.argb[1], stop.argb[2], stop.argb[3], stop.argb[0]};
  }
  const pixman_point_fixed_t from{gradient.from[0], gradient.from[1]};
  const pixman_point_fixed_t to{gradient.to[0], gradient.to[1]};
  const PixmanImage source(pixman_image_create_linear_gradient(&from, &to, stops.data(),
                                                               static_cast<int>(stops.size())));
  if (!source) return;
  pixman_transform_t transform;
  std::memcpy(transform.matrix, gradient.sampling.matrix, sizeof transform.matrix);
  pixman_image_set_transform(source.get(), &transform);
  pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
  const PixmanImage canvas = pixmanCanvas(target);
  // The source origin follows the clipped y0, which keeps bands seamless: with y0 = 40 and offsetY
  // = -3, the first row enters the transform as 37.
  pixman_image_composite32(PIXMAN_OP_OVER, source.get(), nullptr, canvas.get(),
                           gradient.x0 + gradient.sampling.offsetX, y0 + gradient.sampling.offsetY,
                           0, 0, gradient.x0, y0, gradient.x1 - gradient.x0, y1 - y0);
}

}  // namespace platform
