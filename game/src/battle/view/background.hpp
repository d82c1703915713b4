#pragma once
// The scenery behind the battle grid: the back image chosen by the mission's background id,
// two foreground strips that carry the tilt parallax, and the back image's grading for night
// and dusk. A grade is worked out into a texture of its own once, when setDark changes it, so
// drawing a graded background costs what drawing the plain one does.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/rules/grading_tables.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/geometry.hpp"

namespace vostrel::battle {

class WeatherLayer;

class Background {
 public:
  // `visible`: the visible screen in content units (letterbox margins included).
  Background(assets::AssetManager& assets, platform::Bounds visible, int backgroundId, bool isDark = false);
  ~Background();
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  // Called once each, before the first setDark; the groups go on top of `parent`.
  platform::Group& drawBackground(platform::Group& parent);
  platform::Group& drawForeground(platform::Group& parent);
  platform::Group* getStage() const { return background_; }
  void attachLayer(platform::Group& layer) { attachedLayers_.push_back(&layer); }
  const std::vector<platform::Group*>& attachedLayers() const { return attachedLayers_; }

  // A dusk key ("morning", "evening"); an empty text stands for a dusk naming no entry.
  void setDark(bool dark, std::optional<std::string> dusk = std::nullopt);
  // The parallax step: the strips follow the last tilt.
  void animate();
  // Two tilt components of the device.
  void tilt(double upDown, double leftRight);
  // Forgets the battle's state; the battle controller removes its own views.
  void clear();

  int backgroundId() const { return backgroundId_; }
  bool isDay() const { return isDay_; }
  const std::optional<std::string>& isDusk() const { return isDusk_; }
  // What the back image is graded with now; nothing when it shows as it is.
  const std::optional<Grade>& backGrade() const { return backGrade_; }
  platform::Image* backImage() const { return back_; }
  platform::Image* topStrip() const { return top_; }
  platform::Image* bottomStrip() const { return bottom_; }
  double backgroundY() const { return backgroundY_; }
  double topY() const { return topY_; }
  double bottomY() const { return bottomY_; }
  double upDown() const { return upDown_; }
  double leftRight() const { return leftRight_; }

  // Set by newBackground.
  WeatherLayer* getWeather() const { return weather_.get(); }
  void setWeather(std::unique_ptr<WeatherLayer> weather);

 private:
  void gradeBack(const std::optional<Grade>& grade);

  assets::AssetManager& assets_;
  platform::Bounds visible_;
  int backgroundId_;
  bool isDay_;
  std::optional<std::string> isDusk_;
  platform::Group* background_ = nullptr;
  platform::Group* foreground_ = nullptr;
  platform::Image* back_ = nullptr;
  platform::Image* top_ = nullptr;
  platform::Image* bottom_ = nullptr;
  std::shared_ptr<const platform::Texture> plainBack_;
  std::optional<Grade> backGrade_;
  std::vector<platform::Group*> attachedLayers_;
  double backgroundY_ = 0, topY_ = 0, bottomY_ = 0;
  // At most one battle exists at a time, so the parallax lives with its background.
  double upDown_ = 0, leftRight_ = 0;
  std::unique_ptr<WeatherLayer> weather_;
};

// A texture with the colour polynomial applied to its pixels; nothing for an empty one.
std::shared_ptr<const platform::Texture> gradedTexture(const std::shared_ptr<const platform::Texture>& texture,
                                                       const Grade& grade);

}  // namespace vostrel::battle
