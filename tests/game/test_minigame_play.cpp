// The attack mini-game's play without its view: the finger path and what it takes or hits, the
// clock, the blades and how play ends.
#include <gtest/gtest.h>

#include <cmath>

#include "minigame_play_fixture.hpp"
#include "overlays/battle/minigame/path_hits.hpp"
#include "overlays/battle/minigame/play_look.hpp"

namespace vostrel::testing {
namespace {

using overlays::BladeHit;
using overlays::EndReason;
using overlays::PathCleared;
using overlays::PlayEnded;
using overlays::PointAppended;
using overlays::SphereTaken;

// Roots are fractions of the way from start to end, and only those inside the segment count.
// Crossing from x -20 to 20 meets the edge at x -10 and 10, so t is 10/40 = 0.25 and 30/40 = 0.75.
// A segment wholly inside the circle has no roots at all, although it lies over the circle, and a
// tangent counts as one root, not two.
TEST(MinigamePlayPath, SegmentMeetsACircleWhereItCrossesTheEdge) {
  struct Case {
    const char* name;
    FieldPoint start, end;
    int roots;
    double first;
  };
  // The circle of radius 10 about (0, 0).
  const Case cases[] = {
      {"crossing", {-20, 0}, {20, 0}, 2, 0.25},
      {"entering only", {-20, 0}, {0, 0}, 1, 0.5},
      {"leaving only", {0, 0}, {0, 20}, 1, 0.5},
      {"tangent", {-10, 10}, {10, 10}, 1, 0.5},
      {"wholly inside", {-5, 0}, {5, 0}, 0, 0},
      {"outside", {-20, 20}, {20, 20}, 0, 0},
      {"short of the circle", {-40, 0}, {-20, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    const overlays::EdgeRoots roots = overlays::edgeRoots(c.start, c.end, {0, 0}, 10);
    EXPECT_EQ(roots.count, c.roots) << c.name;
    // The cases without roots carry a placeholder of 0 in first, so t is read only when there is
    // something in it.
    if (roots.count > 0) {
      EXPECT_DOUBLE_EQ(roots.t[0], c.first) << c.name;
    }
  }
  EXPECT_EQ(overlays::edgeRoots({-20, 0}, {20, 0}, {0, 0}, 10).t[1], 0.75);
}

// A path needs three points before its newest segment is tested, so a stroke of two points may run
// straight over a sphere and take nothing. The skipped segment is not tested later either, when
// the third point arrives. A direct touch on the sphere does not depend on the path.
TEST(MinigamePlayPath, TheFirstSegmentTakesNothingButATapDoes) {
  PlayRig rig({.minigameSeconds = 5, .totalBoosts = {{A, 2}}});
  rig.play.moveSphere(0, {100, 150});
  rig.drag({{60, 150}, {140, 150}});  // across sphere 0: the path's first segment
  EXPECT_FALSE(rig.play.spheres()[0].taken);
  // Fifteen away from the last point, so it is kept, and 40 to the right of the sphere's centre,
  // so the one segment that is tested misses it.
  rig.drag({{140, 165}});  // the second segment stays clear of it
  EXPECT_FALSE(rig.play.spheres()[0].taken);

  rig.play.touchSphere(0);
  EXPECT_TRUE(rig.play.spheres()[0].taken);
  EXPECT_EQ(rig.play.touchResult(A), 10);
  // The result stays at 10. A second take of the same sphere would have added to it.
  rig.play.touchSphere(0);  // once only
  EXPECT_EQ(rig.play.touchResult(A), 10);
}

// The distance is the straight line to the last point kept, not to the last one offered. (106,
// 107) is about 9.2 from (100, 100) and is dropped, though its x and y steps add up to 13. (110,
// 100) is exactly 10 from (100, 100) and is kept, though it is only about 8.1 from the dropped
// (106, 107).
TEST(MinigamePlayPath, APointUnderTenFromTheLastIsDropped) {
  PlayRig rig({.minigameSeconds = 5, .totalBoosts = {{A, 1}}});
  rig.drag({{100, 100}, {109, 100}, {106, 107}, {110, 100}});  // 10 exactly is kept
  ASSERT_EQ(rig.play.path().size(), 2u);
  EXPECT_EQ(rig.play.path()[1], (FieldPoint{110, 100}));
  const auto appended = rig.drained<PointAppended>();
  ASSERT_EQ(appended.size(), 2u);
  EXPECT_EQ(appended[1].index, 1u);
}

// One long segment runs over two spheres, so the order of the takes has to come from their
// distance along it. Going right from x 60 meets A at 120 first, going left from 260 meets D at
// 200 first. The S sphere is left over so that two takes do not end the play.
TEST(MinigamePlayPath, TheNewestSegmentTakesSpheresNearestItsStartFirst) {
  // One way or the other, whatever order the spheres are listed in.
  for (const bool rightward : {true, false}) {
    PlayRig rig({.minigameSeconds = 5, .totalBoosts = {{A, 1}, {D, 1}, {S, 1}}});
    rig.play.moveSphere(rig.sphereOf(A), {120, 150});
    rig.play.moveSphere(rig.sphereOf(D), {200, 150});
    if (rightward) {
      rig.drag({{40, 200}, {60, 150}, {260, 150}});
    } else {
      rig.drag({{280, 200}, {260, 150}, {60, 150}});
    }
    const auto taken = rig.drained<SphereTaken>();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].kind, rightward ? A : D);
    EXPECT_EQ(taken[1].kind, rightward ? D : A);
    // Orders count from 0, so the second sphere taken has order 1.
    EXPECT_EQ(taken[1].order, 1u);
  }
}

// The tested segment from x 60 to 260 crosses both the sphere at 110 and the blade at 200. Hits
// are worked through from the segment's start, and taking the only sphere ends play as Excellent
// before the blade's turn comes. Testing blades first would turn this win into a miss.
TEST(MinigamePlayPath, TheLastSphereEndsTheTestBeforeABladeFurtherOn) {
  PlayRig rig({.minigameSeconds = 5,
               .totalBoosts = {{A, 1}},
               .blades = {{.x = 200, .y = 150, .size = 50}}});
  rig.play.moveSphere(0, {110, 150});
  rig.drag({{40, 200}, {60, 150}, {260, 150}});
  EXPECT_EQ(rig.play.endReason(), EndReason::Excellent);
  EXPECT_FALSE(rig.play.isMiss());
  EXPECT_TRUE(rig.drained<BladeHit>().empty());
  // The last sphere's centre closes the path.
  EXPECT_EQ(rig.play.path().back(), (FieldPoint{110, 150}));
}

// What a lift does depends on whether a sphere has been taken. With none, the path is emptied, one
// PathCleared is sent and the clock runs on from where it was. With at least one, the same lift
// ends play as Quit.
TEST(MinigamePlayPath, ALiftBeforeAnyTakeClearsThePathAndPlayGoesOn) {
  PlayRig rig({.minigameSeconds = 5, .totalBoosts = {{A, 2}}});
  rig.drag({{40, 100}, {60, 100}, {80, 100}});
  rig.lift();
  EXPECT_TRUE(rig.play.path().empty());
  EXPECT_EQ(rig.drained<PathCleared>().size(), 1u);
  EXPECT_TRUE(rig.play.playing());
  rig.play.frame(1000);
  EXPECT_DOUBLE_EQ(rig.play.time(), 4000);

  rig.play.touchSphere(0);
  rig.lift();
  EXPECT_EQ(rig.play.endReason(), EndReason::Quit);
}

// MinigamePlay is built directly here so that the test itself decides when start() is called.
// Touches made before it are dropped, not saved up: after start() the path is still empty and
// sphere 0 still free.
TEST(MinigamePlayPath, NothingIsTakenBeforeTheGoSignalOrAfterTheEnd) {
  Random random(7);
  MinigamePlay play({.minigameSeconds = 5, .totalBoosts = {{A, 3}}}, random);
  play.touchSphere(0);
  play.touch(FingerPhase::Moved, 10, 10);
  EXPECT_FALSE(play.spheres()[0].taken);
  EXPECT_TRUE(play.path().empty());

  play.start();
  play.touchSphere(0);
  play.touch(FingerPhase::Ended, 0, 0);
  ASSERT_EQ(play.endReason(), EndReason::Quit);
  // The end is final. If start() reopened the play, sphere 1 would be taken on the next line and
  // the touch order would hold two.
  play.start();  // no second play
  play.touchSphere(1);
  EXPECT_FALSE(play.spheres()[1].taken);
  EXPECT_EQ(play.touchOrder().size(), 1u);
}

// The second frame is far longer than the 3500 ms left, so the clock is held at 0 and does not go
// negative. Running out of time is a miss only when nothing was taken, and the one take here is
// enough to avoid that.
TEST(MinigamePlayClock, AFrameComesOffWholeDownToZeroWhereTimeIsUp) {
  PlayRig rig({.minigameSeconds = 5, .totalBoosts = {{A, 2}}});
  rig.play.frame(1500);
  EXPECT_DOUBLE_EQ(rig.play.time(), 3500);
  rig.play.touchSphere(0);
  rig.play.frame(60000);
  EXPECT_DOUBLE_EQ(rig.play.time(), 0);
  EXPECT_EQ(rig.play.endReason(), EndReason::TimesUp);
  EXPECT_TRUE(rig.play.isTimesUp());
  EXPECT_FALSE(rig.play.isMiss());
}

// A hundred seconds pass against a limit of five. The time does not merely stop at a floor, it
// stays at its full 5000.
TEST(MinigamePlayClock, NoClockModeNeverRunsOut) {
  PlayRig rig({.minigameSeconds = 5, .noClock = true, .totalBoosts = {{A, 2}}});
  for (int n = 0; n < 100; ++n) rig.play.frame(1000);
  EXPECT_TRUE(rig.play.playing());
  EXPECT_DOUBLE_EQ(rig.play.time(), 5000);
}

// The full time can be read before start(), but a frame before it costs nothing. Only the second
// 2500 ms comes off, leaving 1500 of 4000.
TEST(MinigamePlayClock, TheClockWaitsForTheGoSignal) {
  Random random(7);
  MinigamePlay play({.minigameSeconds = 4}, random);
  play.frame(2500);
  EXPECT_DOUBLE_EQ(play.time(), 4000);
  play.start();
  play.frame(2500);
  EXPECT_DOUBLE_EQ(play.time(), 1500);
}

// The fraction is the milliseconds modulo 100, padded to two digits, and not hundredths of a
// second. 3456 gives ".56" from its last two digits, and 1203.9 gives ".03", with the part below a
// millisecond cut off and not rounded.
TEST(MinigamePlayClock, TheTextsShowSecondsAndTheRemainderByOneHundred) {
  struct Case {
    double time;
    const char* seconds;
    const char* fraction;
  };
  const Case cases[] = {{5000, "5", ".00"}, {3456, "3", ".56"}, {1203.9, "1", ".03"},
                        {0, "0", ".00"}};
  for (const Case& c : cases) {
    const overlays::ClockText text = overlays::clockText(c.time);
    EXPECT_EQ(text.seconds, c.seconds) << c.time;
    EXPECT_EQ(text.fraction, c.fraction) << c.time;
  }
}

// Only crossing the edge counts as a hit, so a path may begin and move about within the circle.
// (185, 140) is about 18 from the centre and the next two points are nearer still. The move from x
// 205 to 240 passes the edge at 220 and ends play.
TEST(MinigamePlayBlades, ASegmentInsideTheHitCircleMissesOneCrossingItsEdgeHits) {
  // Size 50: a hit circle of radius 20 about (200, 150).
  PlayRig rig({.minigameSeconds = 5,
               .totalBoosts = {{A, 2}},
               .blades = {{.x = 200, .y = 150, .size = 50}}});
  rig.drag({{185, 140}, {190, 150}, {205, 150}});  // inside the circle
  EXPECT_TRUE(rig.play.playing());
  rig.drag({{240, 150}});  // out across its edge
  EXPECT_EQ(rig.play.endReason(), EndReason::Failure);
  EXPECT_TRUE(rig.play.isMiss());
  EXPECT_TRUE(rig.play.bladeHit());
  const auto hits = rig.drained<BladeHit>();
  ASSERT_EQ(hits.size(), 1u);
  // The effect plays at the spark, the newest segment's start when the path was last drawn.
  EXPECT_EQ(hits[0].spark, (FieldPoint{190, 150}));
}

// The first segment to be tested is also the first that would be drawn, so there is no earlier
// spark to place the effect at. The blade's own centre is used instead.
TEST(MinigamePlayBlades, AHitOnTheFirstTestedSegmentSparksAtTheBlade) {
  PlayRig rig({.minigameSeconds = 5,
               .totalBoosts = {{A, 1}},
               .blades = {{.x = 200, .y = 150, .size = 100}}});
  rig.drag({{100, 100}, {100, 150}, {300, 150}});
  const auto hits = rig.drained<BladeHit>();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].spark, (FieldPoint{200, 150}));
}

// After 750 ms the blade has gone a tenth of both distances: 30 of 300 across and 7.5 of 75 up.
TEST(MinigamePlayBlades, TheDriftStopsWithPlayAndTheSpinGoesOn) {
  PlayRig rig({.minigameSeconds = 5,
               .totalBoosts = {{A, 2}},
               .blades = {{.x = 100, .y = 100, .distanceX = 300, .distanceY = -75, .size = 75}}});
  const overlays::FieldBlades& blades = rig.play.blades();
  rig.play.frame(750);
  EXPECT_EQ(blades.place(0), (FieldPoint{130, 92.5}));
  // The take is needed first, since a lift with nothing taken would leave play running and the
  // blade drifting.
  rig.play.touchSphere(0);
  rig.lift();
  const double rotation = blades.rotation(0);
  rig.play.frame(750);
  EXPECT_EQ(blades.place(0), (FieldPoint{130, 92.5}));
  EXPECT_GT(blades.rotation(0), rotation);
}

TEST(MinigamePlayBlades, TheDriftLastsItsTimeThenTheBladeStays) {
  Random random(7);
  MinigamePlay play({.blades = {{.x = 50, .y = 50, .distanceX = 100, .distanceY = 40, .size = 50}}},
                    random);
  // Ten seconds in all, longer than the drift lasts, so the blade must rest at its start plus the
  // whole distance and not overshoot.
  for (int n = 0; n < 100; ++n) play.frame(100);  // drifting before the Go signal too
  EXPECT_EQ(play.blades().place(0), (FieldPoint{150, 90}));
}

// The spin per 16 ms frame falls as size grows, with size times step equal to 750 in all three
// cases. Rotation must keep adding up without wrapping: 200 frames at 15 come to about 3000, and a
// jump back at a full turn would break the difference taken here.
TEST(MinigamePlayBlades, SmallBladesSpinFastest) {
  struct Case {
    int size;
    double perFrame;
  };
  for (const Case c : {Case{50, 15}, Case{75, 10}, Case{100, 7.5}}) {
    overlays::FieldBlades blades({battle::ObstacleSpec{.size = c.size}});
    for (int n = 0; n < 200; ++n) {
      const double before = blades.rotation(0);
      blades.frame(16);
      EXPECT_NEAR(blades.rotation(0) - before, c.perFrame, 1) << c.size;
    }
  }
}

}  // namespace
}  // namespace vostrel::testing
