// Numbers and texts from outside (saves, replies, tables) that no helper can show as they are:
// each still gives a defined text, never a failed cast or a throw.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/json.hpp"
#include "util/util_format.hpp"
#include "util/xstring.hpp"

namespace vostrel::util {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(OutsideNumbers, CashThatIsNoNumberReadsAsNone) {
  struct Case {
    double amount;
    const char* text;
  };
  const Case cases[] = {
      {kNaN, "$0"},
      {-kInf, "$0"},
      {kInf, "$999,999,999"},  // the largest amount shown, as for any amount above it
      {1e300, "$999,999,999"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatCash(c.amount), c.text) << c.amount;
}

TEST(OutsideNumbers, TimesBeyondAnyClockStayDefined) {
  EXPECT_EQ(formatTime(kNaN), "0:00:00");
  EXPECT_EQ(formatTime(1e300), formatTime(1e19));
  EXPECT_EQ(formatTime(kInf), "2777777777777:46:40");
  EXPECT_EQ(formatTime(-kInf), formatTime(-1e19));
}

TEST(OutsideNumbers, AnyOffsetOfEndsIsAnswered) {
  struct Case {
    long offset;
    bool ends;
  };
  const Case cases[] = {{0, true}, {LONG_MAX, false}, {LONG_MIN, false}, {LONG_MAX - 1, false}};
  for (const Case& c : cases) EXPECT_EQ(xstring::ends("file.png", ".png", c.offset), c.ends) << c.offset;
}

TEST(OutsideNumbers, ConcatShowsARecordWithBrokenTextInsteadOfThrowing) {
  const platform::Json values =
      platform::Json::array({"a", platform::Json::object({{"k", std::string("\xff\xfe")}})});
  std::string text;
  ASSERT_NO_THROW(text = concat(values, ","));
  EXPECT_EQ(text, ",a,{\"k\":\"\xEF\xBF\xBD\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace vostrel::util
