// The monster counters: one row per monster with its spec and its steps. Every counter but the
// sticky one does nothing while the defender has Amnesia, which an earlier effect of the same
// action may have given it.
#include "battle/skills/tactical_monster_counters.hpp"

#include <optional>

#include "battle/skills/monster_skill_kit.hpp"
#include "battle/skills/skill_spec.hpp"
#include "battle/skills/spread_common.hpp"
#include "battle/skills/tactical_monster_move.hpp"
#include "util/util_tables.hpp"

namespace vostrel::battle::skills {

namespace {

using counter::Run;
namespace K = C::DAMAGE::KINDS;
namespace F = C::EFFECTS::FILTER;

// Both shares go through shareOfAttack, which rounds up: an attack of 15 gives ceil(7.5) = 8 for
// prickly and ceil(11.25) = 12 for zap.
constexpr double kPrickleShare = 0.5, kZapShare = 0.75;
constexpr int kZapSparks = 31, kZapBolt = 27, kFrostSwirl = 14;

// Leaving out `done` starts the effect without waiting for it. A counter that shows several cues
// at once gives its completion to just one of them, so that its next step runs once.
void showFx(const Run& run, const Character& unit, int effect, const std::string& color,
            Completion done = {}) {
  EffectCue cue;
  cue.effect = effect;
  cue.color = color;
  run->presenter->displayEffect(unit.getId(), cue, std::move(done));
}

void say(const Run& run, const Character& unit, std::string_view text, std::string_view color,
         Completion next) {
  run->presenter->displayMessage(unit.getId(), {std::string(text), std::string(color)},
                                 std::move(next));
}

void announce(const Run& run, const Character& unit, std::string_view text,
              std::string_view color, Completion next) {
  run->presenter->displayBanner(unit.getId(), {std::string(text), std::string(color)},
                                std::move(next));
}

// The lambda holds `run` by value, which keeps the CounterRun alive until the banner is over. The
// attack's damage is read at that point, not when the counter starts.
void prickly(const Run& run, Completion done) {
  announce(run, *run->defender, "Prickly", "red", [run, done] {
    monster::appendDamage(*run->results, *run->attacker, run->shareOfAttack(kPrickleShare));
    done();
  });
}

void poisonSkin(const Run& run, Completion done) {
  // An attacker that is already poisoned ends the counter silently, before the message. `done`
  // still has to be called here, as on every early exit, or the action would wait forever.
  if (run->attacker->is(Status::Poison)) return done();
  say(run, *run->defender, "Posion\nSkin", monster::colorOf("poison"), [run, done] {
    monster::makeStatus(*run->attacker, Status::Poison, {}, done);
  });
}

void zap(const Run& run, Completion done) {
  const std::string electric = monster::colorOf("electric");
  announce(run, *run->defender, "Zap!", electric, [run, electric, done] {
    run->presenter->playSound("playThunder1", {});
    // The sparks carry no completion and play alongside the bolt; the damage hangs on the bolt's
    // cue alone.
    showFx(run, *run->defender, kZapSparks, electric);
    showFx(run, *run->defender, kZapBolt, electric, [run, done] {
      // The defender's own charge: its lethal and piercing, not the attacker's.
      DamageEntry& hit = monster::appendDamage(*run->results, *run->attacker,
                                               run->shareOfAttack(kZapShare), K::ELECTRIC);
      // Filled in through the returned reference before done() lets the pipeline go on with the
      // results.
      hit.lethal = run->defender->getLethal();
      hit.piercing = run->defender->getPiercing();
      done();
    });
  });
}

void frostAura(const Run& run, Completion done) {
  Character& attacker = *run->attacker;
  // Either resistance skips the whole counter, so such an attacker is not given IceWeak either.
  if (attacker.is(Status::IceResistant) || attacker.is(Status::ColdResistant)) return done();
  const std::string ice = monster::colorOf("ice");
  showFx(run, *run->defender, kFrostSwirl, ice);
  say(run, *run->defender, "Frost\nAura", ice, [run, done] {
    // The weakness stays even when the attacker refuses the cold itself.
    monster::makeStatus(*run->attacker, Status::IceWeak, {{"inherent", true}, {"duration", false}},
                        [run, done] { monster::makeStatus(*run->attacker, Status::Cold, {}, done); });
  });
}

// The swirl and the message start together, and only the message's completion leads on to the
// hold. `done` is handed to holdFast rather than called here.
void sticky(const Run& run, Completion done) {
  const std::string green = monster::colorOf("green");
  showFx(run, *run->defender, kFrostSwirl, green);
  say(run, *run->defender, "Sticky!", green, [run, done] {
    monster::holdFast(*run->attacker, *run->defender, done);
  });
}

// `apply` is a bare function pointer, so a counter can capture nothing and gets all it works on
// through its Run.
struct CounterRow {
  int monster = 0;
  counter::CounterApply apply = nullptr;
  // Empty is not the same as false: specOf copies the optional as it is, so a row that names no
  // value leaves the spec's field unset. The same goes for `rate`.
  std::optional<bool> staged{};
  std::optional<double> rate{};
  int filter = F::NONE;
  bool stoppedByAmnesia = true;
};

// The table has static storage because the registered entries keep pointers to its rows. Its
// monsters are the same eight ids as kMonsterCounterMonsters in tactical_monster_move.hpp; a
// change to one list needs the same change in the other.
const CounterRow kRows[] = {
    {.monster = 10040, .apply = prickly, .staged = true},
    {.monster = 10220, .apply = counter::scramble, .rate = 0.5},
    {.monster = 10240, .apply = counter::spin, .staged = false},
    {.monster = 10500, .apply = poisonSkin, .filter = F::NOT_OBJECT},
    {.monster = 10790, .apply = counter::trip},
    {.monster = 10820, .apply = zap},
    {.monster = 10960, .apply = frostAura, .staged = false},
    {.monster = 11280, .apply = sticky, .staged = false, .stoppedByAmnesia = false},
};

// Target, reach, filter, staging and rate are declared here as data. Amnesia is not part of the
// spec; the registered apply tests it when the counter runs.
platform::Json specOf(const CounterRow& row) {
  SkillSpec spec = SkillSpec::plain(C::EFFECTS::TARGET::TARGET);
  spec.reach = C::EFFECTS::REACH::MELEE;
  spec.filter = row.filter;
  spec.isStaged = row.staged;
  spec.rate = row.rate;
  return spec.toJson();
}

}  // namespace

void addMonsterCounters(SkillTable& table, const MonsterAbilityServices& services) {
  // Only the presenter's address is kept, not `services` itself, so the presenter must outlive the
  // table.
  UnitPresenter* presenter = &services.presenter;
  for (const CounterRow& row : kRows) {
    const CounterRow* fixed = &row;
    auto apply = [presenter, fixed](SkillCall& call, Completion done) {
      Character* defender = call.target;
      if (!defender) return done();
      if (fixed->stoppedByAmnesia && defender->is(Status::Amnesia)) return done();
      // The run borrows the source, the target and the results by address and does not keep
      // `call`. All three must stay alive until `done` has run, since most counters finish in a
      // later callback.
      fixed->apply(std::make_shared<counter::CounterRun>(
                       counter::CounterRun{presenter, &call.source, defender, &call.results}),
                   std::move(done));
    };
    util::registerOnce(table, C::SKILLS::TACTICAL::REACTIVE + row.monster,
                       SkillEntry{specOf(row), std::move(apply)});
  }
}

}  // namespace vostrel::battle::skills
