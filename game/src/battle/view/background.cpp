/*
 * Builds the battle's backdrop and its two foreground strips, recolours them for the dark, and
 * shifts the strips with the device's tilt. drawBackground keeps the ungraded texture, and
 * gradeBack works from that one, so going from night to dusk doesn't lay one grade over another.
 * tilt only stores eased offsets, which reach the strips at the next animate. The image pointers
 * are null before drawing and after clear, so gradeBack and animate check them.
 */
#include "battle/view/background.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "battle/view/weather_layer.hpp"
#include "platform/filters/apply.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"

namespace vostrel::battle {
namespace {

constexpr double kBackWidth = 700, kBackHeight = 600;
constexpr double kBackBelowScreen = 80;  // the back image's bottom edge under the screen's
constexpr double kTopStripHeight = 100;
constexpr double kBottomStripHeight = 150;
constexpr double kBottomStripBelowScreen = 30;
constexpr double kStripParallaxX = 0.2, kStripParallaxY = 0.1;
constexpr double kTiltRange = 100;
// The device's up-down tilt from -0.5 (upright, and anything above) to -1 maps onto -1..1.
constexpr double kTiltUpright = -0.5, kTiltScale = 4, kTiltShift = 3;

// The sine-out easing over one unit: 100 × sin(|v| × π/2), with the sign of v.
double eased(double v) {
  // Clamping keeps the sine on its rising quarter and the result within ±100: 0.5 gives about
  // 70.7, while 2 gives 100 just as 1 does.
  const double clamped = std::clamp(v, -1.0, 1.0);
  return std::copysign(kTiltRange * std::sin(std::abs(clamped) * std::numbers::pi / 2), clamped);
}

}  // namespace

std::shared_ptr<const platform::Texture> gradedTexture(const std::shared_ptr<const platform::Texture>& texture,
                                                       const Grade& grade) {
  if (!texture) return nullptr;
  const int w = texture->pixelWidth(), h = texture->pixelHeight();
  if (w <= 0 || h <= 0) return nullptr;
  // The picture's own pixels, premultiplied: drawn once, unscaled, onto a clear canvas, which
  // goes before the graded texture is made so that the two are never held at once.
  std::vector<std::uint32_t> pixels;
  {
    platform::Stage stage;
    auto& copy = stage.add<platform::Image>(texture, w, h);
    copy.anchorX = copy.anchorY = 0;
    platform::Canvas canvas(w, h, 1);
    platform::Renderer(1).render(stage, canvas, platform::Color::clear());
    pixels = canvas.packedPixels();
  }
  // The view looks into `pixels` itself, so the filter changes them in place and the new texture
  // is made from the graded values.
  platform::PixelView view = platform::PixelView::tight(pixels.data(), w, h);
  platform::FilterScratch scratch;
  platform::applyFilter(platform::Filter::colorPolynomial(grade), view, scratch);
  return platform::Texture::fromPixels(w, h, pixels.data());
}

Background::Background(assets::AssetManager& assets, platform::Bounds visible, int backgroundId, bool isDark)
    : assets_(assets), visible_(visible), backgroundId_(backgroundId), isDay_(!isDark) {}

// Defined here, where WeatherLayer is a complete type; the header only declares it, and unique_ptr
// can't delete an incomplete one.
Background::~Background() = default;

void Background::setWeather(std::unique_ptr<WeatherLayer> weather) { weather_ = std::move(weather); }

platform::Group& Background::drawBackground(platform::Group& parent) {
  background_ = &parent.add<platform::Group>();
  back_ = &assets_.newImage(*background_, assets::AssetClass::BackgroundBack, backgroundId_, kBackWidth, kBackHeight);
  back_->anchorY = 1;
  back_->x = visible_.centre().x;
  backgroundY_ = visible_.yMin + visible_.height() + kBackBelowScreen;
  back_->y = backgroundY_;
  // Taken before any grading, as gradeBack reads it both to grade and to go back to plain.
  plainBack_ = back_->texture();
  if (!isDay_) gradeBack(nightRow(backgroundId_));
  return *background_;
}

platform::Group& Background::drawForeground(platform::Group& parent) {
  foreground_ = &parent.add<platform::Group>();
  const double w = visible_.width(), centre = visible_.centre().x;
  top_ = &assets_.newImage(*foreground_, assets::AssetClass::BackgroundTop, 0, w, kTopStripHeight);
  top_->anchorY = 0;
  top_->x = centre;
  topY_ = visible_.yMin;
  top_->y = topY_;
  top_->alpha = 0;
  bottom_ = &assets_.newImage(*foreground_, assets::AssetClass::BackgroundFront, 0, w, kBottomStripHeight);
  bottom_->anchorY = 1;
  bottom_->x = centre;
  bottomY_ = visible_.yMin + visible_.height() + kBottomStripBelowScreen;
  bottom_->y = bottomY_;
  bottom_->alpha = 0;
  if (!isDay_) {
    for (platform::Image* strip : {top_, bottom_}) {
      // With no graded texture the strip keeps its plain one. This happens once, at drawing;
      // setDark regrades the back image alone.
      if (auto graded = gradedTexture(strip->texture(), nightRow(backgroundId_))) strip->setTexture(graded);
    }
  }
  return *foreground_;
}

void Background::gradeBack(const std::optional<Grade>& grade) {
  // An unchanged grade returns early, which spares rendering and filtering the whole picture
  // again.
  if (!back_ || grade == backGrade_) return;
  backGrade_ = grade;
  if (!grade) {
    back_->setTexture(plainBack_);
    return;
  }
  if (auto graded = gradedTexture(plainBack_, *grade)) back_->setTexture(graded);
}

void Background::setDark(bool dark, std::optional<std::string> dusk) {
  isDay_ = !dark;
  isDusk_ = std::move(dusk);
  gradeBack(backgroundGrade(backgroundId_, dark, isDusk_));
}

void Background::tilt(double upDown, double leftRight) {
  // Upright, -0.5 gives -1 and so an offset of -100; -0.75 gives 0; -1 gives 1 and so 100.
  const double u = -(kTiltScale * std::min(upDown, kTiltUpright) + kTiltShift);
  upDown_ = eased(u);
  leftRight_ = eased(leftRight);
}

void Background::animate() {
  const double centre = visible_.centre().x;
  for (platform::Image* strip : {top_, bottom_}) {
    if (strip) strip->x = centre + kStripParallaxX * leftRight_;
  }
  // Moves at most 0.1 × 100 = 10 units either way, so the bottom edge, resting 30 under the
  // screen, stays at least 20 below it.
  if (bottom_) bottom_->y = bottomY_ + kStripParallaxY * upDown_;
}

void Background::clear() {
  background_ = foreground_ = nullptr;
  back_ = top_ = bottom_ = nullptr;
  plainBack_.reset();
  // Were the old grade kept, drawing again in the same dark would find it unchanged in gradeBack
  // and leave the new image plain.
  backGrade_.reset();
  attachedLayers_.clear();
}

}  // namespace vostrel::battle
