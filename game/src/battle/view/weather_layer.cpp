/*
 * Turns the stored battle weather into light rays, particle emitters and a wind field.
 * setWeatherType and setDark record the state, and startRendering reads it and calls the matching
 * start methods; setDark also starts the moon rays itself when they apply. The particle start
 * methods build types through a texture callback, define them by name, place emitters in the
 * floor, middle or screen group and then start them by name. Those names are the link to what is
 * running, so stopRendering works from the shared emitter list. newBackground joins a layer to its
 * background.
 */
#include "battle/view/weather_layer.hpp"

#include "assets/placeholder.hpp"
#include "battle/view/weather_particles.hpp"
#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/patches_easing.hpp"
#include "ui/animations.hpp"

namespace vostrel::battle {
namespace {

namespace Env = C::ENVIRONMENT;
using platform::Property;

constexpr double kRayGroupY = -80;
constexpr double kRaySize = 250;
constexpr double kRayAlpha = 0.5;
constexpr double kRaySwingY = 25;
struct Ray {
  double startX;
  double toX;  // a share of the visible width for the first ray, else units
  bool widthShare;
  double xMs, yMs;
};
// With a visible width of 1000 the first ray heads for x 750, while the other two use 150 and -180
// as they stand. The second ray starts at its own x target, so only its y changes.
constexpr std::array<Ray, 3> kRays{{{0, 0.75, true, 90000, 3000},
                                    {150, 150, false, 20000, 5000},
                                    {-120, -180, false, 20000, 5000}}};

constexpr double kEmissionMs = 99999;
constexpr double kWindRadius = 800;
constexpr double kWindDirection = 275;

constexpr platform::Color kCyan{0, 1, 1, 1};
constexpr platform::Color kPaleGrey{0.6, 0.6, 0.6, 1};
constexpr platform::Color kWetDust{0.4, 0.4, 0.5, 1};
constexpr platform::Color kNightDust{0, 0, 1, 0.5};
constexpr platform::Color kDryDust{0.7, 0.7, 0, 1};
constexpr platform::Color kStormDust{0.9, 0.9, 0, 1};

struct Storm {
  double strength, amount;
};

// Serves both as the test for a dusty wind and as the source of its numbers: no wind, or a wind
// without a case here, gives nothing. The amount is the air dust per second, and the floor gets
// half of it.
std::optional<Storm> stormOf(std::optional<int> wind) {
  if (!wind) return std::nullopt;
  switch (*wind) {
    case Env::WINDY: return Storm{10, 5};
    case Env::STRONG: return Storm{15, 20};
    case Env::STORM: return Storm{20, 30};
    default: return std::nullopt;
  }
}

}  // namespace

// Copying the uses copies references, so the assets, tweens and particles must outlive the layer,
// and so must the background. The groups are added to the parent, and the layer keeps plain
// pointers to them; the ray group is made later, inside the screen group.
WeatherLayer::WeatherLayer(const WeatherLayerUses& uses, Background& background, platform::Group& parent, bool dark)
    : uses_(uses), background_(background), dark_(dark) {
  floor_ = &parent.add<platform::Group>();
  middle_ = &parent.add<platform::Group>();
  screen_ = &parent.add<platform::Group>();
}

WeatherLayer::~WeatherLayer() = default;

bool WeatherLayer::moonRays() const { return dark_ && moon_ == Env::FULLMOON; }

void WeatherLayer::showGroups(bool visible) {
  // The first three are set in the constructor; the ray group is the one that can be null.
  for (platform::Group* g : {floor_, middle_, screen_, sun_}) {
    if (g) g->isVisible = visible;
  }
}

// Only stores the values. Emitters already running are untouched until the next startRendering.
void WeatherLayer::setWeatherType(int weatherId, bool little, std::optional<int> windId) {
  weatherId_ = weatherId;
  little_ = little;
  windId_ = windId;
}

void WeatherLayer::setDark(bool dark, int moon, std::optional<std::string> dusk) {
  dark_ = dark;
  moon_ = moon;
  dusk_ = dusk;
  // The dusk is moved away here, so the member copy has to be taken first. Likewise moonRays reads
  // the darkness and moon stored above.
  background_.setDark(dark, std::move(dusk));
  if (moonRays()) startSun();
}

// Weather and wind are tested separately, so snow with a storm wind runs both snow and dust. A ray
// group that setDark has already filled is kept, since night rays are started there and not here.
void WeatherLayer::startRendering() {
  if (!sun_) sun_ = &screen_->add<platform::Group>();
  if (weatherId_ == Env::CLEAR && !dark_) startSun();
  if (weatherId_ == Env::RAIN) startRain(little_);
  if (weatherId_ == Env::SNOW) startSnow(little_);
  if (!windId_) return;
  if (*windId_ == Env::FOG) startFog();
  if (stormOf(windId_)) startStorm();
}

void WeatherLayer::stopRendering() {
  // Stops every listed name, whichever were started, so no record of running emitters is needed. A
  // new emitter must be added to kWeatherEmitters, or it would keep running after this.
  for (std::string_view name : kWeatherEmitters) uses_.particles.stop(name);
  uses_.particles.removeField(kWindField);
  // Keeps windField in step with the field just removed.
  wind_.reset();
  if (sun_) sun_->removeSelf();
  // Cleared so that showGroups skips the removed group and the next startRendering makes a new
  // one.
  sun_ = nullptr;
}

void WeatherLayer::startSun() {
  // Dropping the old group first lets this be called repeatedly, as setDark may do, without
  // stacking a second set of rays.
  if (sun_) sun_->removeSelf();
  sun_ = &screen_->add<platform::Group>();
  sun_->x = uses_.visible.centre().x;
  sun_->y = kRayGroupY;
  for (const Ray& r : kRays) {
    platform::Image& ray = uses_.assets.newImage(*sun_, assets::AssetClass::Weather, "sunshine", kRaySize, kRaySize);
    // Hangs the ray from its top edge, so its y places the top and not the middle.
    ray.anchorY = 0;
    ray.blendMode = platform::BlendMode::Add;
    ray.alpha = kRayAlpha;
    if (moonRays()) ray.setFillColor(platform::Color::hex(colors::cyan));
    ray.x = r.startX;
    const double toX = r.widthShare ? r.toX * uses_.visible.width() : r.toX;
    // X and y need separate repeaters because their times differ: the first ray takes 90 seconds
    // for its x swing but 3 seconds for its y swing.
    ui::makeRepeater(uses_.tweens, ray, {{Property::X, toX}}, {.time = r.xMs, .easing = cosSwing});
    ui::makeRepeater(uses_.tweens, ray, {{Property::Y, kRaySwingY}}, {.time = r.yMs, .easing = cosSwing});
  }
}

std::shared_ptr<const platform::Texture> WeatherLayer::particleTexture(const std::string& path, double w, double h) {
  if (auto found = uses_.assets.packageTexture(path)) return found;
  return assets::PlaceholderPainter().paint(assets::AssetClass::Fx, path, w, h);
}

// The type is defined before it is attached, because attaching refers to it by name alone. Kept
// apart from emit so that one emitter can carry several types, as the rain emitter does.
void WeatherLayer::attach(const std::string& emitter, const std::string& type, platform::ParticleType settings,
                          double rate) {
  uses_.particles.defineType(type, std::move(settings));
  uses_.particles.attach(emitter, type, {.perSecond = rate, .durationMs = kEmissionMs});
}

// Creates the emitter before attaching to it; the caller still has to start it by name.
void WeatherLayer::emit(platform::Group& view, const std::string& emitter, platform::Point at, double direction,
                        const std::string& type, platform::ParticleType settings, double rate) {
  uses_.particles.createEmitter(view, emitter, {.x = at.x, .y = at.y, .direction = direction, .loop = true});
  attach(emitter, type, std::move(settings), rate);
}

// Little rain cuts the falling drops from 100 + 200 to 5 + 50 per second and halves the splats.
// The texture callback captures this, but is called only while a type is being built, so it need
// not outlive the method.
void WeatherLayer::startRain(bool little) {
  const ParticleTexture tex = [this](const std::string& p, double w, double h) { return particleTexture(p, w, h); };
  const double X = uses_.visible.centre().x, T = uses_.visible.yMin;
  // The emitter sits 100 units before the visible y minimum, so the drops' emission area is
  // centred outside the screen.
  emit(*middle_, "RainDropsEmitter", {X, T - 100}, -170, "Rain", rainType(tex), little ? 5 : 100);
  attach("RainDropsEmitter", "RainDistance", rainDistanceType(tex), little ? 50 : 200);
  emit(*floor_, "RainSplatEmitter", {X, T + 400}, 0, "Splats", splatsType(tex), little ? 10 : 20);
  // A rate of 0.1 is one drop every ten seconds, whether the rain is little or not.
  emit(*screen_, "RainScreenEmitter", {X, T + 100}, 160, "ScreenDrops", screenDropsType(tex), 0.1);
  for (const char* name : {"RainDropsEmitter", "RainSplatEmitter", "RainScreenEmitter"}) uses_.particles.start(name);
}

void WeatherLayer::startSnow(bool little) {
  const ParticleTexture tex = [this](const std::string& p, double w, double h) { return particleTexture(p, w, h); };
  const platform::Color colour = dark_ ? kCyan : kPaleGrey;
  const double W = uses_.visible.width();
  // In little snow the far and close layers get a rate of 0, which leaves the flakes at 3 per
  // second as the only snowfall. All three emitters are still created and started.
  emit(*middle_, "SnowFar", {0.4 * W, 0}, 180, "Snow", snowType(tex, colour), little ? 0 : 6);
  emit(*screen_, "SnowClose", {0.4 * W, 0}, 180, "SnowClose", snowCloseType(tex, colour), little ? 0 : 6);
  emit(*middle_, "SnowFlake", {0.4 * W, -50}, 180, "SnowFlake", snowFlakeType(tex, colour), 3);
  for (const char* name : {"SnowFar", "SnowClose", "SnowFlake"}) uses_.particles.start(name);
}

void WeatherLayer::startFog() {
  const ParticleTexture tex = [this](const std::string& p, double w, double h) { return particleTexture(p, w, h); };
  const double W = uses_.visible.width(), H = uses_.visible.height();
  // The type names Fog1 and Fog2 are shared with the dust, which defines them with other settings;
  // the emitter names differ.
  emit(*floor_, "FogFloor", {0.5 * W, 0.8 * H}, 0, "Fog1", fogFloorType(tex), 10);
  emit(*middle_, "FogAir", {0.5 * W, 0.7 * H}, 0, "Fog2", fogAirType(tex), 10);
  uses_.particles.start("FogFloor");
  uses_.particles.start("FogAir");
}

void WeatherLayer::startStorm() {
  const std::optional<Storm> storm = stormOf(windId_);
  if (!storm) return;  // a wind without a strength raises no dust
  platform::Color colour = *windId_ == Env::STORM ? kStormDust : kDryDust;
  // Rain decides the colour first, then snow, then darkness, and only a dry day keeps the colour
  // chosen by wind. A storm in rain at night therefore raises wet dust, not night dust.
  if (weatherId_ == Env::RAIN) {
    colour = kWetDust;
  } else if (weatherId_ == Env::SNOW) {
    colour = dark_ ? kCyan : kPaleGrey;
  } else if (dark_) {
    colour = kNightDust;
  }
  const ParticleTexture tex = [this](const std::string& p, double w, double h) { return particleTexture(p, w, h); };
  const double W = uses_.visible.width(), H = uses_.visible.height();
  // For STORM this gives 15 floor and 30 air particles per second, for WINDY 2.5 and 5.
  emit(*floor_, "DustFloor", {0.5 * W, 0.6 * H}, 0, "Fog1", dustFloorType(tex, colour), storm->amount / 2);
  emit(*middle_, "DustAir", {0.5 * W, 0.7 * H}, 0, "Fog2", dustAirType(tex, colour), storm->amount);
  uses_.particles.start("DustFloor");
  uses_.particles.start("DustAir");
  // The field acts on types in kWindGroup, so rain and snow drift with the dust, while splats and
  // screen drops stay out of it. The copy in wind_ is what windField reports.
  wind_ = platform::ForceField{.x = 0,
                               .y = 0.8 * H,
                               .direction = kWindDirection,
                               .strength = storm->strength,
                               .radius = kWindRadius,
                               .group = kWindGroup};
  uses_.particles.setField(std::string(kWindField), *wind_);
}

std::unique_ptr<Background> newBackground(const WeatherLayerUses& uses, platform::Group& weatherParent,
                                          int backgroundId, bool dark) {
  auto background = std::make_unique<Background>(uses.assets, uses.visible, backgroundId, dark);
  // The background must exist first, as the layer keeps a reference to it. It lives on the heap,
  // so returning the pointer does not move it and the reference stays good.
  background->setWeather(std::make_unique<WeatherLayer>(uses, *background, weatherParent, dark));
  return background;
}

}  // namespace vostrel::battle
