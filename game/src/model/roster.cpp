/*
 * Reads and writes the "characters" object of the player record, which holds the owned characters
 * under their ids as text and, beside them, the team lists. Reads turn stored entries into
 * CharacterBase values and, for a team, into full records slot by slot; writes go through the
 * player's edit. In a list, 0 marks an empty slot, so positions survive missing members.
 * unlockSkill asks the server first and stores the character it answers with, and its callback
 * needs the Roster to be still alive.
 */
#include "model/roster.hpp"

#include <algorithm>
#include <array>

#include <charconv>
#include <system_error>

namespace vostrel {
namespace {

using platform::Json;

// Keys of the "characters" object that name no character, so a walk over the owned ones must skip
// them.
constexpr std::array<std::string_view, 4> kTeamKeys{"team", "ghostTeam", "leader", "list"};

// The pointer leads into the player record itself, so use it before the record is changed.
const Json* charactersOf(const Json& player) {
  if (!player.is_object()) return nullptr;
  const auto it = player.find("characters");
  return it == player.end() || !it->is_object() ? nullptr : &*it;
}

std::optional<int> ownedKey(std::string_view key) {
  if (isTeamKey(key)) return std::nullopt;
  int id = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
  // The whole key has to be a number: "12" gives 12, while "12a" and an empty key give nothing.
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return id;
}

}  // namespace

bool isTeamKey(std::string_view key) {
  return std::ranges::find(kTeamKeys, key) != kTeamKeys.end();
}

std::optional<CharacterBase> Roster::getCharacter(int charId) const {
  const Json* characters = charactersOf(uses_.player.player());
  if (!characters) return std::nullopt;
  const auto it = characters->find(std::to_string(charId));
  if (it == characters->end() || !it->is_object()) return std::nullopt;
  CharacterBase base = CharacterBase::fromStored(*it);
  base.charId = charId;  // the key is the id, whatever the entry says
  return base;
}

std::map<int, CharacterBase> Roster::getAllCharacters() const {
  std::map<int, CharacterBase> all;
  const Json* characters = charactersOf(uses_.player.player());
  if (!characters) return all;
  for (const auto& [key, value] : characters->items()) {
    const std::optional<int> id = ownedKey(key);
    if (!id || !value.is_object()) continue;
    CharacterBase base = CharacterBase::fromStored(value);
    base.charId = *id;
    // Should two keys read as the same number, such as "7" and "07", the one met first stays.
    all.emplace(*id, std::move(base));
  }
  return all;
}

void Roster::updateCharacter(const CharacterBase& base) {
  uses_.player.edit([&](Json& player) {
    Json& characters = player["characters"];
    if (!characters.is_object()) characters = Json::object();
    Json& stored = characters[std::to_string(base.charId)];
    // The new base wins wherever both have a value. With stored extras a=1, b=2 and a new extra
    // b=3, the entry ends up with b=3, a=1.
    CharacterBase merged = base;
    if (stored.is_object()) {
      // Fields only the stored entry has stay with it.
      const CharacterBase before = CharacterBase::fromStored(stored);
      for (const auto& [key, value] : before.extra.items())
        if (!merged.extra.contains(key)) merged.extra[key] = value;
    }
    stored = merged.toJson();
  });
}

// Returns the reason when info can't be turned into a base, and nothing is written then; an empty
// optional means it was stored.
std::optional<std::string> Roster::updateCharacter(const Json& info) {
  auto base = characterToBase(info);
  if (auto* failure = std::get_if<std::string>(&base)) return *failure;
  updateCharacter(std::get<CharacterBase>(base));
  return std::nullopt;
}

std::optional<CharacterRecord> Roster::makeOwned(int charId) const {
  const std::optional<CharacterBase> base = getCharacter(charId);
  if (!base) return std::nullopt;
  return makeCharacter(*base);
}

// No list and an empty list differ: only the first gives nothing, which lets callers fall back to
// a default team.
std::optional<std::vector<int>> Roster::storedList(std::string_view key) const {
  const Json* characters = charactersOf(uses_.player.player());
  if (!characters) return std::nullopt;
  const auto it = characters->find(key);
  if (it == characters->end() || !it->is_array()) return std::nullopt;
  std::vector<int> ids;
  // An entry that is no number becomes 0 instead of being dropped, so the ones after it keep their
  // slots: 5, "x", 7 reads as 5, 0, 7.
  for (const Json& id : *it) ids.push_back(id.is_number() ? id.get<int>() : 0);
  return ids;
}

void Roster::storeList(std::string_view key, const std::vector<int>& ids) {
  uses_.player.edit([&](Json& player) {
    Json& characters = player["characters"];
    if (!characters.is_object()) characters = Json::object();
    characters[std::string(key)] = ids;
  });
}

// The team has as many slots as ids; an id of 0 or below, or a character not owned, leaves its
// slot empty.
std::vector<TeamSlot> Roster::buildTeam(const std::vector<int>& ids) const {
  std::vector<TeamSlot> team;
  for (std::size_t slot = 0; slot < ids.size(); ++slot) {
    std::optional<CharacterRecord> member =
        ids[slot] > 0 ? makeOwned(ids[slot]) : std::nullopt;
    // Within a team the record's id is its slot, not the character's id: ids 5, 0, 7 give members
    // with id 0 and 2.
    if (member) member->id = static_cast<int>(slot);
    team.push_back(std::move(member));
  }
  return team;
}

std::vector<int> Roster::storedTeam() const { return storedList("team").value_or(kDefaultTeam); }

// A development team comes before the ids passed in, those before the stored team, and the default
// comes last.
std::vector<TeamSlot> Roster::getTeam(std::optional<std::vector<int>> ids) const {
  if (auto team = devTeam().team) ids = std::move(team);
  return buildTeam(ids ? *ids : storedTeam());
}

std::vector<TeamSlot> Roster::getGhostTeam(std::optional<std::vector<int>> ids) const {
  if (auto ghosts = devTeam().ghostTeam) ids = std::move(ghosts);
  return buildTeam(ids ? *ids : storedList("ghostTeam").value_or(kDefaultGhostTeam));
}

void Roster::setTeam(const std::vector<int>& ids) { storeList("team", ids); }

void Roster::setGhostTeam(const std::vector<int>& ids) { storeList("ghostTeam", ids); }

void Roster::setTeamMember(int charId, std::size_t position, std::vector<int>& list) {
  if (position >= list.size()) return;
  // Clearing the character's old place first keeps it from standing in the list twice: putting 9
  // at position 0 of 5, 7, 9 gives 9, 7, 0. A charId of 0 just empties the position.
  if (charId > 0) std::ranges::replace(list, charId, 0);
  list[position] = charId;
}

// The list is written back even if the position is out of range, so a player without a stored team
// then has the default one stored.
void Roster::setTeamMember(int charId, std::size_t position) {
  std::vector<int> team = storedTeam();
  setTeamMember(charId, position, team);
  setTeam(team);
}

Json Roster::teamForServer(const std::vector<TeamSlot>& team, bool noGuests) {
  Json sent = Json::array();
  for (const TeamSlot& member : team) {
    if (!member || (noGuests && member->isGuest)) {
      // Empty slots and left-out guests are sent as {} so that the others keep their positions.
      sent.push_back(Json::object());
    } else {
      sent.push_back(characterToBase(*member).toJson());
    }
  }
  return sent;
}

void Roster::unlockSkill(int charId, std::size_t index, UnlockDone onComplete) {
  const std::optional<CharacterBase> base = getCharacter(charId);
  // An index beyond the character's skills gets the same "not owned" answer as a character the
  // player lacks.
  if (!base || index >= base->skillRanks.size()) {
    if (onComplete) onComplete("not owned", std::nullopt);
    return;
  }
  // A skill that already has a rank succeeds at once, without a request.
  if (base->skillRanks[index] > 0) {
    if (onComplete) onComplete("", base);
    return;
  }
  // Skills count from 0 here and from 1 on the server: index 0 is sent as skill 1.
  const Json payload{{"charId", charId}, {"skill", index + 1}};
  uses_.request("user", "unlockSkill", payload,
                [this, onComplete](const std::string& err, const Json& result) {
                  std::string failure = err;
                  std::optional<CharacterBase> character;
                  if (failure.empty()) {
                    // A reply's character that is not a whole base fails the request; it
                    // never reaches the store.
                    const auto it = result.is_object() ? result.find("character") : result.end();
                    auto read = it == result.end() ? std::variant<CharacterBase, std::string>(
                                                         std::string("no character"))
                                                   : characterToBase(*it);
                    if (auto* replied = std::get_if<CharacterBase>(&read)) {
                      character = *replied;
                    } else {
                      failure = std::get<std::string>(read);
                    }
                  }
                  if (!failure.empty()) {
                    if (uses_.alert) uses_.alert(std::string(kUnlockFailed));
                    if (onComplete) onComplete(failure, std::nullopt);
                    return;
                  }
                  updateCharacter(*character);
                  // The character is read back from the record, so the caller also gets the stored
                  // extra fields that the reply left out.
                  if (onComplete) onComplete("", getCharacter(character->charId));
                });
}

}  // namespace vostrel
