// The blood filter's single heartbeat from show to hide, and token fading: all tokens or all
// but one dimmed with their touch areas off, restored by one unfade, switched back and forth.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/control/blood_filter.hpp"
#include "battle/control/token_fading.hpp"

namespace vostrel::testing {
namespace {

// Counts heartbeat starts and stops so the BloodFilter tests can see which show and hide calls
// reach the view. The fading tests work the same way: TokenFading reaches its tokens through a
// fake layer, and the tests read back what each token was last told. Both controls keep a state of
// their own, and the tests check it next to the effects.
class CountingHeartbeat : public battle::BloodFilterView {
 public:
  void startHeartbeat() override { ++starts; }
  void stopHeartbeat() override { ++stops; }
  int starts = 0, stops = 0;
};

TEST(BloodFilter, AWeakHeroOnATrapRunsOneFilterAndTheCommitStopsIt) {
  CountingHeartbeat view;
  battle::BloodFilter filter{view};
  filter.show();  // the weak hero's turn starts
  // Shows are not counted up: the second starts nothing, and the single hide below ends the filter
  // for both.
  filter.show();  // it ends its move on a trap
  EXPECT_EQ(view.starts, 1);
  EXPECT_TRUE(filter.running());
  filter.hide();  // the turn's commit
  EXPECT_EQ(view.stops, 1);
  EXPECT_FALSE(filter.running());
  filter.show();
  EXPECT_EQ(view.starts, 2);
}

TEST(BloodFilter, HideWithNoneRunningDoesNothing) {
  CountingHeartbeat view;
  battle::BloodFilter filter{view};
  filter.hide();
  filter.hide();
  EXPECT_EQ(view.stops, 0);
}

struct FakeToken : battle::FadingToken {
  void setFadeLook(double a, bool f, bool t) override {
    alpha = a;
    faded = f;
    touchable = t;
  }
  // Compares the three look values, so a copy of the tokens taken before a fade can be checked
  // against them afterwards.
  bool operator==(const FakeToken& o) const {
    return alpha == o.alpha && faded == o.faded && touchable == o.touchable;
  }
  double alpha = 1;
  bool faded = false;
  bool touchable = true;
};

class FakeTokenLayer : public battle::FadingTokens {
 public:
  explicit FakeTokenLayer(std::size_t count) : tokens(count) {}
  std::vector<battle::FadingToken*> fadingTokens() const override {
    std::vector<battle::FadingToken*> all;
    // The method is const but the callers must change the tokens, hence the cast. The pointers
    // lead into the vector and hold only while it is not resized.
    for (const FakeToken& t : tokens) all.push_back(const_cast<FakeToken*>(&t));
    return all;
  }
  std::vector<FakeToken> tokens;
};

TEST(TokenFading, FadeWithOneLeftOutDimsTheRestAndKeepsEveryTouchAreaOff) {
  FakeTokenLayer layer{3};
  battle::TokenFading fading{layer};
  // The token left out is named by its address in the layer. It keeps alpha 1, yet it too is
  // marked faded and loses its touch area.
  fading.fadeTokens(&layer.tokens[1]);
  EXPECT_TRUE(fading.faded());
  EXPECT_EQ(layer.tokens[0].alpha, battle::TokenFading::kFadedAlpha);
  EXPECT_EQ(layer.tokens[1].alpha, 1);
  for (const FakeToken& t : layer.tokens) {
    EXPECT_TRUE(t.faded);
    EXPECT_FALSE(t.touchable);
  }
}

TEST(TokenFading, UnfadeAfterAFadeThatLeftOneOutRestoresEveryToken) {
  FakeTokenLayer layer{3};
  const std::vector<FakeToken> before = layer.tokens;
  battle::TokenFading fading{layer};
  fading.fadeTokens(&layer.tokens[2]);
  // Unfade is not told which token was left out, so it has to restore that one as well.
  fading.unfadeTokens();
  EXPECT_FALSE(fading.faded());
  EXPECT_EQ(layer.tokens, before);
}

TEST(TokenFading, TwoSwitchesReturnTheBoardToItsFirstState) {
  FakeTokenLayer layer{4};
  const std::vector<FakeToken> before = layer.tokens;
  battle::TokenFading fading{layer};
  fading.switchFadeTokens();
  EXPECT_TRUE(fading.faded());
  // The last of four tokens is dimmed too: a switch leaves none out.
  EXPECT_EQ(layer.tokens[3].alpha, battle::TokenFading::kFadedAlpha);
  fading.switchFadeTokens();
  EXPECT_EQ(layer.tokens, before);
}

}  // namespace
}  // namespace vostrel::testing
