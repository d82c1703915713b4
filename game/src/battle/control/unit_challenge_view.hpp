#pragma once
// A battle unit as the challenge tracker reads it, for the steps the battle reports with units
// (a knock-out, the heroes at the end of the mission). Borrows the unit.
#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/units/character.hpp"
#include "model/challenge.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

class UnitChallengeView final : public ChallengeUnit {
 public:
  explicit UnitChallengeView(const Character& unit) : unit_(unit) {}
  bool isHero() const override { return unit_.isHero(); }
  bool isType(std::string_view team) const override {
    return unit_.isType(platform::Json(std::string(team)));
  }
  std::int64_t charId() const override { return unit_.state().charId; }
  double hpRatio() const override { return unit_.getHpRatio(); }

 private:
  const Character& unit_;
};

// Views of the units, kept alive while the tracker reads the pointers.
struct UnitChallengeViews {
  explicit UnitChallengeViews(const std::vector<Character*>& units) {
    views.reserve(units.size());
    for (const Character* unit : units) {
      if (unit) views.emplace_back(*unit);
    }
    for (const UnitChallengeView& view : views) pointers.push_back(&view);
  }
  UnitChallengeViews(const UnitChallengeViews&) = delete;
  UnitChallengeViews& operator=(const UnitChallengeViews&) = delete;
  std::vector<UnitChallengeView> views;
  std::vector<const ChallengeUnit*> pointers;
};

}  // namespace vostrel::battle
