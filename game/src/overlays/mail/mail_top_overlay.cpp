/*
 * Shows the stored mail as a scrolling list, newest first, and opens the message tapped. onCreate
 * either fetches new mail and then calls layOut, or calls layOut at once; layOut builds the first
 * row, and a timer adds the others and ends the lay-out. Tapping an unread row first tells the
 * server, stores the message as read and takes its reward, then hands both to the view screen.
 * leaving_ joins these paths: once it is set, the row timer and a fetch reply do nothing and
 * further row taps are ignored.
 */
#include "overlays/mail/mail_top_overlay.hpp"

#include <optional>
#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/story_telling.hpp"
#include "overlays/mail/mail_backdrop.hpp"
#include "overlays/mail/mail_rules.hpp"
#include "ui/animations.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// In the title bar, from the window's top right corner.
constexpr double kCountSize = 14;
// The counter's right edge stays 15 inside the window, whatever its length, as its anchor is 1.
constexpr double kCountRight = 15, kCountY = 25;
constexpr double kIconX = -190, kIconSize = 36;
// Left edge of the text inside the row: with the width below it reaches from -160 to 210.
constexpr double kRowTextX = -160, kRowTextSize = 16;
constexpr double kRowTextWidth = 370;
// In the bottom bar, from the window's bottom corners.
constexpr double kNewsX = 45, kBarY = 20, kNewsSize = 20;
constexpr double kTwitterX = 35, kTwitterSize = 30;

// A null `date` leaves the time empty rather than dropping the row. The brief always ends in
// "...", even for a text that was not cut.
std::string rowText(const Json& message, const pelkora::CalendarTime* date) {
  const Json values{{"time", date ? mailDate(*date) : std::string()},
                    {"senderName", mailSenderName(message)},
                    {"brief", mailBrief(mailText(message))}};
  return L(isAllyRequest(message) ? MailTopOverlay::kAllyRowText : MailTopOverlay::kMessageRowText,
           values);
}

}  // namespace

MailTopOverlay::MailTopOverlay(MailUses uses) : Overlay(uses.context), uses_(std::move(uses)) {}

// Returns the overlay's own data, not a copy, so a key set here stays with the params. Callers
// must have checked overlayParams() first. Data that is not a record is replaced by an empty one,
// because the callers look up and set keys in it.
Json& MailTopOverlay::params() const {
  Json& data = overlayParams()->data;
  if (!data.is_object()) data = Json::object();
  return data;
}

void MailTopOverlay::onCreate(const platform::SceneParams&) {
  // State of an earlier visit is dropped first; a leaving_ still set would stop the row timer and
  // make the rows deaf to taps.
  leaving_ = false;
  rows_.clear();
  newestFirst_.clear();
  taps_.clear();
  buildFrame({.title = L(kTitle)});
  if (!overlayParams()) return;
  addMailBackdrop(*this, uses_.context.assets);
  buildBottomBar();
  const bool fetched = params().value(kAlreadyOpenKey, false);
  // Mail is fetched at 100 stored messages but not at 101. The flag, set after a successful fetch,
  // spares a second one when the screen opens again with the same params.
  if (!fetched && game().getMessages().size() <= kMailCapacity) {
    fetch();
  } else {
    layOut();
  }
}

void MailTopOverlay::onEnter(const platform::SceneParams&) {
  // The params are tested first, so the once-only tutorial is not asked for on a screen that has
  // no content.
  if (!overlayParams() || !game().doOnceTutorial(kTutorialFlag)) return;
  const OverlayContext& context = uses_.context;
  tellStory({.game = &game(),
             .ui = &context.ui,
             .effects = &context.effects,
             .kit = context.kit,
             .visit = watch()},
            kTutorialSpeaker, false, {"mailTop:10", "mailTop:20", "mailTop:30", "mailTop:40"});
}

void MailTopOverlay::onExit() {
  // Set before the base class leaves, so that a timer turn or a reply arriving from here on builds
  // nothing.
  leaving_ = true;
  taps_.clear();
  Overlay::onExit();
}

// taps_ keeps what ui::touchable returns for as long as the visit lasts; onExit and the next
// onCreate clear it. The handler answers true to report the touch as taken.
void MailTopOverlay::onTap(platform::DisplayObject& object, std::function<void()> action) {
  taps_.push_back(ui::touchable(uses_.context.ui.services(), object,
                                [action = std::move(action)](const platform::TouchEvent&)
                                    -> ui::TouchAnswer {
                                  action();
                                  return true;
                                }));
}

void MailTopOverlay::buildBottomBar() {
  const OverlayContext& context = uses_.context;
  const double left = originX - width / 2, right = originX + width / 2;
  const double bottom = originY + height / 2;
  // Over the bottom bar, which lies over underFrame.
  auto& news = windowGroup()->add<platform::Text>(platform::TextOptions{
      .text = L(kNewsText), .font = std::string(fonts().calculator), .fontSize = kNewsSize});
  news.setFillColor(hexColor(colors::yellow));
  news.x = left + kNewsX;
  news.y = bottom - kBarY;
  ui::makeNeon(runtime().tweens(), news, context.random);
  news_ = news;
  onTap(news, [this] {
    // Marks the screen as left before the change starts, or the row timer could go on adding rows
    // during it. The bird below does not do this, since its tap leaves the mail list in place.
    leave();
    changeOverlay("newsToday");
  });

  auto& bird = context.assets.newImageRect(*windowGroup(), assets::AssetClass::Icons, "twitter",
                                           kTwitterSize, kTwitterSize);
  bird.x = right - kTwitterX;
  bird.y = bottom - kBarY;
  ui::makeNeon(runtime().tweens(), bird, context.random);
  twitter_ = bird;
  onTap(bird, [this] { game().openTwitterUser(); });
}

// Both outcomes end in layOut, so the stored mail is shown even when the fetch fails. A failure
// leaves the already-open flag unset, and the next opening tries again.
void MailTopOverlay::fetch() {
  game().requestServer(
      "user", "getMessages", Json{{"clearAll", true}},
      [this, alive = watch()](const std::string& err, const Json& result) {
        if (!alive.alive() || !overlayParams() || leaving_) return;
        const Json* messages = fetchedMessages(result);
        if (!err.empty() || !messages) {
          uses_.context.ui.alert(Json(L(kFetchFailedText)));
          layOut();
          return;
        }
        game().appendMessages(*messages);
        params()[kAlreadyOpenKey] = true;
        layOut();
      });
}

void MailTopOverlay::giveGreetings() {
  const std::string greeting = L(kPlaceholderGreeting);
  for (const Json& message : game().getMessages()) {
    if (const std::optional<Json> given = withGreeting(message, greeting)) {
      game().updateMessage(message, *given);
    }
  }
}

void MailTopOverlay::layOut() {
  // Before the copy below is taken, so that the rows and the records handed on by a tap carry the
  // greeting. Messages that have a text already are left alone.
  giveGreetings();
  const Json stored = game().getMessages();
  const std::size_t count = stored.size();
  // Fetched messages are appended to the store, so reading it backwards puts the latest first:
  // stored A, B, C gives rows C, B, A.
  newestFirst_.assign(stored.rbegin(), stored.rend());
  isOpening = true;

  // Over the title bar, which lies over the list.
  auto& label = windowGroup()->add<platform::Text>(platform::TextOptions{
      .text = "[" + std::to_string(count) + " / " + std::to_string(kMailCapacity) + "]",
      .font = std::string(fonts().calculator),
      .fontSize = kCountSize});
  // Red starts at 101, the same bound that raises the full-inbox alert in finishLayOut and stops
  // the next fetch.
  label.setFillColor(hexColor(count > kMailCapacity ? colors::red : colors::white));
  label.anchorX = 1;
  label.x = originX + width / 2 - kCountRight;
  label.y = originY - height / 2 + kCountY;
  count_ = label;

  // With no rows there is nothing to time, so the lay-out ends at once.
  if (count == 0) {
    finishLayOut(count);
    return;
  }
  buildRow(0);
  // One repeating timer keeps the rhythm whatever the frame times: the rows after the first,
  // then the end of the lay-out one gap after the last row.
  runtime().timers().start(
      kRowGapMs,
      [this, count](const platform::TimerEvent& event) {
        if (leaving_ || !overlayParams()) return;
        // Turns count from 1, and row 0 is already built. With three messages, turns 1 and 2 build
        // rows 1 and 2, and turn 3 finishes.
        const auto turn = static_cast<std::size_t>(event.count);
        if (turn < count) buildRow(turn);
        if (turn == count) finishLayOut(count);
      },
      static_cast<int>(count), watch());
}

void MailTopOverlay::buildRow(std::size_t index) {
  if (index >= newestFirst_.size()) return;
  const Json& message = newestFirst_[index];
  const OverlayContext& context = uses_.context;
  platform::Group& content = scrollView->content();

  auto& part = content.add<platform::Group>();
  auto& icon = context.assets.newImageRect(part, assets::AssetClass::Icons,
                                           std::string(mailIcon(message)), kIconSize, kIconSize);
  icon.x = kIconX;
  if (isMailRead(message)) icon.alpha = kReadIconAlpha;

  // A message without a usable time still gets its row, only with an empty date.
  const std::optional<std::int64_t> time = mailTime(message);
  std::optional<pelkora::CalendarTime> date;
  if (time) date = game().getTimeAsTable(*time);
  auto& text = part.add<platform::Text>(platform::TextOptions{
      .text = rowText(message, date ? &*date : nullptr),
      .font = std::string(fonts().text),
      .fontSize = kRowTextSize,
      .width = kRowTextWidth});
  text.setFillColor(hexColor(colors::white));
  text.anchorX = 0;
  text.x = kRowTextX;

  // Slots count from 1, so index 0 goes to slot 1. The tap handler holds its own copy of the
  // message and does not depend on newestFirst_ staying as it is.
  auto& bar = makeScrollButton(std::nullopt, ui::getVerticleSlot(static_cast<double>(index + 1)),
                               &part, nullptr, [this, message](const platform::TouchEvent&) {
                                 tapRow(message);
                               });
  bar.alpha = 0;
  runtime().tweens().to(bar, {{platform::Property::Alpha, 1}}, {.time = kRowFadeMs});
  rows_.push_back({message, platform::Ref<platform::Group>(bar), platform::Ref<platform::Text>(text),
                   platform::Ref<platform::DisplayObject>(icon)});
}

void MailTopOverlay::finishLayOut(std::size_t count) {
  isOpening = false;
  if (count > kMailCapacity) uses_.context.ui.alert(Json(L(kInboxFullText)));
}

void MailTopOverlay::leave() { leaving_ = true; }

// leave() runs before anything else, so a second tap during the request cannot open another
// message. A message already read needs no request and opens without a reward.
void MailTopOverlay::tapRow(const Json& message) {
  if (leaving_ || isClosing()) return;
  leave();
  if (isMailRead(message)) {
    openMessage(message, Json());
    return;
  }
  game().requestServer(
      "user", "clearMessage", Json{{"msg", message}},
      [this, message, alive = watch()](const std::string& err, const Json& result) {
        if (!alive.alive() || !overlayParams()) return;
        // On failure the stored message is left unread and opens without a gift, so a later tap
        // asks the server again.
        if (mailRequestFailed(err, result)) {
          openMessage(message, Json());
          return;
        }
        // Changed in a copy, because updateMessage is given the old record along with the new one.
        Json read = message;
        read["checked"] = true;
        game().updateMessage(message, read);
        Json reward;
        if (std::optional<Json> gift = clearedMailReward(result)) {
          // getRewards is given a list, so the single gift is wrapped in one. The entry is read
          // back after the call, so that a change made to it there reaches the view.
          Json granted = Json::array({std::move(*gift)});
          game().getRewards(granted);
          reward = granted[0];
        }
        openMessage(read, reward);
      });
}

void MailTopOverlay::openMessage(const Json& message, const Json& reward) {
  Json data{{"message", message}};
  // The key is left out when there is no gift, so the view's data never holds a null reward.
  if (!reward.is_null()) data["reward"] = reward;
  changeOverlay(kMailViewName, makeOverlayParams(std::move(data)));
}

}  // namespace vostrel::overlays
