/*
 * Runs one showing of the login bonus as a chain of callbacks: collect at the server, draw the
 * calendar, count the cash up, stamp the day, book the cash, then arm the greeting that enterFrame
 * starts. Every step after the collection reads the members that onCreate set, bonus_,
 * accumulation_ and stamp_, which stay unchanged during the showing. Callbacks that may come late
 * hold a watch on visit_, and onExit ends it. The view-only path draws the calendar and skips the
 * rest, except for a developer greeting.
 */
#include "overlays/bonus/login_bonus_overlay.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "core/i18n.hpp"
#include "fx/cash_popup.hpp"
#include "overlays/battle/story_telling.hpp"
#include "protocol/earnings.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// A number with a fraction counts as absent too, so 2.0 gives the fallback.
int wholeOr(const Json& record, const char* field, int fallback) {
  const auto found = record.find(field);
  return found != record.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

// The cash of a table entry; none for an entry of another kind.
std::optional<double> bonusCash(const Json& bonus) {
  if (!bonus.is_object()) return std::nullopt;
  const auto cash = bonus.find("cash");
  if (cash == bonus.end() || !cash->is_number()) return std::nullopt;
  return cash->get<double>();
}

}  // namespace

LoginBonusOverlay::LoginBonusOverlay(LoginBonusUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

void LoginBonusOverlay::onCreate(const platform::SceneParams&) {
  visit_ = std::make_unique<platform::Lifetime>();
  days_.clear();
  greetingArmed_ = false;
  buildFrame({.title = L(kTitle)});
  if (!overlayParams()) return;
  const Json& data = overlayParams()->data;
  accumulation_ = wholeOr(data, "accumulation", 1);
  bonus_ = data.value("bonus", Json());
  chooseAgent();

  // A bonus that is an object but has no numeric cash is still collected; only one that is no
  // object at all makes the calendar view-only.
  const bool viewOnly = !data.value("from", std::string()).empty() || !bonus_.is_object();
  if (viewOnly) {
    drawLoginBonusList();
    greetingArmed_ = uses_.devLoginBonus && agent_.has_value();
    return;
  }
  // A record without its date is collected with today's.
  const std::optional<DayStamp> sent = protocol::stampOf(data.value("time", Json()));
  stamp_ = sent ? *sent : game().checkLoginBonus().stamp;
  // The lock is set before the request goes out and is released in effectEnded or when a retry is
  // declined.
  isOpening = true;
  doCollectLoginBonus();
}

void LoginBonusOverlay::onExit() {
  // Ended before the base class closes the screen, so answers, timers and effects arriving from
  // here on find the visit over.
  visit_->end();
  Overlay::onExit();
}

void LoginBonusOverlay::chooseAgent() {
  agents_.clear();
  for (const auto& [charId, base] : game().getAllCharacters()) agents_.push_back(charId);
  agent_.reset();
  // The developer walk starts at the current streak day, not at day 1: at accumulation 3 the first
  // agent greets days 3 to 7, and the next one starts at day 1.
  turn_ = GreetingTurn{.agent = 0, .day = accumulation_};
  if (agents_.empty()) return;
  // Outside the developer walk a random agent greets; if nothing is drawn, the first one stays
  // chosen.
  if (!uses_.devLoginBonus) {
    if (const std::optional<std::size_t> drawn = anyIndex(uses_.context.random, agents_.size()))
      turn_.agent = *drawn;
  }
  agent_ = agents_[turn_.agent];
}

// May run several times in one showing: a retry sends the same bonus, day and stamp again.
void LoginBonusOverlay::doCollectLoginBonus() {
  // An entry of another kind keeps the streak going and pays no cash.
  const Json sent = bonusCash(bonus_) ? bonus_ : Json{{"cash", 0}};
  game().collectLoginBonus(sent, accumulation_, stamp_,
                           [this, visit = visit_->watch()](const std::string& err) {
                             // The visit is tested first, because `this` may be gone once the
                             // showing has ended.
                             if (!visit.alive() || !overlayParams()) return;
                             if (err.empty()) {
                               collected();
                               return;
                             }
                             uses_.context.ui.confirm(
                                 ui::Message(L(kRetryText)), [this, visit](bool retry) {
                                   if (!visit.alive()) return;
                                   if (retry) {
                                     doCollectLoginBonus();
                                     return;
                                   }
                                   // Declining leaves without drawing the calendar or adding cash.
                                   isOpening = false;
                                   done();
                                 });
                           });
}

void LoginBonusOverlay::collected() {
  // Fills days_, which stampToday needs after the delay and the count-up.
  drawLoginBonusList();
  runtime().timers().start(
      kEffectDelayMs, [this](const platform::TimerEvent&) { countUp(); }, 1, visit_->watch());
}

void LoginBonusOverlay::drawLoginBonusList() {
  days_ = overlays::drawLoginBonusList(
      *windowView,
      CalendarLooks{.assets = uses_.context.assets,
                    .tweens = runtime().tweens(),
                    .random = uses_.context.random},
      game().getLoginBonusTable(), accumulation_, originX, originY + kCalendarDrop);
}

void LoginBonusOverlay::countUp() {
  const std::optional<double> cash = bonusCash(bonus_);
  // An entry of another kind than cash has nothing to count.
  if (!cash) {
    // The day is stamped all the same, since effectEnded, which unlocks the screen, is reached
    // only through stampToday.
    stampToday();
    return;
  }
  fx::cash(uses_.context.effects, uses_.context.ui,
           {.init = 0,
            .cash = *cash,
            .time = kCountUpMs,
            .touch = true,
            .onComplete = [this, visit = visit_->watch()] {
              if (visit.alive()) stampToday();
            }});
}

void LoginBonusOverlay::stampToday() {
  const auto today = static_cast<std::size_t>(accumulation_ - 1);
  // Day 1 is index 0. A streak day outside the table, such as day 8 of 7, has no cell to stamp, so
  // the chain goes straight to its end.
  if (accumulation_ < 1 || today >= days_.size()) {
    effectEnded();
    return;
  }
  stampDay(days_[today], runtime().tweens(), [this, visit = visit_->watch()] {
    if (visit.alive()) effectEnded();
  });
}

void LoginBonusOverlay::effectEnded() {
  // The server booked the cash with the collection; the record the game keeps gets it here.
  if (const std::optional<double> cash = bonusCash(bonus_)) game().addCash(std::llround(*cash));
  greetingArmed_ = agent_.has_value();
  isOpening = false;
}

void LoginBonusOverlay::enterFrame(const platform::FrameEvent&) {
  if (!greetingArmed_) return;
  // Disarmed before the talk starts: later frames must not start it again, and talked() may arm
  // the flag for the next turn, which a reset afterwards would wipe out.
  greetingArmed_ = false;
  doTalk();
}

void LoginBonusOverlay::doTalk() {
  if (!agent_) return;
  const int charId = *agent_;
  const int day = turn_.day;
  const StoryTeller teller{.game = &game(),
                           .ui = &uses_.context.ui,
                           .effects = &uses_.context.effects,
                           .kit = uses_.context.kit,
                           .visit = visit_->watch()};
  // The answer waits for the greeting's end. The teller, agent and day are captured by value
  // because these locals don't outlive doTalk, while the story can.
  tellStory(teller, charId, false, {getLoginBonusSerif(charId, day)},
            [this, teller, charId, day] {
              const std::optional<std::string> answer = loginBonusAnswer(charId, day);
              if (!answer) {
                talked();
                return;
              }
              tellStory(teller, kAnswering, true, {*answer}, [this] { talked(); });
            });
}

// Ends the greeting in normal play. In the developer walk it moves on to the next turn and re-arms
// the flag, so a later frame starts that greeting.
void LoginBonusOverlay::talked() {
  if (!uses_.devLoginBonus) return;
  const std::optional<GreetingTurn> next = nextGreetingTurn(turn_, agents_.size());
  if (!next) return;
  turn_ = *next;
  // In range because nextGreetingTurn never returns an agent at or past the size it was given.
  agent_ = agents_[turn_.agent];
  greetingArmed_ = true;
}

void registerLoginBonus(nav::ScreenRegistry& screens, const LoginBonusUses& uses) {
  // The factory keeps its own copy of `uses`, as the caller's reference may be gone when the
  // screen is opened.
  screens.add(kLoginBonusOverlayName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<LoginBonusOverlay>(uses); });
}

}  // namespace vostrel::overlays
