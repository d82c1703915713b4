#include "render/quad_texture.hpp"

#include <cmath>
#include <optional>
#include <utility>

#include "display/texture_surface.hpp"

namespace platform {

Affine mapTriangle(const std::array<Point, 3>& from, const std::array<Point, 3>& to) {
  // Both triangles as the frames (p0; p1 - p0, p2 - p0); the map is To * inverse(From).
  const Affine f{from[1].x - from[0].x, from[1].y - from[0].y, from[2].x - from[0].x,
                 from[2].y - from[0].y, from[0].x,            from[0].y};
  const Affine t{to[1].x - to[0].x, to[1].y - to[0].y, to[2].x - to[0].x,
                 to[2].y - to[0].y, to[0].x,          to[0].y};
  if (!f.invertible()) return Affine{};
  return t * f.inverse();
}

namespace {

// Calls draw(corners, userToTexel) for each triangle of the quad that shows, with the source's
// matrix set to userToTexel.
template <class Draw>
void eachTriangle(cairo_t* cr, cairo_pattern_t* source, double width, double height,
                  const std::array<Point, 4>& quad, const Draw& draw) {
  const std::array<Point, 4> texels{Point{0, 0}, Point{0, height}, Point{width, height},
                                    Point{width, 0}};
  // Split along the top-left to bottom-right diagonal.
  const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (const auto& tri : triangles) {
    const std::array<Point, 3> from{texels[tri[0]], texels[tri[1]], texels[tri[2]]};
    const std::array<Point, 3> to{quad[tri[0]], quad[tri[1]], quad[tri[2]]};
    const Affine toUser = mapTriangle(from, to);
    if (!toUser.invertible()) continue;
    const Affine toTexel = toUser.inverse();
    const cairo_matrix_t m{toTexel.a, toTexel.b, toTexel.c, toTexel.d, toTexel.tx, toTexel.ty};
    cairo_pattern_set_matrix(source, &m);
    if (!samplable(cr, source)) continue;
    draw(to, m);
  }
}

// The picture's pixels when the context lets its triangles go to the worker threads: laid
// with over, outside any clip, by a painter that queues sprites.
cairo_surface_t* deferrableTexture(RenderContext& ctx, cairo_pattern_t* source) {
  if (!ctx.sprites || ctx.clipped || cairo_get_operator(ctx.cr) != CAIRO_OPERATOR_OVER) {
    return nullptr;
  }
  cairo_surface_t* texture = nullptr;
  if (cairo_pattern_get_surface(source, &texture) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(texture) != CAIRO_SURFACE_TYPE_IMAGE) {
    return nullptr;
  }
  cairo_surface_flush(texture);
  return texture;
}

}  // namespace

void paintQuad(cairo_t* cr, cairo_pattern_t* source, double width, double height,
               const std::array<Point, 4>& quad, double alpha) {
  eachTriangle(cr, source, width, height, quad,
               [&](const std::array<Point, 3>& to, const cairo_matrix_t&) {
                 paintTriangle(cr, source, to, alpha);
               });
}

void paintQuad(RenderContext& ctx, cairo_pattern_t* source, double width, double height,
               const std::array<Point, 4>& quad, double alpha) {
  cairo_surface_t* texture = deferrableTexture(ctx, source);
  if (!texture) {
    paintQuad(ctx.cairo(), source, width, height, quad, alpha);
    return;
  }
  cairo_matrix_t userToDevice;
  cairo_get_matrix(ctx.cr, &userToDevice);
  const auto defer = [&](const std::array<Point, 3>& to, const cairo_matrix_t& userToTexel) {
    DeferredTriangle triangle;
    triangle.texture = texture;
    triangle.filter = cairo_pattern_get_filter(source);
    triangle.extend = cairo_pattern_get_extend(source);
    triangle.userToDevice = userToDevice;
    triangle.userToTexel = userToTexel;
    triangle.corners = to;
    triangle.alpha = alpha;
    if (ctx.sprites->addTriangle(triangle)) return;
    // No scratch is free until all that is queued is drawn.
    const std::optional<Bounds> within = std::exchange(ctx.drawsWithin, std::nullopt);
    cairo_t* cr = ctx.cairo();
    ctx.drawsWithin = within;
    if (!ctx.sprites->addTriangle(triangle)) paintTriangle(cr, source, to, alpha);
  };
  eachTriangle(ctx.cr, source, width, height, quad, defer);
}

}  // namespace platform
