// A skill's self-conditions as the attack menu reads them: each condition of the registry's
// entry tested on the unit itself, the first failure logged, no entry or no condition holding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/defines_battle.hpp"
#include "overlays/battle/self_conditions.hpp"
#include "support/capture.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

namespace Cond = C::EFFECTS::CONDITIONS;
using platform::Json;

constexpr int kSkillId = 1101;
constexpr int kUnknownSkillId = 9999;

struct SelfCase {
  const char* label;
  Json spec;  // the registry entry's spec
  int asked;  // the skill id asked
  bool holds;
  std::vector<std::string> info;  // the "INFO" lines
};

class SelfConditions : public ::testing::TestWithParam<SelfCase> {};

TEST_P(SelfConditions, HoldUnlessOneFailsAndTheFirstFailureIsLogged) {
  const SelfCase& c = GetParam();
  UnitWorld world({"S...."});  // a hero at full health: healthy, not wounded
  TestSkillRegistry skills;
  skills.add(kSkillId, c.spec, {});
  platform::testing::LogCapture info{"INFO"};
  EXPECT_EQ(overlays::selfConditionsHold(skills, *world.mover, c.asked), c.holds);
  EXPECT_EQ(info.lines, c.info);
}

const std::string kNotValid = "conditions.self is not valid\t";

INSTANTIATE_TEST_SUITE_P(
    Cases, SelfConditions,
    ::testing::Values(
        SelfCase{"noConditions", Json{{"target", 1}}, kSkillId, true, {}},
        SelfCase{"onlyOtherConditions",
                 Json{{"conditions", {{"self", Cond::NONE}, {"other", Cond::WOUNDED}}}}, kSkillId,
                 true, {}},
        SelfCase{"onePassing", Json{{"conditions", {{"self", Cond::HEALTHY}}}}, kSkillId, true, {}},
        SelfCase{"oneFailing", Json{{"conditions", {{"self", Cond::WOUNDED}}}}, kSkillId, false,
                 {kNotValid + std::to_string(Cond::WOUNDED)}},
        SelfCase{"aListFailingAtItsSecond",
                 Json{{"conditions",
                       {{"self", Json::array({Cond::HEALTHY, Cond::WOUNDED, Cond::WEAK})}}}},
                 kSkillId, false, {kNotValid + std::to_string(Cond::WOUNDED)}},
        // No action is given, so the action conditions hold.
        SelfCase{"anActionCondition",
                 Json{{"conditions", {{"self", Json::array({Cond::ATTACK, Cond::FOCUS})}}}},
                 kSkillId, true, {}},
        SelfCase{"anUnknownSkill", Json{{"conditions", {{"self", Cond::WOUNDED}}}},
                 kUnknownSkillId, true, {}}),
    [](const auto& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace vostrel::testing
