#pragma once
// The one busy spinner: a dark disc and four turning spindles over the shield
// "spinner_shield", which blocks the screen from the first moment (unless it is shown with
// ignoreTouch), even while the spinner itself waits out its delay. Showing it while it is
// shown, or while it is going away, brings the same spinner back.
//
// The Windows Phone host shows and hides it through the custom events "showSpinnerFromCS"
// (whose fields x, y, scale, xScale, yScale and delay count) and "hideSpinnerFromCS";
// the listeners are there on every platform.
#include <optional>

#include "platform/display/group.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "platform/tween.hpp"
#include "ui/services.hpp"
#include "ui/shields.hpp"

namespace vostrel::ui {

inline constexpr std::string_view kSpinnerShield = "spinner_shield";

struct SpinnerOptions {
  std::optional<double> x{}, y{};  // default: the content centre
  std::optional<double> scale{};   // both axes; else xScale and yScale
  double xScale = 1, yScale = 1;
  double delay = 0;  // ms before the spinner fades in; 0 shows it at once
  // Touches pass through its shield: a page loading in an overlay keeps the overlay's close
  // button within reach.
  bool ignoreTouch = false;
};

class Spinner {
 public:
  Spinner(const Services& services, Shields& shields);
  ~Spinner();  // takes a spinner still shown away with it
  Spinner(const Spinner&) = delete;
  Spinner& operator=(const Spinner&) = delete;

  void showSpinner(SpinnerOptions options = {});
  void hideSpinner();

  // Shown, waiting for its fade-in, or going away; null when there is none.
  platform::Group* spinner() const { return group_.get(); }

  // Degrees per frame of the disc and the four spindles, clockwise positive.
  static constexpr double kTurn[5] = {-1, -1, -1, 3, -2};

 private:
  void build(const SpinnerOptions& options);
  void revive();
  void gone();

  const Services& services_;
  platform::Runtime& runtime_;
  Shields& shields_;
  platform::Ref<platform::Group> group_;
  platform::TweenHandle fadeIn_;  // the delayed fade-in, while it waits or runs
  platform::Lifetime lifetime_;   // ends the host-event listeners with this object
};

}  // namespace vostrel::ui
