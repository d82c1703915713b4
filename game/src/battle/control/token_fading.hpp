#pragma once
// Token fading: every unit on the board, or every unit but one, dimmed to focus attention,
// its touch area off while faded. The tokens behind the board and the hidden wave token are
// never faded.
#include <vector>

namespace vostrel::battle {

class FadingToken {
 public:
  virtual ~FadingToken() = default;
  // The token's alpha, its `faded` mark (no tool tip while set) and whether its touch area
  // takes touches.
  virtual void setFadeLook(double alpha, bool faded, bool touchable) = 0;
};

// The board's tokens in the token layer, the wave token left out.
class FadingTokens {
 public:
  virtual ~FadingTokens() = default;
  virtual std::vector<FadingToken*> fadingTokens() const = 0;
};

class TokenFading {
 public:
  static constexpr double kFadedAlpha = 0.5;

  explicit TokenFading(const FadingTokens& tokens) : tokens_(tokens) {}

  // The one left out is shown at full alpha but keeps the mark and its touch area off.
  void fadeTokens(FadingToken* keep = nullptr);
  void unfadeTokens();
  void switchFadeTokens(FadingToken* keep = nullptr);
  bool faded() const { return faded_; }

 private:
  const FadingTokens& tokens_;
  bool faded_ = false;
};

}  // namespace vostrel::battle
