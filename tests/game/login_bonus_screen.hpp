#pragma once
// The login bonus screen driven in the running game: opened as the home map opens it (or
// view-only, as the info menu does), its cash pop-up tapped away, its greetings read as they
// are told, and its calendar read back day by day.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fx/story_bit.hpp"
#include "model/game.hpp"
#include "nav/overlay_params.hpp"
#include "overlays/bonus/login_bonus_overlay.hpp"
#include "platform/json.hpp"
#include "protocol/earnings.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::app::testing {

class LoginBonusScreen {
 public:
  static constexpr double kLimitMs = 10000;
  static constexpr double kCountedMs = 2600;  // the delay and the count, with a margin
  static constexpr double kTypedMs = 4000;    // a greeting's line typed out
  static constexpr double kFadedMs = 600;     // a story bit faded out

  explicit LoginBonusScreen(ScreenRig& rig) : rig_(rig) {}

  // Opened as the home map opens it, with today's bonus as the Game answers it.
  void openAsTheHomeMap() {
    const LoginBonusDue due = rig_.game().checkLoginBonus();
    ASSERT_TRUE(due.bonus.has_value()) << "a bonus is due";
    open(platform::Json{{"bonus", *due.bonus},
                        {"accumulation", due.streak},
                        {"time", protocol::stampFields(due.stamp)}});
  }
  // Opened with this record (the info menu's {accumulation, from}), with a counted completion.
  void open(platform::Json data) {
    OverlayParamsRef params = makeOverlayParams(std::move(data));
    params->game = &rig_.game();
    params->onComplete = [this](const OverlayResult&) { ++completions; };
    rig_.game().showOverlay(overlays::kLoginBonusOverlayName, params);
    ASSERT_TRUE(runUntil([this] { return screen() != nullptr && rig_.root.scenes().idle(); }));
  }

  overlays::LoginBonusOverlay* screen() const {
    return dynamic_cast<overlays::LoginBonusOverlay*>(rig_.root.scenes().overlay());
  }

  // The days shown stamped, in order.
  std::vector<int> stampedDays() const {
    std::vector<int> days;
    if (!screen()) return days;
    for (const overlays::CalendarDay& day : screen()->days()) {
      const platform::Text* stamp = day.stamp.get();
      if (stamp && stamp->alpha > 0) days.push_back(day.day);
    }
    return days;
  }

  // The calendar drawn once the collection is answered.
  bool collected() {
    return runUntil([this] { return screen() && !screen()->days().empty(); });
  }
  // The collection answered, the count up to its end, then the tap that closes the pop-up,
  // then the stamp.
  void tapThePopUpAway() {
    ASSERT_TRUE(collected());
    rig_.run(kCountedMs);
    tapTheMiddle();
    ASSERT_TRUE(stamped());
  }
  // The day's effect over: the pop-up gone, the stamp shown, the screen unlocked.
  bool stamped() {
    return runUntil([this] { return screen() && !screen()->isOpening; });
  }
  void tapTheMiddle() {
    const platform::Point centre = rig_.runtime.screenBounds().centre();
    rig_.tap(centre.x, centre.y);
  }

  // The next story bit's line once typed out, the story bit then tapped away; nothing when
  // none comes.
  std::optional<std::string> nextGreeting(double waitMs = kLimitMs) {
    if (!runUntil([this] { return story() != nullptr; }, waitMs)) return std::nullopt;
    rig_.run(kTypedMs);
    const platform::Text* line = story()->lineText();
    std::optional<std::string> said = line ? std::optional(line->text()) : std::nullopt;
    tapTheMiddle();
    rig_.run(kFadedMs);
    return said;
  }
  fx::StoryGroup* story() const {
    platform::Group& stage = rig_.runtime.stage();
    for (std::size_t k = stage.numChildren(); k-- > 0;) {
      if (auto* told = dynamic_cast<fx::StoryGroup*>(&stage.child(k)); told && !told->removed())
        return told;
    }
    return nullptr;
  }

  bool runUntil(const std::function<bool()>& reached, double limitMs = kLimitMs) {
    for (double waited = 0; !reached() && waited < limitMs; waited += ScreenRig::kStepMs) {
      rig_.run(ScreenRig::kStepMs);
    }
    return reached();
  }

  int completions = 0;

 private:
  ScreenRig& rig_;
};

}  // namespace vostrel::app::testing
