// The two sprites whose sheet and timing are fixed: the muzzle flash and the old-film overlay.
// They play a fixed frame count, so their descriptors hold at least that many frames.

#include "fx/effects.hpp"

namespace vostrel::fx {
namespace {

constexpr int kMuzzleFrames = 15;
constexpr double kMuzzleMs = 500;
constexpr int kFilmFrames = 150;
constexpr double kFilmMs = 5000;
constexpr double kFilmWidthCover = 1.05;
constexpr double kFilmHeightCover = 1.15;

}  // namespace

platform::Sprite& Effects::fixedSheet(platform::Group& parent, const std::string& name,
                                      int frames, double timeMs) {
  const auto info = sheets_.load(name);
  if (info->frameCount() < frames) {
    throw fx_sheets::MissingSheet("effect sheet " + name + " has " +
                                  std::to_string(info->frameCount()) + " frames, " +
                                  std::to_string(frames) + " are played");
  }
  platform::SpriteSequence sequence{
      .name = name, .start = 1, .count = frames, .time = timeMs, .loopCount = 0};
  return parent.add<platform::Sprite>(runtime_, pictures_.sheet(name, info->getSheet()),
                                      std::move(sequence));
}

platform::Sprite& Effects::muzzleEffect(platform::Group& parent) {
  platform::Sprite& sprite = fixedSheet(parent, "muzzle", kMuzzleFrames, kMuzzleMs);
  sprite.blendMode = platform::BlendMode::Add;
  return sprite;
}

platform::Sprite& Effects::filmEffect(platform::Group& parent) {
  platform::Sprite& sprite = fixedSheet(parent, "film", kFilmFrames, kFilmMs);
  sprite.blendMode = platform::BlendMode::Multiply;
  // Scaled by its first frame's size: every frame of the film has one size.
  sprite.xScale = screen_.width() / sprite.width() * kFilmWidthCover;
  sprite.yScale = screen_.height() / sprite.height() * kFilmHeightCover;
  sprite.anchorY = 0;
  sprite.x = centre().x;
  sprite.y = screen_.yMin;
  return sprite;
}

}  // namespace vostrel::fx
