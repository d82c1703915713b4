#pragma once
// Units with statuses: a world of real units whose display completes a tick later, and a test
// that fails on any "ERROR" line (a completion run twice, an error inside one).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/units/character.hpp"
#include "platform/log.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {

using battle::Status;
using battle::StatusChange;

class StatusTest : public ::testing::Test {
 protected:
  StatusTest() {
    tap_ = platform::addLogTap([this](std::string_view tag, std::string_view message) {
      if (tag == "ERROR") errors.emplace_back(message);
      if (tag == "Status Effect Make") makeLog.emplace_back(message);
    });
  }
  ~StatusTest() override { platform::removeLogTap(tap_); }
  void TearDown() override {
    for (const std::string& e : errors) ADD_FAILURE() << "ERROR logged: " << e;
  }

  std::vector<std::string> errors;
  std::vector<std::string> makeLog;

 private:
  int tap_ = 0;
};

// What one status callback heard.
struct Heard {
  int calls = 0;
  std::vector<std::optional<StatusChange>> reports;

  battle::StatusDone done() {
    return [this](const std::optional<StatusChange>& r) {
      ++calls;
      reports.push_back(r);
    };
  }
  Completion plain() {
    return [this] { ++calls; };
  }
  bool reported() const { return !reports.empty() && reports.back().has_value(); }
};

inline TokenSpec organic(int hpMax = 100) {
  return token(kMonsterId, [hpMax](TokenSpec& s) { s.hpMax = hpMax; });
}

// Gives the status straight to the store, as an earlier make would have left it.
inline void give(Character& u, Status s, platform::Json rec = platform::Json::object()) {
  u.state().statusEffects.set(s, std::move(rec));
}

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines) {
    if (l == line) return true;
  }
  return false;
}

}  // namespace vostrel::testing
