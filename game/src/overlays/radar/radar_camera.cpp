/*
 * Builds the camera view's pictures once, then lets sensor callbacks rewrite them in place through
 * the references in hud_. Location readings store the fix and the distance; compass readings
 * combine that stored fix with the bearing to set the offset, which moves the marks and decides
 * whether a tap may enter. Accelerometer readings only tilt the HUD and show the gravity. The
 * pictures must exist before listening starts, and listening must end before the object goes,
 * because the callbacks hold a bare pointer to it.
 */
#include "overlays/radar/radar_camera.hpp"

#include <cmath>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/radar/encounter_brief.hpp"
#include "overlays/radar/radar_bearing.hpp"
#include "overlays/radar/radar_hud.hpp"
#include "platform/easing.hpp"
#include "platform/filters/filter.hpp"
#include "ui/animations.hpp"
#include "util/util_tables.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::BlendMode;
using platform::Json;
using platform::Property;

constexpr double kBackingAlpha = 0.5;
constexpr double kImageTurn = -90;  // the device is held in landscape
constexpr double kGlowAlpha = 0.7;
constexpr double kGlowZoomBlur = 0.1;
constexpr double kFilterAlpha = 0.8;

constexpr double kRedMarkSize = 14, kWhiteMarkSize = 12, kArrowSize = 12;
constexpr double kMarkPulseScale = 1.1;
constexpr double kMarkPulseMs = 1000;
constexpr double kWhitePulseAlpha = 0.5;

constexpr double kBorderW = 290, kBorderH = 224, kBorderPulse = 0.9;
constexpr double kBorder2W = 250, kBorder2H = 190, kBorder2Pulse = 0.8;
constexpr double kBorderPulseMs = 3000;
constexpr double kRingSize = 100, kEyeSize = 14, kEyeFromCentre = 60;
constexpr double kAimSize = 40, kAimGrowScale = 1.5, kAimMs = 1000;

constexpr double kGravityY = -104, kGoalY = -88, kCoordinatesY = 86, kDistanceY = 100;
constexpr double kHeadingsX = 60;
constexpr double kSmallText = 9, kLineText = 11;
// The banner lies below the small view's edge, so only the enlarged view shows it.
constexpr double kBannerLeft = -228, kAlertY = 126, kClassY = 146;
constexpr double kBannerW = 480, kBannerH = 56, kBannerY = 136;
constexpr double kAlertText = 14, kClassText = 12;

constexpr double kControlSize = 44, kControlX = 200, kControlAlpha = 0.5;

platform::TweenOptions swing(double ms) {
  return {.time = ms, .easing = platform::easing::continuousLoop};
}

platform::Color colourNamed(const std::string& name) {
  return hexColor(colors::get(name));
}

platform::Text& hudText(platform::Group& into, const std::string& words, double size, double x,
                        double y, bool fromLeft = false) {
  auto& text = into.add<platform::Text>(platform::TextOptions{
      .text = words, .font = std::string(fonts().calculator), .fontSize = size});
  if (fromLeft) text.anchorX = 0;
  text.x = x;
  text.y = y;
  text.setFillColor(hexColor(colors::yellow));
  return text;
}

// No encounter, or a `placeName` that is not a string, gives an empty line.
std::string placeNameOf(const Json* encounter) {
  if (!encounter) return "";
  const Json& name = util::member(*encounter, "placeName");
  return name.is_string() ? name.get<std::string>() : "";
}

}  // namespace

RadarCamera::RadarCamera(RadarCameraUses uses, platform::Group& parent, platform::Point at,
                         bool metric)
    : uses_(std::move(uses)), metric_(metric) {
  // Building comes first: listen may be handed a fix at once, and location then writes into texts
  // that build has made.
  build(parent, at);
  listen();
}

// The registered callbacks capture `this`, so none may outlive the object. After a release this
// call finds listening_ already clear and does nothing.
RadarCamera::~RadarCamera() { stopListening(); }

void RadarCamera::build(platform::Group& parent, platform::Point at) {
  auto& view = parent.add<platform::Container>(kWidth, kHeight);
  view.x = at.x;
  view.y = at.y;
  hud_.view = view;
  buildImage(view);
  buildTarget(view);
  buildHud(view);
  buildTexts(view);
}

void RadarCamera::buildImage(platform::Container& view) {
  auto& backing = view.add<platform::Rect>(kWidth, kHeight);
  backing.setFillColor(hexColor(colors::black, kBackingAlpha));
  // Turned, so its sides swap.
  auto& image = view.add<platform::Rect>(kHeight, kWidth);
  // A shape 232 wide and 298 high, turned by a quarter, covers the view's 298 by 232.
  image.rotation = kImageTurn;
  auto& glow = view.add<platform::Rect>(kHeight, kWidth);
  glow.rotation = kImageTurn;
  glow.blendMode = BlendMode::Screen;
  glow.alpha = kGlowAlpha;
  glow.setFilter(platform::Filter(platform::FilterKind::ZoomBlur).with("intensity", kGlowZoomBlur));
  for (platform::Rect* shape : {&image, &glow}) {
    // Nothing shows through until the camera's first image.
    shape->setFillColor(hexColor(colors::black, 0.0));
    // Both shapes show the same camera, the second as a blurred glow over the first. Without a
    // camera service they stay transparent and only the dark backing is seen.
    if (uses_.camera) uses_.camera->attach(*shape);
  }
  hud_.image = image;
  hud_.glow = glow;
  auto& filter = uses_.assets.newImageRect(view, AssetClass::Base, "filter", kWidth, kHeight);
  filter.alpha = kFilterAlpha;
  hud_.filter = filter;
}

void RadarCamera::buildTarget(platform::Container& view) {
  platform::Tweens& tweens = uses_.runtime.tweens();
  auto& group = view.add<platform::Group>();
  // Positions inside this group count threefold in the view, which matters for the marks' travel
  // and the arrows' places. The group turns as a whole with the roll.
  group.xScale = group.yScale = kTargetScale;
  // Hidden until heading has a bearing, a fix and a placed encounter together; before that the
  // marks would point nowhere.
  group.alpha = 0;
  hud_.targetGroup = group;

  auto& red = uses_.assets.newImageRect(group, AssetClass::Icons, "xMark", kRedMarkSize, kRedMarkSize);
  red.setFillColor(hexColor(colors::red));
  red.setFilter(platform::Filter(platform::FilterKind::Blur));
  red.blendMode = BlendMode::Screen;
  ui::makeRepeater(tweens, red, {{Property::XScale, kMarkPulseScale}, {Property::YScale, kMarkPulseScale}},
                   swing(kMarkPulseMs));
  hud_.redMark = red;
  auto& white =
      uses_.assets.newImageRect(group, AssetClass::Icons, "xMark", kWhiteMarkSize, kWhiteMarkSize);
  white.setFilter(platform::Filter(platform::FilterKind::Blur));
  white.blendMode = BlendMode::Add;
  ui::makeRepeater(tweens, white,
                   {{Property::XScale, kMarkPulseScale},
                    {Property::YScale, kMarkPulseScale},
                    {Property::Alpha, kWhitePulseAlpha}},
                   swing(kMarkPulseMs));
  hud_.whiteMark = white;

  for (const double side : {-1.0, 1.0}) {
    // The picture points right; the left one is mirrored.
    auto& arrow = uses_.assets.newImageRect(group, AssetClass::Icons, "missionGo",
                                            side * kArrowSize, kArrowSize);
    // 64 units at the group's scale of 3 is 192 from the centre, past the small view's half width
    // of 149, so a level HUD shows the arrows only once the view is enlarged.
    arrow.x = side * kArrowUnits;
    arrow.setFillColor(hexColor(colors::yellowDark));
    arrow.blendMode = BlendMode::Screen;
    arrow.isVisible = false;
    // The pulse works on alpha while heading switches isVisible, so neither overwrites the other.
    ui::makeRepeater(tweens, arrow, {{Property::Alpha, 0}}, swing(kMarkPulseMs));
    (side < 0 ? hud_.leftArrow : hud_.rightArrow) = arrow;
  }
}

void RadarCamera::buildHud(platform::Container& view) {
  platform::Tweens& tweens = uses_.runtime.tweens();
  auto& hud = view.add<platform::Group>();
  const auto look = [](platform::DisplayObject& object) {
    object.setFillColor(hexColor(colors::yellow));
    object.blendMode = BlendMode::Add;
  };
  auto& border = uses_.assets.newImageRect(hud, AssetClass::Menu, "gpsBorder", kBorderW, kBorderH);
  ui::makeRepeater(tweens, border, {{Property::XScale, kBorderPulse}, {Property::YScale, kBorderPulse}},
                   swing(kBorderPulseMs));
  auto& border2 = uses_.assets.newImageRect(hud, AssetClass::Menu, "gpsBorder2", kBorder2W, kBorder2H);
  ui::makeRepeater(tweens, border2, {{Property::YScale, kBorder2Pulse}}, swing(kBorderPulseMs));
  auto& frame = uses_.assets.newImageRect(hud, AssetClass::Menu, "gpsFrame", kWidth, kHeight);
  for (platform::Image* part : {&border, &border2, &frame}) look(*part);
  hud_.border = border;
  hud_.border2 = border2;
  hud_.frame = frame;

  // The ring and both eyes share one group, so accelerometer turns them with a single rotation.
  auto& roll = hud.add<platform::Group>();
  look(uses_.assets.newImageRect(roll, AssetClass::Menu, "gpsRotation", kRingSize, kRingSize));
  for (const double side : {-1.0, 1.0}) {
    auto& eye = uses_.assets.newImageRect(roll, AssetClass::Icons, "eye", kEyeSize, kEyeSize);
    // The ring's radius is 50 and an eye reaches 7 from its own middle, so at 60 the eyes sit just
    // outside the ring.
    eye.y = side * kEyeFromCentre;
    if (side > 0) eye.rotation = 180;  // upside down below the ring
    look(eye);
  }
  hud_.roll = roll;

  // Two copies of the aim run on the same 1000 ms: one fades out at its own size while the other
  // fades in and grows from 40 to 60 units.
  auto& fading = uses_.assets.newImageRect(hud, AssetClass::Menu, "gpsAim", kAimSize, kAimSize);
  look(fading);
  ui::makeRepeater(tweens, fading, {{Property::Alpha, 0}}, {.time = kAimMs});
  auto& growing = uses_.assets.newImageRect(hud, AssetClass::Menu, "gpsAim", kAimSize, kAimSize);
  look(growing);
  growing.alpha = 0;
  ui::makeRepeater(tweens, growing,
                   {{Property::Alpha, 1}, {Property::XScale, kAimGrowScale}, {Property::YScale, kAimGrowScale}},
                   {.time = kAimMs});
}

void RadarCamera::buildTexts(platform::Container& view) {
  const Json* encounter = uses_.target ? uses_.target() : nullptr;
  hud_.gravity = hudText(view, "", kSmallText, 0, kGravityY);
  // The place name stands here only until the first complete heading, which puts the encounter's
  // `name` in its stead.
  hud_.goal = hudText(view, placeNameOf(encounter), kLineText, 0, kGoalY);
  hud_.headings = hudText(view, kNoReading, kLineText, kHeadingsX, 0, true);
  hud_.coordinates = hudText(view, kNoReading, kSmallText, 0, kCoordinatesY);
  hud_.distance = hudText(view, kNoReading, kLineText, 0, kDistanceY);

  auto& back = uses_.assets.newImageRect(view, AssetClass::Base, "phaseBannerBack", kBannerW, kBannerH);
  back.y = kBannerY;
  // The banner's top edge is at 136 - 28 = 108, inside the small view's half height of 116, so it
  // would peep in if it were not clear until enlarge.
  back.alpha = 0;
  hud_.bannerBack = back;
  const bool trader = encounter && encounterKind(*encounter) == EncounterKind::Trader;
  hud_.alert = hudText(view, L(trader ? kTradersDetected : kOutbreakDetected), kAlertText,
                       kBannerLeft, kAlertY, true);
  hud_.classLine = hudText(view, L(kClassBannerLine), kClassText, kBannerLeft, kClassY, true);
  // Laid over the class line from the same starting point, because a text has one fill colour and
  // the class word takes its own. Heading must set both together to keep them matched.
  hud_.classWord = hudText(view, "", kClassText, kBannerLeft, kClassY, true);
}

void RadarCamera::listen() {
  listening_ = true;
  if (uses_.camera) uses_.camera->start();
  markListener_ = hud_.redMark.get()->touch.add([this](const platform::TouchEvent& event) {
    targetTouched(event);
    return true;
  });
  if (platform::device::CompassService* compass = uses_.compass) {
    // The listener is added before the service starts so that no early reading is missed. A
    // compass already running for someone else is not started again.
    compassListener_ =
        compass->headings.add([this](const platform::device::HeadingEvent& e) { heading(e); });
    if (!compass->running()) compass->start();
  }
  if (platform::device::AccelerometerService* sensor = uses_.accelerometer) {
    accelerometerListener_ = sensor->readings.add(
        [this](const platform::device::AccelerometerEvent& e) { accelerometer(e); });
    sensor->setInterval(kAccelerometerHz);
    if (!sensor->running()) sensor->start();
  }
  // Hands over the last fix it holds at once.
  uses_.gps.getLocation([this](const platform::device::LocationFix& fix) { location(fix); });
}

// Undoes listen in full and only once. The guard matters because the location handler and the
// camera are stopped without saying whose they are: a second pass, from the destructor after
// release, could cut off a newer view that has since begun listening.
void RadarCamera::stopListening() {
  if (!listening_) return;
  listening_ = false;
  if (platform::device::CompassService* compass = uses_.compass; compass && compassListener_) {
    compass->headings.remove(*compassListener_);
    // Left running for anyone else still listening.
    if (compass->headings.empty()) compass->stop();
  }
  compassListener_.reset();
  if (platform::device::AccelerometerService* sensor = uses_.accelerometer;
      sensor && accelerometerListener_) {
    // Only this view's own listener is taken off, and the sensor stops when no other remains.
    sensor->readings.remove(*accelerometerListener_);
    if (sensor->readings.empty()) sensor->stop();
  }
  accelerometerListener_.reset();
  uses_.gps.removeLocationHandler();
  if (uses_.camera) uses_.camera->stop();
  // The mark can leave the display before this object ends, so the reference is checked before it
  // is used.
  if (platform::Image* mark = hud_.redMark.get(); mark && markListener_) {
    mark->touch.remove(*markListener_);
  }
  markListener_.reset();
  for (ui::Touchable& control : controls_) control.removeTouchListener();
  // Dropped after their listeners are off; the control pictures themselves stay in the view and
  // shrink away with it.
  controls_.clear();
}

// Turns one compass reading into everything that depends on direction. With the bearing at 95 and
// the target at 80 the offset is 15: the lines turn orange, no arrow shows, the marks stand at -57
// and a tap is still refused.
void RadarCamera::heading(const platform::device::HeadingEvent& event) {
  bearing_ = deviceBearing(event.magnetic);
  const Json* encounter = uses_.target ? uses_.target() : nullptr;
  const std::optional<platform::device::LocationFix>* fix = uses_.lastFix;
  // The bearing is kept even so, but the offset stays as it was; in a new view that is 180, which
  // keeps the entry shut.
  if (!fix || !*fix || !encounter) return;
  const std::optional<platform::device::GeoPoint> at = encounterPoint(*encounter);
  if (!at) return;
  const Json& name = util::member(*encounter, "name");
  hud_.goal.get()->setText(name.is_string() ? name.get<std::string>() : "");

  const double target = GPS::calcDirection((*fix)->position(), *at);
  offset_ = bearingOffset(bearing_, target);
  platform::Text& headings = *hud_.headings.get();
  headings.setText(headingLines(target, bearing_, offset_));
  headings.setFillColor(colourNamed(headingColour(offset_)));

  // The fade starts once a view. Without the flag each reading would start another tween on the
  // same group.
  if (!targetShown_) {
    targetShown_ = true;
    uses_.runtime.tweens().to(*hud_.targetGroup.get(), {{Property::Alpha, 1}}, {.time = kTargetFadeMs});
  }

  const RadarClass cls = radarClass(*encounter);
  const std::string direction = GPS::getDirectionName(target).value_or("");
  hud_.alert.get()->setText(cls.alert);
  // The distance comes from the latest location call, not from this reading, and is still 0 if
  // none has measured one. It is held in metres and turned into feet only for this line.
  hud_.classLine.get()->setText(
      classLine(cls.word, shownDistance(distance_, metric_), metric_, direction));
  platform::Text& word = *hud_.classWord.get();
  word.setText(classWordLine(cls.word));
  word.setFillColor(colourNamed(cls.colour));

  // The minus sign sends the marks to the target's side: a device turned 10 degrees too far right
  // puts them at -38, which is 114 to the left in view units.
  const double moved = -kMarkUnitsPerDegree * offset_;
  hud_.redMark.get()->x = moved;
  hud_.whiteMark.get()->x = moved;
  hud_.redMark.get()->setFillColor(colourNamed(cls.colour));
  const TurnArrows arrows = turnArrows(offset_);
  hud_.leftArrow.get()->isVisible = arrows.left;
  hud_.rightArrow.get()->isVisible = arrows.right;
}

// Gravity of -0.9 along x and 0.25 along y gives a roll of floor(22.5) = 22. The ring and the
// target group turn by 22, while the second border turns the other way and stops at -18.
void RadarCamera::accelerometer(const platform::device::AccelerometerEvent& event) {
  hud_.gravity.get()->setText(gravityLine(event.xGravity, event.yGravity, event.zGravity));
  const int roll = rollAngle(event.xGravity, event.yGravity);
  hud_.roll.get()->rotation = roll;
  hud_.targetGroup.get()->rotation = roll;
  hud_.border2.get()->rotation = borderTurn(roll);
}

void RadarCamera::location(const platform::device::LocationFix& fix) {
  // Stored before the encounter is looked at, so that heading and later views have a fix even when
  // there is nothing to measure to now.
  if (uses_.lastFix) *uses_.lastFix = fix;
  const Json* encounter = uses_.target ? uses_.target() : nullptr;
  const std::optional<platform::device::GeoPoint> at =
      encounter ? encounterPoint(*encounter) : std::nullopt;
  // Without a placed encounter the lines and distance_ keep their previous values.
  if (!at) return;
  hud_.coordinates.get()->setText(coordinatesLine(fix.position(), *at));
  distance_ = GPS::calcDistance(fix.position(), *at);
  platform::Text& line = *hud_.distance.get();
  line.setText(distanceLine(distance_, fix.accuracy));
  line.setFillColor(colourNamed(distanceColour(distance_)));
}

void RadarCamera::targetTouched(const platform::TouchEvent& event) {
  // Only a lifted finger counts, once a view, while listening and facing the target. The starting
  // offset of 180 fails the last test, so no tap enters before a complete heading.
  if (event.phase != platform::TouchPhase::Ended || entered_ || !listening_ ||
      !withinEntryWindow(offset_)) {
    return;
  }
  // Set ahead of the callback, so a further tap cannot enter a second time.
  entered_ = true;
  uses_.runtime.tweens().to(*hud_.whiteMark.get(),
                            {{Property::XScale, kEnterGrowScale}, {Property::YScale, kEnterGrowScale}},
                            {.time = kEnterGrowMs});
  // Last: the map lets go of this view inside the call.
  if (uses_.onEnter) uses_.onEnter();
}

void RadarCamera::enlarge(platform::Group& front, platform::Bounds screen,
                          RadarCameraControls controls) {
  platform::Container& view = *hud_.view.get();
  platform::Tweens& tweens = uses_.runtime.tweens();
  tweens.to(*hud_.bannerBack.get(), {{Property::Alpha, 1}}, {.time = kBannerFadeMs});
  const platform::Point content = view.parent() ? view.parent()->localToContent({view.x, view.y})
                                                : platform::Point{view.x, view.y};
  // The position goes from the old parent's units through content units into those of `front`. It
  // has to be worked out before the insert changes the parent; otherwise the view would jump
  // before it grows.
  const platform::Point here = front.contentToLocal(content);
  front.insert(view);
  view.x = here.x;
  view.y = here.y;
  const platform::Point centre = screen.centre();
  tweens.to(view,
            {{Property::X, centre.x},
             {Property::Y, centre.y},
             {Property::Width, screen.width()},
             {Property::Height, screen.height()}},
            {.time = kEnlargeMs});
  // The filter has its own size, so it gets the same goal and time as the view to keep covering it
  // while it grows.
  tweens.to(*hud_.filter.get(), {{Property::Width, screen.width()}, {Property::Height, screen.height()}},
            {.time = kEnlargeMs});
  // At 200 from the centre and 44 wide, the controls begin at 178, beyond the small view's edge at
  // 149, and come into sight as the view widens.
  hud_.nextControl = enlargedControl(view, "gps-target", -kControlX, std::move(controls.nextTarget));
  hud_.eyeControl = enlargedControl(view, "gps-eye", kControlX, std::move(controls.eye));
}

platform::Image& RadarCamera::enlargedControl(platform::Container& view, const char* icon, double x,
                                              std::function<void()> onTap) {
  auto& control = uses_.assets.newImageRect(view, AssetClass::Icons, icon, kControlSize, kControlSize);
  control.x = x;
  control.setFillColor(hexColor(colors::black));
  control.alpha = kControlAlpha;
  control.blendMode = BlendMode::Multiply;
  // The touchable is kept in controls_ so that stopListening can take its listener off. An empty
  // `onTap` leaves a control that answers touches but does nothing.
  controls_.push_back(uses_.ui.touchable(
      control, {.onClick = [onTap = std::move(onTap)](const platform::TouchEvent&) -> ui::TouchAnswer {
        // A copy: the tap may close the view and take this control with it.
        const std::function<void()> tap = onTap;
        if (tap) tap();
        return true;
      }}));
  return control;
}

void RadarCamera::release(platform::Point home) {
  // Comes before the animation, so no reading or tap reaches this object while the pictures fade.
  // The tweens belong to the runtime and act on the pictures, so the object itself may be
  // destroyed meanwhile.
  stopListening();
  platform::Container* view = hud_.view.get();
  if (!view) return;
  // After enlarge the parent is the front group, so `home` is converted for whichever parent the
  // view has now.
  const platform::Point to = view->parent() ? view->parent()->contentToLocal(home) : home;
  platform::Tweens& tweens = uses_.runtime.tweens();
  // A growth still under way would pull the same position and size towards the screen, so it is
  // ended first.
  tweens.cancel(*view);
  tweens.to(*view,
            {{Property::X, to.x},
             {Property::Y, to.y},
             {Property::Width, kWidth},
             {Property::Height, kHeight},
             {Property::Alpha, 0}},
            {.time = kShrinkMs, .cleanUp = true});
  if (platform::Image* filter = hud_.filter.get()) {
    tweens.to(*filter, {{Property::Width, kWidth}, {Property::Height, kHeight}}, {.time = kShrinkMs});
  }
}

}  // namespace vostrel::overlays
