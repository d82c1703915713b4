// The developer's overlay at the login (--overlay NAME [--overlay-params JSON]) over the game as
// the program builds it: it waits for the login, opens over the scene that stands with its
// parameters, once; an unknown name or parameters that are no JSON object are logged as ERROR
// lines and open nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dev/dev_overlay.hpp"
#include "nav/overlay_params.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

// Long enough for an overlay to have opened, had it not waited.
constexpr double kQuestionStandsMs = 3000;
// The time given to an overlay after the login. The wait before the login is twice as long, so an
// opener that failed to hold back would be caught there.
constexpr double kOverlayOpenMs = 1500;

// The opener is given references into the rig, so it is declared after it and destroyed before it.
class DevOverlayAtLogin : public ::testing::Test {
 protected:
  // Call this before the login. The game and the screens are handed over as calls to be asked when
  // needed, because the opener is made before the root has started; the scenes and the toolkit are
  // already there to be passed directly.
  void watchFor(dev::DevOverlayAsk ask) {
    opener = std::make_unique<dev::DevOverlayOpener>(
        std::move(ask), dev::DevOverlayUses{.runtime = rig.runtime,
                                            .game = [this] { return rig.root.game(); },
                                            .screens = [this] { return rig.root.screens(); },
                                            .scenes = rig.root.scenes(),
                                            .ui = rig.root.ui()});
  }
  // The root's start and the title's account, up to the login and the title standing.
  void logIn() {
    // The qualified name picks the base rig's start. The first test has already called it when it
    // gets here, so the call must also work on a root that is under way.
    rig.AppRootRig::start();
    rig.logIn();
    ASSERT_TRUE(rig.game().loggedIn());
    rig.run(kOverlayOpenMs);
  }
  // Gives an empty name when no overlay is open, so a test can compare without checking the
  // pointer first.
  std::string overlayName() {
    return rig.root.scenes().overlay() ? rig.root.scenes().overlayName() : std::string();
  }
  // Counts instead of searching, so that a second opening or a repeated message shows up as 2.
  long linesWith(const std::string& start, const std::string& part) {
    return std::ranges::count_if(rig.log.lines, [&](const std::string& line) {
      return line.starts_with(start) && line.find(part) != std::string::npos;
    });
  }

  ScreenRig rig;
  std::unique_ptr<dev::DevOverlayOpener> opener;
};

TEST_F(DevOverlayAtLogin, OpensOnceLoggedInOverTheSceneThatStandsWithItsParameters) {
  watchFor({.name = "agencyTop", .params = R"({"from": "the command line", "rank": 10})"});
  // The title's first question (the game network's offer) holds the account back.
  rig.AppRootRig::start();
  // Steps until the first question is open. Running into the limit ends the loop as well, and the
  // ASSERT after it tells the two apart.
  for (double waited = 0; !rig.root.ui().dialogs().anyOpen() && waited < AppRootRig::kStartLimitMs;
       waited += AppRootRig::kStepMs) {
    rig.run(AppRootRig::kStepMs);
  }
  ASSERT_TRUE(rig.root.ui().dialogs().anyOpen());
  // The question is left unanswered on purpose: the login cannot go on, and the opener has plenty
  // of time to open too early.
  rig.run(kQuestionStandsMs);
  ASSERT_FALSE(rig.game().loggedIn());
  EXPECT_EQ(overlayName(), "") << "nothing opens before the login";
  EXPECT_FALSE(opener->finished());

  logIn();
  EXPECT_EQ(overlayName(), "agencyTop");
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "top") << "over the title, which stays";
  const OverlayParamsRef params = overlayParamsOf(*rig.root.scenes().overlay());
  ASSERT_NE(params, nullptr);
  // The null default makes a missing key fail the comparison, since null equals neither the text
  // nor the number.
  EXPECT_EQ(params->data.value("from", Json()), "the command line");
  EXPECT_EQ(params->data.value("rank", Json()), 10);
  EXPECT_TRUE(opener->finished());
  EXPECT_EQ(linesWith("SYSTEM ", "opens\tagencyTop"), 1);

  // The game is still logged in after the closing, so the condition that opened the overlay holds
  // again. The unchanged count of 1 shows that the opener acts once, not whenever the condition is
  // met.
  rig.game().hideOverlay();
  rig.settle();
  EXPECT_EQ(overlayName(), "") << "closed, it is not opened again";
  EXPECT_EQ(linesWith("SYSTEM ", "opens\tagencyTop"), 1);
  EXPECT_EQ(linesWith("ERROR ", "dev overlay"), 0);
}

TEST_F(DevOverlayAtLogin, WithoutParametersItsRecordHoldsOnlyWhatNavigationAdds) {
  watchFor({.name = "agencyTop"});
  logIn();
  ASSERT_EQ(overlayName(), "agencyTop");
  const OverlayParamsRef params = overlayParamsOf(*rig.root.scenes().overlay());
  ASSERT_NE(params, nullptr);
  // Compares the whole record, so any further key added on the way would fail here. The overlay's
  // name is the single entry.
  EXPECT_EQ(params->data, (Json{{"overlayName", "agencyTop"}}));
}

TEST(DevOverlayRefusals, AnUnknownNameOrParametersThatAreNoObjectAreLoggedAndOpenNothing) {
  // The first two rows fail on the name, the other three on the parameters. An empty parameter
  // string is not the same as none: it is parsed and refused, whereas absent parameters are
  // accepted.
  const struct {
    dev::DevOverlayAsk ask;
    std::string logged;
  } cases[] = {
      {{.name = "nosuch"}, "--overlay: no overlay named \"nosuch\"; known: "},
      {{.name = "top"}, "--overlay: no overlay named \"top\"; known: "},  // a scene
      {{.name = "agencyTop", .params = "[1, 2]"}, "--overlay-params must be a JSON object, not array"},
      {{.name = "agencyTop", .params = "{\"rank\": }"}, "--overlay-params is not JSON: "},
      {{.name = "agencyTop", .params = ""}, "--overlay-params is not JSON: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ask.name + " " + c.ask.params.value_or("(none)"));
    // A new rig for each row keeps the error lines apart; with a shared one the count of 1 below
    // would hold for the first row alone.
    ScreenRig rig;
    dev::DevOverlayOpener opener(
        c.ask, dev::DevOverlayUses{.runtime = rig.runtime,
                                   .game = [&rig] { return rig.root.game(); },
                                   .screens = [&rig] { return rig.root.screens(); },
                                   .scenes = rig.root.scenes(),
                                   .ui = rig.root.ui()});
    rig.AppRootRig::start();
    rig.logIn();
    rig.run(kOverlayOpenMs);
    // A refusal finishes the opener just as an opening does, so it does not try again and log the
    // same line on later frames.
    EXPECT_TRUE(opener.finished());
    EXPECT_EQ(rig.root.scenes().overlay(), nullptr);
    const std::vector<std::string> errors = rig.errors();
    ASSERT_EQ(errors.size(), 1u) << "one line, once";
    EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    // The rows about a wrong name list the known overlays; the parameter rows have no such list to
    // look at.
    if (c.logged.find("known") != std::string::npos) {
      EXPECT_NE(errors[0].find("agencyTop"), std::string::npos) << "the known overlays: " << errors[0];
      // The commas make this look for a whole entry, so that "agencyTop" in the list is not taken
      // for the scene "top".
      EXPECT_EQ(errors[0].find(", top,"), std::string::npos) << "scenes are not overlays: " << errors[0];
    }
  }
}

TEST(DevOverlayRefusals, OnlyADeveloperBuildOpensOne) {
  // The result is the refusal's text, and an empty string means that the overlay may be opened.
  EXPECT_EQ(dev::checkDevOverlay(true), "--overlay is for developer builds only");
  EXPECT_EQ(dev::checkDevOverlay(false), "");
}

}  // namespace
}  // namespace vostrel::app::testing
