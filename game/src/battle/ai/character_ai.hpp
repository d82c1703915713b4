#pragma once
// The unit AI: one object per decision of a unit the player does not command. It scores the
// cells the unit may end on, builds weighted candidates (attacks, approaches, focus, skips,
// lures, assists, an escape), draws one on the rules stream, and for an attack makes up the
// mini-game result the unit would have played. Cells the unit only might stand on are asked
// through the unit's cell-argument queries; the board and the grid keep seeing it where it is.
#include <optional>
#include <vector>

#include "battle/units/action_records.hpp"
#include "battle/units/board_queries.hpp"
#include "battle/units/character.hpp"
#include "battle/units/combat_extra.hpp"
#include "battle/units/mission_services.hpp"
#include "core/grid_geometry.hpp"
#include "core/random.hpp"
#include "data/ai_profile.hpp"

namespace vostrel::battle {

// What the AI reads besides its unit; all outlive the decision.
struct AiWorld {
  const data::AiProfiles& profiles;
  MissionServices& mission;
  BoardQueries& board;
  Random& rules;  // every draw that changes the outcome
};

// A cell the unit may end its move on, with its score for this decision.
struct ScoredCell {
  Cell cell;
  int score = 0;
};
using MoveList = std::vector<ScoredCell>;

struct AttackableEntry {
  Character* chara = nullptr;
  Cell move;         // where to attack from
  int distance = 1;  // from that cell to the target
  int zocEnemiesCount = 0;
};

struct AiCandidate {
  int type = 0;  // C::AI::ACTION
  double point = 0;
  Character* target = nullptr;
  std::optional<Cell> move;
};

// The decision. `results` is the simulated mini-game of an attack; nothing otherwise.
struct ActionData {
  int type = 0;  // C::AI::ACTION
  Character* target = nullptr;
  std::optional<MinigameResults> results;
  Cell move;
};

// The lowest cell score a cell may have and still be a stop on a path or an assist cell.
inline constexpr int kMovePointThreshold = -500;
// The distance divisor of the attack weights.
inline constexpr int kDistanceBonusFactor = 3;

// Which candidate a whole draw r (from 1) lands on, walking the candidates in order: the first
// whose point is above 0 and at least what is left of r, each point passed taken off r.
// Nothing past the end.
std::optional<std::size_t> candidateForDraw(const std::vector<AiCandidate>& candidates, long r);

// Where to stop walking the path: from `movement` steps in (or its end) back towards its
// start, the first cell of the move list scoring at least kMovePointThreshold; else the move
// list's first cell.
std::optional<Cell> calcMovePositionFromPath(const std::vector<PathEntry>& path,
                                             const MoveList& cells, int movement);

// The eight cells around a cell, clockwise from the upper left; off-board ones included.
std::vector<Cell> getZocPosition(Cell around);

class AI {
 public:
  // The profile is the one the unit plays now (its Fear, Berserk and last action count).
  AI(AiWorld world, Character& unit);

  const data::AiProfile& aiSpec() const { return spec_; }
  int profileId() const { return profileId_; }

  ActionData getAction(const std::vector<Character*>& objects,
                       const std::vector<Character*>& allies,
                       const std::vector<Character*>& enemies, const std::vector<Cell>& moveList);

  // --- the choice
  struct Scored {
    std::vector<AiCandidate> actionList;  // highest point first; ties in the order built
    double totalPoint = 0;
  };
  Scored calcActionPoint(const std::vector<Character*>& objects,
                         const std::vector<Character*>& allies,
                         const std::vector<Character*>& enemies, const std::vector<Cell>& moveList);
  // One draw over the whole of the total point, negative points included.
  ActionData selectAction(const std::vector<AiCandidate>& actionList, double totalPoint);
  // The candidate chosen by a given draw, or the default focus.
  ActionData answerFor(const std::vector<AiCandidate>& actionList, std::optional<long> r);
  struct EffectLists {
    std::vector<const BoardEffect*> boosts, hazards;
  };
  EffectLists getBoardEffectAndTrapList() const;
  // The move list scored and sorted, best first (equal scores keep the list's order).
  MoveList scoreCells(const std::vector<Character*>& objects,
                      const std::vector<Cell>& moveList) const;
  std::vector<AiCandidate> calcOverridePoint(const std::vector<Character*>& enemies,
                                             const MoveList& cells) const;

  // --- the candidates; each takes the scored cells, best first
  std::vector<AiCandidate> calcAttackPoint(const std::vector<Character*>& objects,
                                           const std::vector<Character*>& enemies,
                                           const MoveList& cells);
  std::vector<AttackableEntry> getTentativeDamageList(
      const std::vector<AttackableEntry>& entries);
  std::vector<AiCandidate> calcInteractionObjectPoint(const std::vector<Character*>& objects,
                                                      const MoveList& cells) const;
  std::vector<AiCandidate> calcFocusPoint(const std::vector<Character*>& enemies,
                                          const MoveList& cells);
  std::vector<AiCandidate> calcAssistPoint(const std::vector<Character*>& allies,
                                           const MoveList& cells);
  // The distance and zone factor of an attack weight.
  double calcBonusFactor(const AttackableEntry& entry, bool inverse) const;

  // --- position and target queries
  std::optional<Cell> getFarthestPosition(const std::vector<Character*>& units,
                                          const MoveList& cells) const;
  std::optional<Cell> getZocPositionInMoveList(const Character& target, const MoveList& cells);
  bool checkChainExplosive(Cell cell, const Character& target) const;
  std::vector<AttackableEntry> getAttackableCharacters(const std::vector<Character*>& units,
                                                       const MoveList& cells) const;
  static const AttackableEntry* getCharacterById(const std::vector<AttackableEntry>& entries,
                                                 int id);
  std::vector<Character*> getAssitableCharacters(const std::vector<Character*>& units,
                                                 const MoveList& cells) const;
  std::vector<int> getDamagedCharacters() const;

  // --- the simulated mini-game
  MinigameResults getMinigameResult(const Character* target, const CombatExtra& extra);
  // The bonus of one boost kind for danger `danger` and `spheres` spheres of it.
  int getResult(int danger, int spheres);

 private:
  bool canSee(const Character& target) const;
  int nonAlliesInZocAt(Cell cell) const;
  std::vector<AiCandidate> approach(const std::vector<Character*>& enemies,
                                    const MoveList& cells) const;
  std::vector<AiCandidate> lureCandidates(const MoveList& cells) const;
  int focusOrSkip() const;
  Cell ownCell() const;

  AiWorld world_;
  Character& unit_;
  int profileId_ = 0;
  const data::AiProfile& spec_;
};

}  // namespace vostrel::battle
