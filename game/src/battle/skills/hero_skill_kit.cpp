/*
 * Wraps a plain apply function and its spec into a skill table entry, and builds the banners, cues
 * and texts such functions show. An entry keeps the address of the presenter and not of the
 * services, so the presenter must outlive the table while the services object need not. The other
 * functions hold no state and can be called in any order.
 */
#include "battle/skills/hero_skill_kit.hpp"

#include <cstdio>

#include "util/util_tables.hpp"

namespace vostrel::battle::skills {

platform::Json heroSpec(int target, int filter, int reach) {
  namespace Cond = C::EFFECTS::CONDITIONS;
  return {{"target", target},
          {"filter", filter},
          {"reach", reach},
          {"conditions", {{"self", Cond::NONE}, {"other", Cond::NONE}}}};
}

void registerSkill(SkillTable& table, const AttackSkillServices& services, int id,
                   platform::Json spec, HeroApply apply) {
  UnitPresenter* presenter = &services.presenter;
  util::registerOnce(table, id,
                     SkillEntry{std::move(spec), [presenter, apply](SkillCall& call, Completion done) {
                                  apply(*presenter, call, std::move(done));
                                }});
}

std::string damageColor(std::string_view kind) {
  return std::string(C::DAMAGE::COLORS(kind));
}

void banner(UnitPresenter& presenter, const Character& unit, const std::string& text,
            const std::string& color, Completion next) {
  presenter.displayBanner(unit.getId(), {text, color}, std::move(next));
}

SkillEffectCue muzzle(const Character& shooter, int loops) {
  constexpr double kScale = 0.5, kOffsetX = 10, kOffsetY = -15, kSpeed = 0.5;
  const bool hero = shooter.isHero();
  SkillEffectCue cue;
  cue.sheet = "muzzle";
  cue.color = "yellow";
  // Scale and offset flip together: -0.5 and +10 for a hero, 0.5 and -10 for the others.
  cue.scaleX = hero ? -kScale : kScale;
  cue.scaleY = kScale;
  cue.anchorX = 1;
  cue.anchorY = 1;
  cue.offsetX = hero ? kOffsetX : -kOffsetX;
  cue.offsetY = kOffsetY;
  cue.speed = kSpeed;
  cue.loops = loops;
  return cue;
}

std::string formatWhole(const char* format, int value) {
  char text[64];
  // The format must take exactly one int; text past 63 characters is cut off.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace vostrel::battle::skills
