/*
 * Keeps a unit's wounds and answers what its statuses mean for its fitness to fight. Wounds sit in
 * two pools, light in s_.hp.red and serious in s_.hp.black, and the hit points are worked out from
 * the maximum less both. A hit enters through dealDamage and the heal methods drain the pools
 * again, returning either the amount applied or a refusal with its reason. The status predicates
 * further down change nothing.
 */
#include "battle/units/character.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/units/stat_reads.hpp"
#include "core/defines_battle.hpp"

namespace vostrel::battle {

namespace {

namespace K = C::DAMAGE::KINDS;

// One damage kind with its three statuses. dealDamage tests them in the order immune, resistant,
// weak, so a unit both resistant and weak takes the resisted share.
struct Affinity {
  std::string_view kind;
  Status immune, resistant, weak;
};

constexpr std::array<Affinity, 7> kAffinities{{
    {K::ACID, Status::AcidImmune, Status::AcidResistant, Status::AcidWeak},
    {K::FIRE, Status::FireImmune, Status::FireResistant, Status::FireWeak},
    {K::ICE, Status::IceImmune, Status::IceResistant, Status::IceWeak},
    {K::SONIC, Status::SonicImmune, Status::SonicResistant, Status::SonicWeak},
    {K::ELECTRIC, Status::ElectricImmune, Status::ElectricResistant, Status::ElectricWeak},
    {K::ORGANIC, Status::OrganicImmune, Status::OrganicResistant, Status::OrganicWeak},
    {K::PSYCHIC, Status::PsychicImmune, Status::PsychicResistant, Status::PsychicWeak},
}};

constexpr double kResistedShare = 0.75;
constexpr double kWeakShare = 1.25;
constexpr double kLightTurnedSerious = 0.2;  // of the light wounds already there, each hit
constexpr double kLeastTentativeDamage = 1;  // a guessed hit never comes to nothing

constexpr std::string_view kBlock = "Block";
constexpr std::string_view kResist = "Resist";
constexpr std::string_view kCurse = "Curse";
constexpr std::string_view kSunstruck = "Sunstruck";

}  // namespace

int Character::getHp() const {
  // The light pool can hold fractions after a hit, so the rest is rounded down: 20 less 3.2 light
  // and 4 serious wounds leaves 12.
  const double left =
      std::floor(statNumber(s_.stats, s_.statusEffects, "hpMax", 1) - s_.hp.red - s_.hp.black);
  return static_cast<int>(std::max(0.0, left));
}

double Character::getHpRatio() const { return getHp() / getHpMax().number(); }

double Character::getRedRatio() const { return (getHp() + s_.hp.red) / getHpMax().number(); }

Outcome Character::dealDamage(double damage, double lethal, std::string_view kind,
                              bool calculateOnly) {
  // A dry run must not spend a use of Indestructible, so it skips this check and still reports the
  // damage.
  if (!calculateOnly && hasStatus(Status::Indestructible)) {
    use(Status::Indestructible);
    return Outcome::refused(std::string(kBlock));
  }
  for (const Affinity& a : kAffinities) {
    if (a.kind != kind) continue;
    if (hasStatus(a.immune)) return Outcome::refused(std::string(kResist));
    if (hasStatus(a.resistant)) {
      damage *= kResistedShare;
    } else if (hasStatus(a.weak)) {
      damage *= kWeakShare;
    }
  }
  if (calculateOnly) return Outcome::of(damage);

  // Serious wounds round up and light ones down, so a hit of 10 at 0.25 lethal gives 3 and 7. With
  // 5 light wounds already there, 1 of them turns serious: black grows by 4 and red becomes 4 + 7
  // = 11. Even a hit of 0 leaves 1 serious wound.
  const double serious = std::max(1.0, std::ceil(damage * lethal));
  const double light = isObject() ? 0.0 : std::max(0.0, std::floor(damage * (1 - lethal)));
  const double oldLight = s_.hp.red;
  s_.hp.black = s_.hp.black + kLightTurnedSerious * oldLight + serious;
  s_.hp.red = (1 - kLightTurnedSerious) * oldLight + light;
  noticeKnockOut();
  return Outcome::of(serious + light);
}

Outcome Character::dealDamageRatio(double ratio, double lethal, std::string_view kind) {
  // The share is of the hit points left, not of the maximum: 30 left at 0.25 gives 7.5, raised to
  // 8 before the kind's factor.
  const double hit = std::max(1.0, std::ceil(getHp() * ratio));
  return dealDamage(hit, lethal, kind);
}

namespace {
std::optional<Outcome> healRefusal(const Character& unit) {
  // Tested first, with an empty reason, so healing never revives a unit and the damage pass shows
  // nothing.
  if (unit.isKO()) return Outcome::refused({});
  if (unit.hasStatus(Status::Curse)) return Outcome::refused(std::string(kCurse));
  if (unit.hasStatus(Status::Sunstruck)) return Outcome::refused(std::string(kSunstruck));
  return std::nullopt;
}
}  // namespace

Outcome Character::healRedDamage(double heal) {
  if (auto refusal = healRefusal(*this)) return *refusal;
  const double before = s_.hp.red;
  s_.hp.red = std::max(0.0, before - heal);
  return Outcome::of(before - s_.hp.red);
}

Outcome Character::healDamage(double heal) {
  if (auto refusal = healRefusal(*this)) return *refusal;
  // Light wounds heal first and only the remainder reaches the serious ones: a heal of 10 on 4
  // light and 9 serious leaves 0 and 3. The amount is set because the same refusals were ruled out
  // above.
  const double light = *healRedDamage(heal).amount;
  const double before = s_.hp.black;
  s_.hp.black = std::max(0.0, before - (heal - light));
  return Outcome::of(light + (before - s_.hp.black));
}

void Character::addKill(const Character& target) {
  s_.battleStats.totalKills += 1;
  s_.battleStats.kills[target.getId()] = target.getId();
}

TentativeDamage Character::getTentativeDamage(const Character& target,
                                              std::optional<Cell> position) {
  // Only the boosts count here, so the flanks and the line of sight are not looked for.
  const CombatExtra extra = combatExtra(&target, position, ExtraParts::Boosts);
  const double attack = getAttack().number() + getAttackBonus(extra.bonusRecord());
  // A quick forecast that leaves out the damage kind and the full damage formula.
  const double estimate = std::max(kLeastTentativeDamage, attack - target.getDefense().number());
  return {estimate, target.getHp() - estimate <= 0};
}

bool Character::isOutOfCombat() const {
  return isKO() || hasStatus(Status::Stun) || hasStatus(Status::Sleep);
}

bool Character::isBrokenMind() const {
  if (hasStatus(Status::Berserk)) return false;
  return hasStatus(Status::Sleep) || hasStatus(Status::Amnesia) || hasStatus(Status::Charm) ||
         hasStatus(Status::Confuse) || hasStatus(Status::Fear);
}

bool Character::isFlatFooted(const Character& from) const {
  if (isTeleporting() || isImmaterial()) return false;
  // Against a hidden unit both abilities are needed; either one alone leaves this unit
  // flat-footed.
  if (from.isHide()) return !(isSonarVision() && isIgnoreObstacles());
  return isOutOfCombat() || hasStatus(Status::Intoxicate) || hasStatus(Status::Dizzy) ||
         hasStatus(Status::Hold) || hasStatus(Status::Prone) || hasStatus(Status::Slow) ||
         isBlind();
}

bool Character::isDecaying() const {
  if (hasStatus(Status::Immutable) || hasStatus(Status::Indestructible)) return false;
  return hasStatus(Status::Curse) || hasStatus(Status::Poison) || hasStatus(Status::Bloody) ||
         hasStatus(Status::Burn) || hasStatus(Status::Bomb);
}

bool Character::didMove() const {
  // A missing coordinate counts as not having moved.
  if (!s_.i || !s_.j || !s_.preI || !s_.preJ) return false;
  return manhattanDistance(*s_.i, *s_.j, *s_.preI, *s_.preJ) > 0;
}

}  // namespace vostrel::battle
