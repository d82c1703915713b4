#pragma once
// Token fading on the display: the children of the scene's token layer, all but the first (the
// hidden wave token), as the fading rules see them. A faded token is dimmed, carries the faded
// mark (it shows no tool tip) and its unit's touch area takes no touches.
#include <map>
#include <memory>
#include <vector>

#include "battle/control/token_fading.hpp"
#include "platform/display/group.hpp"

namespace vostrel::battle {

class LayerTokenFade final : public FadingToken {
 public:
  explicit LayerTokenFade(platform::DisplayObject& token) : token_(&token) {}
  void setFadeLook(double alpha, bool faded, bool touchable) override;
  bool faded() const { return faded_; }

 private:
  platform::Ref<platform::DisplayObject> token_;
  bool faded_ = false;
};

class TokenLayerFading final : public FadingTokens {
 public:
  explicit TokenLayerFading(platform::Group& tokensView) : layer_(&tokensView) {}

  std::vector<FadingToken*> fadingTokens() const override;
  // The fade of one token of the layer (the one an inspection leaves out); none for the wave
  // token or an object not in the layer.
  FadingToken* fadeOf(const platform::DisplayObject& token) const;
  bool isFaded(const platform::DisplayObject& token) const;

 private:
  LayerTokenFade& entry(platform::DisplayObject& token) const;

  platform::Ref<platform::Group> layer_;
  // One fade per token seen, dropped once its token has left the display.
  mutable std::map<const platform::DisplayObject*, std::pair<platform::Ref<platform::DisplayObject>,
                                                            std::unique_ptr<LayerTokenFade>>>
      fades_;
};

}  // namespace vostrel::battle
