// Token fading on the token layer: the first child (the hidden wave token) is never touched, the
// token left out stays bright but marked, and one unfade restores every token.
#include <gtest/gtest.h>

#include "battle/view/token_fading_view.hpp"
#include "platform/display/shapes.hpp"

namespace vostrel::testing {
namespace {

TEST(TokenFading, OnTheTokenLayerTheWaveTokenStaysAndTheOneLeftOutIsBrightButMarked) {
  platform::Stage stage;
  platform::Group& layer = stage.add<platform::Group>();
  platform::Rect& wave = layer.add<platform::Rect>(10, 10);
  wave.alpha = 0;
  platform::Rect& a = layer.add<platform::Rect>(10, 10);
  platform::Rect& b = layer.add<platform::Rect>(10, 10);
  battle::TokenLayerFading tokens{layer};
  battle::TokenFading fading{tokens};

  EXPECT_EQ(tokens.fadeOf(wave), nullptr);
  fading.fadeTokens(tokens.fadeOf(b));
  EXPECT_EQ(wave.alpha, 0);
  EXPECT_EQ(a.alpha, battle::TokenFading::kFadedAlpha);
  EXPECT_EQ(b.alpha, 1);
  EXPECT_TRUE(tokens.isFaded(a));
  EXPECT_TRUE(tokens.isFaded(b));
  EXPECT_FALSE(tokens.isFaded(wave));

  fading.unfadeTokens();
  EXPECT_EQ(a.alpha, 1);
  EXPECT_EQ(b.alpha, 1);
  EXPECT_FALSE(tokens.isFaded(a));
  EXPECT_FALSE(tokens.isFaded(b));

  b.removeSelf();  // a token that left the board is forgotten
  fading.switchFadeTokens();
  EXPECT_EQ(a.alpha, battle::TokenFading::kFadedAlpha);
  fading.switchFadeTokens();
  EXPECT_EQ(a.alpha, 1);
}

}  // namespace
}  // namespace vostrel::testing
