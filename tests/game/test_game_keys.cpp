// The key routing: the releases of enter, back and escape reach a trap, else the open overlay,
// and are always consumed; everything else goes on. Traps take one slot per key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/game_keys.hpp"
#include "platform/events.hpp"

namespace vostrel {
namespace {

using platform::KeyPhase;

struct Routed {
  std::vector<std::string> calls;  // "back trap", "confirm trap", "overlay"
};

class GameKeysTest : public ::testing::Test {
 protected:
  // A whole key press as the window sends it: the result of the release.
  bool pressKey(const std::string& key) {
    events.dispatchKey(key, KeyPhase::Down);
    return events.dispatchKey(key, KeyPhase::Up);
  }
  GameKeysTest() {
    keys.setOverlayDone([this] { routed.calls.push_back("overlay"); });
  }
  void trapBoth() {
    keys.trapBackButton([this] { routed.calls.push_back("back trap"); });
    keys.trapConfirmButton([this] { routed.calls.push_back("confirm trap"); });
  }
  platform::Events events;
  GameKeys keys{events};
  Routed routed;
};

struct KeyCase {
  const char* key;
  KeyPhase phase;
  bool trapped;
  bool backActive;
  bool consumed;
  std::vector<std::string> calls;
};

TEST_F(GameKeysTest, RoutesKeyReleasesToTheTrapElseTheOverlay) {
  const std::vector<KeyCase> cases = {
      {"enter", KeyPhase::Up, true, true, true, {"confirm trap"}},
      {"enter", KeyPhase::Up, false, true, true, {"overlay"}},
      {"back", KeyPhase::Up, true, true, true, {"back trap"}},
      {"escape", KeyPhase::Up, true, true, true, {"back trap"}},
      {"back", KeyPhase::Up, false, true, true, {"overlay"}},
      {"back", KeyPhase::Up, true, false, true, {}},  // inactive back: consumed, nothing runs
      {"enter", KeyPhase::Up, true, false, true, {"confirm trap"}},
      {"back", KeyPhase::Down, true, true, false, {}},  // presses go on to other listeners
      {"enter", KeyPhase::Down, true, true, false, {}},
      {"a", KeyPhase::Up, true, true, false, {}},
      {"deleteBack", KeyPhase::Up, true, true, false, {}},
  };
  for (const KeyCase& c : cases) {
    keys.releaseBackAndConfirmButton();
    if (c.trapped) trapBoth();
    keys.setBackButtonActive(c.backActive);
    routed.calls.clear();
    const bool consumed =
        c.phase == KeyPhase::Up ? pressKey(c.key) : events.dispatchKey(c.key, c.phase);
    EXPECT_EQ(consumed, c.consumed) << c.key;
    EXPECT_EQ(routed.calls, c.calls) << c.key << (c.phase == KeyPhase::Up ? " up" : " down");
  }
}

TEST_F(GameKeysTest, WithNeitherTrapNorOverlayTheReleaseIsStillConsumed) {
  keys.setOverlayDone({});
  EXPECT_TRUE(pressKey("back"));
  EXPECT_TRUE(pressKey("enter"));
}

TEST_F(GameKeysTest, AReleaseWhosePressAModalLayerTookIsSwallowedWithoutActing) {
  trapBoth();
  // The device's alert listens first and closes on the press.
  bool modalOpen = true;
  events.modalKey.add([&](const platform::KeyEvent& e) {
    if (!modalOpen) return false;
    if (e.phase == KeyPhase::Down) modalOpen = false;
    return true;
  });
  EXPECT_TRUE(pressKey("enter"));
  EXPECT_TRUE(routed.calls.empty());
  EXPECT_TRUE(pressKey("enter"));  // the next whole press is ours again
  EXPECT_EQ(routed.calls, std::vector<std::string>{"confirm trap"});
}

TEST_F(GameKeysTest, ANewTrapReplacesTheOldAndReleasingTheOldLeavesTheNewInPlace) {
  const TrapId first = keys.trapBackAndConfirmButton([this] { routed.calls.push_back("first"); });
  keys.trapBackButton([this] { routed.calls.push_back("second"); });
  keys.releaseTrap(first);  // the first still held enter only
  EXPECT_TRUE(keys.hasBackTrap());
  EXPECT_FALSE(keys.hasConfirmTrap());
  pressKey("back");
  pressKey("enter");
  EXPECT_EQ(routed.calls, (std::vector<std::string>{"second", "overlay"}));
}

TEST_F(GameKeysTest, ReleasingBothClearsThemWhoeverSetThem) {
  keys.trapBackButton([] {});
  keys.trapConfirmButton([] {});
  keys.releaseBackAndConfirmButton();
  EXPECT_FALSE(keys.hasBackTrap());
  EXPECT_FALSE(keys.hasConfirmTrap());
  keys.trapBackAndConfirmButton([] {});
  keys.releaseBackButton();
  EXPECT_FALSE(keys.hasBackTrap());
  EXPECT_TRUE(keys.hasConfirmTrap());
  keys.releaseConfirmButton();
  EXPECT_FALSE(keys.hasConfirmTrap());
}

TEST_F(GameKeysTest, ATrapMayReleaseItselfAndSetAnotherWhileItRuns) {
  // What a dialog does when the key answers it: it closes and another may open at once.
  int runs = 0;
  TrapId id;
  id = keys.trapBackAndConfirmButton([&] {
    ++runs;
    keys.releaseTrap(id);
    keys.trapBackButton([this] { routed.calls.push_back("next"); });
  });
  pressKey("back");
  pressKey("back");
  pressKey("enter");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(routed.calls, (std::vector<std::string>{"next", "overlay"}));
}

TEST_F(GameKeysTest, AnIdFromTheKeysOfAnEarlierGameReleasesNothingOfTheNext) {
  // A dialog trapped the keys of the Game before a reboot and is answered after it: it takes
  // back its id from the new Game's keys, which must keep the trap set since.
  platform::Events channel;
  auto before = std::make_unique<GameKeys>(channel);
  const TrapId old = before->trapBackAndConfirmButton([] {});
  before.reset();
  GameKeys after{channel};
  int calls = 0;
  after.trapBackAndConfirmButton([&] { ++calls; });
  after.releaseTrap(old);
  EXPECT_TRUE(after.hasBackTrap());
  EXPECT_TRUE(after.hasConfirmTrap());
  channel.dispatchKey("enter", KeyPhase::Down);
  channel.dispatchKey("enter", KeyPhase::Up);
  EXPECT_EQ(calls, 1);
}

TEST_F(GameKeysTest, StopsListeningWhenDestroyed) {
  platform::Events channel;
  auto owned = std::make_unique<GameKeys>(channel);
  int calls = 0;
  owned->trapConfirmButton([&] { ++calls; });
  owned.reset();
  channel.dispatchKey("enter", KeyPhase::Down);
  EXPECT_FALSE(channel.dispatchKey("enter", KeyPhase::Up));  // nobody left to consume it
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace vostrel
