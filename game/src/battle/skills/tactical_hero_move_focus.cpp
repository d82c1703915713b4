// The heroes' move abilities, which fire in the combat step of the hero's own actions, and
// their focus abilities, which follow the universal focus.
#include <optional>
#include <string>
#include <vector>

#include "battle/skills/hero_skill_kit.hpp"
#include "battle/skills/tactical_hero.hpp"
#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {

namespace {

namespace H = C::CHARACTERS::HEROES;
namespace Cond = C::EFFECTS::CONDITIONS;
namespace TS = C::SKILLS::TACTICAL;
using platform::Json;

constexpr int kSecondForm = 2;
constexpr double kSniperFactor = 1.25;
constexpr double kIronMaidenFactor = 1.25;
constexpr int kIronMaidenTurns = 2;
constexpr double kFeatsFactor = 1.25;
constexpr int kFeatsTurns = 2;
constexpr double kPartyFactor = 1.25;
constexpr int kPartyTurns = 1;
// The fixed time partyTime waits before it completes.
constexpr int kPartyMs = 2500;  // the allies' messages may still play when it completes
constexpr int kHideMovement = -2;

std::string gainText(const char* format, double factor) {
  return formatWhole(format, factorGainPercent(factor));
}

// --- move

void sniperVision(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character* hero = &call.source;
  // A blind hero gets a message in place of the bonus. The completion goes with that message, so
  // the action still continues.
  if (hero->is(Status::Blind)) {
    return presenter.displayMessage(hero->getId(), {"BLIND", "purple"}, std::move(done));
  }
  UnitPresenter* shown = &presenter;
  banner(presenter, *hero, "Sniper\nVision", "yellow", [shown, hero, done] {
    // The bonus is requested before the message and without a completion; done waits for the
    // message alone.
    hero->makeDelta(
        {{"name", "Sniper Vision"}, {"damageMultiplierFactor", kSniperFactor}, {"duration", 0}});
    shown->displayMessage(hero->getId(), {gainText("DAMAGE\n+%d%%", kSniperFactor), "yellow"},
                          done);
  });
}

// Only shows a banner and changes nothing on the hero.
void guideMeTonight(UnitPresenter& presenter, SkillCall& call, Completion done) {
  banner(presenter, call.source, "Guide Me\nTonight", "red", std::move(done));
}

// Each step starts in the callback of the one before: banner, renewed status, message, then done.
void ironMaiden(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character* hero = &call.source;
  UnitPresenter* shown = &presenter;
  banner(presenter, *hero, "Iron\nMaiden", "green", [shown, hero, done] {
    // A second use renews the stance rather than being refused as a duplicate.
    hero->remove(Status::Immovable);
    // The defense bonus is carried by the Immovable status itself, so removing the status is also
    // how the old bonus is replaced.
    hero->make(Status::Immovable,
               {{"name", "Iron Maiden"},
                {"defenseFactor", kIronMaidenFactor},
                {"duration", kIronMaidenTurns}},
               afterStatus([shown, hero, done] {
                 // afterStatus drops the make's report, so the message appears even when no change
                 // is reported.
                 shown->displayMessage(
                     hero->getId(), {gainText("DEFENSE\n+%d%%", kIronMaidenFactor), "green"}, done);
               }));
  });
}

// Completes at once, for entries that have an id and a spec but no action of their own.
void noEffect(UnitPresenter&, SkillCall&, Completion done) { done(); }

// --- focus

void featsOfStrength(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character* hero = &call.source;
  // The 2-turn traits replace inherent ones, which would refuse them.
  hero->remove(Status::Brawler);
  // Both traits are gone from here until the innermost callback makes them again, so the chain
  // below must run to its end.
  hero->remove(Status::Strong);
  UnitPresenter* shown = &presenter;
  banner(presenter, *hero, "Feats of\nStrength", "green", [shown, hero, done] {
    shown->displayMessage(
        hero->getId(), {gainText("ATTACK\n+%d%%", kFeatsFactor), "green"}, [hero, done] {
          hero->makeDelta({{"name", "Feats of Strength"},
                           {"attackFactor", kFeatsFactor},
                           {"duration", kFeatsTurns}});
          // Marked inherent like the traits it replaces, but with a number of turns where those
          // have no end.
          const Json twoTurns = {{"inherent", true}, {"duration", kFeatsTurns}};
          hero->make(Status::Brawler, twoTurns);
          // Only this last make carries the completion; the delta and Brawler are requested before
          // it without one.
          hero->make(Status::Strong, twoTurns, afterStatus(done));
        });
  });
}

// Strengthens the allies in the hero's zone and completes after a fixed pause instead of counting
// finished messages, so it also ends when no ally is there.
void partyTime(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character& hero = call.source;
  const int heroId = hero.getId();
  presenter.displayBanner(heroId, {"Party\nTime!", "yellow"}, {});
  presenter.closeStage(heroId, {});
  presenter.playSound("playHarp3", {});
  UnitPresenter* shown = &presenter;
  for (Character* ally : hero.getCharactersWithinZoc()) {
    // The hero gets no bonus from this ability, and units that aren't allies are passed over.
    if (ally == &hero || !hero.isAlly(*ally)) continue;
    ally->makeDelta({{"name", "Party Time"},
                     {"defenseFactor", kPartyFactor},
                     {"attackFactor", kPartyFactor},
                     {"duration", kPartyTurns}});
    // The callback keeps the id and not the unit, because it may run after the ability has
    // completed.
    const int allyId = ally->getId();
    // The attack text starts from the defense text's callback, so the two follow each other over
    // the same unit.
    presenter.displayMessage(allyId, {gainText("DEFENSE\n+%d%%", kPartyFactor), "green"},
                             [shown, allyId] {
                               shown->displayMessage(
                                   allyId, {gainText("ATTACK\n+%d%%", kPartyFactor), "green"},
                                   {});
                             });
  }
  // This wait runs once for the whole group, however many allies were served.
  presenter.pause(kPartyMs, std::move(done));
}

void shadowWalk(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character& hero = call.source;
  // A hero already hidden completes at once, without a second banner or another Hide.
  if (hero.is(Status::Hide)) return done();
  const std::string grey = "greyMid";
  presenter.displayBanner(hero.getId(), {"Shadow\nWalk", grey}, {});
  presenter.playSound("playShadowWalker", {});
  SkillEffectCue smoke;
  smoke.sheet = "elec19";
  smoke.color = grey;
  presenter.playSkillEffect(hero.getId(), smoke, {});
  // The completion waits for the status alone; the banner, sound and smoke were started without
  // one.
  hero.make(Status::Hide, {{"duration", false}, {"movement", kHideMovement}},
            afterStatus(std::move(done)));
}

// An empty list sets no conditions on the hero. The staged flag is passed on as given: false is an
// explicit answer, while an empty optional leaves the choice to the id's family.
SkillSpec withSelf(std::vector<int> self, std::optional<bool> staged) {
  SkillSpec spec = abilitySpec(staged);
  spec.conditions.self = std::move(self);
  return spec;
}

}  // namespace

void addHeroMoveAbilities(SkillTable& table, const TacticalHeroServices& services) {
  using skill_ids::tactical;
  // All three conditions concern the hero: the action is an attack, the hero hasn't moved and
  // isn't flanked.
  registerTactical(table, services, tactical(TS::MOVE, H::ADAM),
                   withSelf({Cond::ATTACK, Cond::NOT_MOVED, Cond::NOT_FLANKED}, true),
                   sniperVision);
  registerTactical(table, services, tactical(TS::MOVE, H::ADAM, kSecondForm),
                   withSelf({}, false), guideMeTonight);
  registerTactical(table, services, tactical(TS::MOVE, H::ASTRID),
                   withSelf({Cond::NOT_MOVED}, true), ironMaiden);
  // Has the same condition as the first form's Iron Maiden, but does nothing and isn't staged.
  registerTactical(table, services, tactical(TS::MOVE, H::ASTRID, kSecondForm),
                   withSelf({Cond::NOT_MOVED}, false), noEffect);
  registerTactical(table, services, tactical(TS::MOVE, H::LAZARUS), abilitySpec(false), noEffect);
}

void addHeroFocusAbilities(SkillTable& table, const TacticalHeroServices& services) {
  using skill_ids::tactical;
  // Focus entries are registered under the FOCUS base, so the second form can hold this id beside
  // its MOVE one without a duplicate key.
  registerTactical(table, services, tactical(TS::FOCUS, H::ADAM, kSecondForm),
                   withSelf({}, true), featsOfStrength);
  registerTactical(table, services, tactical(TS::FOCUS, H::ASTRID, kSecondForm),
                   withSelf({}, true), partyTime);
  registerTactical(table, services, tactical(TS::FOCUS, H::FUMA), abilitySpec(true), shadowWalk);
}

}  // namespace vostrel::battle::skills
