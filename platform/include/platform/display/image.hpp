#pragma once
// An image: a texture shown in a box, by default one content unit per pixel. The fill colour
// tints it (each channel multiplied); its alpha fades the image like the object's alpha.
#include <memory>

#include "platform/display/object.hpp"
#include "platform/display/paint.hpp"
#include "platform/display/texture.hpp"

namespace platform {

class Image : public DisplayObject {
 public:
  explicit Image(std::shared_ptr<const Texture> texture);
  Image(std::shared_ptr<const Texture> texture, double width, double height);
  ~Image() override;

  const std::shared_ptr<const Texture>& texture() const { return texture_; }
  // Shows another texture in the same box.
  void setTexture(std::shared_ptr<const Texture> texture);

  double width() const override { return width_; }
  double height() const override { return height_; }
  void setWidth(double w) override { width_ = w; }
  void setHeight(double h) override { height_ = h; }
  void setFillColor(Color c) override;
  Bounds localBounds() const override { return anchoredBox(width_, height_); }
  void draw(RenderContext& ctx) const override;

  // Moves the corners freely; the picture stretches over two triangles (drawn by cairo).
  QuadCorners corners;
  // Whether every texel it shows is opaque (its tint's alpha aside).
  bool showsOpaqueTexels() const;

 private:
  void rebuildPaint();

  struct Paint;
  std::unique_ptr<Paint> paint_;
  std::shared_ptr<const Texture> texture_;
  double width_, height_;
};

}  // namespace platform
