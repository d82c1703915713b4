/*
 * Couples two looping sounds with an endlessly swelling picture and ends them together. The
 * constructor keeps the sound channels and a weak hold on the picture, which stop() uses to take
 * both down.
 */
#include "fx/heart_beat.hpp"

#include "core/colors.hpp"
#include "ui/animations.hpp"

namespace vostrel::fx {
namespace {

constexpr double kCover = 1.2;
constexpr double kSwellScale = 1.5;
constexpr double kSwellMs = 1500;
constexpr double kFadeMs = 300;

}  // namespace

HeartBeatFilter::HeartBeatFilter(Effects& effects, dorvex::Audio& audio,
                                 platform::Group& parent)
    : tweens_(effects.runtime().tweens()), audio_(audio) {
  heart_ = audio_.playHeart({.loops = -1, .volume = 0.3});
  breathing_ = audio_.playBreathing({.loops = -1, .volume = 0.1});

  const platform::Bounds screen = effects.screen();
  // At 1.2 times the screen, the picture overlaps the edges by a tenth of the screen's size on
  // every side even before it swells.
  platform::Image& image =
      effects.assets().newImage(parent, assets::AssetClass::Base, "filter_inverse", screen.width() * kCover,
                      screen.height() * kCover);
  image.x = effects.centre().x;
  image.y = effects.centre().y;
  image.setFillColor(platform::Color::hex(colors::red));
  image.blendMode = platform::BlendMode::Add;
  ui::makeRepeater(tweens_, image,
                   {{platform::Property::XScale, kSwellScale},
                    {platform::Property::YScale, kSwellScale}},
                   {.time = kSwellMs});
  image_ = image;
}

void HeartBeatFilter::stop() {
  if (stopped_) return;
  stopped_ = true;
  for (platform::Channel channel : {heart_, breathing_}) {
    if (channel) audio_.stop(channel);
  }
  // The picture may already have gone with its parent; the sounds are stopped either way.
  if (platform::Image* image = image_.get()) {
    // The swelling repeats without end, so it is cancelled before the fade takes over the picture.
    tweens_.cancel(*image);
    tweens_.to(*image, {{platform::Property::Alpha, 0}}, {.time = kFadeMs, .cleanUp = true});
  }
}

}  // namespace vostrel::fx
