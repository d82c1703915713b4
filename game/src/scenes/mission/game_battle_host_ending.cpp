// The game's side of the end of the mission: the stored heroes, the team the server takes, the
// next battle's set-up and the trainer's bonus, answered from the Game object.
#include <string>

#include "core/random.hpp"
#include "model/agency.hpp"
#include "platform/log.hpp"
#include "scenes/mission/game_battle_host.hpp"
#include "util/util_tables.hpp"

namespace vostrel::scenes {
namespace {

using platform::Json;

constexpr std::int64_t kMsPerSecond = 1000;

// The record's team entry of a hero of the player's: its charId; none for a gap or a guest.
std::optional<int> ownedCharId(const Json& entry) {
  const Json& charId = util::member(entry, "charId");
  if (!charId.is_number_integer() || charId.get<int>() <= 0) return std::nullopt;
  if (util::member(entry, "isGuest") == true) return std::nullopt;
  return charId.get<int>();
}

}  // namespace

int GameBattleHost::getTrainingXPBonus() const {
  return vostrel::getTrainingXPBonus(uses_.game.getAgencyRecord());
}

int GameBattleHost::getTurfPointForDanger(int danger) const {
  const Json points = uses_.game.getTurfPointForDanger(danger);
  if (points.is_number()) return points.get<int>();
  const Json& field = util::member(points, "points");
  return field.is_number() ? field.get<int>() : 0;
}

std::optional<Json> GameBattleHost::storedSkillUseTable(int charId) const {
  const std::optional<CharacterBase> hero = uses_.game.getCharacter(charId);
  if (!hero) return std::nullopt;
  return hero->skillUseTable.is_array() ? hero->skillUseTable : Json();
}

Json GameBattleHost::teamForServer(const Json& team) const {
  Json sent = Json::array();
  if (!team.is_array()) return sent;
  for (const Json& entry : team) {
    const std::optional<int> charId = ownedCharId(entry);
    const std::optional<CharacterBase> hero =
        charId ? uses_.game.getCharacter(*charId) : std::nullopt;
    sent.push_back(hero ? hero->toJson() : Json::object());
  }
  return sent;
}

void GameBattleHost::setupMission(const Json& entry, const Json& team, const Json& missionSpec) {
  MissionTeam slots;
  for (const Json& member : team.is_array() ? team : Json::array()) {
    if (const std::optional<int> charId = ownedCharId(member)) {
      slots.push_back(uses_.game.getCharacter(*charId));
    } else if (util::member(member, "isGuest") == true) {
      CharacterBase guest = CharacterBase::fromStored(member);
      guest.isGuest = true;
      slots.push_back(guest);
    } else {
      slots.push_back(std::nullopt);
    }
  }
  const MissionExtra extra{.location = util::member(missionSpec, "location"),
                           .turfPoints = util::member(missionSpec, "turfPoints"),
                           .timeBoosts = util::member(missionSpec, "timeBoosts")};
  // The next battle's draws are its own: a stream seeded as a new battle's is.
  Random rules(seedFromTime(uses_.game.getTime() / kMsPerSecond));
  if (const std::optional<std::string> err = uses_.game.setupMission(entry, slots, rules, extra)) {
    platform::print("WARN", "next mission not set up", entry.dump(), *err);
  }
}

}  // namespace vostrel::scenes
