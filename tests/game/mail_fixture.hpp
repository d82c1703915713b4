#pragma once
// The Mail Box, Read Message and Send Message over the Game's navigation on the stepped clock
// (a frame a millisecond), on a Game with the shipped tables whose server client answers
// requests by service and action. The three screens are registered as the app registers them;
// the news page "newsToday" is a probe that keeps the record it was shown with. The player has
// seen the Mail Box's narration unless a test clears the flag. Typing goes through the
// platform's text input, the enter key through the key events; dialogs are answered with the
// enter (OK) and back (Cancel) keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/defines_progress.hpp"
#include "fx/story_bit.hpp"
#include "model/game.hpp"
#include "nav/screen_registry.hpp"
#include "overlay_screen_fixture.hpp"
#include "overlays/mail/mail_rules.hpp"
#include "overlays/mail/mail_screens.hpp"
#include "overlays/mail/mail_send_overlay.hpp"
#include "overlays/mail/mail_top_overlay.hpp"
#include "overlays/mail/mail_view_overlay.hpp"
#include "platform/json.hpp"
#include "shipped_data.hpp"
#include "text/kit.hpp"

namespace vostrel::testing {

using platform::Json;

class MailFixture : public OverlayScreenFixture {
 protected:
  static constexpr const char* kNews = "newsToday";

  MailFixture() {
    answerFromReplies();
    nav::ScreenRegistry screens;
    overlays::registerMail(screens, overlays::MailUses{.context = context()});
    screens.installInto(scenes);
    scenes.registerScene(kNews, [this] { return std::make_unique<ProbeScene>(journal); });
    mail.listen();
    Json missions{{std::string(C::MISSIONS::TUTORIAL_1), {{"c", 1}, {"i", 1}}}};
    mail.setPlayer(Json{{"account", {{"id", kAccountId}, {"name", "Boss"}, {"country", "JP"}}},
                        {"progress", {{"m", missions}}}});
    mail.setTutorial(overlays::MailTopOverlay::kTutorialFlag, true);
  }
  ~MailFixture() override {
    run(kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  overlays::OverlayContext context() {
    overlays::OverlayContext made{mail, ui, effects, assets, random, keyboard, browser, client};
    made.kit = &kit;
    return made;
  }

  // Every later request `service` `action` answered with {"result": result}, or with no result
  // (a refusal), or not at all (the server in trouble), after delayMs.
  void answer(const std::string& service, const std::string& action, const Json& result,
              double delayMs = 0) {
    replies["/" + service + "/" + action] = platform::FakeReply{
        .body = platform::encodeJson(Json{{"result", result}}), .delayMs = delayMs};
  }
  void refuse(const std::string& service, const std::string& action) {
    replies["/" + service + "/" + action] =
        platform::FakeReply{.body = platform::encodeJson(Json::object())};
  }
  void breakDown(const std::string& service, const std::string& action) {
    replies["/" + service + "/" + action] = platform::FakeReply{.status = kStatusServerDown};
  }
  // The payload of the last request of `service` `action`; null when none was sent.
  Json lastPayload(const std::string& service, const std::string& action) const {
    const std::string path = "/" + service + "/" + action;
    for (std::size_t k = sent.size(); k-- > 0;) {
      if (sent[k] != path) continue;
      const auto decoded = platform::decodeJson(bodies[k]);
      const Json* body = std::get_if<Json>(&decoded);
      return body ? *body : Json();
    }
    return Json();
  }

  // A message as the server sends it: text from another agency, unread.
  static Json letter(int id, const std::string& text, std::int64_t senderId = 9,
                     const std::string& sender = "Rival") {
    return Json{{"id", id},
                {"msg", {{"text", text}}},
                {"senderName", sender},
                {"senderId", senderId},
                {"checked", false}};
  }
  // `count` letters stored, ids from `firstId`, arriving in id order.
  void store(int count, int firstId = 1) {
    Json messages = Json::array();
    for (int k = 0; k < count; ++k) {
      messages.push_back(letter(firstId + k, "letter " + std::to_string(firstId + k)));
    }
    mail.appendMessages(messages);
  }

  // Shown from the home map (a new record, no parameters) until the Mail Box has begun its
  // lay-out, its rows still to come and its opening fade still running.
  void openBox() {
    mail.showOverlay(overlays::kMailTopName, makeOverlayParams());
    ASSERT_TRUE(runUntil([this] { return mailBox() && mailBox()->countLabel(); }))
        << "the Mail Box did not lay out";
  }
  // ... and until its lay-out has ended and it stands.
  void openBoxLaidOut() {
    openBox();
    ASSERT_TRUE(runUntil([this] { return !mailBox()->isOpening && scenes.idle(); }));
  }
  // Shown as `name` directly with `data`, until it stands.
  void open(const std::string& name, Json data) {
    OverlayParamsRef record = makeOverlayParams(std::move(data));
    mail.showOverlay(name, record);
    ASSERT_TRUE(runUntil([this, &name] {
      return scenes.overlay() && scenes.overlayName() == name && scenes.idle();
    })) << name << " did not open";
    run(kSettledMs);
  }
  // Until the overlay on screen is `name` and stands.
  ::testing::AssertionResult reaches(const std::string& name) {
    if (runUntil([this, &name] { return overlayName() == name && scenes.idle(); })) {
      run(kSettledMs);
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "shown: \"" << overlayName() << "\", not " << name;
  }

  overlays::MailTopOverlay* mailBox() const {
    return dynamic_cast<overlays::MailTopOverlay*>(scenes.overlay());
  }
  overlays::MailViewOverlay* readMessage() const {
    return dynamic_cast<overlays::MailViewOverlay*>(scenes.overlay());
  }
  overlays::MailSendOverlay* sendMessage() const {
    return dynamic_cast<overlays::MailSendOverlay*>(scenes.overlay());
  }
  // The Mail Box's close button, or Read Message's, tapped.
  void close() {
    auto* shown = dynamic_cast<overlays::Overlay*>(scenes.overlay());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->closeButton(), nullptr);
    tap(*shown->closeButton());
  }

  // The story bit on top of the stage, or null.
  fx::StoryGroup* story() {
    platform::Group& stage = rt.stage();
    for (std::size_t k = stage.numChildren(); k-- > 0;) {
      if (auto* told = dynamic_cast<fx::StoryGroup*>(&stage.child(k)); told && !told->removed())
        return told;
    }
    return nullptr;
  }

  void tapAt(platform::Point at) {
    rt.injectTouch(1, platform::TouchPhase::Began, at.x, at.y);
    rt.stepFrames();
    rt.injectTouch(1, platform::TouchPhase::Ended, at.x, at.y);
    rt.stepFrames();
  }

  // Text typed on the keyboard, then time for it.
  void type(const std::string& text) {
    rt.events().textInput.emit(platform::TextInputEvent{text});
    rt.stepFrames();
  }
  // The keyboard's enter key, and time for what follows.
  void submit() {
    pressKey("enter");
    run(kSettledMs);
  }

  ShippedData shipped;
  data::GameTables tables{shipped.spec()};
  typeloom::BitmapTextKit kit{rt, tree.folders(), textures};
  Game mail{servedBy(gameUses(tables), served, shipped.spec())};
};

}  // namespace vostrel::testing
