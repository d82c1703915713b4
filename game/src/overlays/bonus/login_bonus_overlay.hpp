#pragma once
// "loginBonus": the seven-day calendar of cash for playing on consecutive days.
//
// Opened by the home map with {bonus, accumulation, time} on the day's first visit, it collects
// the day's bonus at the server (a refusal offers to try again, or closes with nothing), draws
// the calendar, counts the day's cash up, stamps the day, adds the cash and lets one of the
// player's agents greet the player, once, from the next frame on. The screen is locked from the
// collection to the stamp. Opened from another overlay (with `from`), or without a bonus to
// collect, it only shows the calendar at `accumulation`. It hands nothing back.
//
// In developer builds with devLoginBonus the first agent greets, in the view-only calendar too,
// and then every owned agent greets for each streak day in turn.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/earnings.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/bonus/bonus_calendar.hpp"
#include "overlays/bonus/bonus_greeting.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

inline constexpr const char* kLoginBonusOverlayName = "loginBonus";

struct LoginBonusUses {
  OverlayContext context;
  bool devLoginBonus = false;  // the build info's switch, off outside developer builds
};

class LoginBonusOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Login Bonus";
  static constexpr const char* kRetryText = "Connection error. please try again";
  static constexpr double kEffectDelayMs = 500;
  static constexpr double kCountUpMs = 2000;
  static constexpr double kCalendarDrop = 10;  // below the window's centre, under the title

  explicit LoginBonusOverlay(LoginBonusUses uses);

  // Starts an armed greeting, once.
  void enterFrame(const platform::FrameEvent& event) override;

  const std::vector<CalendarDay>& days() const { return days_; }
  // The greeting's agent; none without an owned agent.
  std::optional<int> greetingAgent() const { return agent_; }

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  void doCollectLoginBonus();
  void collected();
  void drawLoginBonusList();
  void countUp();
  void stampToday();
  void effectEnded();
  void doTalk();
  void talked();
  void chooseAgent();

  LoginBonusUses uses_;
  platform::Json bonus_;
  int accumulation_ = 1;
  DayStamp stamp_{};
  std::vector<int> agents_;  // the owned agents' ids, in the roster's order
  std::optional<int> agent_;
  GreetingTurn turn_{};      // the developer walk's
  bool greetingArmed_ = false;
  std::vector<CalendarDay> days_;
  // This showing: answers, timers and effects that end after it do nothing.
  std::unique_ptr<platform::Lifetime> visit_ = std::make_unique<platform::Lifetime>();
};

void registerLoginBonus(nav::ScreenRegistry& screens, const LoginBonusUses& uses);

}  // namespace vostrel::overlays
