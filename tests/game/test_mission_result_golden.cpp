// The mission result as drawn at scale 1 with flat stand-in pictures, once its sequence has
// ended and the tap sign has come in: a won battle with a hero gone up two levels and a
// knocked-out one stamped, its cash and items; and a failure, every hero stamped.
#include <gtest/gtest.h>

#include "mission_result_fixture.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;
using platform::Json;

constexpr int kHero = 10;
constexpr int kOtherHero = 20;
// Past the end: the tap sign has faded in.
constexpr double kShownAfterEndMs = 700;

class MissionResultGolden : public MissionResultFixture {
 protected:
  // The game's pictures are see-through and mostly dark; opaque placeholders would hide the
  // blending. Each has a colour of its own so the parts can be told apart.
  MissionResultGolden() {
    putFlatPicture(AssetClass::Base, "grunge", 0xb0b0b0, 1);
    putFlatPicture(AssetClass::Logo, "logo-off-256", 0x606080, 0.6);
    putFlatPicture(AssetClass::Menu, "hbarBlack", 0x101010, 0.9);
    putFlatPicture(AssetClass::Base, "phaseBannerRay2", 0xffffff, 0.4);
    putFlatPicture(AssetClass::Base, "phaseBannerPerfect", 0xd0a020, 0.6);
    putFlatPicture(AssetClass::Portraits, "10", 0x3070c0, 1);
    putFlatPicture(AssetClass::Portraits, "20", 0xc06030, 1);
    putFlatPicture(AssetClass::Icons, "skill", 0xffffff, 1);
    putFlatPicture(AssetClass::Icons, "cash", 0x40c040, 1);
    putFlatPicture(AssetClass::ItemFrames, "1", 0x8040c0, 1);
    putFlatPicture(AssetClass::Items, "7", 0x30b0b0, 0.8);
    putFlatPicture(AssetClass::Items, "8", 0xc0c030, 0.8);
  }
  void showEnd() { at(live().plan()->schedule.endAt + kShownAfterEndMs); }
};

TEST_F(MissionResultGolden, AWonSequenceEndsWithALevelUp) {
  own(kHero, 420);  // from level 2 to level 5
  own(kOtherHero, 80);
  openResult(Json{{"rewards",
                   {{"cash", 500},
                    {"hpRatioXPBonus", 1.5},
                    {"hpCurrent", 300},
                    {"xp", {{"10", 270}, {"20", 80}}},
                    {"xpBoosts", {{"10", 1.54}, {"20", 0.5}}},
                    {"xpBefore", {{"10", 150}, {"20", 0}}},
                    {"skillPoints", {{"10", 2}}},
                    {"items", {item(7), item(8)}}}},
                  {"mission", Json::object()},
                  {"team", {member(kHero), member(kOtherHero, true)}},
                  {"failure", false}});
  showEnd();
  ASSERT_TRUE(live().isDone());
  ASSERT_EQ(live().row(0).levelUpsShown(), 1);
  EXPECT_TRUE(drawnAs("mission_result_won.png"));
}

TEST_F(MissionResultGolden, AFailureStampsEveryHero) {
  own(kHero, 140);
  own(kOtherHero, 80);
  openResult(Json{{"rewards",
                   {{"cash", 0},
                    {"hpRatioXPBonus", 0},
                    {"hpCurrent", 0},
                    {"xp", {{"10", 40}, {"20", 30}}},
                    {"xpBoosts", {{"10", 0.5}, {"20", 0.5}}},
                    {"xpBefore", {{"10", 100}, {"20", 50}}}}},
                  {"mission", Json::object()},
                  {"team", {member(kHero), member(kOtherHero, true)}},
                  {"failure", true}});
  showEnd();
  ASSERT_TRUE(live().isDone());
  EXPECT_TRUE(drawnAs("mission_result_failure.png"));
}

}  // namespace
}  // namespace vostrel::testing
