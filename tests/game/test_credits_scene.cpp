// The credits on the Game's navigation, a frame a millisecond, so every step's time reads
// exactly: the roll takes its fixed time whatever the table's length and lays its rows 20 apart
// (gaps included), a tap anywhere clicks and leaves at once and nothing of the logo's ending
// runs after it, the scene returns by itself 13 510 ms after entry, two silhouettes fly before
// that with heights drawn from the stream the scene is given, and the map stays centred until a
// reading moves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "core/random.hpp"
#include "platform/device/accelerometer.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "scenes/credits/credits_logo.hpp"
#include "scenes/credits/credits_roll.hpp"
#include "scenes/credits/credits_scene.hpp"
#include "scenes/credits/credits_silhouettes.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// open() runs a frame a millisecond, so this is also the most frames it waits for the entry.
constexpr double kEntryLimitMs = 3000;
// The roll's 6000 ms and then 7510 ms of the logo. The return comes 10 ms after the cut-in below.
constexpr double kReturnMs = scenes::credits::kRollMs + scenes::credits::kLogoLeaveAtMs;  // 13 510
constexpr double kCutInMs = scenes::credits::kRollMs + scenes::credits::kLogoCutInAtMs;   // 13 500
constexpr double kChangeFadesMs = 1000;  // the shield's fade in, then the transition
constexpr double kCentreX = 240, kCentreY = 160;
// A second stream with this seed can replay the heights the scene draws.
constexpr std::uint32_t kHeightSeed = 11;

// Readings only when a test sends one.
class HandAccelerometer final : public platform::device::AccelerometerService {
 public:
  bool available() const override { return true; }
  // Keeps the rate, so that a test can read back what the scene asked for.
  void setInterval(double hz) override { hz_ = hz; }
  double interval() const override { return hz_; }
  void start() override { running_ = true; }
  void stop() override { running_ = false; }
  bool running() const override { return running_; }

  // Emits whether or not the service is running, and the listeners are called before it returns.
  // So a test can check the effect of a reading without running a frame.
  void send(double x, double y) {
    readings.emit(platform::device::AccelerometerEvent{.xGravity = x, .yGravity = y, .zGravity = -1});
  }

 private:
  double hz_ = 0;
  bool running_ = false;
};

Json personRows(int count) {
  Json rows = Json::array();
  for (int k = 1; k <= count; ++k) {
    rows.push_back({{"type", "person"}, {"role", "Role " + std::to_string(k)}, {"name", "Name " + std::to_string(k)}});
  }
  return rows;
}

// One row of each type but person. The space and last rows draw nothing and still take a slot.
const Json kFourRows = Json::parse(R"([
  {"type": "category", "title": "Coming Soon!"},
  {"type": "space"},
  {"type": "message", "messageText": "Thank you all very much!"},
  {"type": "last"}
])");

// A text as it lies in the roll: x and y are the roll's own coordinates, with x 0 on the centre
// line. anchorX is the point of the text set at x: 0 its left end, 0.5 its middle, 1 its right
// end.
struct DrawnText {
  std::string text;
  double x, y, fontSize, anchorX;
};

class CreditsSceneFixture : public GameNavigationFixture {
 protected:
  CreditsSceneFixture() {
    // The table must ship for its name to be known; each test then puts in its own rows.
    const std::filesystem::path table =
        tree.folders().base(platform::Folder::Resource) / "no-game-data" / "credits.json";
    std::filesystem::create_directories(table.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(table) << "[]";
    // The scene is handed this fixture's own stream and accelerometer, which is what lets a test
    // replay its draws and send it readings.
    scenes.registerScene(std::string(scenes::kCreditsScene), [this] {
      return std::make_unique<scenes::CreditsScene>(scenes::CreditsUses{
          .ui = ui, .effects = effects, .cosmetic = heights, .accelerometer = accelerometer});
    });
    // Stands in for the home map and notes its steps in the journal, such as menu.create and
    // menu.enter.
    scenes.registerScene("menu", [this] { return std::make_unique<ProbeScene>(journal); });
    useRows(kFourRows);
    // As the root does: the game's pause and unpause reach the screens.
    pauses_ = rt.events().system.add([this](const platform::SystemEvent& e) {
      if (e.type == "pause") game.onPause();
      if (e.type == "unpause") game.onUnpause();
    });
  }
  // The listener captures this, so it must go before the fixture does.
  ~CreditsSceneFixture() override { rt.events().system.remove(pauses_); }

  // The scene leaves while what it uses is still here (the scene manager outlives it).
  void TearDown() override {
    game.gotoScene("home");
    settle();
  }

  // The tests call this before open(). A loop over several tables goes home in between, so that
  // the next entry builds its roll from the new rows.
  void useRows(const Json& rows) { ASSERT_TRUE(noData.update("credits", rows).ok()); }

  scenes::CreditsScene* credits() const {
    // Null while the credits do not exist, before the change to them and after they have left, so
    // callers that may run then have to check.
    return dynamic_cast<scenes::CreditsScene*>(scenes.findScene(scenes::kCreditsScene));
  }

  // Goes to the credits and runs to their entry, whose time it answers.
  double open() {
    game.gotoScene(std::string(scenes::kCreditsScene));
    for (double ran = 0; ran < kEntryLimitMs; ++ran) {
      // The roll exists from the entry on, so the first frame that has one gives the entry time.
      // The tests count their times from this value.
      if (credits() && credits()->roll()) return rt.now();
      run(1);
    }
    // ASSERT cannot be used in a function that returns a value, so the failure is noted and the
    // test goes on.
    ADD_FAILURE() << "the credits never entered";
    return rt.now();
  }

  // A finger down and up at the centre, a frame apart.
  void tap() {
    // The whole tap takes two frames, 2 ms, and a caller that needs it to end at a certain time
    // must start it that much earlier.
    rt.injectTouch(1, platform::TouchPhase::Began, kCentreX, kCentreY);
    run(1);
    rt.injectTouch(1, platform::TouchPhase::Ended, kCentreX, kCentreY);
    run(1);
  }

  // How many times the game was sent to the home map.
  long changesToMenu() const {
    const std::vector<std::string> names = analytics.names();
    // Counts the starts of scene changes, not arrivals, so a second change shows up even if the
    // scene is the same.
    return std::ranges::count(names, std::string("design:flow:start:scene:menu"));
  }

  std::vector<DrawnText> rollTexts() const {
    std::vector<DrawnText> found;
    const platform::Group* roll = credits() ? credits()->roll() : nullptr;
    if (!roll) return found;
    for (std::size_t k = 0; k < roll->numChildren(); ++k) {
      // Children that are not texts are passed over, and the rest keep the order they were added
      // in.
      if (const auto* text = dynamic_cast<const platform::Text*>(&roll->child(k))) {
        found.push_back({text->text(), text->x, text->y, text->fontSize(), text->anchorX});
      }
    }
    return found;
  }

  Random heights{kHeightSeed};
  HandAccelerometer accelerometer;

 private:
  platform::ListenerId pauses_{};
};

// --- the roll

struct RollCase {
  const char* name;
  Json rows;
};

TEST_F(CreditsSceneFixture, TheRollClimbsEvenlyOutOfTheScreenInSixSecondsWhateverItsLength) {
  const std::vector<RollCase> cases = {{"the four rows", kFourRows}, {"forty rows", personRows(40)}};
  std::vector<double> distances;
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.name);
    useRows(c.rows);
    const double entry = open();
    // Valid just until the roll ends, when the scene removes it; after that the test asks
    // credits() again.
    platform::Group& roll = *credits()->roll();
    EXPECT_DOUBLE_EQ(roll.x, kCentreX);
    EXPECT_DOUBLE_EQ(roll.y, 320) << "it starts at the bottom edge";
    // The end lies above the screen by the roll's whole height and a margin more, so a longer
    // table ends higher up.
    const double end = -(roll.height() + scenes::credits::kRollEndsAbove);
    distances.push_back(320 - end);

    runTo(entry + scenes::credits::kRollMs / 2);
    EXPECT_NEAR(roll.y, (320 + end) / 2, 1e-6) << "half way at half time";
    runTo(entry + scenes::credits::kRollMs - 1);
    // One millisecond before the end, the roll is one millisecond's share of the way short of it.
    EXPECT_NEAR(roll.y, end + (320 - end) / scenes::credits::kRollMs, 1e-6);
    EXPECT_FALSE(credits()->rollEnded());
    EXPECT_EQ(credits()->logo(), nullptr);

    runTo(entry + scenes::credits::kRollMs);
    EXPECT_TRUE(credits()->rollEnded());
    EXPECT_EQ(credits()->roll(), nullptr) << "removed at its end";
    ASSERT_NE(credits()->logo(), nullptr) << "the logo follows at once";

    // Back to a fresh start for the next table.
    game.gotoScene("home");
    settle();
  }
  // Forty rows are 36 more than four. Asking for more than 30 row heights leaves some slack and
  // still rules out a distance that does not depend on the table.
  EXPECT_GT(distances[1], distances[0] + 30 * scenes::credits::kRowHeight)
      << "the longer table goes much further in the same time";
}

struct RowsCase {
  const char* name;
  Json rows;
  std::vector<DrawnText> drawn;
};

TEST_F(CreditsSceneFixture, EachRowTakesItsTwentyHighSlotAndOnlyTheTextTypesDrawAnything) {
  // Row n lies at 20 n: "Thanks" is at 60 as the third row and at 40 as the second. "Crew" is at
  // 60 because the unknown type and the last row before it keep their slots.
  const std::vector<RowsCase> cases = {
      {"a space row leaves a gap",
       Json::parse(R"([{"type": "category", "title": "Cast"}, {"type": "space"},
                       {"type": "message", "messageText": "Thanks"}])"),
       {{"Cast", 0, 20, 15, 0.5}, {"Thanks", 0, 60, 20, 0.5}}},
      {"without it the rows close up",
       Json::parse(R"([{"type": "category", "title": "Cast"}, {"type": "message", "messageText": "Thanks"}])"),
       {{"Cast", 0, 20, 15, 0.5}, {"Thanks", 0, 40, 20, 0.5}}},
      {"a person's role ends left of the centre line and the name starts right of it",
       Json::parse(R"([{"type": "person", "role": "Director", "name": "Ada Vale"}])"),
       {{"Director", -40, 20, 10, 1}, {"Ada Vale", 40, 20, 10, 0}}},
      {"an unknown type keeps its slot empty",
       Json::parse(R"([{"type": "banner", "title": "Hidden"}, {"type": "last"},
                       {"type": "category", "title": "Crew"}])"),
       {{"Crew", 0, 60, 15, 0.5}}},
  };
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.name);
    useRows(c.rows);
    open();
    const std::vector<DrawnText> drawn = rollTexts();
    // The loop below indexes both lists, so their sizes must match first.
    ASSERT_EQ(drawn.size(), c.drawn.size());
    for (std::size_t k = 0; k < drawn.size(); ++k) {
      EXPECT_EQ(drawn[k].text, c.drawn[k].text);
      EXPECT_DOUBLE_EQ(drawn[k].x, c.drawn[k].x);
      EXPECT_DOUBLE_EQ(drawn[k].y, c.drawn[k].y);
      EXPECT_DOUBLE_EQ(drawn[k].fontSize, c.drawn[k].fontSize);
      EXPECT_DOUBLE_EQ(drawn[k].anchorX, c.drawn[k].anchorX);
    }
    game.gotoScene("home");
    settle();
  }
}

TEST_F(CreditsSceneFixture, BadRowsAreLoggedByNumberAndLeftEmptyWhileTheRestRolls) {
  // Set up before open(), so that it is in place when the rows are read.
  platform::testing::LogCapture warnings("WARN");
  // A row that is no object, a person without a name, a row without a type, a text that is a
  // number, and one good row.
  useRows(Json::parse(R"([42, {"type": "person", "role": "Art"}, {"title": "No type"},
                          {"type": "message", "messageText": 7}, {"type": "category", "title": "Kept"}])"));
  const double entry = open();
  const std::vector<DrawnText> drawn = rollTexts();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "Kept");
  // The good row is the fifth, and 5 times 20 is 100: the bad rows keep their slots.
  EXPECT_DOUBLE_EQ(drawn[0].y, 100);
  for (const char* row : {"row 1", "row 2", "row 3", "row 4"}) {
    // The tabs around the row's number make the match exact, so that "row 1" would not match a
    // "row 10". Exactly one line is expected for a row.
    EXPECT_EQ(std::ranges::count_if(warnings.lines,
                                    [row](const std::string& line) {
                                      return line.starts_with("credits\t") &&
                                             line.find(std::string("\t") + row + "\t") != std::string::npos;
                                    }),
              1)
        << row;
  }
  EXPECT_FALSE(std::ranges::any_of(warnings.lines, [](const std::string& line) {
    return line.find("row 5") != std::string::npos;
  }));
  runTo(entry + scenes::credits::kRollMs);
  EXPECT_NE(credits()->logo(), nullptr) << "the scene goes on";
}

TEST_F(CreditsSceneFixture, ATableThatIsNoListRollsNothingAndTheLogoStillFollows) {
  platform::testing::LogCapture warnings("WARN");
  // An object where a list of rows belongs.
  useRows(Json{{"type", "category"}, {"title", "Lone"}});
  const double entry = open();
  // open() found a roll, so one is made even for this table; it just holds no texts.
  EXPECT_TRUE(rollTexts().empty());
  EXPECT_EQ(std::ranges::count_if(warnings.lines, [](const std::string& line) { return line.starts_with("credits\t"); }),
            1);
  runTo(entry + scenes::credits::kRollMs);
  EXPECT_NE(credits()->logo(), nullptr);
}

// --- taps and the way back

struct TapCase {
  const char* name;
  double tapEndsAtMs;  // after entry
  int cutIns;          // the logo's cut-in cue, if its step came before the tap
};

TEST_F(CreditsSceneFixture, ATapClicksAndLeavesAtOnceAndNothingOfTheLogoRunsAfterIt) {
  // The third tap comes 100 ms before the cut-in, which would then fall within the 1000 ms of the
  // change. The fourth comes at 13 505, after the cut-in's one cue and 5 ms before the scene would
  // leave by itself.
  const std::vector<TapCase> cases = {
      {"during the roll", 1000, 0},
      {"as the logo rises", scenes::credits::kRollMs + 5000, 0},
      {"while the scene fades out the cut-in would come", kCutInMs - 100, 0},
      {"between the cut-in and the return", kCutInMs + 5, 1},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double entry = open();
    // Cleared after the entry, so that the counts below start with the tap.
    audio.clear();
    analytics.clear();
    // Two milliseconds early, because tap() runs two frames: the finger goes up at the time the
    // case names.
    runTo(entry + c.tapEndsAtMs - 2);
    ASSERT_FALSE(game.isPaused());
    tap();
    EXPECT_EQ(audio.count("playButtonPressClick"), 1);
    // The pause is the first sign of a scene change; the same sign marks the untouched return.
    EXPECT_TRUE(game.isPaused()) << "on its way to the home map at once";

    // Runs past the time the logo would have left plus the length of a change, so a second change
    // would have been seen by now.
    runTo(entry + kReturnMs + kChangeFadesMs + 100);
    EXPECT_EQ(scenes.currentSceneName(), "menu");
    EXPECT_EQ(changesToMenu(), 1) << "one scene change, not a second one from the logo";
    EXPECT_EQ(audio.count("playCutinIn"), c.cutIns);
    EXPECT_EQ(audio.count("playButtonPressClick"), 1);
    EXPECT_EQ(journal.count("menu.create"), 1);
    // Emptied so that the next case counts its own menu.create from none.
    journal.times.clear();
  }
}

TEST_F(CreditsSceneFixture, ASecondTapOnTheWayOutDoesNothing) {
  const double entry = open();
  audio.clear();
  runTo(entry + 2000);
  tap();
  tap();
  settle();
  EXPECT_EQ(audio.count("playButtonPressClick"), 1);
  EXPECT_EQ(changesToMenu(), 1);
}

TEST_F(CreditsSceneFixture, UntouchedTheScenePlaysItsMusicStopsItAtTheCutInAndReturnsAfter13510Ms) {
  const double entry = open();
  // Counts the calls of one kind made for the "title" track.
  const auto titleCalls = [this](const std::string& op) {
    return std::ranges::count(audio.calls(), dorvex::AudioCall{op, "title"});
  };
  EXPECT_EQ(titleCalls("loadBGM"), 1);
  EXPECT_EQ(titleCalls("playBGM"), 1);

  // One millisecond before the cut-in nothing has happened yet; at the cut-in the music stops and
  // the cue sounds in the same frame.
  runTo(entry + kCutInMs - 1);
  EXPECT_EQ(titleCalls("stopBGM"), 0);
  EXPECT_EQ(audio.count("playCutinIn"), 0);
  runTo(entry + kCutInMs);
  EXPECT_EQ(titleCalls("stopBGM"), 1);
  EXPECT_EQ(audio.count("playCutinIn"), 1);

  runTo(entry + kReturnMs - 1);
  EXPECT_FALSE(game.isPaused());
  runTo(entry + kReturnMs);
  EXPECT_TRUE(game.isPaused()) << "the scene change begins";
  EXPECT_EQ(audio.count("playButtonPressClick"), 0) << "no click without a tap";

  runTo(entry + kReturnMs + kChangeFadesMs + 10);
  ASSERT_EQ(journal.count("menu.enter"), 1);
  // The menu is entered once the fades are over. The 5 ms allow for the few frames the change
  // itself may take.
  EXPECT_NEAR(journal.first("menu.enter") - entry, kReturnMs + kChangeFadesMs, 5);
  EXPECT_EQ(changesToMenu(), 1);
  EXPECT_EQ(audio.count("playCutinIn"), 1);
}

TEST_F(CreditsSceneFixture, TheLogoRisesFromBelowToTheCentreThenTurnsAndSwells) {
  const double entry = open();
  runTo(entry + scenes::credits::kRollMs);
  platform::Group& logo = *credits()->logo();
  EXPECT_DOUBLE_EQ(logo.x, kCentreX);
  // The screen is 320 high, and 1.5 times 320 is 480.
  EXPECT_DOUBLE_EQ(logo.y, 480) << "one and a half screen heights down";
  EXPECT_EQ(logo.numChildren(), 4u);

  runTo(entry + scenes::credits::kRollMs + scenes::credits::kLogoRiseMs / 2);
  // Half way between 480 and 160 is 320.
  EXPECT_NEAR(logo.y, (480 + kCentreY) / 2, 1e-6) << "at an even speed";
  runTo(entry + scenes::credits::kRollMs + scenes::credits::kLogoRiseMs);
  EXPECT_NEAR(logo.y, kCentreY, 1e-6);
  EXPECT_DOUBLE_EQ(logo.xScale, 1);

  runTo(entry + kCutInMs + scenes::credits::kLogoZoomMs - 20);
  EXPECT_LT(logo.rotation, 0);
  EXPECT_GT(logo.xScale, 1);
  // The return begins 10 ms after the cut-in, so the zoom reaches its end while the scene is
  // already leaving. The logo therefore has to stay alive and keep moving during the change.
  runTo(entry + kCutInMs + scenes::credits::kLogoZoomMs);
  EXPECT_NEAR(logo.rotation, -20, 1e-6);
  EXPECT_NEAR(logo.xScale, 5, 1e-6);
  EXPECT_NEAR(logo.yScale, 5, 1e-6);
  EXPECT_NEAR(logo.alpha, 0.8, 1e-6);
}

// --- the silhouettes

TEST_F(CreditsSceneFixture, TwoSilhouettesFlyBeforeTheReturnTheFirstFromTheRightMirrored) {
  const double entry = open();
  platform::Group& layer = *credits()->silhouettes();
  // Starts from the same seed as the scene's stream. The two stay in step just as long as the
  // scene draws one number for a silhouette and uses the stream for nothing else.
  Random replay{kHeightSeed};

  struct Flight {
    double atMs;
    const char* name;
    double startX, xScale;
    bool landsBeforeTheReturn;  // the second is cut short when the scene leaves
  };
  const std::vector<Flight> flights = {
      {scenes::credits::kSilhouetteEveryMs, "silhouette10", 480, -1.7, true},
      {2 * scenes::credits::kSilhouetteEveryMs, "silhouette20", 0, 1.7, false},
  };
  runTo(entry + flights[0].atMs - 1);
  EXPECT_EQ(layer.numChildren(), 0u);
  for (const Flight& f : flights) {
    SCOPED_TRACE(f.name);
    runTo(entry + f.atMs);
    // One child at the second start means that the first silhouette was removed when it landed.
    ASSERT_EQ(layer.numChildren(), 1u) << "the one before has gone";
    const auto* shadow = dynamic_cast<const platform::Image*>(&layer.child(0));
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->name, f.name);
    EXPECT_DOUBLE_EQ(shadow->x, f.startX);
    EXPECT_DOUBLE_EQ(shadow->xScale, f.xScale);
    EXPECT_DOUBLE_EQ(shadow->yScale, 1.7);
    // The draw must be made once per flight and in order, or the later heights no longer match.
    EXPECT_DOUBLE_EQ(shadow->y, static_cast<double>(replay.integer(-200, 520)))
        << "its height is the stream's next draw";
    EXPECT_DOUBLE_EQ(shadow->alpha, 0.9);
    EXPECT_EQ(shadow->fillColor(), platform::Color::black());
    // The fill steps every 30 ms, the last landing on white.
    runTo(entry + f.atMs + scenes::credits::kSilhouetteBrightenMs + 30);
    EXPECT_EQ(shadow->fillColor(), platform::Color::white());
    if (!f.landsBeforeTheReturn) continue;
    // Checked one millisecond before the landing, while the image still exists. It is then almost
    // at the centre, small and all but invisible.
    runTo(entry + f.atMs + scenes::credits::kSilhouetteFlyMs - 1);
    EXPECT_NEAR(shadow->x, kCentreX, 1);
    EXPECT_NEAR(std::abs(shadow->xScale), 0.3, 0.01);
    EXPECT_LT(shadow->alpha, 0.01);
  }
  // The second is the last: the scene leaves before a third is due.
  bool another = false;
  // Runs to just past the time a third silhouette would start. The scene goes away on the way
  // there, so it is looked up again on every frame and may be null.
  while (rt.now() < entry + 3 * scenes::credits::kSilhouetteEveryMs + 1) {
    run(1);
    const scenes::CreditsScene* shown = credits();
    const platform::Group* now = shown ? shown->silhouettes() : nullptr;
    for (std::size_t k = 0; now && k < now->numChildren(); ++k) another |= now->child(k).name != "silhouette20";
  }
  EXPECT_FALSE(another);
  EXPECT_EQ(scenes.currentSceneName(), "menu");
}

TEST(CreditsSceneSilhouettes, PicturesRunTenToEightyFourTimesOverAndOddCountsComeFromTheRight) {
  // The picture is ((count - 1) mod 8 + 1) times 10: count 8 gives 80, and 9 starts over at 10.
  const std::vector<std::pair<int, int>> pictures = {{1, 10}, {2, 20}, {8, 80}, {9, 10}, {16, 80}, {32, 80}};
  for (const auto& [count, picture] : pictures) {
    EXPECT_EQ(scenes::credits::silhouettePicture(count), picture) << count;
    EXPECT_EQ(scenes::credits::silhouetteFromRight(count), count % 2 == 1) << count;
  }
}

// --- the tilt

TEST_F(CreditsSceneFixture, WithoutReadingsTheMapStaysCentredAndAReadingMovesItByTheFormula) {
  const double entry = open();
  platform::Group& map = *credits()->map();
  // Checked at the entry, during the roll and when it ends, so that neither the time nor the
  // logo's start moves the map.
  for (const double at : {0.0, 2500.0, 6000.0}) {
    runTo(entry + at);
    EXPECT_DOUBLE_EQ(map.x, kCentreX) << at;
    EXPECT_DOUBLE_EQ(map.y, kCentreY) << at;
  }
  // Half of full gravity is taken as a quarter of pi, an angle whose sine is about 0.707.
  const double half = std::sin(std::numbers::pi / 4);
  struct TiltCase {
    const char* name;
    double gx, gy, x, y;
  };
  // The axes are crossed: x is 240 + 20 sin(gy pi / 2) and y is 160 + 10 sin(gx pi / 2). Readings
  // are first held to the range -1 to 1; without that, gx -3 would give a sine of +1 and move the
  // map the wrong way. The last case shows that a reading sets the place outright and does not add
  // to the one before.
  const std::vector<TiltCase> cases = {
      {"rolled right", 0, 1, kCentreX + 20, kCentreY},
      {"pitched", 1, 0, kCentreX, kCentreY + 10},
      {"past the limits", -3, -2, kCentreX - 20, kCentreY - 10},
      {"half way", 0.5, -0.5, kCentreX - 20 * half, kCentreY + 10 * half},
      {"level again", 0, 0, kCentreX, kCentreY},
  };
  for (const TiltCase& c : cases) {
    SCOPED_TRACE(c.name);
    // No frame is run: the reading moves the map at once.
    accelerometer.send(c.gx, c.gy);
    EXPECT_NEAR(map.x, c.x, 1e-9);
    EXPECT_NEAR(map.y, c.y, 1e-9);
  }
  EXPECT_DOUBLE_EQ(accelerometer.interval(), 10);
}

TEST_F(CreditsSceneFixture, OnceTheSceneHasLeftReadingsNoLongerReachIt) {
  const double entry = open();
  runTo(entry + 1000);
  // Makes sure the scene had started the service, or finding it stopped at the end would prove
  // nothing.
  ASSERT_TRUE(accelerometer.running());
  tap();
  settle();
  EXPECT_FALSE(accelerometer.running());
  // Stopping the service is not enough, since send() emits regardless. The listener must be gone
  // too, because the accelerometer outlives the scene.
  EXPECT_TRUE(accelerometer.readings.empty());
}

}  // namespace
}  // namespace vostrel::testing
