#pragma once
// One drawn character of a bitmap text: a font character cut from its font's atlas, or an
// image character (an image file; a circle when the file is missing). Its image lives in the
// text's group; the character places and sizes it.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/lifetime.hpp"
#include "text/font_descriptor.hpp"
#include "text/modifiers.hpp"

namespace vostrel::typeloom {

class BitmapTextKit;

// A character code, or "$" followed by an image's path in the resource folder.
using CharacterKey = std::variant<int, std::string>;

struct CharBox {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0, height = 0;
};

class BitmapCharacter {
 public:
  // A font character of `fontName`, or an image character for a "$" key. Its image goes on
  // top of `parent`, with a debug outline when the kit's settings ask for one.
  BitmapCharacter(BitmapTextKit& kit, platform::Group& parent, std::string_view fontName,
                  CharacterKey key);
  // Removes its image and outline from the display and counts itself out.
  ~BitmapCharacter();
  BitmapCharacter(const BitmapCharacter&) = delete;
  BitmapCharacter& operator=(const BitmapCharacter&) = delete;

  // Places the pen (top-left of its box) and sizes it to `height`; an absent value keeps the
  // current one.
  void moveTo(std::optional<double> x, std::optional<double> y,
              std::optional<double> height = std::nullopt);
  void moveBy(double dx, double dy);
  // Places it again at its pen and height, then applies the record's scales, offsets (font
  // pixels, scaled with the character), rotation and alpha.
  void modify(const ModifierRecord& record);
  // White and opaque when there is none.
  void setTintColor(std::optional<platform::Color> tint);
  void setBlendMode(platform::BlendMode mode);
  // The stored scales of a text reach the characters only through a modifier's record.
  void setXScale(double) {}
  void setYScale(double) {}

  platform::DisplayObject* getImage() const { return image_.get(); }
  const CharBox& getBoundingBox() const { return box_; }
  const CharacterKey& getCharacter() const { return key_; }
  const CharInfo& info() const { return *info_; }
  double basePhysicalHeight() const { return basePhysicalHeight_; }
  double actualHeight() const { return actualHeight_; }
  double scale() const { return actualHeight_ / basePhysicalHeight_; }
  const Padding& padding() const { return padding_; }
  double xDefault() const { return xDefault_; }
  double yDefault() const { return yDefault_; }

 private:
  void makeImageCharacter(platform::Group& parent, const std::string& path);

  BitmapTextKit& kit_;
  CharacterKey key_;
  platform::Ref<platform::DisplayObject> image_;
  platform::Ref<platform::Rect> outline_;
  const CharInfo* info_ = nullptr;
  CharInfo ownInfo_;  // an image character's
  double imageHeight_ = 0;  // unscaled
  double basePhysicalHeight_ = 1;
  double actualHeight_ = 1;
  Padding padding_;
  double xDefault_ = 0, yDefault_ = 0;
  CharBox box_;
};

}  // namespace vostrel::typeloom
