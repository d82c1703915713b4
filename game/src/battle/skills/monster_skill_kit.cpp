/*
 * Turns table rows into runnable skills and supplies the steps those skills are made of.
 * Registration finds a row by offset, validates it and stores its spec beside a closure. When the
 * skill fires, the closure gathers the call into a shared run and hands it to the apply function
 * with the completion. The steps then edit the action's damage and summon lists directly or ask
 * the presenter to show something. Steps that take time receive the continuation, so a skill's
 * order of events is the order in which its completions are nested.
 */
#include "battle/skills/monster_skill_kit.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "core/defines_core.hpp"
#include "util/util_tables.hpp"

namespace vostrel::battle::skills::monster {
namespace {

namespace Cond = C::EFFECTS::CONDITIONS;
namespace K = C::DAMAGE::KINDS;
namespace Env = C::ENVIRONMENT;

// A kind missing from this list is refused by checkRow, so a new damage kind has to be added here,
// and the array size raised, before a row can use it.
constexpr std::array<std::string_view, 9> kKinds{K::NORMAL, K::SERIOUS,  K::ACID,
                                                 K::FIRE,   K::ICE,      K::SONIC,
                                                 K::ELECTRIC, K::ORGANIC, K::PSYCHIC};
constexpr int kSwirlEffect = 14;
constexpr double kSwirlScale = 0.7;
constexpr std::string_view kSwirlBlend = "add";
constexpr double kCentred = 0.5;
// Flight time of each dart, then the launch times of the second and third, both counted from the
// first launch.
constexpr int kDartMs = 200, kSecondDartMs = 100, kThirdDartMs = 200;

bool within(int value, int lo, int hi) { return value >= lo && value <= hi; }

// Does not return, so checkRow reports the first bad field it meets and no later one.
void refuse(const SpecRow& row, const char* what) {
  throw std::invalid_argument(std::string("Monster attack skill ") +
                              std::to_string(idOf(row.offset)) + ": bad " + what);
}

}  // namespace

// The range checks include both ends and accept every integer between them, so they rely on each
// constant group being numbered without gaps from its first to its last named value.
void checkRow(const SpecRow& row) {
  namespace T = C::EFFECTS::TARGET;
  namespace F = C::EFFECTS::FILTER;
  namespace R = C::EFFECTS::REACH;
  if (!within(row.target, T::SELF, T::CONE)) refuse(row, "target");
  if (!within(row.filter, F::NONE, F::NOT_OBJECT)) refuse(row, "filter");
  if (!within(row.reach, R::ANY, R::NOT_MELEE)) refuse(row, "reach");
  if (!within(row.self, Cond::NONE, Cond::ASSIST)) refuse(row, "self condition");
  if (!row.kind.empty() && std::find(kKinds.begin(), kKinds.end(), row.kind) == kKinds.end())
    refuse(row, "kind");
  // The sentinel -1 is let through by exact comparison; zero and other negatives fail. The negated
  // form also refuses NaN, which `row.rate <= 0` would let pass.
  if (row.rate != SpecRow::kAlways && !(row.rate > 0)) refuse(row, "rate");
  if (row.modulus < 0) refuse(row, "modulus");
  if (row.notWeather != 0 && !within(row.notWeather, Env::CLEAR, Env::CLOUDY))
    refuse(row, "weather");
  if (row.dark != 0 && row.dark != Env::DARK) refuse(row, "darkness");
  if (row.anyWeather && row.notWeather != 0) refuse(row, "weather");
}

platform::Json specOf(const SpecRow& row) {
  platform::Json spec = {{"target", row.target},
                         {"filter", row.filter},
                         {"reach", row.reach},
                         {"conditions", {{"self", row.self}, {"other", Cond::NONE}}},
                         {"isStaged", row.staged}};
  if (!row.kind.empty()) spec["kind"] = std::string(row.kind);
  if (row.rate != SpecRow::kAlways) spec["rate"] = row.rate;
  if (row.modulus) spec["modulus"] = row.modulus;
  if (row.notWeather) spec["environment"] = {{"weather", -row.notWeather}};
  // Written after the weather, because that step assigns the whole environment object and would
  // wipe a dark entry set before it.
  if (row.dark) spec["environment"]["dark"] = row.dark;
  if (!row.damageRatios.empty()) {
    spec["damageRatioTable"] =
        std::vector<double>(row.damageRatios.begin(), row.damageRatios.end());
  }
  if (row.anyWeather) spec["environment"] = platform::Json::object();
  return spec;
}

// Searches the tables in the order listed and takes the first match, so an offset used twice
// yields the earlier row. The spans are temporary, but the pointer leads to the row in its own
// table and stays good as long as that table does.
const SpecRow* findRow(int offset) {
  for (auto table : {hackerBomberBeastSpecs(), packStranglerPhantomSpecs(),
                     screamerSwarmThiefSpecs(), spiderUndeadCreatureSpecs(),
                     flierNinjaSoldierSpecs(), seasonalSpecs()}) {
    for (const SpecRow& row : table) {
      if (row.offset == offset) return &row;
    }
  }
  return nullptr;
}

// An attack entry whose damage is unset, such as one carrying just a ratio, counts as 0 too.
double MonsterRun::hitDamage() const {
  const DamageEntry* attack = results->original();
  return attack ? attack->damage.value_or(0) : 0.0;
}

// Lookup and validation come before registration, so a missing or bad row throws while the table
// is being built and leaves no entry behind.
void MonsterRegistrar::add(int offset, MonsterApply apply) {
  const SpecRow* row = findRow(offset);
  if (!row) {
    throw std::invalid_argument("No spec row for monster attack skill: " +
                                std::to_string(idOf(offset)));
  }
  checkRow(*row);
  // Copied out of the member so that the closure does not capture `this`: the registrar may be
  // gone when a skill fires, but the presenter must still exist.
  UnitPresenter* presenter = &presenter_;
  // Every skill but a SELF one works on its primary target; without one it does nothing.
  const bool needsTarget = row->target != C::EFFECTS::TARGET::SELF;
  auto fire = [presenter, row, apply, needsTarget](SkillCall& call, Completion done) {
    // Completing here keeps the caller from waiting on a skill that has nobody to act on, and lets
    // the applies of non-SELF rows use run->target without a null check.
    if (needsTarget && !call.target) return done();
    // The run has its own list of targets, but the source, target, results and effect are plain
    // addresses into the call's data. They must stay valid until the last step has run, however
    // long the messages and pauses take.
    auto run = std::make_shared<MonsterRun>(MonsterRun{presenter, row, &call.source, call.target,
                                                       call.targets, &call.results,
                                                       &call.effect});
    apply(run, std::move(done));
  };
  util::registerOnce(table_, idOf(offset), SkillEntry{specOf(*row), std::move(fire)});
}

// The existing skill has to be added first, or this throws. The copied closure still points to the
// existing row, so run->shows() gives that row's text under both ids.
void MonsterRegistrar::alias(int aliasOffset, int existingOffset) {
  const auto found = table_.find(idOf(existingOffset));
  if (found == table_.end()) {
    throw std::invalid_argument("No monster attack skill to alias: " +
                                std::to_string(idOf(existingOffset)));
  }
  util::registerOnce(table_, idOf(aliasOffset), SkillEntry(found->second));
}

std::string colorOf(std::string_view key) {
  return skillColor(key).value_or(std::string(key));
}

// The entry is flagged and not erased, so the other entries keep their places in the list. Without
// an attack entry this does nothing.
void cancelHit(ActionResults& results) {
  if (DamageEntry* attack = results.original()) attack->done = true;
}

void say(const MonsterRun& run, const Character& unit, std::string_view text,
         std::string_view color, Completion next) {
  run.presenter->displayMessage(unit.getId(), {std::string(text), std::string(color)},
                                std::move(next));
}

void announce(const MonsterRun& run, const Character& unit, std::string_view text,
              std::string_view color, Completion next) {
  run.presenter->displayBanner(unit.getId(), {std::string(text), std::string(color)},
                               std::move(next));
}

void sound(const MonsterRun& run, const std::string& cue) { run.presenter->playSound(cue, {}); }

void wait(const MonsterRun& run, int ms, Completion next) {
  run.presenter->pause(ms, std::move(next));
}

void makeStatus(Character& unit, Status status, platform::Json options, Completion next) {
  unit.make(status, std::move(options), afterStatus(std::move(next)));
}

void dropHold(Character& unit) {
  if (unit.is(Status::Hold)) unit.remove(Status::Hold);
}

void holdFast(Character& unit, const Character& holder, Completion next) {
  makeStatus(unit, Status::Hold, {{"duration", false}, {"sourceId", holder.getId()}},
             std::move(next));
}

namespace {

// Finish with the returned reference before adding another entry, since growing the list may move
// the entries it holds. The append functions below pass the same reference on, so the rule holds
// for their callers too.
DamageEntry& append(ActionResults& results, Character& unit) {
  DamageEntry entry;
  entry.target = &unit;
  results.damageList.push_back(std::move(entry));
  return results.damageList.back();
}

void kindInto(DamageEntry& entry, std::optional<std::string_view> kind) {
  if (kind) entry.kind = std::string(*kind);
}

}  // namespace

DamageEntry& appendDamage(ActionResults& results, Character& unit, double damage,
                          std::optional<std::string_view> kind) {
  DamageEntry& entry = append(results, unit);
  entry.damage = damage;
  kindInto(entry, kind);
  return entry;
}

DamageEntry& appendRatio(ActionResults& results, Character& unit, double ratio,
                         std::optional<std::string_view> kind) {
  DamageEntry& entry = append(results, unit);
  entry.damageRatio = ratio;
  kindInto(entry, kind);
  return entry;
}

DamageEntry& appendHeal(ActionResults& results, Character& unit, double heal) {
  DamageEntry& entry = append(results, unit);
  entry.heal = heal;
  entry.kind = std::string(K::SERIOUS);
  return entry;
}

// The heal is a fixed amount per listed unit and does not depend on the damage dealt: three units
// in the list give three entries of 15, 45 in all, and an empty list gives none.
void drainTarget(const MonsterRun& run) {
  constexpr double kDrainShare = 0.75, kDrainHeal = 15;  // three quarters of 20
  for (DamageEntry& entry : run.results->damageList) {
    // Tests that damage is set, not that it is above zero; entries with just a ratio are left
    // alone. Rounding up turns 10 into 8 (from 7.5) and keeps a hit of 1 at 1.
    if (entry.target == run.target && entry.damage) {
      entry.damage = std::ceil(kDrainShare * *entry.damage);
    }
  }
  for (std::size_t n = 0; n < run.list.size(); ++n) {
    appendHeal(*run.results, *run.source, kDrainHeal);
  }
}

DamageEntry& appendMessage(ActionResults& results, Character& unit, std::string_view text,
                           std::string_view color) {
  DamageEntry& entry = append(results, unit);
  entry.message = std::string(text);
  entry.color = std::string(color);
  return entry;
}

DamageEntry& appendExplosive(ActionResults& results, Character& unit, std::string_view kind,
                             std::optional<double> damage) {
  DamageEntry& entry = append(results, unit);
  entry.explosive = true;
  entry.kind = std::string(kind);
  entry.damage = damage;
  return entry;
}

DamageEntry& appendMove(ActionResults& results, Character& unit, Interactions moves) {
  DamageEntry& entry = append(results, unit);
  entry.interaction = std::move(moves);
  return entry;
}

std::optional<Interactions> forcedMove(const MonsterRun& run, Interaction interaction,
                                       Character& unit) {
  auto moves = forcedInteraction(*run.source, interaction, unit, run.source->getCell());
  if (!moves) {
    run.presenter->displayMessage(unit.getId(), {"Immovable", "red"}, {});
  }
  return moves;
}

// Reads run.target without a check, so it suits skills whose row is not SELF. The entry is added
// even when the drag is refused: the lunge still plays, with no moves attached.
void lungeAndDrag(const MonsterRun& run) {
  Character& target = *run.target;
  std::optional<Interactions> drag = forcedMove(run, Interaction::Drag, target);
  DamageEntry& entry = append(*run.results, target);
  entry.shakePosition = target.getCell();
  entry.interaction = std::move(drag);
}

SummonRecord doubleOf(const Character& unit, bool ownTeam) {
  SummonRecord record;
  record.charId = unit.state().charId;
  record.level = unit.getLevel().whole();
  // Otherwise the team keeps the record's default, and whoever carries out the summon decides what
  // that means.
  if (ownTeam) record.team = unit.getTeam();
  return record;
}

void summon(ActionResults& results, SummonRecord record, SummonMode mode) {
  // emplace() creates a missing list and also discards an existing one. With two records present,
  // Append ends with three and Replace with one.
  if (mode == SummonMode::Replace || !results.summons) results.summons.emplace();
  results.summons->push_back(std::move(record));
}

bool hasFlag(const Character& unit, UnitFlag flag) { return unit.state().flags.contains(flag); }
void setFlag(Character& unit, UnitFlag flag) { unit.state().flags.insert(flag); }

// A raised effect needs the cue type that has a vertical offset; the others use the plain effect
// cue. The early return makes sure `next` is handed over just once. A new Fx field has to be
// copied in both branches.
void playFx(const MonsterRun& run, const Character& unit, const Fx& fx, Completion next) {
  if (fx.raise != 0) {
    SkillEffectCue cue;
    cue.sheet = std::to_string(fx.id);
    cue.color = fx.color;
    cue.scaleX = fx.scaleX;
    cue.scaleY = fx.scaleY;
    cue.anchorX = fx.anchorX;
    cue.anchorY = fx.anchorY;
    // Upward is negative here, so a raise of 30 becomes an offset of -30.
    cue.offsetY = -fx.raise;
    cue.speed = fx.speed;
    cue.rotation = fx.rotation;
    cue.alpha = fx.alpha;
    cue.blendMode = fx.blendMode;
    run.presenter->playSkillEffect(unit.getId(), cue, std::move(next));
    return;
  }
  EffectCue cue;
  cue.effect = fx.id;
  cue.color = fx.color;
  cue.speed = fx.speed;
  cue.scaleX = fx.scaleX;
  cue.scaleY = fx.scaleY;
  cue.anchorX = fx.anchorX;
  cue.anchorY = fx.anchorY;
  cue.rotation = fx.rotation;
  cue.alpha = fx.alpha;
  cue.blendMode = fx.blendMode;
  run.presenter->displayEffect(unit.getId(), cue, std::move(next));
}

void swirls(const MonsterRun& run, Character& unit, const std::string& color, Completion next,
            double anchor) {
  struct Swirl {
    double scaleX, scaleY, speed, rotation;
    bool anchoredOnX;  // else on y
  };
  const double s = kSwirlScale;
  // A negative scale mirrors the sprite on that axis, so the first play is flipped vertically and
  // the third horizontally.
  const Swirl plays[] = {
      {s, -s, 1.8, 95, true}, {s, s, 2.2, 75, true}, {-s, s, 1.5, 15, false}, {s, s, 2, 0, false}};
  for (std::size_t n = 0; n < std::size(plays); ++n) {
    const Swirl& play = plays[n];
    const Fx fx{.id = kSwirlEffect,
                .color = color,
                .scaleX = play.scaleX,
                .scaleY = play.scaleY,
                .speed = play.speed,
                .rotation = play.rotation,
                .anchorX = play.anchoredOnX ? anchor : kCentred,
                .anchorY = play.anchoredOnX ? kCentred : anchor,
                .blendMode = std::string(kSwirlBlend)};
    const bool last = n + 1 == std::size(plays);
    // All four effects start together and the last alone carries `next`, which is therefore moved
    // from once. The third plays slower (1.5 against 2), so it may still be showing when `next`
    // runs.
    playFx(run, unit, fx, last ? std::move(next) : Completion{});
  }
}

// Both pauses start at once and are not chained: launches fall at 0, 100 and 200 ms and arrivals
// at 200, 300 and 400 ms. `atThird` thus runs while two darts are still in flight. It is called
// unchecked, so it must not be empty. The closures keep unit ids and not references to the units.
void threeDarts(const MonsterRun& run, Character& from, Character& to, const Dart& look,
                Completion atThird) {
  UnitPresenter* presenter = run.presenter;
  const int fromId = from.getId(), toId = to.getId();
  const ProjectileCue dart{.color = look.color, .ms = kDartMs, .blendMode = look.blendMode};
  presenter->displayProjectile(fromId, toId, dart, {});
  presenter->pause(kSecondDartMs, [presenter, fromId, toId, dart] {
    presenter->displayProjectile(fromId, toId, dart, {});
  });
  presenter->pause(kThirdDartMs, [presenter, fromId, toId, dart, atThird] {
    presenter->displayProjectile(fromId, toId, dart, {});
    atThird();
  });
}

}  // namespace vostrel::battle::skills::monster
