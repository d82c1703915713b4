/*
 * Builds a small battle from rows of characters and lets a test drive it tick by tick. UnitWorld
 * reads the drawing, marks terrain on FakeBoard and makes units through makeCharacter, handing
 * over its fakes as the services. The fake model turns a TokenSpec into a UnitRecord from editable
 * templates, while the fake mission changes its own lists at once and leaves completions to the
 * scheduler. A test therefore sets up the fakes, acts on a unit, calls settle() and then reads the
 * recorded calls and state.
 */
#pragma once
// Battle units on hand-drawn boards, with fakes of the game model and the battle scene.
//
// Board notation as in board_fixture.hpp: '.' ground, '#' wall, 'O' hole, 'r' rubble,
// '~' water, 'f' fire, 's' smoke, 'x' fire on rubble, '1'..'9' ground of that height.
// Units: 'S' the hero under test, 'H' another hero, 'E' an enemy, 'F' a friendly unit,
// 'c' a civilian, 'n' a neutral object, 'd' an open door. Each is built by makeCharacter.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/character.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "skill_test_registry.hpp"
#include "util/scheduler.hpp"

namespace vostrel::testing {

using battle::Character;
using battle::TokenSpec;
using battle::UnitRecord;

// Template ids of the fixture.
inline constexpr int kHeroId = 10;
inline constexpr int kMonsterId = 10010;
inline constexpr int kCivilianId = 10500;
inline constexpr int kObjectId = 20001;

// Templates are read when a record is made, so a test edits `templates`, `items` or `skillInfos`
// before it builds the unit that should carry them.
class FakeUnitModel : public battle::UnitGameModel {
 public:
  FakeUnitModel() {
    add(kHeroId, C::TEAM::HERO, 2);
    add(kMonsterId, C::TEAM::ENEMY, 1);
    // add() returns the stored template itself, so the boost set here lands in the map. References
    // into a std::map stay valid while later templates are inserted.
    add(kCivilianId, C::TEAM::CIVILIAN, 0).boost = C::BOOSTS::KINDS::DEFENSE;
    add(kObjectId, C::TEAM::NEUTRAL, 0);
  }

  // Adding an id a second time resets the fields below but keeps the others, such as a boost set
  // earlier.
  data::CharacterTemplate& add(int id, int team, int danger) {
    data::CharacterTemplate& t = templates[id];
    t.charId = id;
    t.team = team;
    t.danger = danger;
    t.xpBase = 145;
    t.health = {100, 100};
    t.attack = {10, 10};
    t.defense = {5, 5};
    t.speed = {10, 10};
    t.movement = 3;
    return t;
  }

  // An unknown id gets the hero's template instead of failing, so the hero's entry has to stay in
  // the map: at() throws once it is gone.
  data::CharacterTemplate getCharacterTemplate(int charId) const override {
    const auto it = templates.find(charId);
    return it != templates.end() ? it->second : templates.at(kHeroId);
  }

  // Stats and team come from the template, not from the spec. An 'F' unit is made from the monster
  // template, so its record says ENEMY and FRIENDLY stands only in the spec. For an unknown id the
  // record keeps that id but carries the hero's numbers.
  UnitRecord makeRecord(const TokenSpec& spec) const override {
    const data::CharacterTemplate t = getCharacterTemplate(spec.charId);
    const int level = spec.level.value_or(1);
    UnitRecord r;
    r.id = spec.id.value_or(0);
    r.charId = spec.charId;
    r.visualId = spec.charId;
    r.name = "unit " + std::to_string(spec.charId);
    r.xpBase = t.xpBase.value_or(0);
    r.level = level;
    r.team = t.team;
    r.supportRange = t.supportRange;
    r.movement = t.movement;
    r.range = t.range;
    r.ranged = t.ranged;
    r.health = t.health.atLevel(level);
    r.attack = t.attack.atLevel(level);
    r.defense = t.defense.atLevel(level);
    r.speed = t.speed.atLevel(level);
    r.boost = t.boost;
    r.scale = t.scale;
    r.items = items;
    if (const auto info = skillInfos.find(spec.charId); info != skillInfos.end()) {
      r.skillInfo = info->second;
    }
    return r;
  }

  // Reads the templates afresh, so an edit made after the unit was built shows up in the rebuilt
  // record.
  UnitRecord rebuildRecord(const TokenSpec& spec) const override { return makeRecord(spec); }

  platform::Json getItemTemplate(int itemId) const override {
    const auto it = itemTemplates.find(itemId);
    return it != itemTemplates.end() ? it->second : platform::Json::object();
  }
  void unlockInteractionEnemyDailyChallenge(int boardEffectKind) override {
    challengeSteps.push_back(boardEffectKind);
  }
  void unlockKillInExplosionDailyChallenge() override { ++explosionKills; }
  // A missing skill gives a default Json, whereas a missing item above gives an empty object;
  // callers can tell the two apart.
  platform::Json skillOverride(int skillId) const override {
    const auto it = skillOverrides.find(skillId);
    return it != skillOverrides.end() ? it->second : platform::Json();
  }
  platform::Json getSkillTemplate(int skillId) const override {
    const auto it = skillTemplates.find(skillId);
    return it != skillTemplates.end() ? it->second : platform::Json();
  }
  bool isFriendlyMatch() const override { return friendlyMatch; }
  void logAnalytics(const std::string& event) override { analytics.push_back(event); }
  bool isDeveloperBuild() const override { return developerBuild; }

  int explosionKills = 0;
  std::map<int, platform::Json> skillOverrides, skillTemplates;
  bool friendlyMatch = false;
  bool developerBuild = true;
  std::vector<std::string> analytics;

  std::map<int, platform::Json> itemTemplates;
  std::vector<int> challengeSteps;  // the board-effect kinds counted, in order
  std::map<int, data::CharacterTemplate> templates;
  std::map<int, platform::Json> skillInfos;  // by character id: the record's skill slots
  std::vector<battle::UnitItem> items;  // what every record carries
};

// Holds plain pointers to units that UnitWorld owns. Changes to the effect list happen inside the
// call and only the completion waits, so a test can look at the state in between.
class FakeMission : public battle::MissionServices {
 public:
  int danger() const override { return battleDanger; }
  battle::BattleWeather weather() const override { return battleWeather; }
  int wave() const override { return battleWave; }
  // Searches without filtering, so knocked-out and wave units are found too. If two units share an
  // id, the one built first is returned.
  Character* getCharacter(int id) const override {
    for (Character* u : units) {
      if (u->getId() == id) return u;
    }
    return nullptr;
  }
  // Neutral and knocked-out units stay in this list; getCharacters below drops them as well as the
  // wave units.
  std::vector<Character*> getTokens() const override {
    std::vector<Character*> out;
    for (Character* u : units) {
      if (!u->isWave()) out.push_back(u);
    }
    return out;
  }
  std::vector<Character*> getCharacters() const override {
    std::vector<Character*> out;
    for (Character* u : units) {
      if (!u->isNeutral() && !u->isWave() && !u->isKO()) out.push_back(u);
    }
    return out;
  }
  std::vector<Character*> getAllyCharacters(const Character& unit) const override {
    std::vector<Character*> out;
    for (Character* u : getCharacters()) {
      if (unit.isAlly(*u)) out.push_back(u);
    }
    return out;
  }

  // The board-effect layer, kept in memory; completions run on the scheduler's next tick.
  void addToken(const BoardEffectSpec& spec, int i, int j, Completion placed) override {
    // Each effect lives in its own allocation, so pointers from boardEffects() survive the vector
    // growing. They end when that effect is erased.
    effects.push_back(std::make_unique<battle::BoardEffect>(
        battle::makeBoardEffect(spec, nextEffectId++, i, j)));
    calls.push_back("addToken " + std::to_string(spec.effectsKind) + " " + std::to_string(i) +
                    "," + std::to_string(j));
    later(std::move(placed));
  }
  void removeBoardEffect(int effectId, Completion done) override {
    // An id that matches nothing still records the call and completes, so a caller waiting on
    // `done` goes on.
    std::erase_if(effects, [effectId](const auto& e) { return e->id == effectId; });
    calls.push_back("removeBoardEffect " + std::to_string(effectId));
    later(std::move(done));
  }
  void clearBoardEffectAtPosition(int i, int j, std::optional<int> kind,
                                  Completion done) override {
    // Without a kind, every effect on the cell goes. The log line ends in the kind's number or in
    // "all", as in "clear 3,4 all".
    std::erase_if(effects, [&](const auto& e) {
      return e->i == i && e->j == j && (!kind || e->effectsKind == *kind);
    });
    calls.push_back("clear " + std::to_string(i) + "," + std::to_string(j) + " " +
                    (kind ? std::to_string(*kind) : std::string("all")));
    later(std::move(done));
  }
  std::vector<battle::BoardEffect*> boardEffects() const override {
    std::vector<battle::BoardEffect*> out;
    for (const auto& e : effects) out.push_back(e.get());
    return out;
  }
  std::vector<int> getBoardBoosts(Cell cell) const override {
    std::vector<int> out;
    for (const auto& e : effects) {
      // The sub-kind is a variant, and only an effect holding a plain int there can name a boost;
      // others are skipped.
      const int* kind = std::get_if<int>(&e->subKind);
      if (e->effectsKind != C::BOARD_EFFECTS::KINDS::BOOST || !kind) continue;
      if (e->i != cell.x || e->j != cell.y) continue;
      // The amount becomes repetition: a boost with num 2 appears twice in the result, and one
      // with num 0 not at all.
      for (int n = 0; n < e->num; ++n) out.push_back(*kind);
    }
    return out;
  }
  std::vector<int> getMissionBoosts(int team) const override {
    const auto it = missionBoosts.find(team);
    return it != missionBoosts.end() ? it->second : std::vector<int>{};
  }
  void leftShakeScreen(bool up, Completion done) override {
    calls.push_back(std::string("leftShakeScreen") + (up ? " up" : ""));
    later(std::move(done));
  }
  void rightShakeScreen(bool up, Completion done) override {
    calls.push_back(std::string("rightShakeScreen") + (up ? " up" : ""));
    later(std::move(done));
  }
  void playStory(const battle::StoryQuery& query, Completion done) override {
    // The two parts are independent: one query may log both lines, or neither, and completes in
    // each case. A health query without an id is logged as 0.
    if (query.hit) calls.push_back("story hit " + std::to_string(*query.hit));
    if (query.health) calls.push_back("story health " + std::to_string(query.id.value_or(0)));
    later(std::move(done));
  }
  void addRewardXp(int amount) override { rewardXp.push_back(amount); }
  // Moves nothing: hands back the entries `moveEntries` holds for the first move's unit.
  void interactCharacters(const battle::Interactions& moves, bool,
                          battle::MovesDone done) override {
    calls.push_back("interact " + std::to_string(moves.size()));
    // Copied now, so changing `moveEntries` before the next tick does not alter this answer. The
    // whole list goes back, whatever `moves` holds.
    battle::DamageList made = moveEntries;
    if (scheduler) {
      scheduler->later([done, made] { done(made); });
    } else {
      done(made);
    }
  }
  bool doWeatherConditionsMatch(const platform::Json& conditions) const override {
    // Conditions that are not an object, or are empty, match in any weather; `weatherMatches`
    // decides the rest.
    return !conditions.is_object() || conditions.empty() || weatherMatches;
  }
  // A new unit from `spawn` (none without it), handed over on the next tick.
  void addCharacterToken(const TokenSpec& spec, battle::UnitPlaced placed) override {
    calls.push_back("addCharacterToken " + std::to_string(spec.charId));
    // The unit is made at once and only its handover waits. Nothing here adds it to `units`; a
    // `spawn` that goes through UnitWorld::build does that.
    Character* made = spawn ? spawn(spec) : nullptr;
    if (scheduler) {
      scheduler->later([placed, made] { placed(made); });
    } else {
      placed(made);
    }
  }

  // A board effect laid straight on the layer, as the mission file would.
  battle::BoardEffect& lay(BoardEffectSpec spec, int i, int j) {
    // Draws its id from the same counter as addToken, but logs no call and queues no completion,
    // so setup leaves `calls` untouched.
    effects.push_back(std::make_unique<battle::BoardEffect>(
        battle::makeBoardEffect(spec, nextEffectId++, i, j)));
    return *effects.back();
  }
  std::vector<battle::BoardEffect*> effectsAt(int i, int j) const {
    std::vector<battle::BoardEffect*> out;
    for (const auto& e : effects) {
      if (e->i == i && e->j == j) out.push_back(e.get());
    }
    return out;
  }

  int battleDanger = 3;
  int battleWave = 1;
  battle::BattleWeather battleWeather;
  std::vector<Character*> units;
  std::vector<std::unique_ptr<battle::BoardEffect>> effects;
  std::map<int, std::vector<int>> missionBoosts;  // by team
  std::vector<std::string> calls;
  std::vector<int> rewardXp;
  battle::DamageList moveEntries;  // what interactCharacters hands back
  bool weatherMatches = true;      // for a record that names facets
  Scheduler* scheduler = nullptr;  // where completions wait; at once without one
  std::function<Character*(const TokenSpec&)> spawn;  // builds what addCharacterToken places
  int nextEffectId = 1;

 private:
  // With no scheduler the completion runs before the mission call returns, so the caller's
  // follow-up code runs nested inside it.
  void later(Completion done) {
    if (scheduler) {
      scheduler->later([done] { done(); });
    } else {
      done();
    }
  }
};

// Cells count from 1 in both directions, with i across and j down. A cell has one kind and a
// separate height.
class FakeBoard : public battle::BoardQueries {
 public:
  FakeBoard(int width, int height)
      : board_(width, height),
        kinds_(static_cast<std::size_t>(width * height), 0),
        heights_(kinds_.size(), 0) {}

  Board& board() override { return board_; }
  const Board& board() const override { return board_; }
  bool inside(int i, int j) const {
    return i >= 1 && j >= 1 && i <= board_.info().width && j <= board_.info().height;
  }
  // Since a cell stores a single kind, the combined value has to answer to both fire and rubble.
  // Cells off the board have no effect, which also keeps at() within the vector.
  bool hasEffect(int i, int j, int kind) const override {
    if (!inside(i, j)) return false;
    const int k = kinds_[at(i, j)];
    return k == kind || (kind == C::BOARD_EFFECTS::KINDS::FIRE && k == kFireAndRubble) ||
           (kind == C::BOARD_EFFECTS::KINDS::RUBBLE && k == kFireAndRubble);
  }
  int heightAt(int i, int j) const override { return inside(i, j) ? heights_[at(i, j)] : 0; }
  SightResult lineOfSight(const SightEnd& origin, const SightEnd& target,
                          bool strict) const override {
    // Sight is computed by hasLineOfSight rather than faked; the terrain reaches it through
    // hasEffect, so an 'x' cell reports both its kinds there too.
    const SightField field{board_, [this](int x, int y, int kind) { return hasEffect(x, y, kind); },
                           0, 0, 0};
    return hasLineOfSight(field, origin, target, false, strict);
  }

  // The area pick's rules as the grid applies them, read from the drawn board.
  std::vector<Cell> areaCells(const Mover& source, const battle::AreaQuery& query) const override {
    namespace Kind = C::BOARD_EFFECTS::KINDS;
    std::vector<Cell> out;
    const std::optional<BoardPosition> from = board_.positionOf(source);
    // A unit that is off the board, or waiting on its side, has no origin to measure from and gets
    // no cells.
    if (!from || from->onSide) return out;
    // Columns are the outer loop, so results run down column 1 first, then column 2; a test
    // comparing lists depends on this order.
    for (int i = 1; i <= board_.info().width; ++i) {
      for (int j = 1; j <= board_.info().height; ++j) {
        const int dx = std::abs(i - from->x), dy = std::abs(j - from->y);
        // The eight neighbours count as reachable at any range; farther cells use steps across
        // plus steps down. With range 2, a cell at offset (2,0) passes and one at (2,1) is
        // skipped, while a diagonal neighbour passes even with range 1.
        if (std::max(dx, dy) > 1 && dx + dy > query.range) continue;
        if (!lineOfSight(SightEnd::of(source), SightEnd::at(i, j), false).visible) continue;
        const bool occupied = board_.getCharacterAtPosition(i, j) != nullptr;
        // The source's own cell is occupied by the source, so it too needs query.occupied.
        if (occupied ? !query.occupied : !query.empty) continue;
        const bool hole = hasEffect(i, j, Kind::HOLE), smoke = hasEffect(i, j, Kind::SMOKE),
                   fire = hasEffect(i, j, Kind::FIRE);
        if (hasEffect(i, j, Kind::WALL)) continue;
        // excludeSafety keeps only cells with a hole, smoke or fire. Water and plain rubble count
        // as safe ground here and are dropped.
        if ((hole && query.excludeHole) || (smoke && query.excludeSmoke) ||
            (fire && query.excludeFire) || (query.excludeSafety && !hole && !smoke && !fire))
          continue;
        out.push_back({i, j});
      }
    }
    return out;
  }

  // Replaces the cell's kind without a bounds check, so i and j must lie on the board.
  void setKind(int i, int j, int kind) { kinds_[at(i, j)] = kind; }
  void setHeight(int i, int j, int k) { heights_[at(i, j)] = k; }

  static constexpr int kFireAndRubble = -1;  // 'x': both on one cell

 private:
  std::size_t at(int i, int j) const {
    // Row by row: on a board 5 wide, cell (2,3) is at 2 * 5 + 1 = 11.
    return static_cast<std::size_t>((j - 1) * board_.info().width + (i - 1));
  }
  Board board_;
  // The order matters: the constructor sizes heights_ from kinds_.size(), and members are
  // initialised in the order they are declared.
  std::vector<int> kinds_, heights_;
};

// The default ability gives back the innate statuses it lists, as inherent statuses.
class FakeSkillRunner : public battle::SkillRunner {
 public:
  // Defined at the end of the header because it uses record(), which is declared further down.
  void runDefaultAbility(Character& unit, Completion done) override;
  const battle::SkillRegistry& registry() const override { return testSkills; }
  std::map<int, std::vector<battle::Status>> innate;  // by unit id
  int runs = 0;
  TestSkillRegistry testSkills;
};

// Hands back the cells queued in `picks`, one a call, with the unit on the cell.
class FakeCellPicker : public battle::CellPicker {
 public:
  void selectTarget(int range, battle::CellPicked done, Completion after) override {
    pick("selectTarget", range, std::move(done), std::move(after));
  }
  void selectGround(int range, battle::CellPicked done, Completion after) override {
    pick("selectGround", range, std::move(done), std::move(after));
  }
  void selectGroundWithSelf(int range, battle::CellPicked done, Completion after) override {
    pick("selectGroundWithSelf", range, std::move(done), std::move(after));
  }
  void selectAlly(int range, battle::CellPicked done, Completion after) override {
    pick("selectAlly", range, std::move(done), std::move(after));
  }
  void selectEnemy(int range, battle::CellPicked done, Completion after) override {
    pick("selectEnemy", range, std::move(done), std::move(after));
  }
  void selectAny(int range, battle::CellPicked done, Completion after) override {
    pick("selectAny", range, std::move(done), std::move(after));
  }

  std::vector<std::string> calls;
  std::vector<std::pair<Cell, Character*>> picks;

 private:
  // Calls `after` first and then `done`, both before returning. The range is only logged: a queued
  // cell is handed back even if it lies beyond it.
  void pick(const std::string& name, int range, battle::CellPicked done, Completion after) {
    calls.push_back(name + " " + std::to_string(range));
    after();
    if (picks.empty()) {
      // An empty queue answers with no cell and no unit, so a test can exercise a pick that yields
      // nothing.
      done(std::nullopt, nullptr);
      return;
    }
    // Taken by copy and erased before `done` runs, so a pick started inside `done` receives the
    // next entry.
    const auto [cell, unit] = picks.front();
    picks.erase(picks.begin());
    done(cell, unit);
  }
};

// A battle: the fakes, the streams and the units, built from a drawn board.
class UnitWorld {
 public:
  // The first row sets the width, so there must be at least one row and none may be shorter. The
  // fixed default seed makes a test draw the same random numbers in each run.
  explicit UnitWorld(const std::vector<std::string>& rows, std::uint32_t seed = 7)
      : board(static_cast<int>(rows.front().size()), static_cast<int>(rows.size())),
        random(seed) {
    // Linked before any unit is built, so completions requested during construction are queued as
    // well. The pointer refers to this object's own member, so a world must stay where it was
    // built.
    mission.scheduler = &scheduler;
    namespace Kind = C::BOARD_EFFECTS::KINDS;
    for (int j = 1; j <= static_cast<int>(rows.size()); ++j) {
      for (int i = 1; i <= static_cast<int>(rows.front().size()); ++i) {
        // In the row "S.E" the hero stands at (1,1) and the enemy at (3,1).
        const char ch = rows[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
        switch (ch) {
          case '#': board.setKind(i, j, Kind::WALL); break;
          case 'O': board.setKind(i, j, Kind::HOLE); break;
          case 'r': board.setKind(i, j, Kind::RUBBLE); break;
          case '~': board.setKind(i, j, Kind::WATER); break;
          case 'f': board.setKind(i, j, Kind::FIRE); break;
          case 's': board.setKind(i, j, Kind::SMOKE); break;
          case 'x': board.setKind(i, j, FakeBoard::kFireAndRubble); break;
          // With several 'S' on the board the last one read becomes `mover`; with none it stays
          // null.
          case 'S': mover = &add(kHeroId, C::TEAM::HERO, i, j); break;
          case 'H': add(kHeroId, C::TEAM::HERO, i, j); break;
          case 'E': add(kMonsterId, C::TEAM::ENEMY, i, j); break;
          case 'F': add(kMonsterId, C::TEAM::FRIENDLY, i, j); break;
          case 'c': add(kCivilianId, C::TEAM::CIVILIAN, i, j); break;
          case 'n': add(kObjectId, C::TEAM::NEUTRAL, i, j); break;
          // The same object as 'n', told apart only by its Open status.
          case 'd': add(kObjectId, C::TEAM::NEUTRAL, i, j).state().statusEffects.set(
                        battle::Status::Open, {}); break;
          default:
            // '3' becomes height 3. Other characters, '.' among them, leave plain ground at height
            // 0.
            if (ch >= '1' && ch <= '9') board.setHeight(i, j, ch - '0');
        }
      }
    }
  }

  battle::UnitServices services() {
    return {model, mission, board, random, presenter, skills, scheduler, picker};
  }
  // Runs every display completion and what they start, as the frames would.
  void settle() { scheduler.settle(); }

  // A unit off the board.
  Character& build(TokenSpec spec) {
    // Ids follow the number of units built, starting at 1. An explicit id can collide: give the
    // first unit id 2 and the next one without an id also gets 2.
    if (!spec.id) spec.id = static_cast<int>(owned.size()) + 1;
    owned.push_back(battle::makeCharacter(services(), std::move(spec)));
    mission.units.push_back(owned.back().get());
    return *owned.back();
  }

  // The spec's danger is 1 for every drawn unit, whatever its template says; use build() with a
  // spec of its own for another value.
  Character& add(int charId, int team, int i, int j) {
    TokenSpec spec;
    spec.charId = charId;
    spec.team = team;
    spec.danger = 1;
    spec.level = 1;
    Character& u = build(std::move(spec));
    place(u, i, j);
    return u;
  }

  void place(Character& u, int i, int j) {
    // The position is kept twice, on the board and in the unit, and both must be set together or
    // lookups by cell and the unit's own cell disagree.
    board.board().addCharacter(u, i, j);
    u.setGridCell(i, j);
  }

  // The cell must be occupied, as the result is dereferenced unchecked. Everything place() puts on
  // the board is a Character, which is what the cast relies on.
  Character& at(int i, int j) {
    return *static_cast<Character*>(board.board().getCharacterAtPosition(i, j));
  }

  FakeUnitModel model;
  FakeMission mission;
  FakeBoard board;
  battle::BattleRandom random;
  ManualScheduler scheduler;
  // Takes the scheduler by its constructor, so it has to be declared after it.
  battle::RecordingUnitPresenter presenter{scheduler};
  FakeSkillRunner skills;
  FakeCellPicker picker;
  // Declared after the fakes so that the units are destroyed first, while the services they were
  // built with still exist.
  std::vector<std::unique_ptr<Character>> owned;
  Character* mover = nullptr;
};

// A token of that character, with whatever the edit sets.
inline TokenSpec token(int charId) {
  TokenSpec s;
  s.charId = charId;
  return s;
}
template <class Edit>
TokenSpec token(int charId, Edit&& edit) {
  // The edit runs after charId is set, so it may override that as well.
  TokenSpec s = token(charId);
  edit(s);
  return s;
}

inline platform::Json record(
    std::initializer_list<std::pair<const std::string, platform::Json>> f) {
  platform::Json out = platform::Json::object();
  // A key given twice keeps its last value.
  for (const auto& [k, v] : f) out[k] = v;
  return out;
}

inline void FakeSkillRunner::runDefaultAbility(Character& unit, Completion done) {
  ++runs;
  // Looking up a unit without innate statuses adds an empty entry for it and makes none. Unlike
  // the mission's completions, `done` runs at once here, not on a tick.
  for (battle::Status status : innate[unit.getId()]) {
    unit.make(status, record({{"inherent", true}, {"duration", false}}));
  }
  done();
}

}  // namespace vostrel::testing
