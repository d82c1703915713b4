/*
 * Shows a turning wait spinner over its own shield, either by direct call or through two custom
 * events. The first show builds a group and registers a frame listener that turns its parts; a
 * show while that group still exists revives it instead. Hiding waits, fades the parts, and only
 * at the end lets gone() remove the group and the shield. The parts are addressed by child index
 * throughout, the disc at 0 and the spindles at 1 to 4, so the order in which build() adds them
 * must be kept.
 */
#include "ui/spinner.hpp"

#include <source_location>

#include "core/colors.hpp"
#include "util/patches_tags.hpp"
#include "platform/display/shapes.hpp"
#include "ui/animations.hpp"

namespace vostrel::ui {

using platform::Property;

namespace {

constexpr double kSpindleSize = 120;
constexpr double kDiscRadius = 64;

// Event data may be of any shape: a missing key, a value that is not a number or a message that is
// no object falls back to the default. x, y and scale stay empty in that case, which lets build()
// choose.
SpinnerOptions optionsFrom(const platform::Json& event) {
  SpinnerOptions options;
  const auto number = [&event](const char* key) -> std::optional<double> {
    if (!event.is_object()) return std::nullopt;
    const auto found = event.find(key);
    if (found == event.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
  };
  options.x = number("x");
  options.y = number("y");
  options.scale = number("scale");
  options.xScale = number("xScale").value_or(1);
  options.yScale = number("yScale").value_or(1);
  options.delay = number("delay").value_or(0);
  return options;
}

}  // namespace

Spinner::Spinner(const Services& services, Shields& shields)
    : services_(services), runtime_(services.runtime), shields_(shields) {
  runtime_.events().addCustomListener(
      "showSpinnerFromCS",
      [this](const platform::Json& event) {
        showSpinner(optionsFrom(event));
        return platform::Json();
      },
      lifetime_.watch());
  runtime_.events().addCustomListener(
      "hideSpinnerFromCS",
      [this](const platform::Json&) {
        hideSpinner();
        return platform::Json();
      },
      lifetime_.watch());
}

Spinner::~Spinner() {
  if (platform::Group* group = group_.get()) group->removeSelf();
}

void Spinner::showSpinner(SpinnerOptions options) {
  // Shown before the group is built, so a new spinner lies above its shield. With time 0 touches
  // are blocked at once, with no fade-in.
  shields_.showShield(
      {.name = std::string(kSpinnerShield), .ignoreTouch = options.ignoreTouch, .time = 0});
  // An existing group keeps its place and scale; the new options are not applied to it.
  if (group_) {
    revive();
    return;
  }
  build(options);
}

void Spinner::build(const SpinnerOptions& options) {
  const platform::Bounds screen = runtime_.screenBounds();
  platform::Group& group = make<platform::Group>(runtime_.stage());
  group.x = options.x.value_or(screen.width() / 2);
  group.y = options.y.value_or(screen.height() / 2);
  // A given scale wins on both axes: scale 2 with xScale 3 gives 2 and 2.
  group.xScale = options.scale.value_or(options.xScale);
  group.yScale = options.scale.value_or(options.yScale);

  platform::Circle& disc = make<platform::Circle>(group, kDiscRadius);
  disc.setFillColor(platform::Color::black());
  disc.alpha = 0.5;
  disc.blendMode = platform::BlendMode::Multiply;
  for (const char* id : {"spindle1", "spindle2", "spindle3", "spindle4"}) {
    platform::Image& spindle =
        services_.assets.newImage(group, assets::AssetClass::Menu, id, kSpindleSize, kSpindleSize);
    spindle.blendMode = platform::BlendMode::Add;
    spindle.setFillColor(hexColor(colors::yellow));
  }

  runtime_.events().frame.add(
      [ref = platform::Ref<platform::Group>(group)](const platform::FrameEvent&) {
        platform::Group* g = ref.get();
        if (!g) return;
        // Bounded by both the children present and the five parts built, so kTurn is not read past
        // index 4.
        for (std::size_t i = 0; i < g->numChildren() && i < 5; ++i) {
          g->child(i).rotation += kTurn[i];
        }
      },
      group.lifetime().watch());

  // Forgets an earlier spinner's fade, so that hideSpinner() deals only with this group's.
  fadeIn_ = {};
  // The group stays invisible until the delay is over. With a delay of 500, a hide after 300
  // cancels the fade and the spinner is never seen.
  if (options.delay > 0) {
    group.alpha = 0;
    fadeIn_ =
        runtime_.tweens().to(group, {{Property::Alpha, 1}}, {.time = 300, .delay = options.delay});
  }
  group_ = group;
}

void Spinner::revive() {
  platform::Group& group = *group_;
  for (std::size_t i = 0; i < group.numChildren(); ++i) {
    platform::DisplayObject& child = group.child(i);
    // A hide may be under way. Cancelling the disc's fade also stops the gone() at its end, which
    // would take away the spinner just asked for.
    runtime_.tweens().cancel(child);
    runtime_.tweens().to(child, {{Property::XScale, 1}, {Property::YScale, 1}}, {.time = 100});
    child.alpha = 1;
    if (i > 0) makeNeon(runtime_.tweens(), child, services_.random);
  }
}

void Spinner::hideSpinner() {
  if (!group_) return;
  platform::Group& group = *group_;
  // Only while it waits or runs: cancelling a fade that has ended would be complained about.
  if (runtime_.tweens().running(fadeIn_)) runtime_.tweens().cancel(fadeIn_);
  fadeIn_ = {};
  // Clears what still runs on the parts, including an earlier hide's fades, so a second hide
  // starts its wait afresh.
  for (std::size_t i = 0; i < group.numChildren(); ++i) runtime_.tweens().cancel(group.child(i));

  // Nothing fades for the first 200 ms, so a show that follows quickly picks the spinner up before
  // it has dimmed.
  constexpr double kWait = 200;
  platform::DisplayObject& disc = group.child(0);
  for (std::size_t i = 1; i <= 3 && i < group.numChildren(); ++i) {
    runtime_.tweens().to(group.child(i),
                         {{Property::Alpha, 0}, {Property::XScale, 1.2}, {Property::YScale, 1.2}},
                         {.time = 200, .delay = kWait});
  }
  if (group.numChildren() > 4) {
    runtime_.tweens().to(group.child(4), {{Property::Alpha, 0}}, {.time = 300, .delay = kWait});
  }
  // The disc carries the completion because no part ends later: spindles 1 to 3 are done at 400
  // ms, the disc and the fourth at 500.
  runtime_.tweens().to(
      disc, {{Property::Alpha, 0}, {Property::XScale, 0.7}, {Property::YScale, 0.7}},
      {.time = 300, .delay = kWait, .onComplete = [this](platform::DisplayObject&) { gone(); }});
}

void Spinner::gone() {
  if (platform::Group* group = group_.get()) group->removeSelf();  // its rotation goes with it
  group_.reset();
  // The shield goes last, so it stays up through the whole fade.
  shields_.hideShield({.name = std::string(kSpinnerShield), .time = 0});
}

}  // namespace vostrel::ui
