// The daily challenges as drawn at scale 1 at 23:00:01 local time: the rows, the counter and
// the countdown in red.
#include <gtest/gtest.h>

#include <string>

#include "challenge_screens_fixture.hpp"
#include "flat_picture.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "support/golden.hpp"

namespace vostrel::testing {
namespace {

class DailyChallengesGolden : public ChallengeScreensFixture {
 protected:
  DailyChallengesGolden() {
    putFlatPicture(tree.folders().base(platform::Folder::Resource), assets,
                   assets::AssetClass::Icons, "info", 0x40c0ff, 1);
  }
};

TEST_F(DailyChallengesGolden, TheListWithTheCountdown) {
  open(overlays::kDailyChallengesName,
       {{"challenges", Json::array({entry(1002, false, 0, 1), entry(1011, true, 1, 1),
                                    entry(1004, false, 1, 3)})},
        {"type", C::CHALLENGE::TYPES::DAILY}});
  setLocalTime(23, 0, 1);
  live(daily()).countdown();
  rt.renderer().render(rt.stage(), rt.canvas());
  EXPECT_TRUE(platform::testing::matchesGolden(rt.canvas(), "screens/challenges.png"));
}

}  // namespace
}  // namespace vostrel::testing
