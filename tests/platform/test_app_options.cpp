#include <gtest/gtest.h>

#include "platform/app_options.hpp"

namespace platform {
namespace {

TEST(AppOptions, HeadlessRunWithScreenshot) {
  auto r = parseAppOptions({"--headless", "--frames", "12", "--screenshot", "a.png", "--url", "x"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 12);
  EXPECT_EQ(r.options.screenshot, "a.png");
  EXPECT_EQ(r.options.effectiveScale(), 1);
  EXPECT_EQ(r.options.rest, (std::vector<std::string>{"--url", "x"}));
}

TEST(AppOptions, BadArgumentsAreExplained) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames needs a whole number above 0, not \"0\""},
      {{"--scale", "2x"}, "--scale needs a whole number above 0, not \"2x\""},
      {{"--headless"}, "--headless needs --frames N"},
  };
  for (const Case& c : cases) EXPECT_EQ(parseAppOptions(c.args).error, c.error);
}

TEST(AppOptions, AWindowDefaultsToScaleTwo) {
  EXPECT_EQ(parseAppOptions({}).options.effectiveScale(), 2);
  EXPECT_EQ(parseAppOptions({"--scale", "3"}).options.effectiveScale(), 3);
}

}  // namespace
}  // namespace platform
