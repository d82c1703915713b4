// The command-menu frame's pictures over a fake battle: the support strip, the banner's HP
// bars and texts, the total-boost panel, the boost icons and their tool tips.
#include <gtest/gtest.h>

#include "command_menu_fixture.hpp"

namespace vostrel::testing {
namespace {

class CommandMenuFrameLook : public CommandMenuFixture {};

TEST_F(CommandMenuFrameLook, TheProbeOpensBuiltOverItsBattle) {
  overlays::CommandMenuFrame& shown = openProbe();
  EXPECT_TRUE(shown.built());
  EXPECT_EQ(shown.hero().id(), kMenuHero);
  EXPECT_EQ(shown.target().id(), kMenuTarget);
  EXPECT_EQ(overlayOnScreen(), overlays::kAssistVariant.name);
  EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace vostrel::testing
