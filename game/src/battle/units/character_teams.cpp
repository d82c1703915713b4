/*
 * Tells which side a unit is on and picks units out of lists by it. getTeam lets a team lent by a
 * status hide the stored one, which getRealTeam still shows. The isAlly forms add the player's
 * shared side, and the one that takes a unit also weighs Confuse and Hallucinate. The filters
 * combine these tests and keep the order of the list they are given.
 */
#include "battle/units/character.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {

namespace {

namespace T = C::TEAM;

// Neutral and wave are not listed, so a unit can be neither player nor enemy; code that needs one
// of the two must not take "not player" to mean "enemy".
constexpr std::array<int, 11> kEnemyTeams{T::ENEMY, T::CRYPTID, T::EVIL,         T::WILD,
                                          T::UNDEAD, T::ANON,   T::ILLUMINATI,   T::PARAMILITARY,
                                          T::NINJA, T::FUMA,    T::HERO2};

bool onPlayerSide(int team) { return team == T::HERO || team == T::FRIENDLY || team == T::CIVILIAN; }

}  // namespace

int Character::getTeam() const {
  const std::optional<int> lent = s_.statusEffects.lentTeam();
  return lent ? *lent : getRealTeam();
}

// A missing or non-numeric team counts as neutral, not as an enemy.
int Character::getRealTeam() const {
  const auto it = s_.stats.find("team");
  return it != s_.stats.end() && it->is_number() ? it->get<int>() : T::NEUTRAL;
}

// Accepts a team number or a team name. A name that matches no team gives false.
bool Character::isType(const platform::Json& query) const {
  if (query.is_number()) return getType() == query.get<int>();
  if (!query.is_string()) return false;
  if (const auto team = T::byName(query.get<std::string>())) return getType() == *team;
  const std::string name = query.get<std::string>();
  // The insert succeeds only for a name not met before, so a query repeated every turn logs its
  // warning once.
  if (unknownNames_.insert("team:" + name).second) {
    platform::log("WARN", "unknown team name " + name);
  }
  return false;
}

bool Character::isNeutral() const { return getTeam() == T::NEUTRAL; }
bool Character::isHero() const { return getTeam() == T::HERO; }
// Goes by the stored team, so a hero lent to another side still counts and a unit lent to the
// heroes does not; illusions of heroes are ruled out.
bool Character::isRealHero() const {
  return getRealTeam() == T::HERO && !hasStatus(Status::Illusion);
}
bool Character::isFriendly() const { return getTeam() == T::FRIENDLY; }
bool Character::isCivilian() const { return getTeam() == T::CIVILIAN; }
// A PvP unit counts here whatever its team number, so this can differ from a plain comparison with
// HERO2.
bool Character::isHero2() const { return getTeam() == T::HERO2 || isPvP(); }
bool Character::isPlayer() const { return onPlayerSide(getTeam()); }
// Uses the stored team, so a lent team cannot hide a wave entry from getAllTokens.
bool Character::isWave() const { return getRealTeam() == T::WAVE; }
bool Character::isEnemy() const {
  const int team = getTeam();
  return std::find(kEnemyTeams.begin(), kEnemyTeams.end(), team) != kEnemyTeams.end();
}
bool Character::isCryptid() const { return getTeam() == T::CRYPTID; }
bool Character::isEvil() const { return getTeam() == T::EVIL; }
bool Character::isWild() const { return getTeam() == T::WILD; }
bool Character::isAnon() const { return getTeam() == T::ANON; }
bool Character::isIlluminati() const { return getTeam() == T::ILLUMINATI; }
bool Character::isParamilitary() const { return getTeam() == T::PARAMILITARY; }
bool Character::isNinja() const { return getTeam() == T::NINJA; }
bool Character::isChampion() const { return s_.role == C::ROLES::CHAMPION; }
bool Character::isManipulator() const { return s_.role == C::ROLES::MANIPULATOR; }
bool Character::isHunter() const { return s_.role == C::ROLES::HUNTER; }
bool Character::isProtector() const { return s_.role == C::ROLES::PROTECTOR; }

// Compares team numbers only; Confuse and Hallucinate play no part, and so they do not affect
// filterByTeam either.
bool Character::isAlly(int team) const {
  // The player's side answers to the side's numbers; every unit also to its own team.
  const int own = getTeam();
  if (onPlayerSide(own) && (team == T::PLAYER || team == T::FRIENDLY || team == T::CIVILIAN))
    return true;
  return team == own;
}

// The answer is this unit's own view and need not be mutual. A confused unit has no ally but
// itself, tested first so that nothing below can widen it. Two units on the player's side are
// allies before Hallucinate is looked at. For others it replaces the team test: with sourceId 7,
// only unit 7 is an ally, even among its own team.
bool Character::isAlly(const Character& other) const {
  if (hasStatus(Status::Confuse)) return &other == this;
  const int own = getTeam(), theirs = other.getTeam();
  if (onPlayerSide(own) && onPlayerSide(theirs)) return true;
  if (const auto* data = s_.statusEffects.get(Status::Hallucinate)) {
    const auto source = data->find("sourceId");
    return source != data->end() && source->is_number() && source->get<int>() == other.getId();
  }
  return own == theirs;
}

// The address test answers for this unit without a lookup; otherwise the id is looked up in the
// mission, and the callers must expect null.
const Character* Character::asCharacter(const Mover& m) const {
  if (&m == this) return this;
  return sv_.mission.getCharacter(m.getId());
}

// A mover that is no character in the mission has no statuses to weigh, so its team is simply
// compared.
bool Character::isAlly(const Mover& other) const {
  if (const Character* unit = asCharacter(other)) return isAlly(*unit);
  return getTeam() == other.getTeam();
}

// Each listed unit is asked whether it answers to the team, so the statuses of this unit do not
// matter. Without a team, this unit's current one is used, lent or not.
std::vector<Character*> Character::filterByTeam(const std::vector<Character*>& list,
                                                std::optional<int> team) const {
  const int asked = team.value_or(getTeam());
  std::vector<Character*> out;
  for (Character* u : list) {
    if (u->isAlly(asked)) out.push_back(u);
  }
  return out;
}

// Drops neutral units as well as allies, while filterOutTeam keeps them: a neutral object is no
// enemy, yet it is still outside the team.
std::vector<Character*> Character::filterByEnemyTeam(const std::vector<Character*>& list) const {
  std::vector<Character*> out;
  for (Character* u : list) {
    if (!isAlly(*u) && !u->isNeutral()) out.push_back(u);
  }
  return out;
}

// A neutral unit stays in even when it is an ally, for example when this unit is neutral too.
std::vector<Character*> Character::filterOutTeam(const std::vector<Character*>& list) const {
  std::vector<Character*> out;
  for (Character* u : list) {
    if (!isAlly(*u) || u->isNeutral()) out.push_back(u);
  }
  return out;
}

std::vector<Character*> Character::filterOutObjectTeam(const std::vector<Character*>& list) const {
  std::vector<Character*> out;
  for (Character* u : list) {
    if (!u->isNeutral()) out.push_back(u);
  }
  return out;
}

// Sight is traced from this unit to each token, and only on request; wave entries are left out
// first, so no trace is spent on them.
std::vector<Character*> Character::getAllTokens(bool withLineOfSight) const {
  std::vector<Character*> out;
  for (Character* u : sv_.mission.getTokens()) {
    if (u->isWave()) continue;
    if (withLineOfSight &&
        !sv_.board.lineOfSight(SightEnd::of(*this), SightEnd::of(*u), false).visible) {
      continue;
    }
    out.push_back(u);
  }
  return out;
}

std::vector<Character*> Character::getAllCharacters(bool withLineOfSight) const {
  std::vector<Character*> out;
  for (Character* u : sv_.mission.getCharacters()) {
    if (withLineOfSight &&
        !sv_.board.lineOfSight(SightEnd::of(*this), SightEnd::of(*u), false).visible) {
      continue;
    }
    out.push_back(u);
  }
  return out;
}

}  // namespace vostrel::battle
