/*
 * Completes a mission entry from its mission file, checks it, settles its random choices and
 * returns one plain record a battle can start from. setupMission drives the rest:
 * extendMissionData merges entry and file, resolveMissionTokens replaces `pick` and `drop` lists
 * by drawn alternatives, and teamBases and prepareTeamForMission write the team in two forms.
 * Refusals return before the first draw, so a refused mission takes nothing from `rules`. The
 * order of the draws is part of the result: moving a step changes what a given seed yields.
 */
#include "model/mission_setup.hpp"

#include <utility>

#include "core/defines_core.hpp"
#include "data/mission_check.hpp"
#include "platform/log.hpp"

namespace vostrel {
namespace {

using platform::Json;

// A key holding null counts as absent, and so does any key of a value that is no record, so
// callers need not test the type first.
bool has(const Json& record, std::string_view key) {
  if (!record.is_object()) return false;
  const auto it = record.find(std::string(key));
  return it != record.end() && !it->is_null();
}

bool isEmpty(const Json& value) {
  return value.is_null() || ((value.is_object() || value.is_array()) && value.empty());
}

// A sid may come as text or as a number: 12 and "12" both give "12", and a missing sid gives "".
std::string sidOf(const Json& entry) {
  const Json sid = entry.value("sid", Json());
  if (sid.is_string()) return sid.get<std::string>();
  if (sid.is_number()) return std::to_string(sid.get<std::int64_t>());
  return "";
}

// One draw from a checked ratio list: the chosen alternative, or nothing.
std::optional<Json> draw(const Json& list, Random& rules) {
  const PickResult result = pick(rules, list);
  const Json* const* chosen = std::get_if<const Json*>(&result);
  if (!chosen || !*chosen) return std::nullopt;
  return **chosen;
}

// A token with `pick` becomes the drawn alternative with the token's other fields over it;
// false when nothing was drawn and the token goes.
bool resolveOverlaid(Json& token, Random& rules) {
  if (!has(token, "pick")) return true;
  // The list is copied before the erase that destroys it, and `pick` has to go before the overlay,
  // or it would be written back into the chosen alternative. With {pick: [...], x: 3} and a drawn
  // {id: 5, x: 1} the token becomes {id: 5, x: 3}.
  const Json list = token["pick"];
  token.erase("pick");
  std::optional<Json> chosen = draw(list, rules);
  if (!chosen) return false;
  for (const auto& [key, value] : token.items()) (*chosen)[key] = value;
  token = std::move(*chosen);
  return true;
}

void resolveDrop(Json& token, Random& rules) {
  if (!token.is_object()) return;
  const auto it = token.find("drop");
  // An absent, empty or non-list `drop` stays as it is and takes no draw.
  if (it == token.end() || !it->is_array() || it->empty()) return;
  const Json list = *it;
  std::optional<Json> chosen = draw(list, rules);
  if (chosen) token["drop"] = std::move(*chosen);
  else token.erase("drop");
}

void resolveList(Json& tokens, const char* key, Random& rules) {
  if (!tokens.contains(key) || !tokens[key].is_array()) return;
  Json kept = Json::array();
  for (Json token : tokens[key])
    if (resolveOverlaid(token, rules)) kept.push_back(std::move(token));
  tokens[key] = std::move(kept);
}

}  // namespace

std::vector<std::string> resolveMissionTokens(Json& tokens, Random& rules) {
  std::vector<std::string> warnings;
  if (!tokens.is_object()) return warnings;
  resolveList(tokens, "effects", rules);
  resolveList(tokens, "placed", rules);
  if (tokens.contains("placed"))
    for (Json& token : tokens["placed"]) resolveDrop(token, rules);
  if (!tokens.contains("waves")) return warnings;
  Json& waves = tokens["waves"];
  if (waves.is_object() && has(waves, "pick")) {
    std::optional<Json> chosen = draw(waves["pick"], rules);
    if (chosen && chosen->contains("waves") && (*chosen)["waves"].is_array()) {
      waves = (*chosen)["waves"];
    } else {
      warnings.emplace_back("the wave list drew nothing");
      waves = Json::array();
    }
  }
  if (!waves.is_array()) return warnings;
  // All waves are settled before any entry: with two waves that have picks, both are drawn before
  // the first wave's entries. Merging the two loops would hand the same seed's draws to other
  // choices.
  Json kept = Json::array();
  for (Json wave : waves) {
    if (wave.is_object() && has(wave, "pick")) {
      std::optional<Json> chosen = draw(wave["pick"], rules);
      if (!chosen) continue;  // a wave that draws nothing is left out
      // A drawn wave is reduced to its `tokens`, the bare list the next loop expects; without them
      // it becomes an empty wave, which still counts as a wave.
      wave = chosen->value("tokens", Json::array());
    }
    kept.push_back(std::move(wave));
  }
  for (Json& wave : kept) {
    if (!wave.is_array()) continue;
    Json entries = Json::array();
    for (Json entry : wave) {
      if (has(entry, "pick")) {
        std::optional<Json> chosen = draw(entry["pick"], rules);
        if (!chosen) continue;  // an entry that draws nothing is dropped
        // The alternative replaces the entry whole, unlike effects and placed tokens, whose own
        // fields are laid over the drawn one.
        entry = std::move(*chosen);
      }
      resolveDrop(entry, rules);
      entries.push_back(std::move(entry));
    }
    wave = std::move(entries);
  }
  waves = std::move(kept);
  return warnings;
}

// Slots keep their numbers here: a team of A, empty, B gives ids 1 and 3 with {} between them. The
// fields set below override what the base's record holds under those names, except a
// `statusEffects` list, which is kept.
Json prepareTeamForMission(const MissionTeam& team) {
  Json tokens = Json::array();
  for (std::size_t slot = 0; slot < team.size(); ++slot) {
    const std::optional<CharacterBase>& member = team[slot];
    if (!member || member->charId <= 0) {
      tokens.push_back(Json::object());
      continue;
    }
    Json token = member->toJson();
    token["id"] = static_cast<int>(slot + 1);
    token["team"] = C::TEAM::HERO;
    token["player"] = 1;
    if (!token.contains("statusEffects") || !token["statusEffects"].is_array())
      token["statusEffects"] = Json::array();
    token["isGuest"] = member->isGuest;
    tokens.push_back(std::move(token));
  }
  return tokens;
}

Json teamBases(const MissionTeam& team) {
  Json bases = Json::array();
  for (const std::optional<CharacterBase>& member : team)
    if (member && member->charId > 0) bases.push_back(member->toJson());
  return bases;
}

MissionTeam teamOfState(const Json& state) {
  MissionTeam team;
  if (!state.is_object() || !state.contains("team") || !state["team"].is_array()) return team;
  for (const Json& member : state["team"]) {
    if (!member.is_object()) continue;
    CharacterBase base = CharacterBase::fromStored(member);
    if (base.charId > 0) team.emplace_back(std::move(base));
  }
  return team;
}

std::optional<std::string> MissionSetup::check(const Json& file) const {
  if (!uses_.referenceTable) return data::checkMissionFile(file);
  // Rows are keyed by id: a table of another shape, or an empty one, checks nothing.
  const auto usable = [](const Json& table) {
    return table.is_object() && !table.empty() ? &table : nullptr;
  };
  // Both tables are held in named locals because the check gets pointers to them.
  const Json characters = uses_.referenceTable("characters");
  const Json ai = uses_.referenceTable("ai");
  return data::checkMissionFile(file, {.characters = usable(characters), .ai = usable(ai)});
}

MissionResult MissionSetup::extendMissionData(const Json& entry) const {
  if (!entry.is_object()) return std::string("a mission entry is a record");
  Json d = entry;
  const std::string specName = "missions." + sidOf(d);
  Json file = uses_.missionFile(specName);
  if (!file.is_object()) return "no mission file " + specName;
  if (auto fault = check(file)) return specName + ": " + *fault;
  d["name"] = uses_.localize(has(d, "name") && d["name"].is_string() ? d["name"].get<std::string>()
                                                                       : specName);
  // The entry's own value wins: an entry with teamSize 3 keeps it though the file says 4, while a
  // null one takes the file's.
  for (const char* key : {"danger", "lastSid", "guest", "leader", "teamSize", "location",
                          "turfPoints", "turfInfo", "weatherSpec"})
    if (!has(d, key) && has(file, key)) d[key] = file[key];
  if (!isEmpty(d.value("weatherSpec", Json()))) {
    // A spec from either source is pinned to the mission's place: its own coordinates are dropped
    // even when `location` has none to put in their stead.
    Json& spec = d["weatherSpec"];
    spec["fixedWeather"] = true;
    spec.erase("lat");
    spec.erase("lng");
    const Json location = d.value("location", Json());
    if (has(location, "lat")) spec["lat"] = location["lat"];
    if (has(location, "lng")) spec["lng"] = location["lng"];
  }
  d["realWeather"] = isEmpty(file.value("weatherSpec", Json()));
  if (uses_.devBuild && has(d, "isDebugTest")) file["isDebugTest"] = d["isDebugTest"];
  // lastSid is wrapped in a record so that sidOf reads text and numbers alike. When it is set, the
  // entry stays new until that sid is cleared, whatever its own sid says.
  const std::string lastSid = has(d, "lastSid") ? sidOf(Json{{"sid", d["lastSid"]}}) : "";
  d["new"] = !uses_.isCleared(lastSid.empty() ? sidOf(d) : lastSid);
  d["mission"] = std::move(file);
  return d;
}

MissionResult MissionSetup::setupMission(const Json& entry, const MissionTeam& team, Random& rules,
                                         const MissionExtra& extra) const {
  MissionResult extended = extendMissionData(entry);
  if (const std::string* err = std::get_if<std::string>(&extended)) return *err;
  Json s = std::move(std::get<Json>(extended));
  // A server-made mission carries its own file, checked like a shipped one.
  if (has(entry, "mission") && entry["mission"].is_object())
    if (auto fault = check(entry["mission"])) return "mission: " + *fault;
  // This is the file loaded by name, put here by extendMissionData; a mission carried by the entry
  // itself is checked above, but only its ghosts are taken from it, further down.
  Json& m = s["mission"];
  // Set-up makes a new battle, which starts from turn 0 and lays out its team and first wave;
  // the test missions, written as the state of a battle under way, hold turn 1.
  m.erase("turn");
  if (!m.contains("tokens") || !m["tokens"].is_object()) m["tokens"] = Json::object();
  Json& t = m["tokens"];
  if (has(entry, "backgroundId")) m["backgroundId"] = entry["backgroundId"];
  if (!has(m, "location") && !extra.location.is_null()) m["location"] = extra.location;
  if (!has(m, "turfPoints") && !extra.turfPoints.is_null()) m["turfPoints"] = extra.turfPoints;
  m["vradar"] = has(entry, "vradar") ? entry["vradar"] : Json(false);
  s["weatherSpec"] = uses_.weatherSpec(s.value("weatherSpec", Json()));
  if (has(s, "timeBoosts")) m["timeBoosts"] = s["timeBoosts"];
  else if (!extra.timeBoosts.is_null()) m["timeBoosts"] = extra.timeBoosts;
  m["stageBoosts"] = has(m, "stageBoosts") ? m["stageBoosts"] : Json::array();
  // Ghosts come only from the mission the entry carries; a list in the loaded file is replaced in
  // every case, by [] when the entry has none.
  Json ghosts = Json::array();
  if (has(entry, "mission") && has(entry["mission"], "tokens") &&
      entry["mission"]["tokens"].is_object())
    ghosts = entry["mission"]["tokens"].value("ghosts", Json::array());
  t["ghosts"] = std::move(ghosts);
  m["teamSync"] = uses_.teamSync();
  for (const std::string& warning : resolveMissionTokens(t, rules))
    platform::log("WARN", "mission " + sidOf(s) + ": " + warning);
  // The stored team leaves the gaps out, and the hero tokens count their slots without them.
  MissionTeam filled;
  for (const std::optional<CharacterBase>& member : team)
    if (member && member->charId > 0) filled.push_back(member);
  // Both forms are made from the same gapless list, so they agree on the order: A, empty, B gives
  // two bases and the hero ids 1 and 2.
  s["team"] = teamBases(filled);
  s["boosts"] = Json::object();
  t["characters"] = prepareTeamForMission(filled);
  return s;
}

}  // namespace vostrel
