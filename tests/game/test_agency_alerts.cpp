// The agency screens' alert for a failed request: the standard text of its kind, unless the
// server refused it with a text key of its own.
#include <gtest/gtest.h>

#include <string>

#include "overlays/agency/agency_alerts.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

TEST(SectionRankUpAlerts, AFailureSaysItsKindsTextUnlessTheServerGaveAReason) {
  struct Case {
    FailedRequest kind;
    Json result;
    std::string says;
  };
  const Case cases[] = {
      {FailedRequest::Hero, Json(), "Error: cant do it at this time"},
      {FailedRequest::ItemOrRankUp, Json(), "ERROR: there was a network problem, please try again"},
      {FailedRequest::ItemOrRankUp, Json{{"error", "allyFull"}}, "allyFull"},
      {FailedRequest::Hero, Json{{"error", "allyFull"}}, "allyFull"},
      {FailedRequest::Hero, Json{{"error", ""}}, "Error: cant do it at this time"},
      {FailedRequest::ItemOrRankUp, Json{{"error", 5}},
       "ERROR: there was a network problem, please try again"},
      {FailedRequest::Hero, Json::array({"error"}), "Error: cant do it at this time"},
  };
  for (const Case& c : cases) EXPECT_EQ(failureText(c.kind, c.result), c.says) << c.result;
}

}  // namespace
}  // namespace vostrel::overlays
