#pragma once
// A battle unit: one token with a character id (hero, guest, rival hero, monster, civilian,
// object, wave or proxy marker). Headless: its state is a plain UnitState, its display is
// reached through the presenter, and it names other units by id. The board moves it through
// the Mover interface, which it implements in full.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "battle/rules/mover.hpp"
#include "battle/units/action_records.hpp"
#include "battle/units/action_results.hpp"
#include "battle/units/battle_random.hpp"
#include "battle/units/board_effect.hpp"
#include "battle/units/board_queries.hpp"
#include "battle/units/cell_picker.hpp"
#include "battle/units/combat_extra.hpp"
#include "battle/units/damage_entry.hpp"
#include "battle/units/effect.hpp"
#include "battle/units/mission_services.hpp"
#include "battle/units/skill_registry.hpp"
#include "battle/units/skill_runner.hpp"
#include "battle/units/status_change.hpp"
#include "battle/units/status_map.hpp"
#include "battle/units/token_spec.hpp"
#include "battle/units/unit_game_model.hpp"
#include "battle/units/unit_presenter.hpp"
#include "battle/units/unit_records.hpp"
#include "data/character_template.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "util/scheduler.hpp"

namespace vostrel::battle {

// The services a unit is built with; all outlive it.
struct UnitServices {
  UnitGameModel& model;
  MissionServices& mission;
  BoardQueries& board;
  BattleRandom& random;
  UnitPresenter& presenter;
  SkillRunner& skills;
  Scheduler& scheduler;  // the next-frame deferrals of the resolution and the pipeline
  CellPicker& picker;
};

// What a unit's skills have used up for the rest of the battle; never cleared in it.
enum class UnitFlag {
  DidLegion,  // called its double with "We Are\nLegion"
  Summon,     // infested once
  Mutagenic,  // mutated once
  // Each grenade kind is thrown once a battle.
  DidFlashGrenade,
  DidTearGrenade,
  DidFragGrenade,
  DidIceGrenade,
};

struct UnitState {
  TokenSpec spec;
  data::CharacterTemplate characterTemplate;
  int id = 0, charId = 0, visualId = 0;
  std::optional<int> alterCharId;
  platform::Json alterList = platform::Json::array();
  int alterSet = 0;
  std::optional<int> playerId;
  std::string name;
  int xpBase = 0;
  platform::Json skillInfo = platform::Json::object();
  bool isGuest = false, locked = false, boss = false, pvp = false, isPlaced = false;
  std::optional<int> role;  // C::ROLES; set by callers only

  // i, j: the current cell; pre: where the turn began; post: the last cell stood on.
  std::optional<int> i, j, preI, preJ, postI, postJ;
  std::vector<UnitItem> items;
  int slots = 0, openSlots = 0;

  platform::Json stats = platform::Json::object();
  Wounds hp;
  BattleStats battleStats;
  AiInfo aiInfo;
  platform::Json comboData = platform::Json::object();
  int xpReward = 0;
  std::optional<int> boost;  // C::BOOSTS::KINDS
  double scale = 1;
  StatusMap statusEffects;
  int deltaId = 0;         // the last Delta_n made; never reset in a battle
  bool drawn = false;      // the token has been drawn and its spec's statuses made
  bool moving = false;     // walking a path
  bool touchable = true;   // answers touches
  bool cleanedUp = false;  // the controller has dealt with its knock-out
  std::set<UnitFlag> flags;
  // The unit's shield list as a target: the attack menu and the mini-game fill it before the
  // blades are made, so it outlives any one overlay.
  platform::Json obstacles = platform::Json::array();
};

// The status panel's summary: the kind, then inherent and temporary statuses by shown name
// (a temporary one with its turns left, or true when it has no count).
struct StatusInfo {
  struct Kind {
    bool Human = false, Undead = false, Artificial = false;
    bool operator==(const Kind&) const = default;
  } kind;
  std::map<std::string, bool> inherent;
  std::map<std::string, platform::Json> temp;
};

// What getStat gives: the final value, the raw one and the product of the status factors.
struct StatValue {
  platform::Json value;
  platform::Json raw;
  double factor = 1;

  double number() const { return value.is_number() ? value.get<double>() : 0.0; }
  int whole() const { return static_cast<int>(number()); }
};

// A hit or heal that was refused answers false and the reason shown ("Block", "Resist",
// "Curse", "Sunstruck"; empty for a knocked-out unit's heal).
struct Outcome {
  std::optional<double> amount;
  std::string reason;

  explicit operator bool() const { return amount.has_value(); }
  static Outcome of(double a) { return {a, {}}; }
  static Outcome refused(std::string why) { return {std::nullopt, std::move(why)}; }
};

// The AI's quick guess at a plain attack: no roll, no damage kind, just attack against defence.
struct TentativeDamage {
  double damage = 0;
  bool knocksOut = false;  // the target's hit points less the guess are 0 or below
};

struct RangeAnswer {
  bool within = false;
  int distance = 0;
};

// What standing on the unit's cell would do to it.
struct BoardDamageForecast {
  bool hurts = false;
  bool losesTurn = false;  // a trap there would cost the unit its turn
};

struct BoardDamageOptions {
  bool burned = false;  // the unit was burning before it came to this cell
};

// What the explosion hits with; all optional.
struct ExplosionInfo {
  std::optional<double> damage;
  std::optional<double> damageRatio;  // when given, the damage is dropped
  std::optional<std::string> kind;
  std::optional<bool> isVisibleDamage;
};

// The statuses that make a focus or an assist worth offering.
struct FocusNeeds {
  bool Bloody = false, Burn = false, Dizzy = false, Prone = false;
  bool operator==(const FocusNeeds&) const = default;
};
struct AssistNeeds {
  bool Bloody = false, Burn = false, Hold = false, Sleep = false;
  bool operator==(const AssistNeeds&) const = default;
};

using InteractionsDone = BasicCompletion<const Interactions&>;

// Another unit, or a plain cell.
using Place = std::variant<const class Character*, Cell>;

class Character : public Mover {
 public:
  static constexpr int kNoLevelDanger = 7;  // a boss of averaged danger 6 has no table row

  Character(UnitServices services, TokenSpec spec);

  UnitState& state() { return s_; }
  const UnitState& state() const { return s_; }
  const TokenSpec& spec() const { return s_.spec; }

  // --- records
  UnitCharacterInfo getCharacterInfo() const;
  data::CharacterTemplate getCharacterInfoForStory() const;
  platform::Json serialize() const { return platform::Json::object(); }
  // Puts the unit on a cell, as the controller does when it places the token.
  void setGridCell(int i, int j);
  void removeFromGrid();
  void clear();

  // --- statuses (the store; the status operations build on it)
  bool hasStatus(Status status) const { return s_.statusEffects.has(status); }
  // By a name held in data; a name the catalogue lacks answers false and is logged once.
  bool hasStatus(std::string_view name) const;
  void markItemUsed(std::size_t slot);
  // Any item the unit wears, in an open slot or not, with that id.
  bool hasItem(int itemId) const;
  // Each item in an open slot gets its uses back: `usable` returns to `usableMax`.
  void rechargeItems();

  // --- status operations (one set per catalogue status)
  bool is(Status status) const { return hasStatus(status); }
  // The record, or nothing.
  const StatusMap::Record* getData(Status status) const { return s_.statusEffects.get(status); }
  // Spends one of the status's `uses`; true when fewer than one is left.
  bool use(Status status);
  // Whether a make would pass the unit's tests now (the damage kind is not tested).
  bool canMake(Status status) const;
  // True when the status was set; `done` runs once either way, with the first report or nothing.
  bool make(Status status, platform::Json options = platform::Json::object(),
            StatusDone done = {});
  bool make(Status status, StatusDone done) {
    return make(status, platform::Json::object(), std::move(done));
  }
  // The per-action update: at most one report per turn stamp.
  void update(Status status, StatusDone done = {});
  void remove(Status status, Completion done = {});
  // Counts one turn off the record's duration; true when it has worn out.
  bool wearOut(StatusKey key);
  // The end-of-turn step: wears every status out a turn and ends those that are done.
  void wearOutStatuses();
  // What a status report is stamped with: the unit's action count, the wave for an object.
  int turnStamp() const;
  // Empties the map and gives the innate statuses back through the default ability.
  void resetStatusEffects(Completion done = {});
  // Right after the token is drawn: the spec's statuses, made in catalogue order.
  void makeSpecStatuses(Completion done = {});
  bool isOrganic() const { return !is(Status::Object) && !is(Status::Inorganic); }
  bool shouldEscape() const;
  StatusInfo getStatusEffectsInfo() const;

  // --- Delta modifiers and knock-out
  void makeDelta(platform::Json options, Completion done = {});
  bool isDelta() const;
  void removeDelta();
  void setKO();
  // The knock-out count at the unit's turn start: the turns left before an Immortal revives.
  void updateKO(BasicCompletion<std::optional<int>> done);
  void unKO(Completion done = {});
  BattleWeather weather() const { return sv_.mission.weather(); }
  // The battle's streams, for a skill's own draw (an outcome on "rules").
  BattleRandom& random() const { return sv_.random; }
  void setItems(std::vector<UnitItem> items);

  // --- stats
  platform::Json getRawStat(std::string_view key, const platform::Json& fallback = 0) const;
  StatValue getStat(std::string_view key, const platform::Json& fallback = 0) const;
  StatValue getSupportRange() const { return getStat("supportRange", 2); }
  StatValue getRange() const { return getStat("range", 1); }
  StatValue getZoc() const { return getStat("zoc", 1); }
  StatValue getMinigameTime() const { return getStat("minigameTime", 5); }
  StatValue getCoverRatioStat() const { return getStat("coverRatio", 50); }
  StatValue getAccuracyStat() const { return getStat("accuracy", 100); }
  StatValue getAttack() const { return getStat("attack", 1); }
  StatValue getDamageBonus() const { return getStat("damageBonus", 0); }
  StatValue getDefense() const { return getStat("defense", 1); }
  StatValue getSpeed() const { return getStat("speed", 1); }
  StatValue getHealth() const { return getStat("health", 1); }
  StatValue getDamageKind() const;
  StatValue getClearanceStat() const { return getStat("clearance", 1); }
  StatValue getLevel() const { return getStat("level", 1); }
  StatValue getHpMax() const { return getStat("hpMax", 1); }
  double getLethal() const;
  double getPiercing() const;
  double getDamageMultiplier() const;
  double getHealMultiplier() const;
  bool isEvoLevel(int) const { return false; }
  // From a combat extra's boost totals (kind -> count).
  static int getAttackBonus(const platform::Json& extra);
  static int getDefenseBonus(const platform::Json& extra);
  static int getSpeedBonus(const platform::Json& extra);
  static int getHealingBonus(const platform::Json& extra);
  static double getCoverBonus(const platform::Json& extra);

  // --- teams, kinds and roles
  std::optional<int> getPlayerId() const { return s_.playerId; }
  int getRealTeam() const;
  int getType() const { return s_.characterTemplate.team.value_or(0); }
  bool isType(const platform::Json& query) const;
  bool isAlly(int team) const;
  bool isAlly(const Character& other) const;
  bool isNeutral() const;
  bool isHero() const;
  bool isRealHero() const;
  bool isFriendly() const;
  bool isCivilian() const;
  bool isHero2() const;
  bool isPlayer() const;
  bool isWave() const;
  bool isEnemy() const;
  bool isCryptid() const;
  bool isEvil() const;
  bool isWild() const;
  bool isAnon() const;
  bool isIlluminati() const;
  bool isParamilitary() const;
  bool isNinja() const;
  bool isBoss() const { return s_.boss; }
  bool isPvP() const { return s_.pvp; }
  std::optional<int> getRole() const { return s_.role; }
  bool isChampion() const;
  bool isManipulator() const;
  bool isHunter() const;
  bool isProtector() const;
  // The team argument is ignored by the last three, as their callers expect.
  std::vector<Character*> filterByTeam(const std::vector<Character*>& list,
                                       std::optional<int> team = std::nullopt) const;
  std::vector<Character*> filterByEnemyTeam(const std::vector<Character*>& list) const;
  std::vector<Character*> filterOutTeam(const std::vector<Character*>& list) const;
  std::vector<Character*> filterOutObjectTeam(const std::vector<Character*>& list) const;
  std::vector<Character*> getAllTokens(bool withLineOfSight = false) const;
  std::vector<Character*> getAllCharacters(bool withLineOfSight = false) const;

  // --- health, wounds, damage and healing
  double getBlackDamage() const { return s_.hp.black; }
  double getRedDamage() const { return s_.hp.red; }
  double getDamage() const { return s_.hp.red + s_.hp.black; }
  int getHp() const;
  double getHpRatio() const;
  double getRedRatio() const;
  void resetHp();
  bool isWeak() const { return getHpRatio() < 0.25; }
  bool isHealthy() const { return getHpRatio() >= 0.5; }
  bool isNotHealthy() const { return !isHealthy(); }
  bool isMaxed() const { return getHp() == getHpMax().whole(); }
  bool isWounded() const { return !isMaxed(); }
  Outcome dealDamage(double damage, double lethal, std::string_view kind,
                     bool calculateOnly = false);
  Outcome dealDamageRatio(double ratio, double lethal, std::string_view kind);
  Outcome healRedDamage(double heal);
  Outcome healDamage(double heal);
  void addKill(const Character& target);
  // From the unit's cell, or as if it attacked from `position`; the unit's cell is kept.
  TentativeDamage getTentativeDamage(const Character& target,
                                     std::optional<Cell> position = std::nullopt);
  bool isOutOfCombat() const;
  bool isBrokenMind() const;
  bool isFlatFooted(const Character& from) const;
  bool isDecaying() const;
  bool didMove() const;

  // --- zones of control, ranges and area queries
  bool withinZoc(const Place& other) const;
  RangeAnswer withinRange(const Place& other, std::optional<int> range = std::nullopt,
                          bool withLineOfSight = false) const;
  RangeAnswer withinChebyshevRange(const Place& other, std::optional<int> range = std::nullopt,
                                   bool withLineOfSight = false) const;
  bool withinMeleeRange(const Place& other) const;
  bool withinSupportRange(const Place& other) const;
  // The same tests as if the unit stood on `from`; the unit itself stays where it is.
  bool withinZocFrom(Cell from, const Place& other) const;
  RangeAnswer withinRangeFrom(Cell from, const Place& other, std::optional<int> range,
                              bool withLineOfSight) const;
  std::vector<Character*> getFlankedList(const std::vector<Character*>& others,
                                         const Character* source = nullptr) const;
  int getFlankedCount(const std::vector<Character*>& others,
                      const Character* source = nullptr) const;
  bool isFlanked() const;
  struct ZocAnswer {
    bool inside = false;
    std::vector<Character*> holders;
  };
  ZocAnswer otherZocArea(const std::vector<Character*>& others, int i, int j) const;
  // An enemy whose zone of control counts against the unit, with what its zone needs.
  struct ZocHolder {
    Character* unit = nullptr;
    Cell from;
    int reach = 0;
  };
  // The units among `others` whose zones count against this one, in their order; what
  // otherZocArea asks of every cell but the cell itself.
  std::vector<ZocHolder> zocHolders(const std::vector<Character*>& others) const;
  // Whether the holder's zone of control takes in the cell.
  static bool zocCovers(const ZocHolder& holder, Cell cell);
  std::vector<Character*> getSupportCount(const std::vector<Character*>& others) const;
  std::vector<Character*> getTokensWithinZoc() const;
  std::vector<Character*> getCharactersWithinZoc() const;
  bool isTokenWithinZoc(int tokenId) const;
  std::vector<Character*> getCharactersWithinFacing(int, int) const {
    return getCharactersWithinZoc();  // the cell is not looked at
  }
  std::vector<Character*> getTokensWithinRange(std::optional<int> range = std::nullopt,
                                               bool withLineOfSight = false) const;
  std::vector<Character*> getTokensWithinChebyshevRange(std::optional<int> range = std::nullopt,
                                                        bool withLineOfSight = false) const;
  std::vector<Character*> getCharactersWithinRange(std::optional<int> range = std::nullopt,
                                                   bool withLineOfSight = false) const;
  std::vector<Character*> getTokensWithinSupportRange() const;
  std::vector<Character*> getCharactersWithinSupportRange() const;
  std::vector<Character*> getTokensWithinMeleeRange() const;
  std::vector<Character*> getCharactersWithinMeleeRange() const;
  std::vector<Character*> getCharactersWithinCircle(int startI, int startJ, int radius,
                                                    bool withLineOfSight = false) const;
  std::vector<Character*> getCharactersWithinLine(int startI, int startJ, int endI, int endJ,
                                                  bool ignoreWall = false) const;
  std::vector<Character*> getCharactersWithinCone(int, int, int, int, int) const { return {}; }

  // --- movement rules
  bool hasTurn() const { return !isNeutral(); }
  bool canMove(int i, int j) const;
  bool hasHeightLOS(int ai, int aj, int bi, int bj, int distance) const;
  std::optional<Cell> getRandomMove(const std::optional<std::vector<Cell>>& moveList);
  bool isEdgeOfField() const;
  // The cells within `range` of the unit (its eight neighbours always) that it sees and that
  // hold neither a unit nor a wall, in board order; holes, fire and smoke are kept.
  std::vector<Cell> emptyCellsWithin(int range) const;
  bool isOutOfField(std::optional<int> i = std::nullopt, std::optional<int> j = std::nullopt) const;

  // --- board effects and traps at the unit
  // Lays the effect on its cell (the unit's when it names none) for three waves; `done` once
  // it is placed, or at once for a cell off the board.
  void createBoardEffect(BoardEffectSpec effect, Completion done = {});
  // Hands the effect to the scene for that cell as it is (its waves and what lies there kept),
  // for a skill that sets its own; `done` once it is placed.
  void addBoardToken(const BoardEffectSpec& effect, int i, int j, Completion done = {});
  // Asks the scene for a new unit made from the spec on the spec's cell; `placed` gets it once
  // it stands, or null (at once for a cell off the board).
  void addUnitToken(const TokenSpec& spec, UnitPlaced placed);
  // Takes the effects of that kind (every kind without one) off the cell (the unit's without
  // one); a cell off the board is left alone.
  void removeBoardEffect(std::optional<int> kind = std::nullopt,
                         std::optional<Cell> cell = std::nullopt);
  // Takes off the cell (the unit's without one) only the effects of that kind it laid itself.
  void removeOwnBoardEffects(int kind, std::optional<Cell> cell = std::nullopt);
  bool canSeeTrap(const BoardEffect& trap) const;
  BoardDamageForecast willGetBoardDamage(bool forced = false) const;
  // Appends the entries of the effects under the unit; true when a trap went off.
  bool applyBoardDamage(DamageList& damageList, BoardDamageOptions options = {});
  bool isBoardTrap() const;
  // The effects on the unit's cell that hurt a unit standing there.
  std::vector<BoardEffect*> damageEffectsUnder() const;

  // --- combat extras and explosions
  // From the unit's cell, or as if it stood on `position`; the unit's cell is kept.
  CombatExtra getCombatExtra(const Character* target,
                             std::optional<Cell> position = std::nullopt);
  bool hasHighCharacterAffinity(const Character&) const { return false; }
  // Appends the explosion's entries at once; `done` when the closing shake ends.
  void explode(const ExplosionInfo& info, DamageList& damageList, Completion done = {});

  // --- interactions: (i, j) is the origin, the acting unit's cell; (i, j) of a throw is the
  // destination. A `do` only plans: it returns the moves and hands them to `done`.
  bool canPush(const Character& target, int i, int j, bool isForced = false) const;
  Interactions doPush(const Character& target, int i, int j, InteractionsDone done = {});
  bool canRush(const Character& target, int i, int j, bool isForced = false) const;
  Interactions doRush(const Character& target, int i, int j, InteractionsDone done = {});
  bool canPull(const Character& target, int i, int j, bool isForced = false) const;
  Interactions doPull(const Character& target, int i, int j, InteractionsDone done = {});
  bool canDrag(const Character& target, int i, int j, bool isForced = false) const;
  Interactions doDrag(const Character& target, int i, int j, InteractionsDone done = {});
  bool canThrow(const Character& target, bool isForced = false) const;
  Interactions doThrow(const Character& target, int i, int j, InteractionsDone done = {});
  bool canSwap(const Character& target, bool isForced = false) const;
  Interactions doSwap(const Character& target, InteractionsDone done = {});
  bool canSwing(const Character& target, bool isForced = false) const;
  Interactions doSwing(const Character& target, InteractionsDone done = {});
  bool canUse(const Character& target) const;
  void doUse(const Character& target, Completion done = {});
  bool canOpen(const Character& target) const;
  void doOpen(Character& target, Completion done = {});
  bool canCounter(const Character& target) const;
  // The acting unit's collision damage.
  int collisionDamage() const;

  // --- turn hooks, readiness and combos
  void updatePreTurn(Completion done = {});
  void updatePostTurn(Completion done = {});
  void increaseActionCount() { ++s_.battleStats.totalActions; }
  bool canFocus() const;
  bool canAssist() const;
  bool canAttack() const;
  bool canItem() const;
  bool canInteract() const;
  std::optional<FocusNeeds> needsFocus() const;
  std::optional<AssistNeeds> needsAssist() const;
  ActionPatch prepareFocus(const CombatExtra* extra = nullptr) const;
  ActionPatch prepareAssist(const Character* target = nullptr,
                            const CombatExtra* extra = nullptr) const;
  ActionPatch prepareAttack(const Character* target, const MinigameResults& minigameResults,
                            const CombatExtra* extra = nullptr) const;
  ActionPatch prepareItem(int itemId, const Character* target = nullptr,
                          const CombatExtra* extra = nullptr) const;
  ActionPatch prepareInteract(const ActionInfo& action) const;
  void breakShield(Completion done = {});
  void applyCombo(int boost);
  void clearCombo();
  int comboCount() const;
  int addComboCount();

  // --- skills and abilities
  bool canSkill() const { return !is(Status::Amnesia) && !is(Status::Illusion); }
  // The templates themselves, in order: three for a hero, five for any other unit.
  std::vector<const platform::Json*> getAttackSkills() const;
  // The skills' static specs the unit's skills run from.
  const SkillRegistry& skillRegistry() const { return sv_.skills.registry(); }
  // A copy of the slot's template; nothing while the unit cannot use skills, or when the slot
  // is empty or names no id above 0.
  std::optional<platform::Json> getLeaderSkill() const;
  std::optional<platform::Json> getAssistAbility() const;
  std::optional<platform::Json> getFocusAbility() const;
  std::optional<platform::Json> getMoveAbility() const;
  std::optional<platform::Json> getReactiveAbility() const;
  // Never blocked.
  platform::Json getDefaultAbility() const;
  // {id, input} of each worn item's ability, by usable slot.
  std::vector<platform::Json> getGearAbility() const;

  // --- damage resolution. The results record is borrowed until `done` runs.
  // Resolves the record's damage list, entries appended meanwhile included, then done once.
  // `target` is not used: every entry names its own.
  void applyDamage(Character* target, ActionResults& results, Completion done);
  // Appends each status's per-turn change to the record's damage list, in catalogue order;
  // resolves nothing itself.
  void applyConstants(ActionResults& results, Completion done);
  // The entries one status report makes on the unit, a message first when a name is given.
  void _addChange(const std::optional<StatusChange>& change, DamageList& damageList,
                  const std::optional<std::string>& statusName);

  // --- skill pipeline. The results record is borrowed until `done` runs.
  // Runs every reference not yet applied against the primary target, then the damage left.
  void applyEffects(Character* target, ActionResults& results, Completion done);
  // Runs one skill whose targets are settled, staged when it should be.
  void activateEffect(Character* target, std::vector<Character*> targetList, Effect effect,
                      ActionResults& results, Completion done);
  bool shouldPutOnStage(const Effect& effect) const;
  // Whether `target` meets the condition (C::EFFECTS::CONDITIONS); the action conditions
  // look at `results` and hold without it.
  bool validateCondition(const Character& target, int condition,
                         const ActionResults* results = nullptr) const;
  // The player's picks, forwarded to the battle scene.
  void selectTarget(int range, CellPicked done, Completion afterAlert = {});
  void selectGround(int range, CellPicked done, Completion afterAlert = {});
  void selectGroundWithSelf(int range, CellPicked done, Completion afterAlert = {});
  void selectAlly(int range, CellPicked done, Completion afterAlert = {});
  void selectEnemy(int range, CellPicked done, Completion afterAlert = {});
  void selectAny(int range, CellPicked done, Completion afterAlert = {});
  // The cells an area pick from the unit would offer, read without marking any: the stand-in
  // for the player's pick when a rival or a confused unit picks at random.
  std::vector<Cell> areaCells(const AreaQuery& query) const;

  // --- Mover
  int getId() const override { return s_.id; }
  std::optional<Cell> getCell() const override;
  std::optional<Cell> getLastCell() const override;
  MoveCost getMoveCost(int i, int j) const override;
  std::unique_ptr<MoveRules> moveRules() const override;
  // The move cost of a cell on the field without its zone term.
  MoveCost terrainCost(int i, int j) const;
  HeightCost getHeightCost(int ai, int aj, int bi, int bj) const override;
  bool canPass(const Mover& target) const override;
  bool canStand(int i, int j) const override { return !getMoveCost(i, j).closed; }
  bool isOtherZocArea(int i, int j) const override;
  int getClearance() const override { return getClearanceStat().whole(); }
  int getMovement() const override;
  int getTeam() const override;
  bool isAlly(const Mover& other) const override;
  bool isOpen() const override { return hasStatus(Status::Open); }
  bool isKO() const override { return getHp() <= 0; }
  bool isHide() const override { return hasStatus(Status::Hide); }
  bool isBlind() const override { return hasStatus(Status::Blind); }
  bool isFallen() const override { return hasStatus(Status::Fallen); }
  bool isImmaterial() const override { return hasStatus(Status::Immaterial); }
  bool isSonarVision() const override { return hasStatus(Status::SonarVision); }
  bool isIgnoreObstacles() const override { return hasStatus(Status::IgnoreObstacles); }
  bool isNightVision() const override { return hasStatus(Status::NightVision); }
  int getAccuracy() const override { return getAccuracyStat().whole(); }
  int getCoverRatio() const override { return getCoverRatioStat().whole(); }

  bool isFlying() const { return hasStatus(Status::Flying); }
  bool isTeleporting() const { return hasStatus(Status::Teleporting); }
  bool isEvading() const { return hasStatus(Status::Evading); }
  bool isObject() const { return hasStatus(Status::Object); }

  // Ends with the unit: what it starts for later (a delayed look) watches it and goes inert.
  const platform::Lifetime& lifetime() const { return lifetime_; }

 private:
  void construct();
  // The stat as stored, or null when it is missing, null or false.
  const platform::Json* presentStat(std::string_view key) const;
  // What of the combat extra is worked out: all of it, or the boosts and their sources alone
  // (no flank lists, no line of sight; the totals are the same either way).
  enum class ExtraParts { All, Boosts };
  CombatExtra combatExtra(const Character* target, std::optional<Cell> position,
                          ExtraParts parts);
  // The fixed points of the knock-out: after every wound change and every status change.
  void noticeKnockOut();
  // The status's record when it has not reported in this turn yet (stamping it), else null.
  StatusMap::Record* firstReportThisTurn(Status status);
  void finishMake(Status status, const StatusDone& done);
  void reportUpdate(Status status, const StatusDone& done);
  void refreshItemBonuses();
  const Character* asCharacter(const Mover& m) const;
  std::optional<Cell> zocOrigin() const;
  std::optional<platform::Json> abilityIn(std::string_view slot) const;
  // Counts a daily-challenge step for a hero that moved an enemy onto a hole or a fire.
  void noticeInteraction(const Character& target, Cell sentTo);
  void removeInTurn(std::vector<Status> statuses, Completion done);
  std::vector<Character*> selectWith(const std::vector<Character*>& pool, bool includeSelf,
                                     const std::function<bool(const Character&)>& keep) const;

  // The pipeline's steps.
  void nextEffect(Character* target, ActionResults& results, std::size_t at, Completion done);
  Effect buildEffect(const SkillEntry& entry, const SkillRef& reference) const;
  bool passesGates(const Effect& effect, const ActionResults& results);
  std::vector<Character*> skillCandidates(const Effect& effect, Character* target);
  std::vector<Character*> filterSkillTargets(const Effect& effect, std::vector<Character*> list,
                                             const ActionResults& results) const;
  void logSkillUse(const Effect& effect) const;

  UnitServices sv_;
  UnitState s_;
  mutable std::set<std::string> unknownNames_;  // logged once each
  platform::Lifetime lifetime_;
};

// The battle controller's one way to build a unit.
std::unique_ptr<Character> makeCharacter(UnitServices services, TokenSpec spec);

// A unit as if it stood on another cell: answers that cell and forwards everything else, so a
// query can be asked from a cell the unit may move to without moving it on the board.
class StandingAt : public Mover {
 public:
  StandingAt(const Mover& unit, Cell cell) : unit_(unit), cell_(cell) {}
  int getId() const override { return unit_.getId(); }
  std::optional<Cell> getCell() const override { return cell_; }
  std::optional<Cell> getLastCell() const override { return cell_; }
  MoveCost getMoveCost(int i, int j) const override { return unit_.getMoveCost(i, j); }
  HeightCost getHeightCost(int a, int b, int c, int d) const override {
    return unit_.getHeightCost(a, b, c, d);
  }
  bool canPass(const Mover& other) const override { return unit_.canPass(other); }
  bool canStand(int i, int j) const override { return unit_.canStand(i, j); }
  bool isOtherZocArea(int i, int j) const override { return unit_.isOtherZocArea(i, j); }
  std::unique_ptr<MoveRules> moveRules() const override { return unit_.moveRules(); }
  int getClearance() const override { return unit_.getClearance(); }
  int getMovement() const override { return unit_.getMovement(); }
  int getTeam() const override { return unit_.getTeam(); }
  bool isAlly(const Mover& other) const override { return unit_.isAlly(other); }
  bool isOpen() const override { return unit_.isOpen(); }
  bool isKO() const override { return unit_.isKO(); }
  bool isHide() const override { return unit_.isHide(); }
  bool isBlind() const override { return unit_.isBlind(); }
  bool isFallen() const override { return unit_.isFallen(); }
  bool isImmaterial() const override { return unit_.isImmaterial(); }
  bool isSonarVision() const override { return unit_.isSonarVision(); }
  bool isIgnoreObstacles() const override { return unit_.isIgnoreObstacles(); }
  bool isNightVision() const override { return unit_.isNightVision(); }
  int getAccuracy() const override { return unit_.getAccuracy(); }
  int getCoverRatio() const override { return unit_.getCoverRatio(); }

 private:
  const Mover& unit_;
  Cell cell_;
};

}  // namespace vostrel::battle
