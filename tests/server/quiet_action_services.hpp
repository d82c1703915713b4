#pragma once
// Action services that hold nothing: no mail, bundles, rewards, fixtures or tables. A test of
// a few actions derives from it and gives only what those actions read (a rule table, a booking).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"
#include "server/actions.hpp"

namespace vostrel::server::testing {

class QuietActionServices : public ActionServices {
 public:
  void addMail(const platform::Json&) override {}
  std::vector<platform::Json> undeliveredMail() override { return {}; }
  platform::Json abRecord() override { return platform::Json::object(); }
  std::string news() override { return ""; }
  const platform::Json* specBundle() const override { return nullptr; }
  const platform::Json* missionBundle() const override { return nullptr; }
  const platform::Json* rewardsOf(RewardTable, std::string_view) const override { return nullptr; }
  void warn(std::string_view) override {}
  std::uint64_t seed() const override { return 0; }
  const platform::Json* placeFixture() const override { return nullptr; }
  const platform::Json* weatherFixture() const override { return nullptr; }
  const platform::Json* ruleTable(std::string_view) const override { return nullptr; }
};

}  // namespace vostrel::server::testing
