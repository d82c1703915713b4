#pragma once
// The phase banner of the battle: a tilted title card that slams in over TV static at the
// start of a wave, at victory and at failure (and blank, without static, behind each reward
// pop-up). It blocks touches from the call until it has closed.
//
// Its life: waiting out the delay, growing, fully shown (the title flickering, the glow
// breathing), closing (200 ms), closed (shield hidden, group removed, static fading out over
// 600 ms, onComplete called).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fx/effects.hpp"
#include "fx/post_effects.hpp"
#include "platform/display/image.hpp"
#include "platform/steps.hpp"
#include "ui/ui.hpp"

namespace vostrel::fx {

inline constexpr std::string_view kPhaseBannerShield = "phaseBanner_shield";

struct PhaseBannerOptions {
  // Initialised so that designated initialisers may leave any of them out.
  // Image id of class "base" for the title and its glow; none shows "phaseBannerNone" without
  // the ray.
  std::optional<std::string> bannerName{};
  double delay = 0;        // ms before the banner comes up
  bool autoClose = true;   // closes by itself 2000 ms after it is fully shown
  bool noStatic = false;   // no TV static over the base
  // After the banner has closed; an error it raises is logged and goes no further.
  std::function<void()> onComplete{};
};

class PhaseBanner : public platform::Group {
 public:
  PhaseBanner(Effects& effects, ui::Ui& ui, PhaseBannerOptions options);

  // Fully shown: closes now. Before that it only asks for the closing that comes 2000 ms
  // after the banner is fully shown, even when autoClose is off. Once closing, does nothing.
  void close();

  bool fullyShown() const { return shown_; }
  bool closing() const { return closing_; }

  // The plate, ray, glow and title, once made (null before the delay is over, and once gone).
  // The ray is an empty group when there is no banner name.
  platform::Image* back() const { return back_.get(); }
  platform::DisplayObject* ray() const { return ray_.get(); }
  platform::Image* glow() const { return glow_.get(); }
  platform::Image* title() const { return title_.get(); }
  // The static over the base, held apart from the banner; null without one or once ended.
  PostEffect* staticLayer() const { return static_.get(); }

 private:
  friend PhaseBanner& showPhaseBanner(Effects&, ui::Ui&, platform::Group&, PhaseBannerOptions);

  // The banner's life as one sequence: the delay, the steps below in turn, the closing time.
  void begin();
  void comeUp(platform::StepDone grown);
  void plateGrown(platform::StepDone titled);
  // Waits for close(), which calls closeNow.
  void showFully(platform::StepDone closeNow);
  void shutDown();
  void finish();

  Effects& effects_;
  ui::Ui& ui_;
  PhaseBannerOptions options_;
  bool closeAsked_ = false;
  bool shown_ = false;
  bool closing_ = false;
  platform::Ref<platform::Image> back_;
  platform::Ref<platform::DisplayObject> ray_;
  platform::Ref<platform::Image> glow_;
  platform::Ref<platform::Image> title_;
  platform::Ref<PostEffect> static_;
  platform::TweenHandle staticFadeIn_;
  // All three end with the banner's lifetime.
  platform::Steps steps_{lifetime().watch()};
  platform::Steps raySteps_{lifetime().watch()};   // comes up, then flares out
  platform::Steps glowSteps_{lifetime().watch()};  // grows, settles, then breathes
  std::optional<platform::StepDone> closeNow_;     // while fully shown
};

// Lays the static over `base` (unless noStatic), shows the shield "phaseBanner_shield" and
// puts the banner on top of the stage, not into `base`. Returns it at once; it comes up after
// the delay.
PhaseBanner& showPhaseBanner(Effects& effects, ui::Ui& ui, platform::Group& base,
                             PhaseBannerOptions options = {});

}  // namespace vostrel::fx
