// The battle scene's tokens: units and board effects made from their records, their ids,
// their refresh and placement, a unit's removal and the acting unit's move area.
#include <cstdio>
#include <string>
#include <utility>

#include "battle/control/mission_scene.hpp"
#include "battle/control/token_placement.hpp"
#include "battle/control/token_spec_reader.hpp"
#include "battle/control/token_temperature.hpp"
#include "battle/rules/pathfinding/pathfinder.hpp"
#include "battle/units/skill_pipeline.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

using platform::Json;

// Turns records into units and board effects, puts them on the board, refreshes them and takes
// units off again. A record enters through addToken, which sorts it by team and fields and hands
// it to addUnit or addEffect; both claim an id, store the new object and return the id at once,
// while placement waits for a short timer. The completion therefore means "placed or given up",
// not "created". units_ owns the units and characters_ is a derived list of those the board knows,
// so refreshCharacters has to follow a change to either.
constexpr const char* kTag = "mission";
constexpr int kRefreshDelayMs = 1;

// A missing key and a value that is no integer, such as "3" or 3.5, both give nullopt, so callers
// choose their own default.
std::optional<int> wholeField(const Json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_number_integer() ? std::optional<int>(it->get<int>())
                                                       : std::nullopt;
}

std::optional<Cell> recordCell(const Json& record) {
  const auto i = wholeField(record, "i"), j = wholeField(record, "j");
  if (!i || !j) return std::nullopt;
  return Cell{*i, *j};
}

}  // namespace

// Nullopt when the unit services or the random source are absent; callers then leave the token out
// instead of making a unit.
std::optional<UnitServices> MissionScene::unitServices() {
  if (!uses_.units || !random_) return std::nullopt;
  return UnitServices{uses_.units->model, *this,  *this,           *random_,
                      uses_.units->presenter, uses_.units->skills, uses_.scheduler, *this};
}

void MissionScene::frameLater(std::function<void()> task) { later(std::move(task)); }

void MissionScene::makeTokens(std::vector<SetupToken> tokens, Completion done) {
  // With no tokens nothing would ever report, so the countdown below could not reach zero and done
  // would not run.
  if (tokens.empty()) return frameLater([done] { done(); });
  // Done once every token has reported, whichever reports last.
  auto waiting = std::make_shared<std::size_t>(tokens.size());
  const auto reported = [this, waiting, done](Character*, LiveBoardEffect*) {
    if (--*waiting == 0) frameLater([done] { done(); });
  };
  // The count starts at the full size, so a token that reports during this loop cannot finish the
  // batch early.
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const std::optional<int> id = addToken(tokens[k].spec, std::nullopt, reported, tokens[k].hero);
    const auto glow = tokens[k].glowAt;
    // The linked token has to come later in the list, because addToken copies the spec. If token 0
    // has glowAt 1 and gets id 7, token 1's spec carries linkedId 7 by the time it is added.
    if (id && glow && *glow < tokens.size()) tokens[*glow].spec["linkedId"] = *id;
  }
}

// The id returned here is known before the token is placed; done follows later, except after the
// battle's exit, when it is called on the spot. Every path that gives up still reports, with two
// nulls, because makeTokens counts the reports.
std::optional<int> MissionScene::addToken(Json record, std::optional<Cell> cell, TokenAdded done,
                                          bool hero) {
  if (afterExit("addToken")) {
    done(nullptr, nullptr);
    return std::nullopt;
  }
  const auto none = [this, done] { frameLater([done] { done(nullptr, nullptr); }); };
  if (!record.is_object()) {
    platform::print("WARN", kTag, "a token that is not a record is left out", record.dump());
    none();
    return std::nullopt;
  }
  // A cell given by the caller wins over the record's own. From here the cell travels apart from
  // the record, so i and j are erased and placement alone decides where the token stands.
  const std::optional<Cell> at = cell ? cell : recordCell(record);
  record.erase("i");
  record.erase("j");
  // An id that is no whole number of at least 0 is replaced by a serial one, as a taken one is.
  if (hasMalformedId(record)) platform::print("WARN", "dupe tokenId", record["id"].dump());
  const int team = wholeField(record, "team").value_or(C::TEAM::NEUTRAL);

  // Side tokens stand beside the grid: they need no cell, and they branch off before the weather
  // check, so weather does not keep them out.
  if (team == C::TEAM::WAVE || team == C::TEAM::PROXY) {
    std::optional<UnitServices> services = unitServices();
    if (!services) {
      platform::print("WARN", kTag, "no unit services; the side token is left out");
      none();
      return std::nullopt;
    }
    units_.push_back(makeCharacter(*services, readTokenSpec(record)));
    Character& unit = *units_.back();
    unit.makeSpecStatuses();  // drawn: the statuses its token spec brought are made
    board_->addCharacterToSide(unit);
    if (team == C::TEAM::WAVE) waveToken_ = &unit;
    refreshCharacters();
    uses_.presenter.showToken(TokenShown{.id = unit.getId()}, {});
    frameLater([done, &unit] { done(&unit, nullptr); });
    return unit.getId();
  }
  if (!doWeatherConditionsMatch(record.contains("weather") ? record["weather"] : Json())) {
    none();
    return std::nullopt;
  }
  // charId is tested first, so a record with both charId and effectsKind becomes a unit.
  if (record.contains("charId")) {
    return addUnit(readTokenSpec(record), at, hero, std::move(done));
  }
  if (record.contains("effectsKind")) {
    BoardEffectSpec spec = readBoardEffectSpec(record);
    // The record's own num comes first, then the kind's, then 1: with no num in the record and 3
    // from the kind, the effect gets 3.
    const int num = wholeField(record, "num").value_or(kindFlags(spec).num.value_or(1));
    return addEffect(std::move(spec), num, at, std::move(done));
  }
  none();
  return std::nullopt;
}

void MissionScene::addToken(const BoardEffectSpec& spec, int i, int j, Completion placed) {
  if (afterExit("addToken")) return placed();
  if (!doWeatherConditionsMatch(spec.weather)) return frameLater([placed] { placed(); });
  addEffect(spec, kindFlags(spec).num.value_or(1), Cell{i, j},
            [placed](Character*, LiveBoardEffect*) { placed(); });
}

void MissionScene::addCharacterToken(const TokenSpec& spec, UnitPlaced placed) {
  if (afterExit("addCharacterToken")) return placed(nullptr);
  std::optional<Cell> cell;
  if (spec.i && spec.j) cell = Cell{*spec.i, *spec.j};
  addUnit(spec, cell, false, [placed](Character* unit, LiveBoardEffect*) { placed(unit); });
}

std::optional<int> MissionScene::addUnit(TokenSpec spec, std::optional<Cell> cell, bool hero,
                                         TokenAdded done) {
  std::optional<UnitServices> services = unitServices();
  if (!services) {
    platform::print("WARN", kTag, "no unit services; the unit is left out", spec.charId);
    frameLater([done] { done(nullptr, nullptr); });
    return std::nullopt;
  }
  const std::optional<int> given = spec.id;
  // The id given may differ from the one asked for. If a hero asks for 4 and gets 12, the loop
  // below changes the team_ slot with id 4 to 12.
  const int id = ids_.assign(given);
  spec.id = id;
  // The team slot follows its hero, so the leader, experience and story members stay matched.
  if (hero && given && *given != id) {
    for (Json& slot : team_) {
      if (slot.is_object() && wholeField(slot, "id") == given) slot["id"] = id;
    }
  }
  spec.i.reset();
  spec.j.reset();
  units_.push_back(makeCharacter(*services, std::move(spec)));
  // The reference is to the unit itself, not to its slot in units_, so it stays valid in the
  // callbacks below when the vector grows.
  Character& unit = *units_.back();
  unit.makeSpecStatuses();  // drawn: the statuses its token spec brought are made
  // Abilities are applied before the unit is placed, and the list is rebuilt after placement
  // because refreshCharacters takes only units with a board position.
  updateToken(unit, [this, &unit, cell, done] {
    placeUnit(unit, cell);
    unit.state().spec.rest["placedAtTurn"] = turnState_.turn;
    refreshCharacters();
    if (isReady_ && grid_) grid_->updateGrid();
    frameLater([done, &unit] { done(&unit, nullptr); });
  });
  return id;
}

std::optional<int> MissionScene::addEffect(BoardEffectSpec spec, int num, std::optional<Cell> cell,
                                           TokenAdded done) {
  const int id = ids_.assign(spec.id);
  spec.id = id;
  const BoardEffectSpec filled = withKindDefaults(spec);
  BoardEffect record = makeBoardEffect(filled, id, cell ? cell->x : 0, cell ? cell->y : 0);
  record.num = num;
  auto live = std::make_unique<LiveBoardEffect>(record, kindFlags(filled));
  live->linkedId = spec.linkedId;
  live->triggerId = spec.triggerId;
  live->targetTeams = spec.targetTeams;
  live->placedAtTurn = turnState_.turn;
  effects_.add(std::move(live));
  // As a unit's refresh, a frame's wait; a board effect has nothing to refresh.
  startTimer(kRefreshDelayMs, [this, id, cell, done] {
    // Found again by id, since effects_ owns the effect and a pointer kept across the delay could
    // dangle.
    LiveBoardEffect* effect = effects_.find(id);
    if (!effect) return frameLater([done] { done(nullptr, nullptr); });  // cleared meanwhile
    placeEffect(*effect, cell);
    if (isReady_ && grid_) grid_->updateGrid();
    frameLater([done, effect] { done(nullptr, effect); });
  });
  return id;
}

void MissionScene::updateToken(Character& unit, Completion done) {
  if (afterExit("updateToken")) return done();
  startTimer(kRefreshDelayMs, [this, &unit, done] {
    // The innate ability and the gear's, as one list, on the unit itself.
    auto results = std::make_shared<ActionResults>();
    const SkillRef innate = skillRefFromTemplate(unit.getDefaultAbility());
    if (!innate.empty()) results->effectsList.push_back(innate);
    for (const Json& gear : unit.getGearAbility()) {
      const SkillRef ref = skillRefFromTemplate(gear);
      if (!ref.empty()) results->effectsList.push_back(ref);
    }
    // The unit is both source and target. The callback holds results as well, which keeps the list
    // alive until the effects have been applied.
    unit.applyEffects(&unit, *results, [this, &unit, results, done] {
      // Read only now, so that the weaknesses tested include what the abilities just changed.
      if (const auto status = temperatureStatus(flags_, unit.is(Status::FireWeak),
                                                unit.is(Status::IceWeak))) {
        unit.make(*status);
      }
      frameLater([done] { done(); });
    });
  });
}

void MissionScene::updateAllToken(Completion done) {
  if (afterExit("updateAllToken")) return done();
  refreshCharacters();
  // A copy, because refreshCharacters clears and refills characters_ and may run before the tasks
  // below do.
  const std::vector<Character*> units = characters_;
  if (units.empty()) return frameLater([done] { done(); });
  auto waiting = std::make_shared<std::size_t>(units.size());
  for (Character* unit : units) {
    frameLater([this, unit, waiting, done] {
      updateToken(*unit, [this, waiting, done] {
        if (--*waiting == 0) frameLater([done] { done(); });
      });
    });
  }
}

void MissionScene::placeUnit(Character& unit, std::optional<Cell> cell) {
  const std::optional<Cell> at = placementCell(unit, cell, *board_);
  if (!at) return;  // stays hidden and off the board
  UnitState& s = unit.state();
  // A knocked-out unit goes to the side and takes no grid cell, but its state still records the
  // cell it was given.
  if (unit.isKO()) {
    s.preI = s.i = at->x;
    s.preJ = s.j = at->y;
    board_->addCharacterToSide(unit);
    uses_.presenter.showToken(TokenShown{.id = unit.getId()}, {});
    return;
  }
  board_->addCharacter(unit, at->x, at->y);
  unit.setGridCell(at->x, at->y);
  // The grid's units are copied from the board, so this has to follow addCharacter and come before
  // the grid is redrawn.
  syncGridUnits();
  s.preI = at->x;
  s.preJ = at->y;
  // Units placed before the scene is ready, and neutral ones at any time, are shown without an
  // arrival.
  const bool arrival = isReady_ && !unit.isNeutral();
  if (arrival && grid_) grid_->updateGrid();
  uses_.presenter.showToken(TokenShown{.id = unit.getId(),
                                       .cell = at,
                                       .arrival = arrival,
                                       .playerSide = unit.isPlayer()},
                            {});
}

void MissionScene::placeEffect(LiveBoardEffect& effect, std::optional<Cell> cell) {
  if (!cell || !grid_ || !grid_->getArea(cell->x, cell->y)) {
    platform::print("ERROR", "cannot place token", effect.id(),
                    cell ? std::to_string(cell->x) + "," + std::to_string(cell->y) : "no cell");
    return;
  }
  grid_->setToken(effect, cell->x, cell->y);
  uses_.presenter.showToken(
      TokenShown{.id = effect.id(), .cell = cell, .behind = effect.isBehind()}, {});
}

// Keeps the order of units_. Units on the side are included, since the board has a position for
// them too; a unit that found no cell is not.
void MissionScene::refreshCharacters() {
  characters_.clear();
  if (!board_) return;
  for (const auto& unit : units_) {
    if (board_->positionOf(*unit)) characters_.push_back(unit.get());
  }
}

void MissionScene::removeToken(Character& unit) {
  if (afterExit("removeToken")) return;
  unit.clear();
  // A unit that was never placed has no position, so there is nothing to take off the board.
  if (board_->positionOf(unit)) board_->removeCharacter(unit);
  gridUnits_.leave(unit, grid_.get());
  unit.state().i.reset();
  unit.state().j.reset();
  ids_.free(unit.getId());
  if (waveToken_ == &unit) waveToken_ = nullptr;
  const auto it = std::ranges::find_if(units_, [&unit](const auto& u) { return u.get() == &unit; });
  if (it != units_.end()) {
    // The unit is moved to removed_ rather than destroyed, because timers and callbacks, such as
    // those of updateToken, may still hold its address.
    removed_.push_back(std::move(*it));
    units_.erase(it);
  }
  refreshCharacters();
}

// Besides returning the move area, this marks each grid cell open or closed and redraws the grid.
// A knocked-out unit, or a path search that throws, leaves the area empty and so closes every
// cell.
MissionScene::MoveArea MissionScene::renderBoard(const Character& unit) {
  MoveArea area;
  if (!board_ || !grid_) return area;
  const int width = board_->info().width, height = board_->info().height;
  area.open.assign(static_cast<std::size_t>(width), std::vector<bool>(static_cast<std::size_t>(height)));
  if (!unit.isKO()) {
    try {
      area.cells = board_->characterGetMoveArea(unit);
    } catch (const pathfinding::PathError& error) {
      platform::print("WARN", kTag, "no move area", unit.getId(), error.what());
    }
  }
  for (const Cell& c : area.cells) {
    if (c.x >= 1 && c.y >= 1 && c.x <= width && c.y <= height) {
      // Board cells count from 1 and the table from 0, column first: cell (3, 5) is open[2][4].
      area.open[static_cast<std::size_t>(c.x - 1)][static_cast<std::size_t>(c.y - 1)] = true;
    }
  }
  for (GridCell& cell : grid_->cells()) {
    cell.isClosed = !(cell.i >= 1 && cell.j >= 1 && cell.i <= width && cell.j <= height &&
                      area.open[static_cast<std::size_t>(cell.i - 1)][static_cast<std::size_t>(cell.j - 1)]);
  }
  // The board as text, one line per row: reachable, ally, other unit or empty, and its id.
  for (int j = 1; j <= height; ++j) {
    std::string line;
    for (int i = 1; i <= width; ++i) {
      const Mover* other = board_->getCharacterAtPosition(i, j);
      // Reachable wins over the other marks. An empty reachable cell prints as "O/  0", and an
      // ally with id 12 on a closed cell as "0/ 12".
      const char* mark = area.open[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]
                             ? "O/"
                         : !other                 ? "-/"
                         : unit.isAlly(*other)    ? "0/"
                                                  : "X/";
      // An int takes at most 11 characters with its sign, so 16 bytes hold any id and the
      // terminator.
      char id[16];
      std::snprintf(id, sizeof id, "%3d", other ? other->getId() : 0);
      line += mark;
      line += id;
    }
    platform::print("DEBUG", kTag, line);
  }
  grid_->updateGrid();
  return area;
}

}  // namespace vostrel::battle
