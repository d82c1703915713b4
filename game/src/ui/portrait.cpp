/*
 * Makes a character's picture at a fixed 90 x 90 and resizes it by scale alone: a width of 45
 * gives an xScale of 0.5.
 */
#include "ui/portrait.hpp"

namespace vostrel::ui {
namespace {
constexpr double kPortraitSize = 90;
}

platform::Image& portrait(platform::Group& parent, assets::AssetManager& assets, long charId,
                          double width, double height) {
  platform::Image& picture =
      assets.newImage(parent, assets::AssetClass::Portraits, charId, kPortraitSize, kPortraitSize);
  picture.xScale = width / kPortraitSize;
  picture.yScale = height / kPortraitSize;
  return picture;
}

}  // namespace vostrel::ui
