#pragma once
// The static description of a skill as its family writes it: whom it may touch and under which
// conditions it fires. Typed here so a family cannot misspell a field; the pipeline's effect
// overlay starts from the plain copy `toJson` gives.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/defines_battle.hpp"
#include "platform/json.hpp"

namespace vostrel::battle::skills {

// Each a list of C::EFFECTS::CONDITIONS: empty for none, written as one member or a list.
struct SpecConditions {
  std::vector<int> self{C::EFFECTS::CONDITIONS::NONE};
  std::vector<int> other{C::EFFECTS::CONDITIONS::NONE};
  std::vector<int> target{};
};

struct SkillSpec {
  using InputTable = std::array<double, 3>;  // by the action's input 1 to 3

  int target = C::EFFECTS::TARGET::SELF;
  int filter = C::EFFECTS::FILTER::NONE;
  int reach = C::EFFECTS::REACH::ANY;
  std::optional<int> range;  // for target RANGE; none: the source's range
  SpecConditions conditions;
  std::optional<bool> isStaged;  // none: the default by id
  std::optional<double> rate, pvpRate;
  std::optional<int> modulus;
  std::optional<platform::Json> environment;  // weather conditions
  std::optional<bool> withLineOfSight;
  std::optional<std::string> kind;  // C::DAMAGE::KINDS
  std::optional<InputTable> damageTable, rangeTable, waveTable, smokeTable;
  std::optional<std::vector<double>> damageRatioTable, lethalRatioTable;  // one value a hit

  // The plain record: target, filter, reach and conditions always, the rest when given.
  platform::Json toJson() const;

  // The universal actions' and innate abilities' spec: every filter open, conditions NONE.
  static SkillSpec plain(int target) {
    SkillSpec spec;
    spec.target = target;
    return spec;
  }
};

}  // namespace vostrel::battle::skills
