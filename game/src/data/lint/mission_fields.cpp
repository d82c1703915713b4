// The top-level fields of a mission file: what the set-up requires, the board, the team rules,
// the objective and the weather.
#include <array>
#include <set>

#include "core/defines.hpp"
#include "data/lint/field_checks.hpp"
#include "data/lint/mission_checks.hpp"
#include "data/spec_names.hpp"

namespace vostrel::data::lint {
namespace {

constexpr long long kHighestDanger = 6;  // the danger grades end there

// Every field a reader takes, the older saved-state fields, the fields no reader takes from a
// mission file, and the digest server copies carry: none of them is unknown.
constexpr std::array<std::string_view, 47> kKnownFields{
    "backgroundId", "terrainWidth", "terrainHeight", "bgm",        "geo",
    "teamSize",     "leader",       "guest",         "startArea",  "danger",
    "objectives",   "stageBoosts",  "weatherSpec",   "tokens",     "story",
    "triggers",     "enemyStartArea", "rewards",     "hint",       "lastSid",
    "location",     "turfPoints",   "turfInfo",      "sid",        "turn",
    "wave",         "orderState",   "missionBoosts", "playLog",    "backgroundExtra",
    "teamSync",     "timeBoosts",   "name",          "id",         "key",
    "missionId",    "playerId",     "lat",           "lng",        "cleared",
    "cantQuit",     "online",       "scoreNorma",    "entryBonus", "achievements",
    "terrainOverlay", "hash"};

// The forced leader or guest: non-empty, it names its hero.
void checkTeamRule(const Json& mission, std::string_view key, std::string_view words,
                   const DataSet& data, FileFindings& out) {
  // An absent or empty rule forces no hero; an empty Lua table may arrive as [] and passes like
  // {}. A filled rule must name its hero by charId.
  const Json* rule = field(mission, key);
  if (!rule) return;
  if (!rule->is_object()) {
    if (!(rule->is_array() && rule->empty())) out.error(key, "expected an object");
    return;
  }
  if (rule->empty()) return;
  if (!field(*rule, "charId")) {
    // Reported without a place, so the message is just the words given, such as "bad leader data".
    out.error("", words);
    return;
  }
  // The row is looked up only when the characters table was decoded; without that test hasRow
  // would refuse each id. A charId already refused for its form gets no second finding.
  if (const auto charId = expectWhole(*rule, "charId", key, Need::Required, out);
      charId && data.characters && !data.hasRow(data.characters, *charId))
    out.error(member(key, "charId"), show(*charId) + " has no row in characters");
  // Runs whatever became of charId, so one pass can report both fields. Levels start at 1.
  expectWhole(*rule, "level", key, Need::Optional, out, 1);
}

// A C.START kind, or a list of cells {i, j} on the board.
void checkStartArea(const Json& mission, std::string_view key, Need need, FileFindings& out) {
  const Json* area = field(mission, key);
  if (!area) {
    // Only absence depends on `need`: an optional area that is present is checked as strictly as a
    // required one.
    if (need == Need::Required) out.error(key, "missing");
    return;
  }
  if (area->is_string()) {
    if (!isStartKind(area->get<std::string>()))
      out.error(key, show(*area) + " is no start kind (C.START)");
    return;
  }
  // An empty list holds no cell, so it is refused along with the other wrong forms.
  if (!area->is_array() || area->empty()) {
    out.error(key, "expected a start kind (C.START) or a list of cells");
    return;
  }
  for (std::size_t n = 0; n < area->size(); ++n) {
    const Json& cell = (*area)[n];
    const std::string at = entry(key, n);
    // The size is tested before either index is used; anything but exactly two entries leaves `i`
    // and `j` empty, so [3] and [1,2,3] both get "expected a cell {i, j}".
    const auto i = cell.is_array() && cell.size() == 2 ? whole(cell[0]) : std::nullopt;
    const auto j = cell.is_array() && cell.size() == 2 ? whole(cell[1]) : std::nullopt;
    if (!i || !j) {
      out.error(at, "expected a cell {i, j}");
    } else if (*i < 1 || *i > kBoardColumns || *j < 1 || *j > kBoardRows) {
      // Cells count from 1, column first: (9,5) is the last one on the board, while (10,1) and
      // (0,3) are off it.
      out.error(at, "cell (" + show(*i) + "," + show(*j) + ") is off the board");
    }
  }
}

void checkBoard(const Json& mission, FileFindings& out) {
  expectWhole(mission, "backgroundId", "", Need::Required, out, 1);
  const auto width = expectWhole(mission, "terrainWidth", "", Need::Required, out);
  const auto height = expectWhole(mission, "terrainHeight", "", Need::Required, out);
  // Compared only when both sides were read, so a missing width is reported once, as missing. A
  // width of 8 and a height of 5 give "the board is 8x5, not 9x5".
  if (width && height && (*width != kBoardColumns || *height != kBoardRows))
    out.error("", "the board is " + show(*width) + "x" + show(*height) + ", not " +
                      show(kBoardColumns) + "x" + show(kBoardRows));
}

void checkMusic(const Json& mission, const DataSet& data, FileFindings& out) {
  const Json* bgm = expectObject(mission, "bgm", "", Need::Required, out);
  if (!bgm) return;
  // expectText comes first so that get<std::string>() meets only a text; the id is then sought
  // among the music ids of the options.
  if (const Json* music = expectText(*bgm, "music", "bgm", Need::Required, out);
      music && !data.isMusic(music->get<std::string>()))
    out.error("bgm.music", show(*music) + " is no music id");
  // `ambient` need only be a text; it is not looked up in the music ids.
  expectText(*bgm, "ambient", "bgm", Need::Optional, out);
}

void checkObjectives(const Json& mission, FileFindings& out) {
  const Json* objectives = expectList(mission, "objectives", "", Need::Required, out);
  if (!objectives) return;
  if (entries(*objectives).empty()) {
    out.error("objectives", "expected at least one objective");
    return;
  }
  for (std::size_t n = 0; n < objectives->size(); ++n) {
    const Json& objective = (*objectives)[n];
    const std::string at = entry("objectives", n);
    // A bad record is reported and passed over, so the ones after it are still checked.
    if (!objective.is_object()) {
      out.error(at, "expected an objective record");
      continue;
    }
    const Json* type = field(objective, "type");
    if (!type) out.error(member(at, "type"), "missing");
    else expectMember(*type, Group::Objective, member(at, "type"), out);
    const auto waves = expectWhole(objective, "waves", at, Need::Optional, out, 1);
    expectText(objective, "hint", at, Need::Optional, out);
    // The set-up and the export tool both refuse it, in these words.
    const auto kind = type ? whole(*type) : std::nullopt;
    // Only the first objective is held to this rule. `waves` is looked up again because
    // expectWhole gives nothing for a refused value as well: with RUSH and waves 0, the one
    // finding about waves is that it is not "of at least 1". A type that is no whole number leaves
    // `kind` empty, which equals neither constant.
    if (n == 0 && !waves && !field(objective, "waves") &&
        (kind == C::MISSION::RUSH || kind == C::MISSION::SURVIVAL))
      out.error("", "Must set waves with RUSH and SURVIVAL");
  }
}

void checkWeather(const Json& mission, FileFindings& out) {
  const Json* weather = expectObject(mission, "weatherSpec", "", Need::Optional, out);
  // expectObject also lets an empty list through, which holds no weather fields.
  if (!weather || !weather->is_object()) return;
  const std::string at = "weatherSpec";
  // These fields are optional: expectMember says nothing about an absent one.
  expectMember(*weather, "day", Group::DayCode, at, out);
  expectMember(*weather, "dark", Group::DarkCode, at, out);
  expectMember(*weather, "weather", Group::SkyCode, at, out);
  expectMember(*weather, "wind", Group::WindCode, at, out);
  expectMember(*weather, "temp", Group::TemperatureCode, at, out);
  if (const Json* dusk = field(*weather, "dusk")) {
    // `dusk` takes one of two words or the REALWEATHER code. A text is no whole number, so `live`
    // is false for it and the words decide.
    const bool live = whole(*dusk) == C::ENVIRONMENT::REALWEATHER;
    if (!live && *dusk != "morning" && *dusk != "evening")
      out.error(member(at, "dusk"), show(*dusk) + " is no dusk tint (\"morning\", \"evening\")");
  }
  // A boolean, or the same REALWEATHER code in its place.
  if (const Json* little = field(*weather, "little");
      little && !little->is_boolean() && whole(*little) != C::ENVIRONMENT::REALWEATHER)
    out.error(member(at, "little"), "expected a boolean");
}

void checkStageBoosts(const Json& mission, FileFindings& out) {
  const Json* boosts = expectList(mission, "stageBoosts", "", Need::Optional, out);
  if (!boosts) return;
  // A negative entry takes one boost of its kind away.
  for (std::size_t n = 0; n < entries(*boosts).size(); ++n) {
    const auto kind = whole((*boosts)[n]);
    const std::string at = entry("stageBoosts", n);
    // The sign is dropped for the test only: -n passes when n is a stat boost, and the message
    // shows the entry as written.
    if (!kind) out.error(at, "expected a boost kind");
    else if (!isMember(Group::StatBoost, *kind < 0 ? -*kind : *kind))
      out.error(at, show(*kind) + " is no " + std::string(describe(Group::StatBoost)));
  }
}

// These are warnings, so a stray field alone does not make hasErrors true. `mission` must be an
// object here, which checkMission ensures before the call.
void checkUnknownFields(const Json& mission, FileFindings& out) {
  const std::set<std::string_view> known(kKnownFields.begin(), kKnownFields.end());
  for (const auto& [key, value] : mission.items())
    if (!known.contains(key)) out.warning(key, "unknown field");
}

}  // namespace

// Findings come out in the order of these calls, and a field that fails does not stop the next
// ones. Only the outer form of `tokens` is tested here; checkMission hands its content to
// checkTokens afterwards.
void checkMissionFields(const Json& mission, const DataSet& data, FileFindings& out) {
  checkBoard(mission, out);
  checkMusic(mission, data, out);
  expectWhole(mission, "teamSize", "", Need::Optional, out, 1);
  checkTeamRule(mission, "leader", "bad leader data", data, out);
  checkTeamRule(mission, "guest", "bad guest data", data, out);
  checkStartArea(mission, "startArea", Need::Required, out);
  checkStartArea(mission, "enemyStartArea", Need::Optional, out);
  // Both ends count: 0 and 6 pass, 7 gives "expected a whole number from 0 to 6".
  expectWhole(mission, "danger", "", Need::Required, out, 0, kHighestDanger);
  checkObjectives(mission, out);
  checkStageBoosts(mission, out);
  checkWeather(mission, out);
  expectObject(mission, "tokens", "", Need::Required, out);
  expectObject(mission, "rewards", "", Need::Optional, out);
  expectText(mission, "hint", "", Need::Optional, out);
  expectNumber(mission, "turfPoints", "", Need::Optional, out);
  expectObject(mission, "location", "", Need::Optional, out);
  // Only the form of the sid is tested; whether such a mission exists is not looked up here.
  if (const Json* last = expectText(mission, "lastSid", "", Need::Optional, out);
      last && !spec::isSid(last->get<std::string>()))
    out.error("lastSid", show(*last) + " is no mission sid");
  checkUnknownFields(mission, out);
}

}  // namespace vostrel::data::lint
