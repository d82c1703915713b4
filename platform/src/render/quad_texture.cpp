#include "render/quad_texture.hpp"

#include <cmath>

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

void paintQuad(cairo_t* cr, cairo_pattern_t* source, double width, double height,
               const std::array<Point, 4>& quad, double alpha) {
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
    cairo_save(cr);
    cairo_move_to(cr, to[0].x, to[0].y);
    cairo_line_to(cr, to[1].x, to[1].y);
    cairo_line_to(cr, to[2].x, to[2].y);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_set_source(cr, source);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  }
}

}  // namespace platform
