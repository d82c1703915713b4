// FOCUS: the unit gathers itself, shaking off what slows it, for an attack bonus to the end of
// its next turn, a heal and, for a hero, a speed bonus. ASSIST: the unit helps an ally out of
// trouble and heals it.
#include <cmath>
#include <string>

#include "battle/skills/basic_skills.hpp"
#include "battle/skills/hero_skill_kit.hpp"
#include "battle/units/character.hpp"
#include "util/util_tables.hpp"

namespace vostrel::battle::skills {

namespace {

namespace T = C::EFFECTS::TARGET;

constexpr int kAttackDeltaTurns = 2;  // this turn and the next: durations count the holder's
constexpr double kPercent = 100;
constexpr int kFocusSheet = 38, kAssistSheet = 41;
constexpr double kSecondAssistSheetScale = 1.5;
constexpr int kProjectileMs = 200, kProjectileGapMs = 100, kProjectiles = 3;
constexpr const char* kGreen = "green";
constexpr const char* kYellow = "yellow";

SkillEffectCue sheetCue(std::string sheet, std::string color) {
  SkillEffectCue cue;
  cue.sheet = std::move(sheet);
  cue.color = std::move(color);
  return cue;
}

// The factor of a percentage bonus: 10 % is 1.1.
double factorOf(int percent) { return (kPercent + percent) / kPercent; }

// Status changes and the heal entry are made at once; what follows is display, and `done` waits
// for the last message.
void focus(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character& unit = call.source;
  for (Status status : {Status::Bloody, Status::Burn, Status::Dizzy, Status::Prone}) {
    unit.remove(status);
  }
  const CombatExtra extra = unit.getCombatExtra(&unit);
  // Without movement a boostSpeed of 10 becomes 20, giving factor 1.2, and the speed message shows
  // the same doubled figure.
  const bool stayed = extra.moveDistance == 0;
  // Standing still doubles the speed bonus.
  const int speedPercent = stayed ? 2 * extra.boostSpeed : extra.boostSpeed;
  // The speed bonus is for heroes, while the attack bonus and the heal below go to any unit.
  if (unit.isHero()) unit.make(Status::Focused, {{"speedFactor", factorOf(speedPercent)}});
  unit.makeDelta({{"duration", kAttackDeltaTurns}, {"attackFactor", factorOf(extra.boostAttack)}});
  DamageEntry heal;
  heal.target = &unit;
  // Half of the healing boost, divided as a double so that the half survives to be rounded up: 15
  // gives 7.5, then 8.
  heal.heal = std::ceil(extra.boostHealing / 2.0);
  call.results.damageList.push_back(std::move(heal));

  const int id = unit.getId();
  // A unit that is not a hero gets one message and no outline or sheets, so `done` goes straight
  // to that message and the function must return here.
  if (!unit.isHero()) {
    presenter.playSound("playNonHeroFocus", {});
    presenter.displayMessage(id, {"FOCUS", kGreen}, std::move(done));
    return;
  }
  presenter.tintOutline(id, kGreen);
  UnitPresenter* shown = &presenter;
  // Captures a pointer and an id by value because the cues may finish after this function has
  // returned. It is handed to three cues, so the outline may be restored more than once.
  const auto restore = [shown, id] { shown->restoreOutline(id); };
  SkillEffectCue behind = sheetCue("muzzle", kGreen);
  behind.behind = true;
  SkillEffectCue added = sheetCue("muzzle", kYellow);
  added.blendMode = "add";
  for (const SkillEffectCue& cue : {sheetCue(std::to_string(kFocusSheet), kGreen), behind, added}) {
    presenter.playSkillEffect(id, cue, restore);
  }
  presenter.playSound("playCharge", {});
  // The speed message starts from the completion of the attack message, so the two appear in turn.
  // The lambda is mutable so that `done` can be moved out of it into the second message.
  presenter.displayMessage(id, {formatWhole("ATTACK\n+%d%%", extra.boostAttack), kYellow},
                           [shown, id, speedPercent, done = std::move(done)]() mutable {
                             shown->displayMessage(
                                 id, {formatWhole("SPEED\n+%d%%", speedPercent), kYellow},
                                 std::move(done));
                           });
}

// Without a target it completes at once and changes nothing. Otherwise the heal, sync and statuses
// are settled before the display starts.
void assist(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character& helper = call.source;
  if (!call.target) return done();
  Character& helped = *call.target;
  const CombatExtra extra = helper.getCombatExtra(nullptr);
  DamageEntry heal;
  heal.target = &helped;
  // The full healing boost, where focus gives half.
  heal.heal = extra.boostHealing;
  if (helper.is(Status::FieldMedic)) heal.kind = std::string(C::DAMAGE::KINDS::SERIOUS);
  call.results.damageList.push_back(std::move(heal));
  // Team sync is added to what the results already hold, and a pair with a non-hero on either side
  // adds none.
  if (helper.isHero() && helped.isHero()) call.results.teamSync += extra.assistTeamSync;
  for (Status status : {Status::Bloody, Status::Burn, Status::Hold, Status::Sleep}) {
    helped.remove(status);
  }
  helped.make(Status::Assisted);

  const int from = helper.getId(), to = helped.getId();
  presenter.tintOutline(from, kGreen);
  presenter.tintOutline(to, kGreen);
  presenter.playSound("playAssist", {});
  UnitPresenter* shown = &presenter;
  const ProjectileCue light{.image = {}, .color = kGreen, .turnDegrees = 0, .ms = kProjectileMs};
  presenter.displayProjectile(from, to, light, {});
  // The first light leaves at once above, and the loop sends the others after 100 and 200 ms,
  // making three in all.
  for (int n = 1; n < kProjectiles; ++n) {
    presenter.pause(n * kProjectileGapMs,
                    [shown, from, to, light] { shown->displayProjectile(from, to, light, {}); });
  }
  presenter.playSkillEffect(to, sheetCue(std::to_string(kAssistSheet), kGreen), {});
  SkillEffectCue larger = sheetCue(std::to_string(kAssistSheet), kGreen);
  larger.scaleX = larger.scaleY = kSecondAssistSheetScale;
  // Completion hangs on this larger sheet alone: when it ends, both outlines are restored and then
  // the skill finishes. The lights and the smaller sheet have empty callbacks.
  presenter.playSkillEffect(to, larger, [shown, from, to, done = std::move(done)] {
    shown->restoreOutline(from);
    shown->restoreOutline(to);
    done();
  });
}

using BasicApply = void (*)(UnitPresenter&, SkillCall&, Completion);

// Wraps a plain function as a table entry. The lambda keeps the presenter's address rather than a
// reference to `services`, so the presenter has to outlive the table but the services struct need
// not.
void add(SkillTable& table, const BasicSkillServices& services, int id, int target,
         BasicApply apply) {
  UnitPresenter* presenter = &services.presenter;
  util::registerOnce(table, id,
                     SkillEntry{SkillSpec::plain(target).toJson(),
                                [presenter, apply](SkillCall& call, Completion done) {
                                  apply(*presenter, call, std::move(done));
                                }});
}

}  // namespace

// Focus is registered with the unit itself as target and works on `call.source`; assist needs
// `call.target`.
void addFocusAndAssist(SkillTable& table, const BasicSkillServices& services) {
  add(table, services, C::SKILLS::FOCUS, T::SELF, focus);
  add(table, services, C::SKILLS::ASSIST, T::TARGET, assist);
}

}  // namespace vostrel::battle::skills
