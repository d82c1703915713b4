/*
 * Turns a mission-state record into either a filled MissionIntake or a SetupError naming the field
 * it cannot use. processMissionState drives it: it checks and copies the fields first, then builds
 * the token list in placing order. Reads go through small helpers that treat an absent field, a
 * null and a parent that is no record alike, so one default covers all three. A record in
 * `committed` means a restarted battle, which takes its team and rewards from there and leaves out
 * effects, placed tokens and the first wave.
 */
#include "battle/control/mission_intake.hpp"

#include <charconv>
#include <utility>

#include "battle/control/token_ids.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "core/defines_progress.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

using platform::Json;

constexpr int kWaveTokenSpeed = 90;
constexpr int kFirstWave = 1;
constexpr long long kMaxTerrainSide = 64;  // far above any board; guards the grid's allocation

// Returns a reference into `record`, or to a shared null when the key is absent or `record` is no
// object. Calls can therefore be chained through missing parents, but the record must outlive the
// result, so never pass a temporary.
const Json& fieldOf(const Json& record, const char* key) {
  static const Json kNull;
  if (!record.is_object()) return kNull;
  const auto it = record.find(key);
  return it != record.end() ? *it : kNull;
}

// A copy of the field, or `fallback` when it is absent or null.
Json copyOr(const Json& record, const char* key, Json fallback) {
  const Json& value = fieldOf(record, key);
  return value.is_null() ? std::move(fallback) : value;
}

// A whole number is turned into its digits, so an id written as 12 reads as "12"; a fraction, a
// list or a null gives empty text.
std::string textOf(const Json& record, const char* key) {
  const Json& value = fieldOf(record, key);
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return value.dump();
  return {};
}

// A fraction is cut towards zero, so 2.7 reads as 2; text such as "3" is not a number and gives
// the fallback.
int intOr(const Json& record, const char* key, int fallback) {
  const Json& value = fieldOf(record, key);
  return value.is_number() ? value.get<int>() : fallback;
}

// Marks a gap in a slot list (null or {}), which is passed over without the warning isTokenRecord
// prints.
bool isEmptyRecord(const Json& entry) { return entry.is_null() || (entry.is_object() && entry.empty()); }

// The whole key must parse: "12" gives 12, while "12a", an empty key or a value too large for int
// gives none and the key stays text.
std::optional<int> numberKey(const std::string& key) {
  int value = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return value;
}

// A positive whole number, else the error naming the field.
std::optional<SetupError> checkSize(const Json& mission, const char* field, int& into) {
  const Json& value = fieldOf(mission, field);
  // The sign and the upper limit are tested as long long before the narrowing to int below. A side
  // of 64 passes; 65, 0 and 8.5 are refused.
  if (!value.is_number_integer() || value.get<long long>() <= 0 ||
      value.get<long long>() > kMaxTerrainSide) {
    return SetupError{field, std::string("mission field ") + field +
                                 " must be a positive whole number, not " + value.dump()};
  }
  into = value.get<int>();
  return std::nullopt;
}

// A token list of `tokens` that is absent (none) or a list; anything else is a set-up error.
std::optional<SetupError> checkList(const Json& tokens, const char* list) {
  const Json& value = fieldOf(tokens, list);
  if (value.is_null() || value.is_array()) return std::nullopt;
  return SetupError{std::string("tokens.") + list,
                    std::string("mission field tokens.") + list + " must be a list"};
}

std::string missionNameOf(const std::string& agentName, const std::string& sid,
                          const IntakeContext& context) {
  // A ghost's agent name wins over the text table. Otherwise the part of the sid before the first
  // dash is looked up, so "12-3" asks for "missions.12"; a sid without a dash is used whole, since
  // substr accepts npos as its length.
  if (!agentName.empty()) return "VS " + agentName;
  const std::string key = "missions." + sid.substr(0, sid.find('-'));
  return context.text ? context.text(key) : key;
}

bool hasStoryEvent(const Json& scripts, std::string_view event) {
  for (const Json& entry : scripts) {
    const Json& trigger = fieldOf(entry, "trigger");
    if (fieldOf(trigger, "event").is_string() && fieldOf(trigger, "event") == event) return true;
  }
  return false;
}

// The stock scripts for the start, the win and the loss, for a mission that has none.
void addStockStories(Json& scripts) {
  struct Stock {
    std::string_view event;
    const char* speaker;
  };
  // Each event is tested on its own, so a mission with its own start story still gets the stock
  // win and loss. Stock scripts go to the end, behind the mission's own.
  for (const Stock& stock : {Stock{C::STORY::START, "member"}, Stock{C::STORY::COMPLETE, "anyone"},
                             Stock{C::STORY::FAILURE, "member"}}) {
    if (hasStoryEvent(scripts, stock.event)) continue;
    Json script = {{"isGeneric", stock.event}};
    if (std::string_view(stock.speaker) == "member") {
      script["member"] = 1;
    } else {
      script["anyone"] = true;
    }
    scripts.push_back({{"trigger", {{"event", stock.event}}}, {"script", std::move(script)}});
  }
}

// JSON keys are text, so "7" becomes the number 7 both as map key and as `triggerId`, while "boss"
// stays text in both. A trigger that is no record becomes one holding just its id. If two keys
// parse to the same number, emplace keeps the first one met.
std::map<TriggerKey, Json> readTriggers(const Json& triggers) {
  std::map<TriggerKey, Json> out;
  if (!triggers.is_object()) return out;
  for (const auto& [key, trigger] : triggers.items()) {
    const std::optional<int> number = numberKey(key);
    Json copy = trigger.is_object() ? trigger : Json::object();
    copy["triggerId"] = number ? Json(*number) : Json(key);
    out.emplace(number ? TriggerKey(*number) : TriggerKey(key), std::move(copy));
  }
  return out;
}

// Must agree in fields and forms with makeRewardsRecord in mission_rewards.cpp, because
// MissionRewards books into these same fields.
Json emptyRewards() {
  return Json{{"cash", 0},           {"items", Json::array()},     {"skillPoints", Json::object()},
              {"skillUnlock", Json::array()}, {"alterUnlock", Json::array()}, {"xp", Json::object()},
              {"xpBefore", Json::object()},   {"xpBoosts", Json::object()},   {"finalXp", Json::object()}};
}

// Accepts [3, 2] or {"i": 3, "j": 2}, both column 3, row 2. Both parts must be whole numbers;
// otherwise there is no cell.
std::optional<Cell> cellOf(const Json& entry) {
  if (entry.is_array() && entry.size() >= 2 && entry[0].is_number_integer() &&
      entry[1].is_number_integer()) {
    return Cell{entry[0].get<int>(), entry[1].get<int>()};
  }
  if (fieldOf(entry, "i").is_number_integer() && fieldOf(entry, "j").is_number_integer()) {
    return Cell{entry["i"].get<int>(), entry["j"].get<int>()};
  }
  return std::nullopt;
}

// A malformed entry is dropped and the later cells move up, so the index of a cell here can differ
// from its index in the mission file.
std::vector<Cell> explicitCells(const Json& area) {
  std::vector<Cell> cells;
  if (!area.is_array()) return cells;
  for (const Json& entry : area) {
    if (const auto cell = cellOf(entry)) cells.push_back(*cell);
  }
  return cells;
}

// Overwrites any position the spec already had; column goes to "i", row to "j".
void setCell(Json& spec, Cell cell) {
  spec["i"] = cell.x;
  spec["j"] = cell.y;
}

// An entry that is not a record cannot become a token: skipped, and said so.
bool isTokenRecord(const Json& entry, const char* list) {
  if (entry.is_object()) return true;
  platform::print("WARN", "token entry is not a record; skipped", list, entry.dump());
  return false;
}

void appendEffects(const Json& effects, std::vector<SetupToken>& tokens) {
  if (!effects.is_array()) return;
  for (const Json& effect : effects) {
    if (!isTokenRecord(effect, "effects")) continue;
    tokens.push_back({effect, false});
    if (!effect.is_object() || fieldOf(effect, "effectsKind") != C::BOARD_EFFECTS::KINDS::BOOST) {
      continue;
    }
    // The boost's glow lies on the same cell and goes when the boost goes.
    Json glow = {{"effectsKind", C::BOARD_EFFECTS::KINDS::GLOW}};
    for (const char* key : {"subKind", "i", "j"}) {
      if (effect.contains(key)) glow[key] = effect[key];
    }
    // The size before the push is the index the glow is about to get: with the wave token at 0 and
    // the boost at 1, glowAt is 2. It must be set before the push, because afterwards back() is
    // the glow. Inserting or reordering tokens later would break the link.
    tokens.back().glowAt = tokens.size();
    tokens.push_back({std::move(glow), false});
  }
}

void appendAll(const Json& list, const char* name, std::vector<SetupToken>& tokens) {
  if (!list.is_array()) return;
  for (const Json& entry : list) {
    if (isTokenRecord(entry, name)) tokens.push_back({entry, false});
  }
}

}  // namespace

// The order of the cells matters: the unit in slot n takes cell n. A null or unknown area gives no
// cells, and then no unit of that list is placed.
std::vector<Cell> startPositions(const Json& area) {
  if (area == C::START::SIDE) return {{1, 2}, {1, 3}, {1, 4}, {2, 3}};
  if (area == C::START::CENTER) return {{5, 4}, {5, 2}, {4, 3}, {6, 3}};
  if (area == C::START::CORNER) return {{1, 5}, {1, 4}, {2, 5}, {2, 4}};
  return explicitCells(area);
}

// The right-edge cells stand in for a missing area alone; an explicit empty list stays empty.
std::vector<Cell> enemyStartPositions(const Json& area) {
  if (area.is_null()) return {{9, 3}, {9, 5}, {9, 1}, {9, 3}};
  return startPositions(area);
}

Json waveTokenSpec() {
  return Json{{"id", kWaveTokenId}, {"charId", 0}, {"team", C::TEAM::WAVE}, {"speed", kWaveTokenSpeed}};
}

// Returns at the first field it cannot use, so a caller never receives a partly filled intake.
// `mission` and `tokens` below refer into the local `state` copy and are valid until the return.
IntakeResult processMissionState(const Json& given, const Json& committed,
                                 const IntakeContext& context) {
  if (!given.is_object()) return SetupError{"state", "the mission state must be a record"};
  const Json state = given;  // works on its own copy
  const Json& mission = fieldOf(state, "mission");
  if (!mission.is_object()) return SetupError{"mission", "the mission state has no mission record"};
  const bool resumed = committed.is_object();

  MissionIntake in;
  in.sid = textOf(state, "sid");
  if (in.sid.empty()) in.sid = textOf(mission, "sid");
  in.ghostAgentName = textOf(state, "agentName");
  in.missionName = missionNameOf(in.ghostAgentName, in.sid, context);
  in.mission = mission;
  // Both conditions are needed: outside a developer build the mission's own flag has no effect.
  in.isDebugTest = context.developerBuild && fieldOf(mission, "isDebugTest") == true;
  in.key = textOf(state, "key");
  const Json& bgm = fieldOf(mission, "bgm");
  // The music may be given as {"bgm": {"music": "x"}} or directly as {"bgm": "x"}.
  in.ambientMusic = bgm.is_object() ? textOf(bgm, "music") : textOf(mission, "bgm");
  // The player may retire once the first tutorial mission is cleared.
  in.canQuit = context.isCleared && context.isCleared(std::string(C::MISSIONS::TUTORIAL_1));

  if (auto error = checkSize(mission, "terrainWidth", in.terrainWidth)) return *error;
  if (auto error = checkSize(mission, "terrainHeight", in.terrainHeight)) return *error;
  in.danger = intOr(mission, "danger", 0);
  in.cleared = context.isCleared && context.isCleared(in.sid);

  // A resumed battle plays on with the team saved in the committed record, not the one in the
  // mission state.
  in.team = copyOr(resumed ? committed : state, "team", Json::array());
  if (!in.team.is_array()) return SetupError{"team", "the team must be a list of slots"};
  for (std::size_t slot = 0; slot < in.team.size(); ++slot) {
    if (in.team[slot].is_object() && !in.team[slot].empty()) {
      // Ids follow the slot, counted from 1, and gaps keep their number: for [A, {}, B], A gets 1
      // and B gets 3.
      in.team[slot]["id"] = static_cast<int>(slot) + 1;
    }
  }
  in.boosts = copyOr(state, "boosts", Json::object());

  in.turn = intOr(mission, "turn", 0);
  in.orderState = copyOr(mission, "orderState", Json{{"step", 0}, {"characterState", Json::object()}});
  in.wave = intOr(mission, "wave", kFirstWave);

  const Json& tokens = fieldOf(mission, "tokens");
  if (!tokens.is_null() && !tokens.is_object()) {
    return SetupError{"tokens", "mission field tokens must be a record of token lists"};
  }
  // Checked before any list is read, so the code below can take each of these as null or an array.
  for (const char* list : {"effects", "placed", "characters", "ghosts", "waves"}) {
    if (auto error = checkList(tokens, list)) return *error;
  }
  in.waves = copyOr(tokens, "waves", Json::array());
  in.waveLast = static_cast<int>(in.waves.size());
  in.cycle = copyOr(tokens, "cycle", Json());

  in.teamSync = intOr(mission, "teamSync", context.trainingTeamSync);
  in.missionBoosts = copyOr(mission, "missionBoosts", Json::array());
  in.timeBoosts = copyOr(mission, "timeBoosts", Json::object());
  in.stageBoosts = copyOr(mission, "stageBoosts", Json::array());
  in.location = copyOr(state, "location", Json());
  in.turfInfo = copyOr(state, "turfInfo", Json());
  in.turfPoints = copyOr(state, "turfPoints", Json());
  in.backgroundId = intOr(mission, "backgroundId", 0);
  in.backgroundExtra = copyOr(mission, "backgroundExtra", Json::array());
  in.weatherSpec = copyOr(state, "weatherSpec", Json::object());

  in.startArea = copyOr(mission, "startArea", Json());
  in.enemyStartArea = copyOr(mission, "enemyStartArea", Json());
  in.objectives = copyOr(mission, "objectives", Json::array());
  if (in.objectives.is_array() && !in.objectives.empty()) {
    // Just the first objective is examined: a RUSH or SURVIVAL there needs a numeric `waves`, else
    // the set-up stops.
    const int type = intOr(in.objectives.front(), "type", 0);
    if ((type == C::MISSION::RUSH || type == C::MISSION::SURVIVAL) &&
        !fieldOf(in.objectives.front(), "waves").is_number()) {
      return SetupError{"objectives", "Must set waves with RUSH and SURVIVAL"};
    }
  }

  in.storyScripts = copyOr(mission, "story", Json::array());
  if (!in.storyScripts.is_array()) return SetupError{"story", "mission field story must be a list"};
  addStockStories(in.storyScripts);
  in.triggers = readTriggers(fieldOf(mission, "triggers"));

  if (resumed) {
    // The committed record is taken whole, without laying the mission's rewards over it again,
    // which would reset what was already booked. The two clear-reward fields of the intake stay
    // null in this case.
    in.rewards = committed;
  } else {
    in.rewards = emptyRewards();
    const Json& own = fieldOf(mission, "rewards");
    if (own.is_object()) {
      // Mission values replace the empty defaults field by field, so {"cash": 50} starts the
      // record at 50 and leaves the other fields empty.
      for (const auto& [field, value] : own.items()) in.rewards[field] = value;
    }
    in.firstClearReward = copyOr(in.rewards, "firstClearReward", Json());
    in.perfectClearReward = copyOr(in.rewards, "perfectClearReward", Json());
  }
  in.playLog = copyOr(mission, "playLog", Json::array());

  // Pushed before everything else, so the wave token has index 0 in fresh and resumed battles
  // alike.
  in.tokens.push_back({waveTokenSpec(), false});
  if (!resumed) {
    appendEffects(fieldOf(tokens, "effects"), in.tokens);
    appendAll(fieldOf(tokens, "placed"), "placed", in.tokens);
  }
  // Heroes and rivals are listed from their start cells just when the mission stands at turn 0; a
  // later turn adds none of them here.
  if (in.turn == 0) {
    const std::vector<Cell> heroCells = startPositions(in.startArea);
    const std::vector<Cell> rivalCells = enemyStartPositions(in.enemyStartArea);
    const Json& heroes = fieldOf(tokens, "characters");
    for (std::size_t c = 0; heroes.is_array() && c < heroes.size(); ++c) {
      // The index still advances over a gap, so it uses up its cell: with the "side" area and [A,
      // {}, B], A stands at {1, 2} and B at {1, 4}.
      if (isEmptyRecord(heroes[c]) || !isTokenRecord(heroes[c], "characters")) continue;
      if (c >= heroCells.size()) continue;  // no start cell: the hero stays out
      SetupToken hero{heroes[c], true};
      setCell(hero.spec, heroCells[c]);
      in.tokens.push_back(std::move(hero));
    }
    const Json& ghosts = fieldOf(tokens, "ghosts");
    for (std::size_t c = 0; ghosts.is_array() && c < ghosts.size(); ++c) {
      if (isEmptyRecord(ghosts[c]) || !isTokenRecord(ghosts[c], "ghosts")) continue;
      // Set before the cell is looked up, so a rival record marks the battle as PvP even when
      // there is no cell left for it.
      in.isPvP = true;
      SetupToken rival{ghosts[c], false};
      rival.spec["team"] = C::TEAM::HERO2;
      rival.spec["isPvP"] = true;
      if (c >= rivalCells.size()) continue;
      setCell(rival.spec, rivalCells[c]);
      in.tokens.push_back(std::move(rival));
    }
    // The first wave joins the list at once, behind heroes and rivals, and its specs keep the
    // positions they came with.
    if (!resumed && !in.waves.empty()) appendAll(in.waves.front(), "waves", in.tokens);
  }
  return in;
}

}  // namespace vostrel::battle
