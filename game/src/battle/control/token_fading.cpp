/*
 * Dims or restores the listed tokens in one pass and remembers which came last, so the switch can
 * reverse it.
 */
#include "battle/control/token_fading.hpp"

namespace vostrel::battle {

void TokenFading::fadeTokens(FadingToken* keep) {
  for (FadingToken* token : tokens_.fadingTokens()) token->setFadeLook(kFadedAlpha, true, false);
  // Must follow the loop, which has just dimmed this token too.
  if (keep) keep->setFadeLook(1, true, false);
  faded_ = true;
}

void TokenFading::unfadeTokens() {
  for (FadingToken* token : tokens_.fadingTokens()) token->setFadeLook(1, false, true);
  faded_ = false;
}

void TokenFading::switchFadeTokens(FadingToken* keep) {
  if (faded_) {
    unfadeTokens();
  } else {
    fadeTokens(keep);
  }
}

}  // namespace vostrel::battle
