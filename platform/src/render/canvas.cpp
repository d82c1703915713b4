/*
 * Wraps a cairo image surface and its drawing context as a canvas with a content size and a
 * whole-number scale. Pixels are 32-bit and premultiplied, alpha in the top byte, and rows lie
 * stride() bytes apart, which may be more than their width needs. packedPixels and pixel read
 * through pixels(), which flushes pending drawing first.
 */
#include "platform/render/canvas.hpp"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "render/canvas_surface.hpp"

namespace platform {

Canvas::Canvas(int contentWidth, int contentHeight, int scale)
    : contentWidth_(contentWidth), contentHeight_(contentHeight), scale_(scale),
      surface_(std::make_unique<Surface>()) {
  if (contentWidth <= 0 || contentHeight <= 0 || scale <= 0) {
    throw std::invalid_argument("canvas size and scale must be positive");
  }
  surface_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth(), pixelHeight());
  surface_->cr = cairo_create(surface_->surface);
}

// Defaulted here, where Surface is a complete type, because unique_ptr needs that to delete it.
Canvas::~Canvas() = default;
Canvas::Canvas(Canvas&&) noexcept = default;
Canvas& Canvas::operator=(Canvas&&) noexcept = default;

const std::uint32_t* Canvas::pixels() const {
  cairo_surface_flush(surface_->surface);
  return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_->surface));
}

int Canvas::stride() const { return cairo_image_surface_get_stride(surface_->surface); }

std::vector<std::uint32_t> Canvas::packedPixels() const {
  const int w = pixelWidth(), h = pixelHeight();
  std::vector<std::uint32_t> packed(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const auto* data = reinterpret_cast<const unsigned char*>(pixels());
  for (int py = 0; py < h; ++py) {
    // The stride counts bytes, so the step is taken on the byte pointer; the copy leaves any row
    // padding out.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(py) * stride());
    std::copy(row, row + w, packed.begin() + static_cast<std::ptrdiff_t>(py) * w);
  }
  return packed;
}

Color Canvas::pixel(int px, int py) const {
  if (px < 0 || py < 0 || px >= pixelWidth() || py >= pixelHeight()) return Color::clear();
  const auto* row = reinterpret_cast<const unsigned char*>(pixels()) + py * stride();
  const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[px];
  const double a = ((v >> 24) & 0xff) / 255.0;
  // Clear pixels leave before the division by alpha that undoes the premultiplying. For 0x80400000
  // alpha is 128/255, about 0.5, and red is 64/128 = 0.5.
  if (a == 0) return Color::clear();
  return Color{((v >> 16) & 0xff) / 255.0 / a, ((v >> 8) & 0xff) / 255.0 / a,
               (v & 0xff) / 255.0 / a, a};
}

std::optional<Canvas> Canvas::readPng(const std::filesystem::path& file) {
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  // On failure cairo still returns a surface object, one carrying an error status, and it has to
  // be destroyed too.
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(png);
    return std::nullopt;
  }
  Canvas canvas(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png), 1);
  // SOURCE copies colour and alpha as they are instead of blending; OVER, cairo's default, is put
  // back for later drawing.
  cairo_set_operator(canvas.surface_->cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(canvas.surface_->cr, png, 0, 0);
  cairo_paint(canvas.surface_->cr);
  cairo_set_operator(canvas.surface_->cr, CAIRO_OPERATOR_OVER);
  // Gives up only this function's reference; the context holds its own while the picture is its
  // source.
  cairo_surface_destroy(png);
  return canvas;
}

bool Canvas::writePng(const std::filesystem::path& file, std::string* error) const {
  cairo_surface_flush(surface_->surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface_->surface, file.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cannot write " + file.string() + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace platform
