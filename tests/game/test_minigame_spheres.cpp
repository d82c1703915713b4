// The spheres as the mini-game draws them: when and where they come, their tints, a blind
// hero's hidden kinds, an intoxicated hero's sway, a touch on a picture, and what a take shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "minigame_fixture.hpp"
#include "platform/display/sprite.hpp"

namespace vostrel::testing {
namespace {

using overlays::FieldPoint;
using overlays::SphereShown;

// Channels are compared with a small tolerance because they are computed fractions. Alpha is part
// of the match, which is what tells a free sphere at 0.5 from a taken one at 0.3 of the same
// colour.
bool sameTint(platform::Color shown, std::uint32_t colour, double alpha) {
  const platform::Color wanted = hexColor(colour, alpha);
  return std::abs(shown.r - wanted.r) < 1e-9 && std::abs(shown.g - wanted.g) < 1e-9 &&
         std::abs(shown.b - wanted.b) < 1e-9 && std::abs(shown.a - wanted.a) < 1e-9;
}

// The helpers look up the open mini-game at each call and keep nothing, so they follow a sphere
// that moves but can be used only while the overlay is open. An index out of range, or a sphere
// without a place, throws instead of giving a wrong value.
class MinigameFieldSpheres : public MinigameFixture {
 protected:
  overlays::SphereLook& look() const { return liveMinigame().spheres(); }
  const SphereShown& shown(std::size_t i) const { return look().spheres().at(i); }
  FieldPoint placeOf(std::size_t i) const { return look().placeOf(i).value(); }
  // Presses without lifting. A lift after a take would end the play, and the tests go on looking
  // at the spheres afterwards.
  void tapDown(std::size_t i) {
    const FieldPoint at = placeOf(i);
    fingerDown({at.x, at.y});
  }
  // Takes spheres straight through the play, as a touch on their pictures would.
  void take(std::size_t count) {
    // Counts from sphere 0 on each call. Spheres already taken ignore the touch, so take(10)
    // followed by take(11) adds just one.
    for (std::size_t i = 0; i < count; ++i) play().touchSphere(i);
    run(kStepMs);
  }
};

// The spheres are missing right after opening and there at 300 ms, past the quarter second. They
// must lie exactly where the play has them, or a finger would miss what it sees.
TEST_F(MinigameFieldSpheres, TheyComeAQuarterSecondAfterEntryAtThePlaysPlacesTintedByKind) {
  openMinigame();
  EXPECT_FALSE(look().shown());
  run(300);
  ASSERT_TRUE(look().shown());
  ASSERT_EQ(look().spheres().size(), 6u);
  std::map<std::uint32_t, int> tints;
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(placeOf(i), play().spheres()[i].at) << i;
    const platform::Color tint = shown(i).sphere->fillColor();
    for (const std::uint32_t colour : {colors::boostRed, colors::boostBlue, colors::boostPink,
                                       colors::boostYellow}) {
      // A tint that matches no kind is not counted, so the tally below would fall short of six.
      if (sameTint(tint, colour, 0.5)) ++tints[colour];
    }
    EXPECT_TRUE(shown(i).mark->isVisible);
    EXPECT_EQ(shown(i).blind.get(), nullptr);
  }
  EXPECT_EQ(tints, (std::map<std::uint32_t, int>{
                       {colors::boostRed, 2}, {colors::boostPink, 1}, {colors::boostYellow, 3}}));
}

// Being blind changes only the picture: the play knows the kind all along. Taking a sphere removes
// its blind mark, shows the real one and swaps grey at 0.5 for the kind's colour at 0.3.
TEST_F(MinigameFieldSpheres, ABlindHerosSpheresAreGreyUntilTakenThenShowTheirKind) {
  heroUnit().answers.isBlind = true;
  openAndPlay();
  for (const SphereShown& sphere : look().spheres()) {
    EXPECT_TRUE(sameTint(sphere.sphere->fillColor(), colors::grey, 0.5));
    ASSERT_NE(sphere.blind.get(), nullptr);
    EXPECT_TRUE(sphere.blind->isVisible);
    EXPECT_FALSE(sphere.mark->isVisible);
  }
  tapDown(0);
  ASSERT_EQ(play().touchOrder().size(), 1u);
  // Long enough for the mark's pop and growth to finish, so its final scale can be checked.
  run(600);
  const std::uint32_t kind = colors::get(C::BOOSTS::COLORCODES(play().spheres()[0].spec.id));
  EXPECT_EQ(shown(0).blind.get(), nullptr);
  EXPECT_TRUE(shown(0).mark->isVisible);
  EXPECT_TRUE(sameTint(shown(0).sphere->fillColor(), kind, 0.3));
  EXPECT_DOUBLE_EQ(shown(0).mark->xScale, 1.4);  // popped from 3, then grown
  // The others keep their secret.
  EXPECT_TRUE(sameTint(shown(1).sphere->fillColor(), colors::grey, 0.5));
  EXPECT_FALSE(shown(1).mark->isVisible);
}

// The sway moves the play's spheres along with their pictures. If only the pictures moved, the
// path would be tested against places where nothing is seen.
TEST_F(MinigameFieldSpheres, AnIntoxicatedHerosSpheresSwayAndThePlayFollowsThem) {
  heroUnit().answers.isIntoxicate = true;
  openAndPlay();
  std::vector<FieldPoint> before;
  for (std::size_t i = 0; i < 6; ++i) before.push_back(placeOf(i));
  run(170);
  int moved = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    if (placeOf(i) != before[i]) ++moved;
    EXPECT_EQ(play().spheres()[i].at, placeOf(i)) << i;
  }
  EXPECT_GE(moved, 5);  // a draw of 0 holds a sphere still on its axis
  // A taken sphere stops swaying.
  tapDown(0);
  ASSERT_TRUE(play().spheres()[0].taken);
  const FieldPoint stopped = placeOf(0);
  run(170);
  EXPECT_EQ(placeOf(0), stopped);
}

TEST_F(MinigameFieldSpheres, ASoberHerosSpheresStayPut) {
  openAndPlay();
  const FieldPoint before = placeOf(0);
  run(400);
  EXPECT_EQ(placeOf(0), before);
}

// The stroke starts and ends 40 to either side of the centre, off the picture, so a take could
// come only from the segment between. The checks before the drag also rule out another sphere
// lying under either end.
TEST_F(MinigameFieldSpheres, TheFirstSegmentOverASphereTakesNothingATapDoes) {
  openAndPlay();
  const FieldPoint at = placeOf(0);
  const platform::Point from{at.x - 40, at.y}, to{at.x + 40, at.y};
  ASSERT_TRUE(look().under(from.x, from.y).empty());
  ASSERT_TRUE(look().under(to.x, to.y).empty());
  drag({from, to});
  EXPECT_TRUE(play().touchOrder().empty());
  fingerUp(to);  // nothing taken: the path goes, play goes on
  ASSERT_TRUE(playing());
  // The corner (29, -29) is about 41 from the centre and still counts as on the picture, while 40
  // straight to the side does not. The touch area is therefore a square, not a circle.
  EXPECT_EQ(look().under(at.x + 29, at.y - 29), std::vector<std::size_t>{0});
  tapDown(0);
  EXPECT_EQ(play().touchOrder().size(), 1u);
  EXPECT_TRUE(look().under(at.x, at.y).empty());  // taken: no longer under a finger
}

// The burst is checked at once, at its starting scale of 0.7, before time moves it on. The scores
// are checked after 1500 ms because they are meant to stay.
TEST_F(MinigameFieldSpheres, ATakeShowsItsBurstStripIconAndThreeScoresThatStay) {
  openAndPlay();
  const int kind = play().spheres()[0].spec.id;
  const FieldPoint at = placeOf(0);
  tapDown(0);
  ASSERT_EQ(look().orderStrip().size(), 1u);
  EXPECT_DOUBLE_EQ(look().orderStrip()[0]->x, 0);
  EXPECT_DOUBLE_EQ(look().orderStrip()[0]->y, 0);

  const platform::Group& marks = liveMinigame().field().markLayer();
  const platform::Sprite* burst = nullptr;
  for (std::size_t k = 0; k < marks.numChildren(); ++k) {
    // Keeps the last sprite found, which is the one drawn on top.
    if (const auto* sprite = dynamic_cast<const platform::Sprite*>(&marks.child(k))) burst = sprite;
  }
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->blendMode, platform::BlendMode::Add);
  EXPECT_DOUBLE_EQ(burst->xScale, 0.7);
  EXPECT_DOUBLE_EQ(burst->x, at.x);

  run(1500);
  const auto& scores = look().scores();
  // One score is three labels at the same x: a black one that multiplies, a white one, and one in
  // the kind's colour on top.
  ASSERT_EQ(scores.size(), 3u);
  for (const auto& score : scores) {
    ASSERT_TRUE(score);
    EXPECT_EQ(score->text(), "+10");
    EXPECT_DOUBLE_EQ(score->x, at.x);
  }
  EXPECT_EQ(scores[0]->blendMode, platform::BlendMode::Multiply);
  EXPECT_EQ(scores[0]->fillColor(), platform::Color::black());
  EXPECT_EQ(scores[1]->fillColor(), platform::Color::white());
  EXPECT_EQ(scores[2]->fillColor(), hexColor(colors::get(C::BOOSTS::COLOR(kind))));
}

// Icons are 20 apart and ten to a row, so the tenth is at x 180 and the eleventh starts again at x
// 0, 16 lower. The whole strip moves up by 4 to make room.
TEST_F(MinigameFieldSpheres, TheEleventhTakeStartsTheStripsSecondRow) {
  boosts({{1, 12}});
  openAndPlay();
  take(10);
  ASSERT_EQ(look().orderStrip().size(), 10u);
  const double firstRowY = look().stripGroup()->y;
  EXPECT_DOUBLE_EQ(look().orderStrip()[9]->x, 180);
  EXPECT_DOUBLE_EQ(look().orderStrip()[9]->y, 0);
  take(11);
  ASSERT_EQ(look().orderStrip().size(), 11u);
  EXPECT_DOUBLE_EQ(look().stripGroup()->y, firstRowY - 4);
  EXPECT_DOUBLE_EQ(look().orderStrip()[10]->x, 0);
  EXPECT_DOUBLE_EQ(look().orderStrip()[10]->y, 16);
  // Ten more steps of 5 would give 60, but a chain's points stop at 50. The twelfth sphere is
  // still free, so play goes on.
  EXPECT_EQ(look().scores().back()->text(), "+50");
  EXPECT_TRUE(playing());
}

}  // namespace
}  // namespace vostrel::testing
