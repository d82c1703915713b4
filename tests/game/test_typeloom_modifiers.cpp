// Text modifiers as pure functions: the store, the curve, the eight built-ins and the pass
// that feeds them each character's place and position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/random.hpp"
#include "text/modifier_builtins.hpp"
#include "text/modifiers.hpp"
#include "support/capture.hpp"
#include "test_typeloom_modifiers_stream.hpp"

namespace vostrel::typeloom {
namespace {

// The message of what `fn` throws, or "" when it throws nothing.
std::string thrownMessage(const std::function<void()>& fn) {
  // Catches what derives from std::exception; anything else thrown passes through to the test
  // framework. The result "" can therefore stand for "nothing thrown" in comparisons, as long as
  // the expected messages are not empty.
  try {
    fn();
  } catch (const std::exception& e) {
    // The return type is std::string, so the text is copied before the exception and its buffer
    // are destroyed.
    return e.what();
  }
  return "";
}

// A starting record unlike the defaults, to see which fields a modifier leaves alone.
ModifierRecord startingRecord() {
  // Offsets, rotation and alpha keep their defaults; both scales, the tint and the blend mode are
  // changed. A modifier that reset the whole record would show up in these four.
  ModifierRecord r;
  r.xScale = 1.3;
  r.yScale = 0.9;
  r.tint = platform::Color{1, 0, 0, 0.8};
  r.blendMode = platform::BlendMode::Add;
  return r;
}

// One line of equal boxes, `width` each, starting at x = 0.
std::vector<ModifiedCharacter> line(int count, double width = 10, int lineNumber = 1,
                                    int firstTotal = 1) {
  std::vector<ModifiedCharacter> chars;
  for (int i = 0; i < count; ++i) {
    ModifiedCharacter c;
    c.charNumber = i + 1;
    c.lineNumber = lineNumber;
    c.totalCharacterNumber = firstTotal + i;
    c.boxLeft = i * width;
    c.boxRight = (i + 1) * width;
    chars.push_back(c);
  }
  return chars;
}

// The built-ins registered, as the start-up does.
class TypeloomModifierStore : public ::testing::Test {
 protected:
  // The framework builds a new fixture for each test, so this call is repeated within one process
  // and has to bear that.
  TypeloomModifierStore() { testing::registerModifiers(); }
};

TEST_F(TypeloomModifierStore, FindsEveryBuiltInByNameInAnyCase) {
  struct Case {
    const char* name;
    // Most cases compare typeid, which wants the exact class. A dynamic_cast would also accept
    // derived classes, and some built-ins derive from others: the tests below reach "iscale"
    // through SimpleCurveModifier and "zoomin" through ZoomOutModifier.
    std::function<bool(Modifier*)> isKind;
  } cases[] = {
      {"wobble", [](Modifier* m) { return dynamic_cast<WobbleModifier*>(m) != nullptr; }},
      {"CURVE",
       [](Modifier* m) { return typeid(*m) == typeid(SimpleCurveModifier); }},
      {"icurve", [](Modifier* m) { return typeid(*m) == typeid(SimpleInverseCurveModifier); }},
      {"Scale", [](Modifier* m) { return typeid(*m) == typeid(SimpleCurveScaleModifier); }},
      {"iscale",
       [](Modifier* m) { return typeid(*m) == typeid(SimpleInverseCurveScaleModifier); }},
      {"jagged", [](Modifier* m) { return typeid(*m) == typeid(JaggedModifier); }},
      {"zoomOut", [](Modifier* m) { return typeid(*m) == typeid(ZoomOutModifier); }},
      {"ZOOMIN", [](Modifier* m) { return typeid(*m) == typeid(ZoomInModifier); }},
  };
  for (const Case& c : cases) {
    const auto modifier = modifierStore().get(c.name);
    // ASSERT rather than EXPECT, because typeid(*m) on a null pointer throws std::bad_typeid.
    ASSERT_NE(modifier, nullptr) << c.name;
    EXPECT_TRUE(c.isKind(modifier.get())) << c.name;
  }
}

TEST_F(TypeloomModifierStore, NamesInAnyCaseShareOneModifier) {
  // Compares the pointers, so both spellings must give the very same object and not two equal
  // ones. Settings changed on a registered modifier are thus seen by everyone who uses its name.
  EXPECT_EQ(modifierStore().get("WOBBLE"), modifierStore().get("wobble"));
  EXPECT_EQ(TextModifier("Jagged").get(), modifierStore().get("jagged").get());
}

TEST_F(TypeloomModifierStore, UnknownNamesFailWithTheLowerCasedName) {
  EXPECT_EQ(thrownMessage([] { modifierStore().get("spin"); }), "Modifier unknown spin");
  EXPECT_EQ(thrownMessage([] { TextModifier m("SPIN"); }), "Modifier unknown spin");
}

TEST_F(TypeloomModifierStore, RegisteringANameTwiceFails) {
  // A local store keeps the trial name out of the shared one, which the other tests in this
  // process use.
  ModifierStore store;
  store.registerModifier("Sway", std::make_shared<JaggedModifier>());
  EXPECT_EQ(thrownMessage([&] { store.registerModifier("SWAY", std::make_shared<Modifier>()); }),
            "Duplicate modifier name sway");
}

TEST_F(TypeloomModifierStore, DefaultsOfTheRegisteredModifiers) {
  // The cast goes to a base class that holds the fields. The shared pointer from get() is gone at
  // the end of this statement; the raw pointer stays valid because the store still owns the
  // modifier.
  const auto* curve = dynamic_cast<SimpleCurveModifier*>(modifierStore().get("iscale").get());
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->curveDesc.startAngle, 0);
  EXPECT_EQ(curve->curveDesc.endAngle, 180);
  EXPECT_EQ(curve->curveDesc.curveCount, 1);
  EXPECT_EQ(curve->scale, 1);
  const auto* zoom = dynamic_cast<ZoomOutModifier*>(modifierStore().get("zoomin").get());
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->zoomTime, 3000);
  const auto* wobble = dynamic_cast<WobbleModifier*>(modifierStore().get("wobble").get());
  ASSERT_NE(wobble, nullptr);
  EXPECT_EQ(wobble->violence(), 1);
}

// The rounded and wrapped position, times the number of curves, runs from the start angle to the
// end angle. By default that is sin over 0 to 180 degrees: position 25 is 45 degrees, which gives
// the root of 0.5. With two curves position 75 becomes 150, which is 50 within the second curve,
// so 90 degrees and 1.
TEST(TypeloomModifierCurve, ValuesAcrossThePositionRange) {
  struct Case {
    CurveDefinition definition;
    double position;
    double expected;
  } cases[] = {
      {{}, 0, 0},
      {{}, 50, 1},
      {{}, 25, std::sqrt(0.5)},
      {{}, 49.6, 1},  // the position is rounded first
      {{}, 100, 0},   // and wraps
      {{0, 180, 2, "sin"}, 75, 1},  // two curves: 75 is the top of the second
      {{0, 180, 2, "sin"}, 25, 1},
      {{0, 90, 1, "COS"}, 50, std::sqrt(0.5)},
      {{0, 90, 1, "tan"}, 50, 1},
      {{90, 0, 1, "sin"}, 0, 1},  // the angles may run backwards
  };
  for (const Case& c : cases) {
    // A tolerance is needed because sines and cosines of converted degrees are seldom exact.
    EXPECT_NEAR(Curve::curve(c.definition, c.position), c.expected, 1e-9)
        << c.definition.formula << " x" << c.definition.curveCount << " at " << c.position;
  }
}

// The formula name is matched in any case, as "COS" above shows, and the message carries the
// lower-cased form for both spellings.
TEST(TypeloomModifierCurve, AnUnknownFormulaFailsLowerCased) {
  EXPECT_EQ(thrownMessage([] { Curve::curve({0, 180, 1, "sqrt"}, 10); }), "Unknown formula sqrt");
  EXPECT_EQ(thrownMessage([] { Curve::curve({0, 180, 1, "SQRT"}, 10); }), "Unknown formula sqrt");
}

TEST(TypeloomModifierBuiltIn, EachSetsOnlyItsOwnFields) {
  enum Field { XScale, YScale, XOffset, YOffset, Rotation };
  // Expected values are absolute. The record starts with a yScale of 0.9, yet the top of the scale
  // curve gives 1 + 1 = 2, so the modifiers assign and do not multiply. The offset curve
  // subtracts, as y grows downwards: 50 x 1 at the top gives -50, and scale 2 gives -100. The
  // zooms go by elapsed time: 250 ms of 1000 is 0.25 when zooming out, and 1500 of 3000 leaves 0.5
  // when zooming in.
  struct Case {
    const char* label;
    std::shared_ptr<Modifier> modifier;
    int position;
    double elapsed;
    int index;
    // The one field the modifier may change. For the zooms it names either scale, since both get
    // the same value.
    Field field;
    double expected;
  } cases[] = {
      {"curve top", std::make_shared<SimpleCurveModifier>(), 50, 0, 1, YOffset, -50},
      {"curve end", std::make_shared<SimpleCurveModifier>(), 0, 0, 1, YOffset, 0},
      {"curve x2", std::make_shared<SimpleCurveModifier>(0, 180, 2), 50, 0, 1, YOffset, -100},
      {"icurve top", std::make_shared<SimpleInverseCurveModifier>(), 50, 0, 1, YOffset, 50},
      {"icurve quarter", std::make_shared<SimpleInverseCurveModifier>(), 25, 0, 1, YOffset,
       50 * std::sqrt(0.5)},
      {"scale top", std::make_shared<SimpleCurveScaleModifier>(), 50, 0, 1, YScale, 2},
      {"scale half", std::make_shared<SimpleCurveScaleModifier>(0, 180, 0.5), 50, 0, 1, YScale,
       1.5},
      {"iscale top", std::make_shared<SimpleInverseCurveScaleModifier>(), 50, 0, 1, YScale,
       1.0 / 3},
      {"iscale end", std::make_shared<SimpleInverseCurveScaleModifier>(), 0, 0, 1, YScale, 1},
      {"jagged odd", std::make_shared<JaggedModifier>(), 0, 0, 1, Rotation, 15},
      {"jagged even", std::make_shared<JaggedModifier>(), 0, 0, 2, Rotation, -15},
      {"jagged third", std::make_shared<JaggedModifier>(), 0, 0, 3, Rotation, 15},
      {"zoomout start", std::make_shared<ZoomOutModifier>(), 0, 0, 1, XScale, 0},
      {"zoomout half", std::make_shared<ZoomOutModifier>(), 0, 1500, 1, YScale, 0.5},
      {"zoomout done", std::make_shared<ZoomOutModifier>(), 0, 3000, 1, XScale, 1},
      {"zoomout after", std::make_shared<ZoomOutModifier>(), 0, 9000, 1, YScale, 1},
      {"zoomout 1 s", std::make_shared<ZoomOutModifier>(1000), 0, 250, 1, XScale, 0.25},
      {"zoomin start", std::make_shared<ZoomInModifier>(), 0, 0, 1, XScale, 1},
      {"zoomin half", std::make_shared<ZoomInModifier>(), 0, 1500, 1, YScale, 0.5},
      {"zoomin done", std::make_shared<ZoomInModifier>(), 0, 3000, 1, XScale, 0},
      {"zoomin after", std::make_shared<ZoomInModifier>(), 0, 5000, 1, YScale, 0},
  };
  for (const Case& c : cases) {
    const ModifierRecord before = startingRecord();
    ModifierRecord r = before;
    CharacterInfo info;
    // Time and index are the parts of the info that the cases vary; the rest stays at its
    // defaults.
    info.elapsed = c.elapsed;
    info.index = c.index;
    c.modifier->modify(r, c.position, info);

    // True for zoom in as well, because ZoomInModifier derives from ZoomOutModifier.
    const bool zoom = dynamic_cast<ZoomOutModifier*>(c.modifier.get()) != nullptr;
    const auto expect = [&](Field f, double got, double old) {
      // A field the modifier owns is held against the expected value, any other against the value
      // from before the call. This is how one table checks both the effect and the absence of side
      // effects.
      const bool changed = f == c.field || (zoom && (f == XScale || f == YScale));
      EXPECT_NEAR(got, changed ? c.expected : old, 1e-9) << c.label << ", field " << f;
    };
    expect(XScale, r.xScale, before.xScale);
    expect(YScale, r.yScale, before.yScale);
    expect(XOffset, r.xOffset, before.xOffset);
    expect(YOffset, r.yOffset, before.yOffset);
    expect(Rotation, r.rotation, before.rotation);
    // No case lists alpha, tint or blend mode as its field, so these are compared exactly and for
    // every modifier.
    EXPECT_EQ(r.alpha, before.alpha) << c.label;
    EXPECT_EQ(r.tint, before.tint) << c.label;
    EXPECT_EQ(r.blendMode, before.blendMode) << c.label;
  }
}

TEST(TypeloomModifierBuiltIn, WobbleDrawsItsFiveFieldsInOrder) {
  Random random(7);
  // A second generator with the same seed gives the same numbers, which lets the test predict each
  // draw. It works only while both draw equally often, with the same bounds and in the same order.
  Random replay(7);
  WobbleModifier wobble(random, 3);
  for (int i = 0; i < 20; ++i) {
    ModifierRecord r = startingRecord();
    wobble.modify(r, 0, CharacterInfo{});
    // The order of these five checks is the order of the draws: x offset, y offset, x scale, y
    // scale, rotation. Swapping two of them, here or in the modifier, pairs the wrong numbers.
    // With violence 3 a draw of -3 means an offset of -3, a scale of -3 / 10 + 1 = 0.7 or a
    // rotation of -15.
    EXPECT_EQ(r.xOffset, double(replay.integer(-3, 3)));
    EXPECT_EQ(r.yOffset, double(replay.integer(-3, 3)));
    EXPECT_DOUBLE_EQ(r.xScale, double(replay.integer(-3, 3)) / 10 + 1);
    EXPECT_DOUBLE_EQ(r.yScale, double(replay.integer(-3, 3)) / 10 + 1);
    EXPECT_EQ(r.rotation, double(replay.integer(-3, 3)) * 5);
    EXPECT_EQ(r.alpha, 1);
    EXPECT_EQ(r.tint, startingRecord().tint);
  }
}

TEST(TypeloomModifierBuiltIn, WobbleOfViolenceOneStaysInItsSteps) {
  Random random(11);
  WobbleModifier wobble(random);
  std::set<double> offsets, scales, rotations;
  // Each round adds two offsets, two scales and one rotation, so 300 rounds leave ample room for
  // all three steps to turn up. The sets must match exactly: a missing step fails as much as a
  // foreign one.
  for (int i = 0; i < 300; ++i) {
    ModifierRecord r;
    wobble.modify(r, 0, CharacterInfo{});
    offsets.insert(r.xOffset);
    offsets.insert(r.yOffset);
    // Rounding to tenths brings the computed scales to the same doubles as the literals 0.9, 1 and
    // 1.1. Without it a difference in the last bit would count as another element of the set.
    scales.insert(std::round(r.xScale * 10) / 10);
    scales.insert(std::round(r.yScale * 10) / 10);
    rotations.insert(r.rotation);
  }
  EXPECT_EQ(offsets, (std::set<double>{-1, 0, 1}));
  EXPECT_EQ(scales, (std::set<double>{0.9, 1, 1.1}));
  EXPECT_EQ(rotations, (std::set<double>{-5, 0, 5}));
}

// In a fresh process: the registered wobble's draws are those of its seed.
TEST(TypeloomModifierBuiltInDeathTest, TheRegisteredWobbleDrawsFromItsSeed) {
  // The "threadsafe" style starts the test program again for the child instead of only forking, so
  // registrations made by earlier tests are not carried over.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in the child process, where a failed EXPECT would not reach the parent. The
  // result therefore travels as the exit code, and std::_Exit ends the child without running
  // destructors or exit handlers.
  EXPECT_EXIT(
      {
        testing::registerModifiers();
        Random replay(testing::kModifierSeed);
        bool same = true;
        for (int i = 0; i < 10; ++i) {
          ModifierRecord r;
          modifierStore().get("wobble")->modify(r, 0, CharacterInfo{});
          // The && keeps the draws in order, x before y. Once a comparison fails the later draws
          // may be skipped, which does no harm as the result is already false.
          same = same && r.xOffset == double(replay.integer(-1, 1)) &&
                 r.yOffset == double(replay.integer(-1, 1));
          // One call of the wobble uses five draws and two of them are compared, so the other
          // three are drawn here to keep the replay in step for the next round.
          for (int skipped = 0; skipped < 3; ++skipped) replay.integer(-1, 1);
        }
        std::_Exit(same ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Which step failed, as the exit code of the fresh process.
enum RegistrationStep : int {
  // Success has to be 0, the exit code the test expects; every failed step has a code of its own,
  // which the test report then shows.
  kRegistered = 0,
  kKnownBeforeTheStart,
  kFirstRefused,
  kSecondTaken,
  kSecondNotWarned,
  kWobblesFromAnotherStream,
};

// In a fresh process, where nothing has registered the built-ins yet: names are unknown until
// the start registers them, once, and the wobble keeps its first seed.
TEST(TypeloomModifierStoreDeathTest, TheBuiltInsAreRegisteredOnceAndKeepTheFirstStream) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const RegistrationStep step = [] {
          // This has to come before the registration below, since nothing later in the process
          // could show that the name was unknown.
          if (thrownMessage([] { modifierStore().get("wobble"); }) != "Modifier unknown wobble") {
            return kKnownBeforeTheStart;
          }
          // Returns true when it registers. The seed 5 given here is the one that must last.
          if (!registerBuiltInModifiers(5)) return kFirstRefused;
          {
            // The inner block ends the capture right after the second call, so exactly the
            // warnings of that call are counted.
            platform::testing::LogCapture log("WARN");
            if (registerBuiltInModifiers(6)) return kSecondTaken;
            if (log.lines.size() != 1) return kSecondNotWarned;
          }
          // Replays the first seed. Had the refused call replaced the stream, the draws would be
          // those of seed 6. The wobble has not been asked before this point, so both generators
          // stand at their first number.
          Random replay(5);
          ModifierRecord r;
          modifierStore().get("wobble")->modify(r, 0, CharacterInfo{});
          if (r.xOffset != double(replay.integer(-1, 1)) ||
              r.yOffset != double(replay.integer(-1, 1))) {
            return kWobblesFromAnotherStream;
          }
          return kRegistered;
        }();
        std::_Exit(step);
      },
      ::testing::ExitedWithCode(kRegistered), "");
}

// The position is the spatial part plus elapsed / 100 x rate, rounded and then wrapped into 0 to
// 99. For example 25 + 10 x 2 = 45, and 10 - 20 = -10 wraps to 90. Rounding comes before wrapping:
// the other way round, 99.6 would give 100, which is out of range.
TEST(TypeloomModifierPosition, TimeDriftRoundingAndWrap) {
  struct Case {
    double spatial, elapsed, rate;
    int expected;
  } cases[] = {
      {0, 0, 1, 0},
      {0, 100, 1, 1},       // one step per 100 ms
      {0, 150, 1, 2},       // halves round up
      {0, 140, 1, 1},
      {0, 10000, 1, 0},     // a whole cycle in 10 s
      {50, 10000, 1, 50},
      {99.6, 0, 1, 0},      // 100 wraps to 0
      {25, 1000, 2, 45},    // twice the drift
      {0, 250, -1, 98},     // drifting back stays within 0..99 (-2.5 rounds to -2)
      {10, 2000, -1, 90},
      {30, 1000, 0, 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modifierPosition(c.spatial, c.elapsed, c.rate), c.expected)
        << c.spatial << " at " << c.elapsed << " ms, rate " << c.rate;
  }
}

// Half a character's share of the width is taken off at both ends, so that the first centre is 0
// and the last one 100. For five characters on 50 the margin is 50 / 5 / 2 = 5, and a centre at 15
// gives (15 - 5) / (50 - 10) = 25 per cent. A single character leaves a span of 10 - 10 = 0, one
// of the cases that must give 0 instead of a division.
TEST(TypeloomModifierPosition, SpatialPartAcrossTheExtent) {
  struct Case {
    double centre, left, width;
    int chars;
    double expected;
  } cases[] = {
      {5, 0, 50, 5, 0},     // the first centre of five equal boxes
      {25, 0, 50, 5, 50},   // the middle one
      {45, 0, 50, 5, 100},  // the last one
      {15, 0, 50, 5, 25},
      {-20, -50, 100, 5, 25},  // measured from the extent's left edge
      {0, 0, 50, 5, 0},     // left of the first margin: held at 0
      {60, 0, 50, 5, 100},  // past the last: held at 100
      {5, 0, 10, 1, 0},     // one character: nothing to divide by
      {0, 0, 0, 3, 0},      // no width
      {5, 0, 50, 0, 0},     // no characters on the line
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(spatialPart(c.centre, c.left, c.width, c.chars), c.expected, 1e-9)
        << c.centre << " in " << c.left << "+" << c.width << " / " << c.chars;
  }
}

// Some cases name their modifier: the built-ins registered, as the start-up does.
class TypeloomModifierPass : public ::testing::Test {
 protected:
  TypeloomModifierPass() { testing::registerModifiers(); }
};

TEST_F(TypeloomModifierPass, FillsEachCharactersInfo) {
  // "ABCD\nEF": two lines; words ABCD (1) and EF (2).
  std::vector<ModifiedCharacter> chars = line(4);
  for (ModifiedCharacter& c : chars) c.wordNumber = 1;
  // The loop variable is a reference into a temporary vector, which the range-for keeps alive
  // until the loop ends; the changed characters are copied out.
  for (ModifiedCharacter& c : line(2, 10, 2, 5)) {
    c.wordNumber = 2;
    chars.push_back(c);
  }
  std::vector<CharacterInfo> seen;
  // Keeps a copy of each info, as the reference it is handed need not outlast the call.
  const TextModifier recorder =
      ModifierFunction([&](ModifierRecord&, int, const CharacterInfo& i) { seen.push_back(i); });
  // Elapsed time and rate come first, then the counts of lines and words. The pass passes these
  // counts on to every character, while it works out line lengths and the total from the
  // characters themselves.
  applyModifier(recorder, chars, ModifierPass{1234, 1, 2, 2});

  // Stops the test before the loop below could read past the end of a shorter list.
  ASSERT_EQ(seen.size(), 6u);
  // The index and the length are those of the character's own line, so they start afresh at "E".
  // The total index runs on through both lines.
  const int index[] = {1, 2, 3, 4, 1, 2};
  const int length[] = {4, 4, 4, 4, 2, 2};
  const int lineIndex[] = {1, 1, 1, 1, 2, 2};
  const int word[] = {1, 1, 1, 1, 2, 2};
  for (int k = 0; k < 6; ++k) {
    const CharacterInfo& i = seen[std::size_t(k)];
    EXPECT_EQ(i.elapsed, 1234) << k;
    EXPECT_EQ(i.index, index[k]) << k;
    EXPECT_EQ(i.charIndex(), index[k]) << k;
    EXPECT_EQ(i.length, length[k]) << k;
    EXPECT_EQ(i.charCount(), length[k]) << k;
    EXPECT_EQ(i.totalIndex, k + 1) << k;
    EXPECT_EQ(i.totalCount, 6) << k;
    EXPECT_EQ(i.lineIndex, lineIndex[k]) << k;
    EXPECT_EQ(i.lineCount, 2) << k;
    EXPECT_EQ(i.wordIndex, word[k]) << k;
    EXPECT_EQ(i.wordCount, 2) << k;
  }
}

TEST_F(TypeloomModifierPass, JaggedCountsAgainOnEveryLine) {
  std::vector<ModifiedCharacter> chars = line(4);
  for (const ModifiedCharacter& c : line(3, 10, 2, 5)) chars.push_back(c);
  // The plain name becomes a TextModifier by a lookup in the shared store, which is why the
  // fixture registers the built-ins.
  applyModifier("jagged", chars, ModifierPass{});
  const double expected[] = {15, -15, 15, -15, 15, -15, 15};
  for (std::size_t k = 0; k < chars.size(); ++k) {
    EXPECT_EQ(chars[k].record.rotation, expected[k]) << k;
  }
}

// Five boxes of 10 have centres 5 to 45, a quarter of the span apart. After 1000 ms at rate 3 all
// are moved on by 30: the fourth goes from 75 to 105 and wraps to 5, and the last from 100 to 130
// and wraps to 30.
TEST_F(TypeloomModifierPass, PositionsSpanTheTextAndDriftWithTime) {
  struct Case {
    double elapsed, rate;
    std::vector<int> expected;
  } cases[] = {
      {0, 1, {0, 25, 50, 75, 0}},  // the last centre is at 100, which wraps
      {1000, 1, {10, 35, 60, 85, 10}},
      {1000, 3, {30, 55, 80, 5, 30}},
  };
  for (const Case& c : cases) {
    std::vector<ModifiedCharacter> chars = line(5);
    std::vector<int> positions;
    applyModifier(ModifierFunction([&](ModifierRecord&, int p, const CharacterInfo&) {
                    positions.push_back(p);
                  }),
                  chars, ModifierPass{c.elapsed, c.rate, 1, 1});
    EXPECT_EQ(positions, c.expected) << c.elapsed << " ms, rate " << c.rate;
  }
}

TEST_F(TypeloomModifierPass, ShorterLinesUseTheirOwnMargin) {
  // A centred text: "ABCD" over "EF", both 10 per character; EF sits in the middle.
  std::vector<ModifiedCharacter> chars = line(4);
  std::vector<ModifiedCharacter> second = line(2, 10, 2, 5);
  for (ModifiedCharacter& c : second) {
    // Moves the 20-wide line from 0 to 20 to 10 to 30, the middle of the 40 that the longer line
    // covers.
    c.boxLeft += 10;
    c.boxRight += 10;
    chars.push_back(c);
  }
  std::vector<int> positions;
  applyModifier(ModifierFunction([&](ModifierRecord&, int p, const CharacterInfo&) {
                  positions.push_back(p);
                }),
                chars, ModifierPass{0, 1, 2, 2});
  // Line 1: margin 5 of a 40 extent -> centres 5, 15, 25, 35 over 30. Line 2: margin 10 over
  // 20 -> centres 15, 25 give 25 and 75.
  EXPECT_EQ(positions, (std::vector<int>{0, 33, 67, 0, 25, 75}));
}

// A scale closer to zero than 0.001 becomes +0.001, whichever side it came from: -0.0005 changes
// its sign. From 0.001 outwards values are kept, negative ones included, so mirrored characters
// stay mirrored. NaN is replaced by 0.001 too, and both axes follow the same rule.
TEST_F(TypeloomModifierPass, ScalesNearZeroAreBounded) {
  struct Case {
    double set;
    double expected;
  } cases[] = {
      {-0.0005, 0.001}, {0, 0.001},   {0.0009, 0.001}, {0.001, 0.001},
      {-0.001, -0.001}, {-0.5, -0.5}, {2, 2},
      {std::numeric_limits<double>::quiet_NaN(), 0.001},
  };
  for (const Case& c : cases) {
    std::vector<ModifiedCharacter> chars = line(1);
    applyModifier(ModifierFunction([&](ModifierRecord& r, int, const CharacterInfo&) {
                    r.xScale = c.set;
                    r.yScale = c.set;
                  }),
                  chars, ModifierPass{});
    EXPECT_EQ(chars[0].record.xScale, c.expected) << c.set;
    EXPECT_EQ(chars[0].record.yScale, c.expected) << c.set;
  }
}

TEST_F(TypeloomModifierPass, ZoomOutStartsAtTheSmallestScale) {
  std::vector<ModifiedCharacter> chars = line(3);
  // At time 0 the modifier itself sets a scale of 0, as the table of built-ins shows; the bound in
  // the pass then raises it to 0.001.
  applyModifier("zoomout", chars, ModifierPass{0, 1, 1, 1});
  for (const ModifiedCharacter& c : chars) {
    EXPECT_EQ(c.record.xScale, 0.001);
    EXPECT_EQ(c.record.yScale, 0.001);
  }
  // 3000 is the default zoom time, at which zooming in has come down to 0 and meets the same
  // bound.
  applyModifier("zoomin", chars, ModifierPass{3000, 1, 1, 1});
  for (const ModifiedCharacter& c : chars) EXPECT_EQ(c.record.xScale, 0.001);
}

TEST_F(TypeloomModifierPass, NoModifierLeavesTheRecordsAlone) {
  std::vector<ModifiedCharacter> chars = line(2);
  chars[0].record = startingRecord();
  chars[1].record.xScale = 0;  // not bounded either: bounding belongs to the modifier step
  // Three ways to have no modifier: a default TextModifier, a null pointer and an empty function.
  // None may be called, and each must leave even the scale of 0 as it is.
  applyModifier(TextModifier(), chars, ModifierPass{500, 1, 1, 1});
  applyModifier(nullptr, chars, ModifierPass{500, 1, 1, 1});
  applyModifier(ModifierFunction(), chars, ModifierPass{500, 1, 1, 1});
  EXPECT_EQ(chars[0].record.xScale, 1.3);
  EXPECT_EQ(chars[1].record.xScale, 0);
}

TEST_F(TypeloomModifierPass, AnObjectModifierIsAskedThroughModify) {
  // A modifier defined outside the built-ins: it overrides modify() and is handed over as a shared
  // pointer, with no name and no registration.
  struct Fade : Modifier {
    void modify(ModifierRecord& r, int, const CharacterInfo& info) override {
      // The total index starts at 1, so this never divides by zero; the four characters get 1,
      // 1/2, 1/3 and 1/4.
      r.alpha = 1.0 / info.totalIndex;
      r.tint = platform::Color{0, 1, 0, 1};
    }
  };
  std::vector<ModifiedCharacter> chars = line(4);
  applyModifier(std::make_shared<Fade>(), chars, ModifierPass{});
  for (std::size_t k = 0; k < chars.size(); ++k) {
    EXPECT_DOUBLE_EQ(chars[k].record.alpha, 1.0 / double(k + 1));
    EXPECT_EQ(chars[k].record.tint, (platform::Color{0, 1, 0, 1}));
  }
}

}  // namespace
}  // namespace vostrel::typeloom
