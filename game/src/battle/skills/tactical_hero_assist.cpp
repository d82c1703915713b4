// The heroes' assist abilities, which run on the assisted ally right before the universal
// assist, and Nikita's reactive shock on a unit that hits her.
#include <cmath>
#include <initializer_list>
#include <string>

#include "battle/skills/hero_skill_kit.hpp"
#include "battle/skills/tactical_hero.hpp"
#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {

namespace {

namespace H = C::CHARACTERS::HEROES;
namespace R = C::EFFECTS::REACH;
namespace T = C::EFFECTS::TARGET;
namespace TS = C::SKILLS::TACTICAL;
namespace Kind = C::DAMAGE::KINDS;

constexpr int kSecondForm = 2, kThirdForm = 3;
constexpr const char* kSoothingSheet = "47";
constexpr double kFestivusFactor = 1.5;
constexpr int kFestivusTurns = 1;
constexpr int kCheersTeamSync = 20;
constexpr int kFieldMedicTurns = 0;  // to the end of this turn: the assist that follows
// The share of the hit's damage that is returned, rounded up in reactiveShock.
constexpr double kShockShare = 0.75;
constexpr const char* kShockSparkSheet = "31";
constexpr const char* kShockBoltSheet = "27";
constexpr const char* kReactiveName = "Reactive";

SkillEffectCue sheetIn(const char* sheet, std::string color, double scaleX = 1) {
  SkillEffectCue cue;
  cue.sheet = sheet;
  cue.color = std::move(color);
  cue.scaleX = scaleX;
  return cue;
}

// Asks for each removal without testing for the status first and without waiting for it.
void removeAll(Character& unit, std::initializer_list<Status> statuses) {
  for (Status status : statuses) unit.remove(status);
}

std::string healColor() { return damageColor("HEAL"); }

// Clears six mental statuses from the ally. The banner and both effects are started without a
// completion, so the assist goes on while they may still be playing.
void mentalSurgery(UnitPresenter& presenter, SkillCall& call, Completion done) {
  if (!call.target) return done();
  Character& ally = *call.target;
  const std::string psychic = damageColor(Kind::PSYCHIC);
  presenter.displayBanner(ally.getId(), {"Mental\nSurgery", psychic}, {});
  removeAll(ally, {Status::Amnesia, Status::Charm, Status::Confuse, Status::Dizzy, Status::Fear,
                   Status::Hate});
  presenter.playSkillEffect(call.source.getId(), sheetIn(kSoothingSheet, psychic), {});
  presenter.playSkillEffect(ally.getId(), sheetIn(kSoothingSheet, psychic), {});
  done();
}

// Runs as a chain: banner, message, delta, then done. The callbacks can outlive this call, so they
// capture pointers to the ally and the presenter rather than the SkillCall.
void festivusSpirit(UnitPresenter& presenter, SkillCall& call, Completion done) {
  if (!call.target) return done();
  Character* ally = call.target;
  UnitPresenter* shown = &presenter;
  banner(presenter, call.source, "Festivus\nSpirit", "yellow", [shown, ally, done] {
    // A factor of 1.5 shows as +50%.
    shown->displayMessage(
        ally->getId(), {formatWhole("DEFENSE\n+%d%%", factorGainPercent(kFestivusFactor)), "green"},
        [ally, done] {
          // The completion goes to the delta, so the chain ends with the defense bonus and not
          // with the message.
          ally->makeDelta({{"name", "Festivus Spirit"},
                           {"defenseFactor", kFestivusFactor},
                           {"duration", kFestivusTurns}},
                          done);
        });
  });
}

// Works like mentalSurgery but leaves Amnesia and Dizzy in place, and shows its banner over the
// source instead of the ally.
void buckUpAndGo(UnitPresenter& presenter, SkillCall& call, Completion done) {
  if (!call.target) return done();
  Character& ally = *call.target;
  presenter.displayBanner(call.source.getId(), {"Buck Up\nAnd Go!", healColor()}, {});
  removeAll(ally, {Status::Charm, Status::Confuse, Status::Fear, Status::Hate});
  presenter.playSkillEffect(ally.getId(), sheetIn(kSoothingSheet, healColor()), {});
  done();
}

void cheers(UnitPresenter& presenter, SkillCall& call, Completion done) {
  if (!call.target) return done();
  Character* ally = call.target;
  // The results are reached through a pointer because the boost is added in the banner's callback,
  // after this function may have returned. They must stay alive until done runs.
  ActionResults* results = &call.results;
  UnitPresenter* shown = &presenter;
  banner(presenter, *ally, "Cheers!", "yellow", [shown, ally, results, done] {
    shown->displayMessage(ally->getId(), {"TEAM SYNC\nBOOST!", "yellow"}, {});
    // Added to the running value, so team sync gathered earlier in the action is kept. It has to
    // come before done, or the next step could read the results without it.
    results->teamSync += kCheersTeamSync;
    done();
  });
}

void layHands(UnitPresenter& presenter, SkillCall& call, Completion done) {
  if (!call.target) return done();
  Character& ally = *call.target;
  presenter.displayBanner(call.source.getId(), {"LAY\nHANDS", healColor()}, {});
  removeAll(ally, {Status::Dizzy, Status::Fear, Status::Poison, Status::Intoxicate});
  presenter.playSkillEffect(ally.getId(), sheetIn(kSoothingSheet, healColor()), {});
  // The universal assist that follows heals serious wounds too.
  call.source.make(Status::FieldMedic, {{"duration", kFieldMedicTurns}});
  // Called only after FieldMedic has been requested on the source, because the assist that follows
  // depends on it.
  done();
}

// Falls back to "Reactive" when the effect has no name or its name isn't a string.
std::string reactiveName(const Effect& effect) {
  const auto name = effect.fields.find("name");
  return name != effect.fields.end() && name->is_string() ? name->get<std::string>()
                                                          : kReactiveName;
}

// Runs with the attacker as the source; the hero that was hit is the target.
void reactiveShock(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character* hero = call.target;
  // A hero with Amnesia doesn't react: no banner, no sound and no entry in the damage list.
  if (!hero || hero->is(Status::Amnesia)) return done();
  Character* attacker = &call.source;
  ActionResults* results = &call.results;
  const std::string electric = damageColor(Kind::ELECTRIC);
  presenter.displayBanner(hero->getId(), {reactiveName(call.effect), electric}, {});
  presenter.playSound("playThunder1", {});
  // Only the second effect carries the continuation; this one plays alongside it and isn't waited
  // for.
  presenter.playSkillEffect(hero->getId(), sheetIn(kShockSparkSheet, electric, -1), {});
  presenter.playSkillEffect(
      hero->getId(), sheetIn(kShockBoltSheet, electric), [hero, attacker, results, done] {
        // The hit points into the results, so its damage must be read before the push below, which
        // can move the list's entries.
        const DamageEntry* hit = results->original();
        DamageEntry shock;
        shock.target = attacker;
        // A hit of 10 gives 7.5, rounded up to 8. With no original entry, or one without damage,
        // the shock is still added, with 0 damage.
        shock.damage = std::ceil(kShockShare * (hit ? hit->damage.value_or(0) : 0.0));
        shock.kind = std::string(Kind::ELECTRIC);
        // The roles are reversed here: the hero deals this damage, so lethal and piercing come
        // from the hero and not from the acting source.
        shock.lethal = hero->getLethal();
        shock.piercing = hero->getPiercing();
        // The entry joins the attacker's own results, and must be there before done lets the
        // action continue.
        results->damageList.push_back(std::move(shock));
        done();
      });
}

}  // namespace

void addHeroAssistAbilities(SkillTable& table, const TacticalHeroServices& services) {
  using skill_ids::tactical;
  // The assists share this spec, staged and aimed at SELF.
  const SkillSpec staged = abilitySpec(true);
  registerTactical(table, services, tactical(TS::ASSIST, H::GOICCI), staged, mentalSurgery);
  registerTactical(table, services, tactical(TS::ASSIST, H::GOICCI, kSecondForm), staged,
                   festivusSpirit);
  registerTactical(table, services, tactical(TS::ASSIST, H::ASTRID, kThirdForm), staged,
                   buckUpAndGo);
  // A copy, so that the melee reach applies to Cheers alone and the entry registered after it
  // keeps the open one.
  SkillSpec melee = staged;
  melee.reach = R::MELEE;
  registerTactical(table, services, tactical(TS::ASSIST, H::NIKITA, kSecondForm), melee, cheers);
  registerTactical(table, services, tactical(TS::ASSIST, H::LAZARUS), staged, layHands);
}

void addHeroReactiveAbilities(SkillTable& table, const TacticalHeroServices& services) {
  SkillSpec spec = abilitySpec(true);
  // Replaces the SELF that abilitySpec sets, since the shock answers a hit between two units and
  // is limited to melee reach.
  spec.target = T::TARGET;
  spec.reach = R::MELEE;
  registerTactical(table, services, skill_ids::tactical(TS::REACTIVE, H::NIKITA), spec,
                   reactiveShock);
}

}  // namespace vostrel::battle::skills
