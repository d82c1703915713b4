#pragma once
// The home map's offers on a Game with the shipped tables, its server client on a fake
// transport that answers by request name, the recording ads, a story kit, and a visit the test
// may end. Dialogs are answered with the keys, story bits and pop-ups with taps, and what the
// hub was asked to do (the cash label, the boost icons) is written down.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fx/story_bit.hpp"
#include "model/game.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"
#include "scenes/home_map/home_offers.hpp"
#include "shipped_data.hpp"
#include "served_client_fixture.hpp"
#include "support/stage_text.hpp"
#include "text/kit.hpp"

namespace vostrel::scenes::home::testing {

using platform::Json;

class HomeOffersFixture : public vostrel::testing::ServedClientFixture {
 protected:
  static constexpr std::int64_t kAccountId = 7;
  static constexpr double kLookMs = 1500;  // long enough for a pop-up or a line to settle
  static constexpr double kLineMs = 2500;  // a line typed whole, with its slide
  static constexpr double kAfterTapMs = 600;
  static constexpr double kStepMs = 50;
  static constexpr double kLimitMs = 60000;
  static constexpr int kStatusServerDown = 500;

  HomeOffersFixture() {
    pelkora::ClientOptions options = pelkora::testing::gameOptions("127.0.0.1", "8080");
    options.id = kAccountId;
    options.uuid = "6946F7B8-1A2B-3C44-5D6E-8F0011223344";
    served.init(std::move(options));  // as this account
    transport->setResponder([this](const platform::TransportRequest& r)
                                -> std::optional<platform::FakeReply> {
      for (const auto& [action, reply] : replies) {
        if (r.url.find("/user/" + action + "?") == std::string::npos) continue;
        ++sent[action];
        return reply;
      }
      return std::nullopt;
    });
  }
  ~HomeOffersFixture() override {
    // The story labels must go while the kit they count on is still here.
    for (std::size_t i = rt.stage().numChildren(); i-- > 0;) {
      if (dynamic_cast<fx::StoryGroup*>(&rt.stage().child(i))) rt.stage().child(i).removeSelf();
    }
    rt.stage().releaseRemoved();
  }

  // Every later request "user" `action` answered with {"result": result}.
  void answer(const std::string& action, const Json& result) {
    replies[action] = platform::FakeReply{.body = platform::encodeJson(Json{{"result", result}})};
  }
  // Every later request "user" `action` failing on the server's side.
  void failing(const std::string& action) {
    replies[action] = platform::FakeReply{.status = kStatusServerDown, .body = "{}"};
  }

  OfferUses uses() {
    return OfferUses{.game = offered,
                     .ui = ui,
                     .effects = effects,
                     .kit = &kit,
                     .visit = visit->watch(),
                     .showCash = [this] { hub.push_back("showCash"); },
                     .updateBoosts = [this] { hub.push_back("updateBoosts"); }};
  }

  // The player owns the starting agents and has cleared the mission that opens the earnings.
  void earning(std::int64_t cash) {
    offered.setPlayer(Json{{"credits", {{"cash", cash}}},
                           {"characters", {{"10", {{"xp", 0}}}, {"20", {{"xp", 5000}}}}},
                           {"progress", {{"m", {{"story.main.1-5", {{"c", 1}, {"i", 1}}}}}}}});
  }

  fx::StoryGroup* story() {
    for (std::size_t i = rt.stage().numChildren(); i-- > 0;) {
      if (auto* told = dynamic_cast<fx::StoryGroup*>(&rt.stage().child(i))) return told;
    }
    return nullptr;
  }
  bool dialogOpen() { return ui.dialogs().anyOpen(); }
  // Whether some live text on the stage reads `text`.
  bool shows(const std::string& text) { return platform::testing::showsText(rt.stage(), text); }

  void tap() {
    ++finger;
    const platform::Point centre = rt.screenBounds().centre();
    rt.injectTouch(finger, platform::TouchPhase::Began, centre.x, centre.y);
    rt.stepFrames();
    rt.injectTouch(finger, platform::TouchPhase::Ended, centre.x, centre.y);
    rt.stepFrames();
  }
  // A key, and the time for the dialog to close.
  void press(const std::string& key) {
    pressKey(key);
    run(kLookMs);
  }
  // Runs until a dialog is open (or the limit), taking nothing else away.
  bool waitForDialog() {
    for (double ran = 0; ran < kLimitMs; ran += kStepMs) {
      if (dialogOpen()) return true;
      run(kStepMs);
    }
    return false;
  }
  // Taps every story bit away until none has come up for a while (or a dialog opened), noting
  // each line's text once it is shown whole.
  std::vector<std::string> tellAway() {
    std::vector<std::string> lines;
    double idle = 0;
    for (double ran = 0; ran < kLimitMs && idle < kLookMs && !dialogOpen();) {
      fx::StoryGroup* told = story();
      if (!told) {
        run(kStepMs);
        ran += kStepMs;
        idle += kStepMs;
        continue;
      }
      idle = 0;
      const platform::Ref<fx::StoryGroup> shown(*told);
      run(kLineMs);
      if (!shown) continue;
      if (const platform::Text* line = shown->lineText()) lines.push_back(line->text());
      tap();
      run(kAfterTapMs);  // the line faded (or the story closed)
      ran += kLineMs + kAfterTapMs;
    }
    return lines;
  }

  std::map<std::string, platform::FakeReply> replies;
  std::map<std::string, int> sent;
  vostrel::testing::ShippedData shipped;
  data::GameTables tables{shipped.spec()};
  Game offered{vostrel::testing::servedBy(gameUses(tables), served, shipped.spec())};
  typeloom::BitmapTextKit kit{rt, tree.folders(), textures};
  std::unique_ptr<platform::Lifetime> visit = std::make_unique<platform::Lifetime>();
  std::vector<std::string> hub;  // what the hub was asked to refresh
  platform::TouchId finger = 100;
};

}  // namespace vostrel::scenes::home::testing
