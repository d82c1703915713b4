#pragma once
// A framed overlay on the test stage with the game's client signed in as a known account over a
// fake transport: the waits, taps and dialog answers the overlay screen tests share. A fixture
// deriving from it registers its screens, answers the transport and clears the scenes in its
// own destructor, while its Game still stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fx/story_bit.hpp"
#include "pelkora/client_rig.hpp"
#include "platform/display/object.hpp"
#include "served_client_fixture.hpp"
#include "support/stage_text.hpp"

namespace vostrel::testing {

class OverlayScreenFixture : public ServedClientFixture {
 protected:
  static constexpr std::int64_t kAccountId = 7;
  static constexpr double kSettledMs = 1500;  // an opening, a cross-fade or a dialog closing
  static constexpr double kStepMs = 50;
  static constexpr double kLimitMs = 30000;
  static constexpr int kStatusServerDown = 500;
  static constexpr double kStoryTypedMs = 4000;  // a short line typed whole
  static constexpr double kStoryFadedMs = 600;

  OverlayScreenFixture() {
    pelkora::ClientOptions options = pelkora::testing::gameOptions("127.0.0.1", "8080");
    options.id = kAccountId;
    options.uuid = "6946F7B8-1A2B-3C44-5D6E-8F0011223344";
    served.init(std::move(options));
  }

  std::string overlayName() const { return scenes.overlay() ? scenes.overlayName() : ""; }

  // Runs until `reached`, at most kLimitMs (a failed request is retried before it fails).
  bool runUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kLimitMs; ran += runStepMs) {
      if (reached()) return true;
      run(runStepMs);
    }
    return reached();
  }
  bool dialogOpen() { return ui.dialogs().anyOpen(); }
  // Whether some live text on the stage reads `words`.
  bool shows(const std::string& words) { return platform::testing::showsText(rt.stage(), words); }
  // Runs until the dialog saying `words` is open.
  ::testing::AssertionResult asks(const std::string& words) {
    if (runUntil([&] { return dialogOpen() && shows(words); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no dialog says \"" << words << "\"";
  }
  // The dialog answered with a key, and time for what follows.
  void ok() { answerWith("enter"); }
  void cancel() { answerWith("back"); }
  void answerWith(const std::string& key) {
    ASSERT_TRUE(dialogOpen()) << "no dialog to answer";
    pressKey(key);
    run(kSettledMs);
  }

  // A finger down and up on the centre of what the object covers.
  void tap(const platform::DisplayObject& object) {
    const platform::Point centre = object.contentBounds().centre();
    rt.injectTouch(1, platform::TouchPhase::Began, centre.x, centre.y);
    rt.stepFrames();
    rt.injectTouch(1, platform::TouchPhase::Ended, centre.x, centre.y);
    rt.stepFrames();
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
  // Every story bit told until none comes for a while, each line typed out and tapped away; the
  // lines as they read.
  std::vector<std::string> tellAway() {
    std::vector<std::string> lines;
    for (double idle = 0; idle < kSettledMs;) {
      if (!story()) {
        run(kStepMs);
        idle += kStepMs;
        continue;
      }
      idle = 0;
      run(kStoryTypedMs);
      if (fx::StoryGroup* told = story(); told && told->lineText())
        lines.push_back(told->lineText()->text());
      const platform::Point centre = rt.screenBounds().centre();
      rt.injectTouch(1, platform::TouchPhase::Began, centre.x, centre.y);
      rt.stepFrames();
      rt.injectTouch(1, platform::TouchPhase::Ended, centre.x, centre.y);
      run(kStoryFadedMs);
    }
    return lines;
  }

  // Answers each request whose "/service/action" has a canned reply in `replies`, noting its
  // path in `sent` and its body in `bodies`; any other request gets no reply.
  void answerFromReplies() {
    transport->setResponder(
        [this](const platform::TransportRequest& r) -> std::optional<platform::FakeReply> {
          for (const auto& [path, reply] : replies) {
            if (r.url.find(path + "?") == std::string::npos) continue;
            sent.push_back(path);
            bodies.push_back(r.body);
            return reply;
          }
          return std::nullopt;
        });
  }
  // Every later request whose address holds `path` ("/service/action") answered with
  // {"result": result}, or failing with a server error; `sent` notes it as `path`.
  void answer(const std::string& path, const platform::Json& result) {
    replies[path] =
        platform::FakeReply{.body = platform::encodeJson(platform::Json{{"result", result}})};
  }
  void failing(const std::string& path) {
    replies[path] = platform::FakeReply{.status = kStatusServerDown, .body = "{}"};
  }
  int sentCount(const std::string& service, const std::string& action) const {
    const std::string path = "/" + service + "/" + action;
    return static_cast<int>(std::count(sent.begin(), sent.end(), path));
  }

  double runStepMs = kStepMs;  // finer where a test times what it waits for
  std::map<std::string, platform::FakeReply> replies;  // by "/service/action"
  std::vector<std::string> sent;
  std::vector<std::string> bodies;
};

}  // namespace vostrel::testing
