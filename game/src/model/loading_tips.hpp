#pragma once
// The loading-tips banner shown while a mission loads: the mission's own hint, or one of the
// numbered general tips, over the effects library's banner strip, with "now loading..." near
// the top of the screen. The frame handler keeps it in front of everything while it shows.
#include "core/random.hpp"
#include "fx/effects.hpp"
#include "platform/display/group.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "ui/ui.hpp"

namespace vostrel {

struct LoadingTipsUses {
  platform::Runtime& runtime;
  fx::Effects& effects;
  ui::Ui& ui;
  Random& random;  // the cosmetic stream: which general tip
};

class LoadingTips {
 public:
  static constexpr int kTipCount = 32;  // the text table's "Tip:1" to "Tip:32"
  static constexpr double kAboveBottom = 85;
  static constexpr double kBannerHeight = 64;
  static constexpr double kFadeOutMs = 500;

  explicit LoadingTips(LoadingTipsUses uses) : uses_(uses) {}
  ~LoadingTips();
  LoadingTips(const LoadingTips&) = delete;
  LoadingTips& operator=(const LoadingTips&) = delete;

  // `mission`: a mission entry; its "hint" names the tip's text, else a general tip is drawn.
  // Nothing happens while a banner shows.
  void showTips(const platform::Json& mission = platform::Json::object());
  // Fades the banner out and removes it; a new one may show at once.
  void hideTips();
  // Brings the banner in front of everything, when one shows.
  void toFront();

  platform::Group* tipsGroup() const { return group_.get(); }

 private:
  LoadingTipsUses uses_;
  platform::Ref<platform::Group> group_;
};

}  // namespace vostrel
