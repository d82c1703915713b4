/*
 * Builds a board with heroes and enemy monsters, then hands out an AI for one unit at a time. Each
 * AI gets its world from the fixture's own profiles, mission, board and random rules. The free
 * functions set up wounds and build or flatten candidates for comparison.
 */
#pragma once
// The unit AI on drawn boards: the units' fixture, the shipped AI profiles and a few helpers
// to read candidates.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/ai/ai_handoff.hpp"
#include "battle/ai/character_ai.hpp"
#include "data/ai_profile.hpp"
#include "shipped_data.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {

namespace Action = C::AI::ACTION;
namespace AiTypes = C::AI::TYPES;

inline const data::AiProfiles& shippedAiProfiles() {
  // Loaded once, on the first call; if the load yields no profiles, std::get throws and the next
  // call tries again.
  static const data::AiProfiles profiles = [] {
    ShippedData data;
    return std::get<data::AiProfiles>(data::AiProfiles::load(data.get("ai")));
  }();
  return profiles;
}

class AiBattle : public UnitWorld {
 public:
  explicit AiBattle(const std::vector<std::string>& rows, std::uint32_t seed = 7)
      : UnitWorld(rows, seed) {}

  battle::AiWorld aiWorld() { return {profiles, mission, board, random.rules()}; }
  battle::AI ai(Character& unit) { return battle::AI(aiWorld(), unit); }

  // An enemy monster playing that profile.
  Character& monster(int i, int j, int profile = AiTypes::VARMINT) {
    Character& u = add(kMonsterId, C::TEAM::ENEMY, i, j);
    // Replaces whatever profile id the unit got from add.
    u.state().aiInfo.id = profile;
    return u;
  }
  Character& hero(int i, int j) { return add(kHeroId, C::TEAM::HERO, i, j); }

  // Every cell of the board, row by row.
  std::vector<Cell> allCells() const {
    std::vector<Cell> out;
    const auto& info = board.board().info();
    // Cells count from 1, so a board 3 wide and 2 high gives (1,1), (2,1), (3,1), (1,2), (2,2),
    // (3,2).
    for (int j = 1; j <= info.height; ++j)
      for (int i = 1; i <= info.width; ++i) out.push_back({i, j});
    return out;
  }
  battle::MoveList scored(const std::vector<Cell>& cells) const {
    battle::MoveList out;
    for (const Cell c : cells) out.push_back({c, 0});
    return out;
  }

  // A copy per fixture, so a test can change a profile without touching the shared static.
  data::AiProfiles profiles = shippedAiProfiles();
};

// Leaves `hp` hit points.
inline void woundTo(Character& u, int hp) {
  // Overwrites the red damage instead of adding to it: with a maximum of 100, hp 30 stores 70.
  u.state().hp.red = u.getHpMax().number() - hp;
}

inline std::vector<double> points(const std::vector<battle::AiCandidate>& list) {
  std::vector<double> out;
  for (const auto& c : list) out.push_back(c.point);
  return out;
}

inline battle::AiCandidate candidate(int type, double point, Character* target = nullptr,
                                     std::optional<Cell> move = std::nullopt) {
  return {type, point, target, move};
}

}  // namespace vostrel::testing
