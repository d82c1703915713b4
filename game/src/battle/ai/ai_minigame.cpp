// The attack mini-game as the AI plays it: one chain and some single touches per boost kind,
// and the skills its danger rating (or, for a rival's recorded hero, its habits) brings.
#include <algorithm>
#include <array>

#include "battle/ai/ai_handoff.hpp"
#include "battle/ai/boost_bonus.hpp"
#include "battle/ai/character_ai.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"

namespace vostrel::battle {
namespace {

namespace Boost = C::BOOSTS::KINDS;

constexpr int kSingleTouchBonus = 10;
constexpr double kBlindSkillChance = 0.3;
constexpr double kShakySkillChance = 0.5;  // Intoxicated, or a confused hero
// A rival hero with no recorded habits: no skill, a miss, or one of its three skills alike.
constexpr std::array<double, kSkillPatterns> kDefaultSkillUse{10, 10, 10, 0, 0, 0, 0, 10, 0,
                                                              0,  0,  0,  10, 0, 0, 0, 0};

// Guards refOf, which reads the id without checking: a null slot, a non-object, or an id that is
// missing, not a number or not positive counts as no skill.
bool namesSkill(const platform::Json* skill) {
  if (!skill || !skill->is_object()) return false;
  const auto id = skill->find("id");
  return id != skill->end() && id->is_number() && id->get<int>() > 0;
}

// Call it only on a skill that passed namesSkill. The rank from SkillRef::of stays unless the
// skill carries a number of its own.
SkillRef refOf(const platform::Json& skill) {
  SkillRef ref = SkillRef::of(skill.at("id").get<int>());
  if (const auto rank = skill.find("rank"); rank != skill.end() && rank->is_number())
    ref.rank = rank->get<int>();
  return ref;
}

// The recorded shares by pattern, from a list (pattern 1 first) or a record keyed by pattern;
// a missing or non-number weight counts 0.
std::array<double, kSkillPatterns> skillUseWeights(const platform::Json& table) {
  // Starts all zero, so a list shorter than 17 leaves its later patterns without weight. In a
  // record the keys are the texts "1" to "17".
  std::array<double, kSkillPatterns> weights{};
  for (int p = 1; p <= kSkillPatterns; ++p) {
    const platform::Json* w = nullptr;
    if (table.is_array() && static_cast<std::size_t>(p) <= table.size())
      w = &table[static_cast<std::size_t>(p - 1)];
    if (table.is_object()) {
      const auto it = table.find(std::to_string(p));
      if (it != table.end()) w = &*it;
    }
    weights[static_cast<std::size_t>(p - 1)] = w && w->is_number() ? w->get<double>() : 0;
  }
  return weights;
}

}  // namespace

// Danger raises the lower bound of both draws. With danger 5 and 10 spheres the chain is drawn
// from 3 to 10; if it takes 6, the singles are drawn from 2 to 4 of the rest, and 3 of them give
// calcBonus(6) + 30. The min calls keep a high danger from pushing the lower bound above the
// spheres there are.
int AI::getResult(int danger, int spheres) {
  const int total = std::max(0, spheres);
  const int chainBase = (std::max(0, danger) + 1) / 2;
  const int chain = static_cast<int>(world_.rules.integer(std::min(chainBase, total), total));
  const int rest = total - chain;
  const int singleBase = std::max(0, danger) / 2;
  const int singles = static_cast<int>(world_.rules.integer(std::min(singleBase, rest), rest));
  return calcBonus(chain) + kSingleTouchBonus * singles;
}

// Draws a touch bonus for each of the four boost kinds, then picks skills in one of two ways: by
// danger outside PvP, by weighted pattern in PvP. The character passed in plays no part in the
// result.
MinigameResults AI::getMinigameResult(const Character*, const CombatExtra& extra) {
  const int danger = getDangerRating(unit_);
  MinigameResults results;
  for (const int kind : {Boost::ATTACK, Boost::HEALTH, Boost::DEFENSE, Boost::SPEED})
    results.touchResults[kind] = getResult(danger, extra.total(kind));

  std::vector<const platform::Json*> skills = unit_.getAttackSkills();
  const bool blind = unit_.is(Status::Blind);
  const bool intoxicated = unit_.is(Status::Intoxicate);
  // Takes skill numbers from 1 and reads the list by reference, so it sees the list as shuffled
  // and cut below. Null covers both a number out of range and a slot that names no skill.
  const auto skillAt = [&](int n) -> const platform::Json* {
    if (n < 1 || static_cast<std::size_t>(n) > skills.size()) return nullptr;
    const platform::Json* s = skills[static_cast<std::size_t>(n - 1)];
    return namesSkill(s) ? s : nullptr;
  };

  if (!unit_.isPvP()) {
    const bool confusedHero = unit_.isHero() && unit_.is(Status::Confuse);
    if (confusedHero) {
      // A confused hero loses the empty slots and the skills of negative rank, and one random
      // skill of the rest remains. Filtering comes first, so that the one kept is a usable skill;
      // it still has to pass the chance below.
      std::erase_if(skills, [](const platform::Json* s) {
        return !namesSkill(s) || s->value("rank", 0) < 0;
      });
      shuffle(world_.rules, skills);
      if (skills.size() > 1) skills.erase(skills.begin() + 1, skills.end());
    }
    // The first match wins, so a unit both blind and intoxicated uses 0.3.
    const double chance = blind          ? kBlindSkillChance
                          : intoxicated  ? kShakySkillChance
                          : confusedHero ? kShakySkillChance
                                         : 1.0;
    // Danger is the number of slots tried, in order, and each skill rolls for itself: a blind unit
    // of danger 2 uses each of its two skills with a chance of 0.3. Slots past the end of the list
    // are skipped.
    for (int n = 1; n <= danger; ++n) {
      const platform::Json* skill = skillAt(n);
      if (!skill) continue;
      if (chance < 1 && world_.rules.uniform() >= chance) continue;
      results.skillComboUsed.push_back(refOf(*skill));
    }
  } else if (!skills.empty()) {
    const platform::Json recorded = getSkillUseTable(unit_);
    const std::array<double, kSkillPatterns> weights =
        recorded.is_null() ? kDefaultSkillUse : skillUseWeights(recorded);
    std::array<double, kSkillPatterns> sums{};
    double running = 0;
    // Running sums turn weights into stretches of a line, with negative weights taken as 0. The
    // default weights give 10, 20, 30, then 40 from pattern 8 and 50 from pattern 13; a draw of x
    // = 25 first falls below 30 and picks pattern 3, skill 1 alone.
    for (std::size_t k = 0; k < weights.size(); ++k) sums[k] = running += std::max(0.0, weights[k]);
    // Stays in force when no weight is positive, so a table of zeros means an attack without
    // skills.
    int pattern = kNoSkillPattern;
    if (running > 0) {
      const double x = world_.rules.uniform() * running;
      for (std::size_t k = 0; k < sums.size(); ++k) {
        if (x < sums[k]) {  // a pattern of weight 0 owns no stretch, not even x = 0
          pattern = static_cast<int>(k) + 1;
          break;
        }
      }
    }
    // A miss leaves before the bonuses are added up: touchResults keeps its figures, but the score
    // is 0 and no skill is used.
    if (pattern == kMissPattern) {
      results.isMiss = true;
      results.touchScore = 0;
      return results;
    }
    const std::vector<int> numbers = patternSkills(pattern);
    const double chance = blind ? kBlindSkillChance : intoxicated ? kShakySkillChance : 1.0;
    // Here one roll decides the whole combination, unlike the roll per skill above. Once it
    // passes, a number whose slot holds no skill is left out and the others stay.
    if (!numbers.empty() && (chance >= 1 || world_.rules.uniform() < chance)) {
      for (const int n : numbers)
        if (const platform::Json* skill = skillAt(n)) results.skillComboUsed.push_back(refOf(*skill));
    }
  }
  results.touchScore = 0;
  for (const auto& [kind, bonus] : results.touchResults) results.touchScore += bonus;
  return results;
}

}  // namespace vostrel::battle
