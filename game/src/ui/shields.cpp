/*
 * Shows and hides full-screen touch blockers, tracked by name in a registry of weak references.
 * showShield() returns the live shield of a name or builds, fades in and registers a new one;
 * hideShield() unregisters it first, then fades it and removes it by timer. The display owns the
 * shields, so each lookup goes through registered(), which also gives null for one that has
 * vanished with its group.
 */
#include "ui/shields.hpp"

#include <source_location>
#include <utility>
#include <vector>

#include "util/patches_assert.hpp"
#include "util/patches_tags.hpp"
#include "platform/log.hpp"

namespace vostrel::ui {

using platform::Property;

Shield* Shields::registered(std::string_view name) const {
  const auto found = registry_.find(name);
  // A shield taken out of the display with its group is gone, registered or not.
  return found == registry_.end() ? nullptr : found->second.get();
}

bool Shields::isShowShield(std::string_view name) const { return registered(name) != nullptr; }

// The options matter only for a new shield; for a live one even onComplete is never called.
Shield& Shields::showShield(platform::Group* group, ShieldOptions options) {
  if (Shield* shown = registered(options.name)) return *shown;

  const platform::Bounds screen = runtime_.screenBounds();
  Shield& shield = runtime_.stage().add<Shield>(options.name, screen.width(), screen.height());
  detail::tagKind(shield, "RECT", std::source_location::current());
  shield.x = screen.xMin + screen.width() / 2;
  shield.y = screen.yMin + screen.height() / 2;
  shield.isHitTestable = true;
  const bool tinted = options.color.has_value();
  shield.setFillColor(options.color.value_or(platform::Color::black()));
  shield.blendMode =
      options.blendMode.value_or(tinted ? platform::BlendMode::Add : platform::BlendMode::Multiply);
  const double alpha = options.alpha.value_or(tinted ? 0.5 : 0.2);
  shield.onTouch_ = std::move(options.onTouch);

  if (!options.ignoreTouch) {
    shield.touch.add([this, &shield](const platform::TouchEvent& e) { return onTouch(shield, e); },
                     lifetime_.watch());
    shield.tap.add([this, &shield](const platform::TapEvent& e) { return onTouch(shield, e); },
                   lifetime_.watch());
  }

  platform::TweenOptions fade{.time = options.time};
  if (options.onComplete) {
    fade.onComplete = [done = std::move(options.onComplete)](platform::DisplayObject&) { done(); };
  }
  if (options.time <= 0) {
    shield.alpha = alpha;
  } else {
    shield.alpha = 0;
  }
  // With a time of 0 the alpha is already right, and the tween runs only to deliver onComplete.
  // Without a callback either, no tween is needed.
  if (options.time > 0 || fade.onComplete) {
    runtime_.tweens().to(shield, {{Property::Alpha, alpha}}, std::move(fade));
  }

  // Assigns rather than inserts, because a dead reference may still sit under this name and a
  // plain insert would keep it.
  registry_.insert_or_assign(options.name, platform::Ref<Shield>(shield));
  if (group) group->insert(shield);
  return shield;
}

bool Shields::onTouch(Shield& shield, const ShieldEvent& event) {
  // A fading shield still swallows touches but no longer passes them to its hook.
  if (!shield.hiding_ && shield.onTouch_) shield.onTouch_(event);
  return true;  // nothing below a shield hears the touch
}

Shield* Shields::hideShield(HideShieldOptions options) {
  Shield* shield = registered(options.name);
  // Erased before the fade starts, so a show of the same name during it builds a new shield. The
  // pointer stays good, as the registry does not own the shield.
  registry_.erase(options.name);
  if (!shield) {
    if (options.onComplete) options.onComplete();
    return nullptr;
  }
  shield->hiding_ = true;
  runtime_.tweens().to(*shield, {{Property::Alpha, 0}}, {.time = options.time});
  // A timer, not the tween's completion: the caller hears the end even when the shield left
  // the display with its group meanwhile.
  runtime_.timers().start(options.time,
                          [ref = platform::Ref<Shield>(shield),
                           done = std::move(options.onComplete)](const platform::TimerEvent&) {
                            if (Shield* s = ref.get()) s->removeSelf();
                            if (done) done();
                          });
  return shield;
}

// Covers the registered shields. One already fading has left the registry, and its timer removes
// it without using this object.
Shields::~Shields() {
  for (auto& [name, ref] : registry_) {
    if (Shield* shield = ref.get()) shield->removeSelf();
  }
}

void Shields::hideAllShield() {
  // The names are copied first because hideShield() erases from the registry, which would break a
  // loop running over it.
  std::vector<std::string> names;
  for (const auto& [name, ref] : registry_) names.push_back(name);
  for (const std::string& name : names) {
    platform::print("INFO", "hiding", name);
    hideShield({.name = name});
  }
}

void Shields::init() {
  (void)protectedCall([this] { hideAllShield(); });
}

}  // namespace vostrel::ui
