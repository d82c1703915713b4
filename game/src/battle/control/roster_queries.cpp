/*
 * Answers who is in the battle by filtering two lists: `characters_`, the units, and `team_`, the
 * JSON slots whose ids point at them. Team queries read a slot's id through slotId() and look the
 * unit up with getCharacter(); the others walk `characters_` and differ in whether they drop
 * waves, neutrals and knocked-out units. Nothing is cached, so each call sees the lists as they
 * are. The returned pointers are the entries of `characters_` themselves, which must not be null.
 */
#include "battle/control/roster_queries.hpp"

#include <string>

#include "battle/units/character.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

bool isStanding(const Character& unit) { return !unit.isKO(); }

// What a hero's record is rebuilt from (Character::getCharacterInfo).
bool hasHeroRecord(const Character& unit) {
  // All four parts must be present. getHeroTeamAsData() relies on this before it calls
  // getCharacterInfo().
  const TokenSpec& spec = unit.state().spec;
  return spec.xp && spec.sp && spec.skillRanks && spec.slots;
}

}  // namespace

// Searches waves, neutrals and knocked-out units too; the first match wins.
Character* RosterQueries::getCharacter(int id) const {
  for (Character* unit : characters_) {
    if (unit->getId() == id) return unit;
  }
  return nullptr;
}

// If several units share a `charId`, the first in the list is returned. A miss is logged with
// every `charId` present, then gives null.
Character* RosterQueries::getCharacterByCharId(int charId) const {
  for (Character* unit : characters_) {
    if (unit->state().charId == charId) return unit;
  }
  std::string list;
  for (const Character* unit : characters_) list += " " + std::to_string(unit->state().charId);
  platform::print("INFO", "no character", charId, "among" + list);
  return nullptr;
}

// An empty slot, a missing id or one that is not an integer all count as unoccupied: {"id": 7}
// gives 7, {"id": "7"} gives nothing.
std::optional<int> RosterQueries::slotId(const platform::Json& slot) const {
  if (!slot.is_object() || slot.empty()) return std::nullopt;
  const auto it = slot.find("id");
  return it != slot.end() && it->is_number_integer() ? std::optional<int>(it->get<int>())
                                                     : std::nullopt;
}

// The index counts occupied slots from 1. With slots 5, empty, 9, index 2 finds unit 9; index 3
// finds nothing when `allowEmpty` is set and otherwise falls back to the last occupied slot, again
// 9. Index 0 never matches, so it takes the same fallback.
Character* RosterQueries::getTeamMemberByIndex(std::optional<int> index, bool allowEmpty) const {
  if (!index || !team_.is_array()) return nullptr;
  std::optional<int> found, last;
  int occupied = 0;
  for (const platform::Json& slot : team_) {
    const std::optional<int> id = slotId(slot);
    if (!id) continue;
    last = id;
    if (++occupied == *index) {
      found = id;
      break;
    }
  }
  if (!found && !allowEmpty) found = last;
  return found ? getCharacter(*found) : nullptr;
}

// The first in `characters_` order, not slot order; a locked unit counts as well as a guest.
Character* RosterQueries::getGuestTeamMember() const {
  for (Character* unit : characters_) {
    if (unit->state().isGuest || unit->state().locked) return unit;
  }
  return nullptr;
}

// Keeps slot order and includes knocked-out heroes. Slots whose id matches no unit are skipped, so
// positions in the result can differ from slot numbers.
std::vector<Character*> RosterQueries::getHeroCharacters(bool noGuests) const {
  std::vector<Character*> heroes;
  if (!team_.is_array()) return heroes;
  for (std::size_t slot = 0; slot < team_.size() && slot < kTeamSlots; ++slot) {
    const std::optional<int> id = slotId(team_[slot]);
    Character* unit = id ? getCharacter(*id) : nullptr;
    if (!unit || (noGuests && unit->state().isGuest)) continue;
    heroes.push_back(unit);
  }
  return heroes;
}

HeroHealth RosterQueries::getHeroAddedHPRatio() const {
  HeroHealth health;
  for (const Character* hero : getHeroCharacters()) {
    health.current += hero->getHp();
    health.maximum += hero->getHpMax().number();
  }
  // The ratio of the sums, not the mean of each hero's ratio: 30 of 100 and 50 of 300 give 80/400.
  // With no heroes the maximum is 0, and the check avoids dividing by it.
  health.ratio = health.maximum > 0 ? health.current / health.maximum : 0;
  return health;
}

std::array<std::optional<UnitCharacterInfo>, kTeamSlots> RosterQueries::getHeroTeamAsData() const {
  std::array<std::optional<UnitCharacterInfo>, kTeamSlots> data;
  std::size_t filled = 0;
  for (const Character* hero : getHeroCharacters()) {
    if (filled == kTeamSlots) break;
    // A slot's id taken by a token without a hero's record (a mission state the game's set-up
    // did not make) has no record to hand back; asking would stop the end of the battle.
    if (!hasHeroRecord(*hero)) {
      platform::print("WARN", "team slot unit has no hero record; left out", hero->getId(),
                      hero->state().charId);
      continue;
    }
    // Records are packed from the front: if the second of three heroes is left out, the third
    // lands at index 1 and the remaining entries stay empty.
    data[filled++] = hero->getCharacterInfo();
  }
  return data;
}

// Neutrals and knocked-out units are included; only waves are left out.
std::vector<Character*> RosterQueries::getTokens() const {
  std::vector<Character*> out;
  for (Character* unit : characters_) {
    if (!unit->isWave()) out.push_back(unit);
  }
  return out;
}

// The base for the ally and enemy queries, so neither returns a knocked-out or neutral unit.
std::vector<Character*> RosterQueries::getCharacters() const {
  std::vector<Character*> out;
  for (Character* unit : characters_) {
    if (!unit->isWave() && !unit->isNeutral() && isStanding(*unit)) out.push_back(unit);
  }
  return out;
}

std::vector<Character*> RosterQueries::getAllyCharacters(const Character& source) const {
  std::vector<Character*> out;
  for (Character* unit : getCharacters()) {
    // The source counts as its own ally without asking isAlly(), but it is listed only while it is
    // standing.
    if (unit == &source || source.isAlly(*unit)) out.push_back(unit);
  }
  return out;
}

std::vector<Character*> RosterQueries::getEnemyCharacters(const Character& source) const {
  std::vector<Character*> out;
  for (Character* unit : getCharacters()) {
    // The exact opposite of the ally test, so each unit from getCharacters() falls into one of the
    // two lists and never both.
    if (unit != &source && !source.isAlly(*unit)) out.push_back(unit);
  }
  return out;
}

std::vector<Character*> RosterQueries::getObjectCharacters() const {
  std::vector<Character*> out;
  for (Character* unit : characters_) {
    if (!unit->isWave() && unit->isNeutral() && isStanding(*unit)) out.push_back(unit);
  }
  return out;
}

// Knocked-out player units stay in, unlike in getCharacters().
std::vector<Character*> RosterQueries::getPlayerCharacters() const {
  std::vector<Character*> out;
  for (Character* unit : characters_) {
    if (!unit->isWave() && !unit->isNeutral() && unit->isPlayer()) out.push_back(unit);
  }
  return out;
}

}  // namespace vostrel::battle
