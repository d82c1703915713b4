// The tutorial cards on the stepped clock: their stack, the fade-in before they hear taps and
// keys, and the one flight off that a tap, a key or close() starts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fx/tutorial_cards.hpp"
#include "services/game_keys.hpp"
#include "services/null_audio.hpp"
#include "util/patches_tags.hpp"
#include "platform/device/alerts.hpp"
#include "platform/events.hpp"
#include "core/random.hpp"
#include "support/capture.hpp"
#include "test_fx_effects_rig.hpp"
#include "ui/ui.hpp"

namespace vostrel::fx {
namespace {

using platform::TouchPhase;

class FxTutorialCards : public ::testing::Test, protected testing::EffectsRig {
 protected:
  // Puts its own counter in onComplete, replacing any callback in the options, so tests read
  // completes instead.
  TutorialCards& show(TutorialOptions options = {}) {
    options.onComplete = [this] { ++completes; };
    return playTutorial(effects, ui, keys, std::move(options));
  }
  // Each tap is a whole touch with a fresh id, so it cannot be taken for part of an earlier one.
  void tap() {
    ++touchId;
    runtime.injectTouch(touchId, TouchPhase::Began, 240, 160);
    runtime.injectTouch(touchId, TouchPhase::Ended, 240, 160);
  }
  void press(const std::string& key) {
    runtime.events().dispatchKey(key, platform::KeyPhase::Down);
    runtime.events().dispatchKey(key, platform::KeyPhase::Up);
  }
  // Past the fade-in and the shield's fade-out after it.
  void waitUntilUp() { runtime.advance(500 + 300 + 40); }
  bool shielded() const { return ui.isShowShield(ui::kDefaultShield); }
  // Reads the path recorded when the card was made, which is there even when the art is missing. A
  // null card or one without a tag gives an empty string, so a search in it fails the test.
  static std::string picture(const platform::DisplayObject* card) {
    const CreationTag* tag = card ? creationTag(*card) : nullptr;
    return tag ? tag->texture : std::string();
  }

  platform::testing::LogCapture quiet{"nothing"};  // missing art is expected here
  platform::device::DesktopAlerts alerts{runtime};
  Random random{11};
  dorvex::NullAudio audio;
  GameKeys keys{runtime.events()};
  // Must stay below alerts, random, audio and keys: members are built in the order they are
  // declared, and ui is given all four.
  ui::Ui ui{ui::Services{runtime, assets, alerts, random, audio, keys}};
  int completes = 0;
  platform::TouchId touchId = 0;
};

TEST_F(FxTutorialCards, TwoPlainCardsLieUnderTheCardWithThePicture) {
  TutorialCards& cards = show({.type = "tutorialAttack", .text = "Drag to aim"});
  EXPECT_NE(picture(cards.card(0)).find("assets/tutorial/tutorial.png"), std::string::npos);
  EXPECT_NE(picture(cards.card(1)).find("assets/tutorial/tutorial.png"), std::string::npos);
  // The type names the picture on the top card. The plain cards' path is not part of this one, so
  // the checks tell the two kinds apart.
  EXPECT_NE(picture(cards.card(2)).find("assets/tutorial/tutorialAttack.png"), std::string::npos);
  ASSERT_NE(cards.text(), nullptr);
  EXPECT_EQ(cards.text()->text(), "Drag to aim");
  EXPECT_EQ(cards.text()->rotation, cards.card(2)->rotation);
  // Each later one on top, the text over them all.
  const std::size_t first = cards.indexOf(*cards.card(0));
  EXPECT_EQ(cards.indexOf(*cards.card(1)), first + 1);
  EXPECT_EQ(cards.indexOf(*cards.card(2)), first + 2);
  EXPECT_EQ(cards.indexOf(*cards.text()), first + 3);
  for (int i = 0; i < 3; ++i) {
    const double turn = cards.card(i)->rotation;
    // The limit shrinks up the stack: 15 degrees for the bottom card, 10 for the middle and 5 for
    // the top. Turns are whole degrees.
    EXPECT_LE(std::abs(turn), 15 - 5 * i) << i;
    EXPECT_EQ(turn, std::round(turn)) << i;
  }
}

TEST_F(FxTutorialCards, TapsAndKeysAreHeardOnlyOnceTheCardsHaveFadedIn) {
  TutorialCards& cards = show();
  EXPECT_TRUE(shielded());
  EXPECT_DOUBLE_EQ(cards.alpha, 0);
  // The fade-in takes 500 ms, so at 400 ms neither the tap nor the key may close the cards.
  runtime.advance(400);
  EXPECT_FALSE(keys.hasBackTrap());
  tap();  // the shield takes it
  press("back");
  EXPECT_FALSE(cards.closing());

  // Now at 540 ms, past the end of the fade-in. The key traps are set, and the shield no longer
  // counts as shown although it is still fading.
  runtime.advance(140);
  EXPECT_DOUBLE_EQ(cards.alpha, 1);
  EXPECT_FALSE(shielded());  // fading out
  EXPECT_TRUE(keys.hasBackTrap());
  EXPECT_TRUE(keys.hasConfirmTrap());
  press("enter");
  EXPECT_TRUE(cards.closing());
  // Both traps are released at the key press itself, before the cards have flown, and the shield
  // is back up to cover the flight.
  EXPECT_FALSE(keys.hasBackTrap());
  EXPECT_FALSE(keys.hasConfirmTrap());
  EXPECT_TRUE(shielded());
}

enum class Way { Tap, Close, Key };

// One way of closing the cards. The name becomes the end of the test's name, so it must be unique
// and hold only letters, digits or underscores.
struct Dismissal {
  const char* name;
  Way way;
  bool withText;
};

class FxTutorialDismissal : public FxTutorialCards,
                            public ::testing::WithParamInterface<Dismissal> {
 protected:
  // Performs the closing action of the current case. A tap or key works only after the fade-in, so
  // callers wait for that first.
  void dismiss(TutorialCards& cards) {
    switch (GetParam().way) {
      case Way::Tap: tap(); break;
      case Way::Close: cards.close(); break;
      case Way::Key: press("back"); break;
    }
  }
};

TEST_P(FxTutorialDismissal, FliesTheCardsOffAndCompletesOnce) {
  TutorialOptions options;
  // Without text there is no fourth object to fly, and the closing must still finish.
  if (GetParam().withText) options.text = "Tap the enemy";
  TutorialCards& cards = show(options);
  // These references turn empty when their objects are removed, so they can be asked after the
  // cards are gone.
  platform::Ref<TutorialCards> ref(cards);
  platform::Ref<platform::Image> top(cards.card(2));
  waitUntilUp();
  dismiss(cards);

  // Partway through the 300 ms flight, three more attempts to close are made. If one restarted it,
  // the cards would still be there at 310 ms, and if one counted again, completes would pass 1.
  runtime.advance(200);
  tap();
  cards.close();
  press("enter");
  runtime.advance(110);  // 300 ms of flight and fade
  ASSERT_FALSE(ref);
  EXPECT_FALSE(top);
  EXPECT_FALSE(shielded());
  EXPECT_EQ(completes, 1);
  tap();
  runtime.advance(500);
  EXPECT_EQ(completes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fx, FxTutorialDismissal,
    ::testing::Values(Dismissal{"Tap", Way::Tap, true}, Dismissal{"Close", Way::Close, true},
                      Dismissal{"Key", Way::Key, true},
                      Dismissal{"TapWithoutText", Way::Tap, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FxTutorialCards, TheCardsFlyToTheirPlacesAboveTheScreen) {
  TutorialCards& cards = show({.text = "Tap the enemy"});
  waitUntilUp();
  const std::array<platform::DisplayObject*, 4> flying = {cards.card(0), cards.card(1),
                                                          cards.card(2), cards.text()};
  // The targets are measured from the screen's middle, (240, 160). The plain cards part 75 to each
  // side and rise 300, ending at y = -140, while the picture card and its text rise 450 together,
  // to y = -290.
  const platform::Point targets[] = {{240 - 75, 160 - 300}, {240 + 75, 160 - 300},
                                     {240, 160 - 450}, {240, 160 - 450}};
  // The starting places are read before close(), because the tolerance below depends on how far
  // each object travels.
  std::vector<platform::Point> starts;
  for (const auto* object : flying) starts.push_back({object->x, object->y});
  cards.close();
  // The positions have to be read before the flight ends, since the cards are removed then and
  // these plain pointers would no longer be valid.
  runtime.advance(300 - 34);  // the last frame before they land: the sine has all but ended
  for (std::size_t i = 0; i < flying.size(); ++i) {
    const platform::Point to = targets[i];
    // Allows 5% of the distance, so 22.5 for a move of 450. The added 0.01 keeps a small tolerance
    // when an object has no distance to cover along an axis.
    EXPECT_NEAR(flying[i]->x, to.x, 0.05 * std::abs(to.x - starts[i].x) + 0.01) << i;
    EXPECT_NEAR(flying[i]->y, to.y, 0.05 * std::abs(to.y - starts[i].y) + 0.01) << i;
  }
  EXPECT_LE(std::abs(cards.card(0)->rotation), 20);
}

TEST_F(FxTutorialCards, ClosingDuringTheFadeInNeverTrapsTheKeys) {
  TutorialCards& cards = show();
  platform::Ref<TutorialCards> ref(cards);
  // Closes at 200 ms of the 500 ms fade-in. The next 1000 ms pass the moment the traps would have
  // been set, so a fade-in that still finished its work would leave the keys trapped with no cards
  // to release them.
  runtime.advance(200);
  cards.close();
  runtime.advance(1000);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(keys.hasBackTrap());
  EXPECT_FALSE(shielded());
  EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace vostrel::fx
