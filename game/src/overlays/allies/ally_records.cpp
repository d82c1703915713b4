/*
 * Reads another agency's JSON record leniently: a missing or mistyped field becomes a neutral
 * value, or the agent concerned is skipped. Lookups go through field(), on which the location,
 * team, flagship, match and sort readers build. Agents lie under numeric keys in the same object
 * as the ghostTeam list, whose entries name those keys. Team and flagship readers turn the stored
 * data into a CharacterBase, and the rating has the Game build full agents from that.
 */
#include "overlays/allies/ally_records.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>

#include "core/defines_core.hpp"
#include "core/i18n.hpp"
#include "model/agency.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// Returns a reference, to the found value or to one shared null, so calls can be nested:
// field(field(player, "location"), "lat") is null when either level is missing. The record must
// outlive the result.
const Json& field(const Json& record, const char* name) {
  static const Json kNone;
  if (!record.is_object()) return kNone;
  const auto found = record.find(name);
  return found != record.end() ? *found : kNone;
}

// The whole key has to parse as an int: "12a" stops early and "99999999999" is out of range. This
// also means std::stoi on an accepted key cannot throw.
bool isAgentKey(const std::string& key) {
  int id = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
  return !key.empty() && error == std::errc() && end == key.data() + key.size();
}

int skillSum(const CharacterBase& base) {
  return std::accumulate(base.skillRanks.begin(), base.skillRanks.end(), 0);
}

// Beyond 2^53 a double holds no whole ids reliably; it also keeps the casts below defined.
constexpr double kLargestExact = 9007199254740992.0;

bool isWholeId(double value) { return std::fabs(value) <= kLargestExact && std::floor(value) == value; }

// Json of a ghost-team entry as the key of its agent.
std::optional<std::string> agentKeyOf(const Json& entry) {
  if (entry.is_number_unsigned()) return std::to_string(entry.get<std::uint64_t>());
  if (entry.is_number_integer()) return std::to_string(entry.get<std::int64_t>());
  if (entry.is_number()) {
    const double value = entry.get<double>();
    // A whole double has to match the text key, so 12.0 becomes "12"; 12.5 names no agent.
    if (isWholeId(value)) return std::to_string(static_cast<std::int64_t>(value));
    return std::nullopt;
  }
  if (entry.is_string()) return entry.get<std::string>();
  return std::nullopt;
}

}  // namespace

Json withKnownLocation(Json player) {
  // Anything but an object would make the subscript below throw.
  if (!player.is_object()) player = Json::object();
  const Json& location = field(player, "location");
  if (!location.is_object() || location.empty()) {
    player["location"] = Json{{"code", kUnknownFlag},
                              {"city", kUnknownPlace},
                              {"region", kUnknownPlace},
                              {"country", kUnknownPlace}};
  }
  return player;
}

std::int64_t playerIdOf(const Json& player) {
  const Json& id = field(player, "id");
  // Unsigned is tested first because is_number_integer is true for unsigned values too; one above
  // the signed maximum gives 0 instead of wrapping to a negative id.
  if (id.is_number_unsigned()) {
    const auto whole = id.get<std::uint64_t>();
    return whole > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? 0
               : static_cast<std::int64_t>(whole);
  }
  if (id.is_number_integer()) return id.get<std::int64_t>();
  if (id.is_number()) {
    // 12.9 becomes 12. The comparison is false for NaN as well, which therefore gives 0.
    const double value = std::trunc(id.get<double>());
    return std::fabs(value) <= kLargestExact ? static_cast<std::int64_t>(value) : 0;
  }
  return 0;
}

bool hasHqPosition(const Json& player) { return field(field(player, "location"), "lat").is_number(); }

std::string locationText(const Json& player, const char* name) {
  const Json& value = field(field(player, "location"), name);
  return value.is_string() ? value.get<std::string>() : std::string();
}

std::vector<GhostMember> ghostTeamOf(const Json& player) {
  std::vector<GhostMember> team;
  const Json& characters = field(player, "characters");
  const Json& ghostTeam = field(characters, "ghostTeam");
  if (!ghostTeam.is_array()) return team;
  for (const Json& entry : ghostTeam) {
    // The limit counts agents found, not entries read, so an empty slot among the first four lets
    // a fifth entry move up.
    if (team.size() == kGhostTeamShown) break;
    const std::optional<std::string> key = agentKeyOf(entry);
    if (!key || !isAgentKey(*key)) continue;
    const Json& stored = field(characters, key->c_str());
    if (!stored.is_object()) continue;
    CharacterBase base = CharacterBase::fromStored(stored);
    // A stored agent without its own id takes the key it is filed under.
    if (base.charId == 0) base.charId = std::stoi(*key);
    team.push_back({.base = std::move(base), .stored = stored});
  }
  return team;
}

int ghostTeamRating(const Game& game, const std::vector<GhostMember>& team) {
  int rating = 0;
  for (const GhostMember& member : team) {
    // Level and ranks are taken from the built agent, not from the stored base.
    const CharacterRecord agent = game.makeCharacter(member.base);
    int ranks = 0;
    for (std::size_t skill = 0; skill < kRatedSkills; ++skill) ranks += agent.skillRanks[skill];
    // An agent of level 10 with ranks 2, 3 and 1 adds 10 + 3 x 6 = 28.
    rating += agent.level + kRatingSkillWeight * ranks;
  }
  return rating;
}

std::optional<CharacterBase> flagshipOf(const Json& player) {
  const Json& characters = field(player, "characters");
  if (!characters.is_object()) return std::nullopt;
  std::optional<CharacterBase> best;
  const auto consider = [&best](const std::string& key, const Json& stored) {
    if (!stored.is_object()) return;
    CharacterBase base = CharacterBase::fromStored(stored);
    if (base.charId == 0) base.charId = std::stoi(key);
    // Both comparisons are strict, so on a full tie the agent considered earlier stays: at 500 xp
    // each, a skill sum of 9 replaces 6, but another 9 does not.
    if (!best || base.xp > best->xp || (base.xp == best->xp && skillSum(base) > skillSum(*best))) {
      best = std::move(base);
    }
  };
  // Considered first, so it wins full ties; if it is missing, field() gives null and the search
  // starts empty. The loop then leaves it out and drops non-agent keys such as "ghostTeam".
  consider(kFlagshipStart, field(characters, kFlagshipStart));
  for (const auto& [key, stored] : characters.items()) {
    if (key != kFlagshipStart && isAgentKey(key)) consider(key, stored);
  }
  return best;
}

// Danger, ghost id and the friendly flag must agree with friendlyMatchEntry, or the stage would be
// asked for a different match than the one played.
Json friendlyMatchStageQuery(const Json& player) {
  return Json{{"danger", kFriendlyMatchDanger}, {"ghostId", playerIdOf(player)}, {"isFriendlyMatch", true}};
}

Json friendlyMatchEntry(const Json& player, const std::string& stage) {
  const Json& name = field(player, "name");
  return Json{{"sid", stage},
              {"name", L("VS ") + (name.is_string() ? name.get<std::string>() : "") +
                           L(" (Friendly Match)")},
              {"danger", kFriendlyMatchDanger},
              {"ghostId", playerIdOf(player)},
              {"isFriendlyMatch", true},
              {"weatherSpec", {{"day", C::ENVIRONMENT::DAY}}},
              {"backgroundId", kFriendlyMatchBackground}};
}

// Rank and last activity are negated so that ascending order puts the greatest first: rank 12
// becomes -12, ahead of -5. An ally without a lastActive number gets 0, behind those with a
// positive one.
Json allySortRecord(const Game& game, const Json& ally) {
  const std::int64_t id = playerIdOf(ally);
  const Json& name = field(ally, "name");
  const Json& lastActive = field(ally, "lastActive");
  const Json& code = field(field(ally, "location"), "code");
  return Json{{"allied", game.allyRegisteredTime(id)},
              {"name", name.is_string() ? name.get<std::string>() : ""},
              {"rank", -game.getAgencyRank(AgencyRecord::fromJson(field(ally, "agency")))},
              {"country", code.is_string() ? code.get<std::string>() : kUnknownFlag},
              {"active", lastActive.is_number() ? -lastActive.get<double>() : 0.0}};
}

}  // namespace vostrel::overlays
