// The agency's earnings collected from the home map; the first collection ever is told as a
// story around it.
#include <cstdint>
#include <utility>

#include "core/i18n.hpp"
#include "scenes/home_map/home_offer_looks.hpp"
#include "scenes/home_map/home_offers.hpp"
#include "util/util_format.hpp"

namespace vostrel::scenes::home {
namespace {

using platform::Json;
using Collected = std::function<void(bool collected)>;

// Marks the first collection; its answer decides whether the opening and closing stories are told.
constexpr const char* kFirstTimeFlag = "menu:collectEarnings";
constexpr const char* kCantCollect = "Can't collect earnings at this time";
constexpr const char* kCollectedKey = "menu:250";

constexpr int kBoss = 30;
constexpr int kPartner = 20;
constexpr int kRookie = 10;

// Built on the first call and returned by reference from then on, as are the two lists below.
const std::vector<StoryLine>& openingStory() {
  static const std::vector<StoryLine> lines{
      {.charId = kBoss, .keys = {"menu:240", "menu:241"}, .isRight = false},
      {.charId = kPartner, .keys = {"menu:242"}, .isRight = true},
      {.charId = kRookie, .keys = {"menu:243"}, .isRight = true},
      {.charId = kBoss, .keys = {"menu:244"}, .isRight = false},
  };
  return lines;
}
const std::vector<StoryLine>& closingStory() {
  static const std::vector<StoryLine> lines{
      {.charId = kBoss, .keys = {"menu:245", "menu:246"}, .isRight = false}};
  return lines;
}
const std::vector<StoryLine>& consolingStory() {
  static const std::vector<StoryLine> lines{
      {.charId = kBoss, .keys = {"menu:247"}, .isRight = false}};
  return lines;
}

// The collection refused: told, consoled, and not tried again (the caller keeps its flag).
void refused(const OfferUses& uses, Collected done) {
  // The alert comes first, then the consoling story, then done(false). If the visit ends before
  // the alert is answered, done is not called at all.
  uses.ui.alert(Json(L(kCantCollect)), [uses, done](bool) {
    if (!uses.visit.alive()) return;
    tellStories(uses, consolingStory(), [done] { done(false); });
  });
}

// Shows the sum in an alert, then the cash gain, then the closing story if this was the first
// time. The steps are nested callbacks, so none starts before the one ahead of it has ended.
void collected(const OfferUses& uses, std::int64_t amount, bool firstTime, Collected done) {
  const Json values{{"cash", util::formatCash(static_cast<double>(amount))}};
  uses.ui.alert(Json(L(kCollectedKey, values)), [uses, amount, firstTime, done](bool) {
    if (!uses.visit.alive()) return;
    // The cash display is refreshed before done(true), so the new sum is on screen by the time the
    // caller goes on.
    const auto finish = [uses, done] {
      if (uses.showCash) uses.showCash();
      done(true);
    };
    showCashGain(uses, static_cast<double>(amount), [uses, firstTime, finish] {
      if (firstTime) {
        tellStories(uses, closingStory(), finish);
      } else {
        finish();
      }
    });
  });
}

// Sends the amount and its stamp as one pair. The amount is copied into the callback because `due`
// is only a reference and may be gone when the reply comes.
void collect(const OfferUses& uses, const EarningsDue& due, bool firstTime, Collected done) {
  uses.game.collectEarnings(
      due.earnings, due.stamp,
      [uses, amount = due.earnings, firstTime, done](const std::string& err) {
        if (!uses.visit.alive()) return;
        if (!err.empty()) {
          refused(uses, done);
        } else {
          collected(uses, amount, firstTime, done);
        }
      });
}

}  // namespace

void runEarnings(const OfferUses& uses, std::function<void(bool collected)> done) {
  const Collected once = firstCallOnly(std::move(done));
  // The stamp goes with the amount, so the server pays for the hours the player was shown.
  const EarningsDue due = uses.game.checkEarnings();
  // Asked once and passed down as a plain bool, so the opening and the closing story are told
  // together or not at all.
  const bool firstTime = uses.game.doOnceTutorial(kFirstTimeFlag);
  if (!firstTime) {
    collect(uses, due, false, once);
    return;
  }
  // `due` is captured by value: however long the player reads, the amount sent is the one taken
  // before the story.
  tellStories(uses, openingStory(), [uses, due, once] {
    if (uses.visit.alive()) collect(uses, due, true, once);
  });
}

}  // namespace vostrel::scenes::home
