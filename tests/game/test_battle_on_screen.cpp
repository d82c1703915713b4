// The battle as the player sees it, in the game as the program builds it (a watched test
// battle, headless on the stepped clock): moves walk the board's path cell by cell, the acting
// unit is marked for its turn alone, a dark battle lights its tokens with the night colouring,
// and a tap on a token reaches the battle's grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/character.hpp"
#include "battle/view/floating_text.hpp"
#include "battle/view/unit_token.hpp"
#include "battle/view/unit_walk.hpp"
#include "core/defines_core.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "scenes/mission/battle_unit_tokens.hpp"
#include "support/dev_battle_rig.hpp"
#include "support/golden.hpp"

namespace vostrel::testing {
namespace {

namespace fs = std::filesystem;
using battle::Character;
using battle::UnitToken;
using platform::Point;

constexpr double kOnLine = 1.5;  // content units a sample may lie off the path line
constexpr double kNightLight = 0.3;  // the light layer at rest in the dark

// The path line's polyline where the token stands: in its layer's coordinates, which the
// camera's zooms leave alone; empty without a line.
std::vector<Point> pathLineOf(const battle::UnitWalker& walker, const UnitToken& token) {
  const platform::Group* line = walker.pathLine();
  if (!line || !token.parent()) return {};
  for (std::size_t k = 0; k < line->numChildren(); ++k) {
    if (const auto* drawn = dynamic_cast<const platform::Line*>(&line->child(k))) {
      std::vector<Point> points;
      for (const Point p : drawn->points()) {
        points.push_back(token.parent()->contentToLocal(drawn->localToContent(p)));
      }
      return points;
    }
  }
  return {};
}

std::string described(const std::vector<Point>& points) {
  std::string text;
  for (const Point p : points) text += " " + std::to_string(p.x) + "," + std::to_string(p.y);
  return text;
}

// How far along the polyline the point lies, and how far off it.
struct OnPath {
  double along = 0;
  double off = 1e9;
};
OnPath project(const std::vector<Point>& path, Point p) {
  OnPath best;
  double before = 0;
  for (std::size_t k = 1; k < path.size(); ++k) {
    const Point a = path[k - 1], b = path[k];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (length * length), 0.0, 1.0) : 0;
    const double off = std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
    if (off < best.off) best = {before + t * length, off};
    before += length;
  }
  return best;
}

std::vector<Character*> drawnUnits(const DevBattleRig& rig) {
  std::vector<Character*> units;
  const auto battle = rig.battle();
  if (!battle || !rig.tokens()) return units;
  for (Character* unit : battle->getTokens()) {
    if (unit && rig.tokens()->tokenOf(unit->getId())) units.push_back(unit);
  }
  return units;
}

void runToTheBoard(DevBattleRig& rig) {
  rig.start();
  rig.runUntil([&rig] { return rig.battle() && rig.battle()->isReady() && rig.tokens(); },
               DevBattleRig::kCoverLimitMs);
  ASSERT_TRUE(rig.battle() && rig.battle()->isReady());
}

// One token's glide from rest to rest while its path line is drawn.
struct WalkSeen {
  std::vector<Point> line;
  std::vector<Point> samples;
};

TEST(BattleOnScreen, AMoveWalksThePathsCellsInOrder) {
  DevBattleRig rig;
  runToTheBoard(rig);
  std::map<int, WalkSeen> walking;
  std::vector<WalkSeen> walks;
  for (int frame = 0; frame < 30 * 120 && walks.size() < 6; ++frame) {
    rig.runtime.stepFrames(1);
    for (Character* unit : drawnUnits(rig)) {
      const UnitToken& token = *rig.tokens()->tokenOf(unit->getId());
      const battle::UnitWalker& walker = *rig.tokens()->walkerOf(unit->getId());
      const std::vector<Point> line = pathLineOf(walker, token);
      auto seen = walking.find(unit->getId());
      if (token.isMoving && line.size() >= 2) {
        if (seen == walking.end()) seen = walking.emplace(unit->getId(), WalkSeen{line, {}}).first;
        seen->second.samples.push_back({token.x, token.y});
      } else if (seen != walking.end()) {
        seen->second.samples.push_back({token.x, token.y});  // where it came to rest
        walks.push_back(seen->second);
        walking.erase(seen);
      }
    }
  }
  ASSERT_GE(walks.size(), 3u) << "too few moves seen";
  bool longWalk = false;
  for (const WalkSeen& walk : walks) {
    double along = 0;
    for (const Point p : walk.samples) {
      const OnPath on = project(walk.line, p);
      EXPECT_LT(on.off, kOnLine) << "a sample off the path at " << p.x << "," << p.y;
      EXPECT_GE(on.along, along - kOnLine) << "the walk went back along its path";
      along = std::max(along, on.along);
    }
    const Point end = walk.line.back(), rest = walk.samples.back();
    EXPECT_LT(std::hypot(end.x - rest.x, end.y - rest.y), kOnLine)
        << "it stopped off the goal: line" << described(walk.line) << "; samples"
        << described(walk.samples);
    longWalk = longWalk || walk.samples.size() >= 4;
  }
  EXPECT_TRUE(longWalk) << "no move was drawn over several frames";
}

TEST(BattleOnScreen, TheActingUnitIsMarkedDuringItsTurnOnly) {
  DevBattleRig rig;
  runToTheBoard(rig);
  int markedFrames = 0;
  for (int frame = 0; frame < 30 * 60; ++frame) {
    rig.runtime.stepFrames(1);
    const Character* acting = rig.battle()->currentCharacter();
    for (Character* unit : drawnUnits(rig)) {
      const bool active = rig.tokens()->tokenOf(unit->getId())->isActive();
      EXPECT_EQ(active, unit == acting) << "unit " << unit->getId() << " at frame " << frame;
      markedFrames += active;
    }
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(markedFrames, 30);
}

// A resource folder that is the source tree's but for one test battle of its own: survival3
// fought outdoors at night under the moon given.
class NightResources {
 public:
  explicit NightResources(int moon) {
    const fs::path source = VOSTREL_DATA_DIR;
    root_ = data_.path() / "resources";
    fs::create_directories(root_ / "dev" / "battles");
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
      if (entry.path().filename() != "dev") fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    }
    std::ifstream in(source / "dev" / "battles" / "survival3.json");
    platform::Json battle = platform::Json::parse(in);
    battle["state"]["weatherSpec"]["dark"] = C::ENVIRONMENT::DARK;
    battle["state"]["weatherSpec"]["day"] = C::ENVIRONMENT::NIGHT;
    battle["state"]["weatherSpec"]["moon"] = moon;
    std::ofstream(root_ / "dev" / "battles" / "night3.json") << battle.dump();
  }
  const fs::path& path() const { return root_; }

 private:
  app::testing::TemporaryDataRoot data_;
  fs::path root_;
};

// A full moon outdoors shows every token as it is, dark or not.
class BattleOnScreenAtNight : public ::testing::TestWithParam<int> {};

TEST_P(BattleOnScreenAtNight, TheTokensTakeTheNightColouringUnlessTheMoonIsFull) {
  const int moon = GetParam();
  NightResources night(moon);
  DevBattleRig rig("night3", platform::testing::logicOnly(), night.path());
  runToTheBoard(rig);
  rig.runtime.advance(1000);
  const std::vector<Character*> units = drawnUnits(rig);
  ASSERT_FALSE(units.empty());
  for (Character* unit : units) {
    const UnitToken& token = *rig.tokens()->tokenOf(unit->getId());
    const bool unlit = moon == C::ENVIRONMENT::FULLMOON ||
                       unit->hasStatus(battle::Status::FireResistant) || unit->isHide();
    EXPECT_EQ(token.image()->filter() != nullptr, !unlit) << "unit " << unit->getId();
    EXPECT_DOUBLE_EQ(token.lightDefaultAlpha(), unlit ? 0 : kNightLight);
  }
}

INSTANTIATE_TEST_SUITE_P(Moons, BattleOnScreenAtNight,
                         ::testing::Values(C::ENVIRONMENT::OTHERMOON, C::ENVIRONMENT::FULLMOON));

TEST(BattleOnScreen, ADayBattlesTokensAreUnfiltered) {
  DevBattleRig rig;
  runToTheBoard(rig);
  for (Character* unit : drawnUnits(rig)) {
    const UnitToken& token = *rig.tokens()->tokenOf(unit->getId());
    EXPECT_EQ(token.image()->filter(), nullptr) << "unit " << unit->getId();
    EXPECT_DOUBLE_EQ(token.lightDefaultAlpha(), 0);
  }
}

// A tap on a unit within the acting unit's zone of control is the grid's to answer; one on a
// unit beyond it, or on the acting unit itself, falls through to what lies below.
TEST(BattleOnScreen, ATapOnATokenReachesTheGridWithinTheActingUnitsZone) {
  DevBattleRig rig;
  runToTheBoard(rig);
  int within = 0, beyond = 0, self = 0;
  for (int frame = 0; frame < 30 * 300 && (within == 0 || beyond == 0 || self == 0); ++frame) {
    rig.runtime.stepFrames(1);
    const Character* acting = rig.battle()->currentCharacter();
    if (!acting || acting->state().moving) continue;
    const UnitToken* actingToken = rig.tokens()->tokenOf(acting->getId());
    if (!actingToken || actingToken->isMoving) continue;
    for (Character* unit : drawnUnits(rig)) {
      UnitToken& token = *rig.tokens()->tokenOf(unit->getId());
      // Knocked out, off the board, or faded with the others while the battle shows a moment.
      if (unit->isKO() || !unit->getCell() || !token.touchArea()->isHitTestable) continue;
      const std::size_t logged = rig.linesOf("BEGAN TAP").size();
      const bool taken = token.onTap(platform::TapEvent{.numTaps = 1});
      const bool reached = rig.linesOf("BEGAN TAP").size() > logged;
      if (unit == acting) {
        EXPECT_FALSE(reached) << "the acting unit took a tap";
        ++self;
      } else if (acting->withinZoc(unit)) {
        // Passed to the unit's cell; what the grid answers depends on the moment.
        EXPECT_TRUE(reached) << "unit " << unit->getId() << " declined a tap in reach";
        ++within;
      } else {
        EXPECT_FALSE(reached || taken) << "unit " << unit->getId() << " took a tap out of reach";
        ++beyond;
      }
    }
  }
  EXPECT_GT(within, 0);
  EXPECT_GT(beyond, 0);
  EXPECT_GT(self, 0);
}

// The screen as a headless run draws it at scale 1, in the middle of the first move and while
// the first skill banner stands at its large size.
constexpr int kFramesIntoTheWalk = 6;
constexpr int kFramesIntoTheBanner = 8;
constexpr int kFrameLimit = 30 * 300;

platform::RuntimeOptions drawnAtScaleOne() {
  platform::RuntimeOptions drawn;
  drawn.scale = 1;
  return drawn;
}

bool showsBanner(const platform::DisplayObject& object) {
  if (!object.isVisible || object.alpha <= 0) return false;
  if (const auto* text = dynamic_cast<const platform::Text*>(&object)) {
    return text->fontSize() == battle::kImportantFontSize && !text->text().empty();
  }
  if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
    for (std::size_t k = 0; k < group->numChildren(); ++k) {
      if (showsBanner(group->child(k))) return true;
    }
  }
  return false;
}

// A banner rides on the token of the unit it names.
bool anyBanner(const DevBattleRig& rig) {
  const std::vector<Character*> units = drawnUnits(rig);
  return std::any_of(units.begin(), units.end(), [&rig](const Character* unit) {
    return showsBanner(*rig.tokens()->tokenOf(unit->getId()));
  });
}

bool anyWalking(const DevBattleRig& rig) {
  for (Character* unit : drawnUnits(rig)) {
    const UnitToken& token = *rig.tokens()->tokenOf(unit->getId());
    if (token.isMoving && rig.tokens()->walkerOf(unit->getId())->pathLine()) return true;
  }
  return false;
}

// Steps frame by frame until `seen` holds, then `after` frames more; false if it never held.
bool stepUntil(DevBattleRig& rig, const std::function<bool()>& seen, int after) {
  for (int frame = 0; frame < kFrameLimit; ++frame) {
    rig.runtime.stepFrames(1);
    if (seen()) {
      rig.runtime.stepFrames(after);
      return true;
    }
  }
  return false;
}

TEST(BattleOnScreenGolden, TheFirstMoveWalking) {
  DevBattleRig rig("survival3", drawnAtScaleOne());
  runToTheBoard(rig);
  ASSERT_TRUE(stepUntil(rig, [&rig] { return anyWalking(rig); }, kFramesIntoTheWalk));
  EXPECT_TRUE(platform::testing::matchesGolden(rig.runtime.canvas(), "battle_dev_walk.png"));
}

TEST(BattleOnScreenGolden, TheFirstSkillBanner) {
  DevBattleRig rig("survival3", drawnAtScaleOne());
  runToTheBoard(rig);
  ASSERT_TRUE(stepUntil(rig, [&rig] { return anyBanner(rig); },
                        kFramesIntoTheBanner));
  EXPECT_TRUE(platform::testing::matchesGolden(rig.runtime.canvas(), "battle_dev_banner.png"));
}

}  // namespace
}  // namespace vostrel::testing
