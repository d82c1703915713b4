// The blades on the mini-game's field as the overlay draws them: where they stand and how they
// follow the play's drift and spin, what a hit looks like and does to the answer, and that a
// touch on a blade's own picture does nothing. The drift and spin themselves are the play's
// (MinigamePlayBlades).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/colors.hpp"
#include "minigame_fixture.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sprite.hpp"
#include "ui/shields.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

template <class T>
void collect(const platform::DisplayObject& object, std::vector<const T*>& into) {
  if (const auto* found = dynamic_cast<const T*>(&object)) into.push_back(found);
  if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
    for (std::size_t i = 0; i < group->numChildren(); ++i) collect(group->child(i), into);
  }
}

class MinigameBlades : public MinigameFixture {
 protected:
  // The one-shot hit effects played in the mark layer.
  static std::vector<const platform::Sprite*> hitEffects(overlays::MinigameOverlay& shown) {
    std::vector<const platform::Sprite*> sprites;
    collect(shown.field().markLayer(), sprites);
    std::erase_if(sprites, [](const platform::Sprite* s) { return s->sequence() != "fx31"; });
    return sprites;
  }
  // The red flashes on the stage.
  std::vector<const ui::Shield*> redFlashes() {
    std::vector<const ui::Shield*> shields;
    collect(rt.stage(), shields);
    std::erase_if(shields, [](const ui::Shield* s) { return s->fillColor() != hexColor(colors::red); });
    return shields;
  }
  // Three points toward blade `index` from 80 away on the side of the screen's centre: the
  // first segment stays clear of it, the second enters its hit circle.
  std::vector<platform::Point> strokeIntoBlade(std::size_t index) const {
    const overlays::FieldPoint at = play().blades().place(index);
    const double side = at.x < kCentreX ? 1 : -1;
    return {{at.x + side * 80, at.y}, {at.x + side * 65, at.y}, {at.x, at.y}};
  }

  static constexpr double kCentreX = 240;
};

struct PlacementCase {
  const char* label;
  int dangerRating;
  bool isEnemy;
  std::size_t blades;
};

class MinigameBladesPlacement : public MinigameBlades,
                                public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(MinigameBladesPlacement, AGroupStandsForEachBladeOfAnEnemyTarget) {
  const PlacementCase& c = GetParam();
  targetUnit().answers.dangerRating = c.dangerRating;
  targetUnit().answers.isEnemy = c.isEnemy;
  openMinigame();
  overlays::MinigameOverlay& shown = liveMinigame();
  const overlays::FieldBlades& blades = play().blades();
  ASSERT_EQ(blades.size(), c.blades);
  ASSERT_EQ(shown.blades().groups().size(), c.blades);
  EXPECT_EQ(shown.field().bladeLayer().numChildren(), c.blades);
  for (std::size_t i = 0; i < c.blades; ++i) {
    const platform::Group& group = *shown.blades().groups()[i];
    const double size = blades.spec(i).size;
    // Entry was a few frames ago: the drift has hardly begun.
    EXPECT_NEAR(group.x, blades.spec(i).x, 1);
    EXPECT_NEAR(group.y, blades.spec(i).y, 1);
    ASSERT_EQ(group.numChildren(), 2u);
    const auto* picture = dynamic_cast<const platform::Image*>(&group.child(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), size);
    EXPECT_EQ(picture->height(), size);
    EXPECT_EQ(picture->blendMode, platform::BlendMode::Add);
    const auto* circle = dynamic_cast<const platform::Circle*>(&group.child(1));
    ASSERT_NE(circle, nullptr);
    EXPECT_DOUBLE_EQ(circle->radius(), 0.4 * size);
    EXPECT_FALSE(circle->isVisible);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, MinigameBladesPlacement,
    ::testing::Values(PlacementCase{"an enemy of danger 3", 3, true, 3},
                      PlacementCase{"an enemy of danger 0", 0, true, 0},
                      PlacementCase{"a target that is not an enemy", 3, false, 0}),
    [](const ::testing::TestParamInfo<PlacementCase>& param) {
      std::string name = param.param.label;
      std::erase_if(name, [](char ch) { return ch == ' '; });
      return name;
    });

TEST_F(MinigameBlades, TheGroupsDriftAndSpinAsThePlayHasThemDuringTheIntro) {
  targetUnit().answers.dangerRating = 2;
  openMinigame();
  overlays::MinigameOverlay& shown = liveMinigame();
  const overlays::FieldBlades& blades = play().blades();
  ASSERT_EQ(blades.size(), 2u);
  std::vector<platform::Point> before;
  for (const auto& group : shown.blades().groups()) before.push_back({group->x, group->y});
  run(1000);
  ASSERT_FALSE(playing());
  for (std::size_t i = 0; i < blades.size(); ++i) {
    const platform::Group& group = *shown.blades().groups()[i];
    const overlays::FieldPoint at = blades.place(i);
    EXPECT_DOUBLE_EQ(group.x, at.x);
    EXPECT_DOUBLE_EQ(group.y, at.y);
    EXPECT_DOUBLE_EQ(group.rotation, blades.rotation(i));
    EXPECT_GT(group.rotation, 0);
    const battle::ObstacleSpec& spec = blades.spec(i);
    if (spec.distanceX != 0 || spec.distanceY != 0) {
      EXPECT_GT(std::hypot(group.x - before[i].x, group.y - before[i].y), 0);
    }
  }
}

TEST_F(MinigameBlades, AHitMissesTheAttackUnderARedFlashAndEffect31) {
  targetUnit().answers.dangerRating = 1;
  openAndPlay();
  overlays::MinigameOverlay& shown = liveMinigame();
  const overlays::FieldPoint blade = play().blades().place(0);
  drag(strokeIntoBlade(0));

  // The first tested segment hit it: the effect plays at the blade, as there was no spark yet.
  const std::vector<const platform::Sprite*> played = hitEffects(shown);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_NEAR(played[0]->x, blade.x, 1);
  EXPECT_NEAR(played[0]->y, blade.y, 1);
  EXPECT_EQ(played[0]->fillColor(), hexColor(colors::red));
  EXPECT_EQ(played[0]->blendMode, platform::BlendMode::Add);
  EXPECT_DOUBLE_EQ(played[0]->xScale, 0.7);
  EXPECT_EQ(redFlashes().size(), 1u);

  run(200);  // the blade pulses
  EXPECT_GT(shown.blades().groups()[0]->xScale, 1);

  runPastTheClose();  // no lift reaches it: the results close by themselves
  ASSERT_EQ(completions, 1);
  const Json& record = answers.at(0).at(0);
  EXPECT_TRUE(record.value("isMiss", false));
  EXPECT_TRUE(record.value("skillComboUsed", Json::array()).empty());
  EXPECT_TRUE(redFlashes().empty());
}

TEST_F(MinigameBlades, ATouchOnABladesPictureDoesNothing) {
  targetUnit().answers.dangerRating = 1;
  openAndPlay();
  overlays::MinigameOverlay& shown = liveMinigame();
  const overlays::FieldPoint blade = play().blades().place(0);
  fingerDown({blade.x, blade.y});
  fingerMove({blade.x + 5, blade.y});
  run(200);
  EXPECT_TRUE(playing());
  EXPECT_FALSE(play().bladeHit());
  EXPECT_TRUE(hitEffects(shown).empty());
  EXPECT_TRUE(redFlashes().empty());
  EXPECT_DOUBLE_EQ(shown.blades().groups()[0]->xScale, 1);
}

}  // namespace
}  // namespace vostrel::testing
