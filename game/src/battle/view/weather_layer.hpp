#pragma once
// The battle's weather around the grid: sun rays by day, cyan moon rays under a full moon at
// night, rain, snow, fog and wind-blown dust. It decides nothing: it shows what the battle
// weather says, through the platform's named particle types, emitters and the wind field
// "A1" (weather_particles.hpp maps each setting onto the particle system's).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "assets/asset_manager.hpp"
#include "battle/view/background.hpp"
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"
#include "platform/particles/particles.hpp"
#include "platform/tween.hpp"

namespace vostrel::battle {

inline constexpr std::array<std::string_view, 10> kWeatherEmitters{
    "RainDropsEmitter", "RainSplatEmitter", "RainScreenEmitter", "SnowFar", "SnowClose",
    "SnowFlake",        "FogFloor",         "FogAir",            "DustFloor", "DustAir"};
inline constexpr std::string_view kWindField = "A1";

struct WeatherLayerUses {
  assets::AssetManager& assets;
  platform::Tweens& tweens;
  platform::Particles& particles;
  platform::Bounds visible;  // the visible screen in content units
};

class WeatherLayer {
 public:
  // The four groups go on top of `parent`; the battle moves them into its views once.
  WeatherLayer(const WeatherLayerUses& uses, Background& background, platform::Group& parent, bool dark);
  ~WeatherLayer();
  WeatherLayer(const WeatherLayer&) = delete;
  WeatherLayer& operator=(const WeatherLayer&) = delete;

  void hide() { showGroups(false); }
  void show() { showGroups(true); }
  platform::Group& getFloorView() const { return *floor_; }
  platform::Group& getMiddleView() const { return *middle_; }
  platform::Group& getScreenView() const { return *screen_; }
  // The ray group; nothing before the first start or after stopRendering.
  platform::Group* sunGroup() const { return sun_; }

  // C::ENVIRONMENT values: CLEAR, RAIN, SNOW or INTERIOR; CALM, FOG, WINDY, STRONG or STORM.
  void setWeatherType(int weatherId, bool little, std::optional<int> windId);
  void setDark(bool dark, int moon, std::optional<std::string> dusk = std::nullopt);
  void startRendering();
  void stopRendering();

  void startSun();
  void startCalm() {}
  void startRain(bool little);
  void startSnow(bool little);
  void startFog();
  // Its strength comes from the stored wind; any wind without one starts no dust.
  void startStorm();

  int weatherId() const { return weatherId_; }
  bool little() const { return little_; }
  std::optional<int> windId() const { return windId_; }
  bool dark() const { return dark_; }
  int moon() const { return moon_; }
  bool moonRays() const;
  // The wind field as last set; nothing once deleted.
  const std::optional<platform::ForceField>& windField() const { return wind_; }

 private:
  void showGroups(bool visible);
  std::shared_ptr<const platform::Texture> particleTexture(const std::string& path, double w, double h);
  void emit(platform::Group& view, const std::string& emitter, platform::Point at, double direction,
            const std::string& type, platform::ParticleType settings, double rate);
  void attach(const std::string& emitter, const std::string& type, platform::ParticleType settings, double rate);

  WeatherLayerUses uses_;
  Background& background_;
  platform::Group* floor_ = nullptr;
  platform::Group* middle_ = nullptr;
  platform::Group* screen_ = nullptr;
  platform::Group* sun_ = nullptr;
  int weatherId_ = 0;
  bool little_ = false;
  std::optional<int> windId_;
  bool dark_;
  int moon_ = 0;
  std::optional<std::string> dusk_;
  std::optional<platform::ForceField> wind_;
};

// The battle's background with its weather layer, which getWeather returns.
std::unique_ptr<Background> newBackground(const WeatherLayerUses& uses, platform::Group& weatherParent,
                                          int backgroundId, bool dark = false);

}  // namespace vostrel::battle
