#pragma once
// What the mission result shows and books, worked out once when it is built: the verdict, the
// cash, the heroes it shows with their experience and levels before and after, the health
// bonus, the items, a recruited agent, and the one schedule every timed step of the sequence
// runs on. It draws nothing and books nothing itself; `bookAtBuild` and `bookItems` write into
// the Game in the order the screen books.
//
// The record is the battle's: a field of the wrong type counts as absent, so an empty record
// shows $0 and no heroes and still runs its sequence to the end.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/game.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

// The schedule's fixed marks, in ms from the build.
inline constexpr double kResultFirstMarkMs = 1800;    // the cash count, or the first stamp
inline constexpr double kResultAfterCashMarkMs = 3100;
inline constexpr double kResultStampStepMs = 200;     // each "HALF" stamp moves the mark on
inline constexpr double kResultHealthCountMs = 1000;  // W to H
inline constexpr double kResultBarsAfterMs = 1000;    // H to the bars, level-ups and items
inline constexpr double kResultSkillFlyAfterMs = 2000;
inline constexpr double kResultItemStepMs = 500;
inline constexpr double kResultEndAfterItemsMs = 500;
inline constexpr double kResultMaxCashCountMs = 1000;

// A fraction as the screen shows it in percent: the ceiling of value × 100 once rounded to six
// decimals, so a factor of 1.1 shows 110 as the battle applied it (not 111 from 110.00000000000001).
int shownPercent(double fraction);

// The health text's bonus while the count runs h from hpCurrent down to 0:
// shownPercent((1 − h / hpCurrent) × factor); h / hpCurrent counts as 0 when hpCurrent is 0.
int healthBonusPercent(double h, double hpCurrent, double factor);

// (xp − prevXp) / (nextXp − prevXp), 0 when that span is 0 or less (the top level).
double ratioWithinLevel(std::int64_t xp, const LevelInfo& level);

struct ResultHero {
  int charId = 0;
  int visualId = 0;          // of the hero's record; 0 when it has none
  bool isKO = false;         // the team entry's "_isKO": drawn grey
  std::int64_t xp = 0;       // rewards.xp: earned before multipliers
  int finalBonus = 50;       // shownPercent(rewards.xpBoosts), 0.5 when absent
  int skillPoints = 0;       // rewards.skillPoints: one icon pair each
  int levelBefore = 1;
  double startRatio = 0;
  int levelAfter = 1;        // of the record as stored, experience capped
  double endRatio = 0;       // ratioWithinLevel of that record
  bool levelledUp() const { return levelAfter > levelBefore; }
  std::optional<double> stampAt;  // the "HALF" stamp's mark: KO, or every hero after a failure
  CharacterRecord record;         // as stored at the build: experience capped at the top level
};

struct ResultSchedule {
  std::optional<double> cashCountAt;  // after a win with cash above 0
  double cashCountMs = 0;             // min(1000, cash / 2)
  double healthAt = 0;                // W: the final mark
  double heroesAt = 0;                // H = W + 1000
  double barsAt = 0;                  // H + 1000: bars, level-ups, the items phase
  double skillsFlyAt = 0;             // H + 2000
  double endAt = 0;                   // H + 1500 + 500 × items
};

struct ResultPlan {
  bool failure = false;
  std::int64_t cash = 0;  // as the battle earned it (the label's amount)
  double hpRatioXPBonus = 0;
  double hpCurrent = 0;
  int trainingBonus = 0;  // getTrainingXPBonus: where the multipliers start counting
  std::vector<ResultHero> heroes;     // those shown, in team order
  std::vector<platform::Json> items;  // the items earned, in order; entries not objects dropped
  platform::Json recruit;             // the recruited agent's record; null for none
  platform::Json forceNextMission;    // the mission's; null for none (absent or false)
  ResultSchedule schedule;

  bool perfect() const { return hpRatioXPBonus == 2; }
  // The cash the player is credited: three times the earned with the tripler bought.
  std::int64_t creditedCash(bool cashTripler) const;
};

// The plan of the record the battle opened the screen with ({rewards, mission, team, failure}),
// reading the heroes' stored records from the Game. The heroes shown are the team's members
// that are not empty and not guests, and a guest whose charId is the recruit's; a member the
// player has no record of is left out ("WARN"). The recruit must be stored before this is
// called (bookRecruit of recruitOf), so that a recruited guest has a record to show.
ResultPlan planResult(const platform::Json& params, const Game& game);

// rewards.character of the record: the recruited agent's record, null for none.
platform::Json recruitOf(const platform::Json& params);

// The recruited agent, stored when the plan has one: at the build and again at the end.
void bookRecruit(Game& game, const platform::Json& recruit);
// At the build, after the plan: the cash credit, then each shown hero's capped record.
void bookAtBuild(Game& game, const ResultPlan& plan);
// At the items phase: each item, in order.
void bookItems(Game& game, const ResultPlan& plan);

}  // namespace vostrel::overlays
