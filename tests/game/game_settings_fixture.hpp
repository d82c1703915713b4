#pragma once
// Game Settings, Player Name and the secret code over the Game's navigation on the stepped
// clock (a frame a millisecond), on a Game with the shipped tables whose server client answers
// requests by service and action. The three screens are registered as the app registers them,
// each built with the switches the test sets before opening it (developer build, languages, A/B
// test); the info menu "supportTop" is a probe that keeps the record it was shown with. Typing
// goes through the platform's text input, the enter key through the key events; dialogs are
// answered with the enter (OK) and back (Cancel) keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "core/ab_test.hpp"
#include "core/defines_progress.hpp"
#include "model/game.hpp"
#include "nav/screen_registry.hpp"
#include "overlay_screen_fixture.hpp"
#include "overlays/settings/game_settings_overlay.hpp"
#include "overlays/settings/player_name_overlay.hpp"
#include "overlays/settings/secret_code_overlay.hpp"
#include "platform/json.hpp"
#include "platform/widgets/slider.hpp"
#include "shipped_data.hpp"
#include "text/kit.hpp"

namespace vostrel::testing {

using platform::Json;

class GameSettingsFixture : public OverlayScreenFixture {
 protected:
  GameSettingsFixture() {
    answerFromReplies();
    nav::ScreenRegistry screens;
    screens.add(overlays::kGameSettingsName, nav::ScreenKind::Overlay, [this] {
      return std::make_unique<overlays::GameSettingsOverlay>(overlays::GameSettingsUses{
          .context = storyContext(),
          .developerBuild = developerBuild,
          .languages = languages,
          .socialPages = {.game = "game-page", .maker = "maker-page"},
          .saveLanguage = [this](const std::string& code) {
            savedLanguages.push_back(code);
            return true;
          }});
    });
    screens.add(overlays::kPlayerNameName, nav::ScreenKind::Overlay, [this] {
      return std::make_unique<overlays::PlayerNameOverlay>(
          overlays::PlayerNameUses{.context = storyContext()});
    });
    screens.add(overlays::kSecretCodeName, nav::ScreenKind::Overlay, [this] {
      return std::make_unique<overlays::SecretCodeOverlay>(overlays::SecretCodeUses{
          .context = storyContext(), .developerBuild = developerBuild, .abTest = &abTests});
    });
    screens.installInto(scenes);
    scenes.registerScene("supportTop", [this] { return std::make_unique<ProbeScene>(journal); });
    settings.listen();
  }
  ~GameSettingsFixture() override {
    run(kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  overlays::OverlayContext context() {
    return {settings, ui, effects, assets, random, keyboard, browser, client};
  }
  overlays::OverlayContext storyContext() {
    overlays::OverlayContext told = context();
    told.kit = &kit;
    return told;
  }

  // Every later request `service` `action` answered with {"result": result}, or with no result.
  void answer(const std::string& service, const std::string& action, const Json& result) {
    replies["/" + service + "/" + action] =
        platform::FakeReply{.body = platform::encodeJson(Json{{"result", result}})};
  }
  void answerWithoutResult(const std::string& service, const std::string& action) {
    replies["/" + service + "/" + action] =
        platform::FakeReply{.body = platform::encodeJson(Json::object())};
  }
  // The payload of the last request of `service` `action` (its JSON body); null when none was
  // sent.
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

  // A player past the tutorial, from `country`, named `name`; the Shed open or not.
  void player(const std::string& name, bool shedOpen = false, const std::string& country = "JP") {
    Json missions{{std::string(C::MISSIONS::TUTORIAL_1), {{"c", 1}, {"i", 1}}}};
    if (shedOpen) missions[std::string(C::MISSIONS::OPEN_SHED)] = {{"c", 1}, {"i", 1}};
    Json record{{"account", {{"id", kAccountId}, {"name", name}, {"country", country}}},
                {"progress", {{"m", missions}}}};
    settings.setPlayer(std::move(record));
  }

  // Shown as its opener shows it, with `data` and a completion that counts, until it stands.
  void open(const std::string& name, Json data = Json::object()) {
    OverlayParamsRef record = makeOverlayParams(std::move(data));
    record->game = &settings;
    record->onComplete = [this](const OverlayResult&) { ++completions; };
    settings.showOverlay(name, record);
    ASSERT_TRUE(runUntil([this, &name] {
      return scenes.overlay() && scenes.overlayName() == name && scenes.idle();
    })) << name << " did not open";
    run(kSettledMs);
  }

  // In place of the overlay on screen, as a screen's changeOverlay does, until it stands.
  void reopen(const std::string& name, Json data = Json::object()) {
    OverlayParamsRef record = makeOverlayParams(std::move(data));
    record->game = &settings;
    settings.changeOverlay(name, record);
    ASSERT_TRUE(runUntil([this, &name, &record] {
      return scenes.overlay() && scenes.overlayName() == name && scenes.idle() &&
             dynamic_cast<overlays::Overlay*>(scenes.overlay())->overlayParams() == record;
    })) << name << " did not open";
    run(kSettledMs);
  }

  overlays::GameSettingsOverlay* gameSettings() const {
    return dynamic_cast<overlays::GameSettingsOverlay*>(scenes.overlay());
  }
  overlays::PlayerNameOverlay* playerName() const {
    return dynamic_cast<overlays::PlayerNameOverlay*>(scenes.overlay());
  }
  overlays::SecretCodeOverlay* secretCode() const {
    return dynamic_cast<overlays::SecretCodeOverlay*>(scenes.overlay());
  }
  // The entry of the name or code screen on screen.
  ui::TextEntry& entry() const {
    ui::TextEntry* shown = nullptr;
    if (const auto* name = playerName()) shown = name->entry();
    if (const auto* code = secretCode()) shown = code->entry();
    if (!shown) throw std::runtime_error("no text entry on screen");
    return *shown;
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
  // The field emptied with the delete key, as the player does it.
  void clearField() {
    while (!entry().text().empty()) {
      rt.events().dispatchKey("deleteBack", platform::KeyPhase::Down);
      rt.events().dispatchKey("deleteBack", platform::KeyPhase::Up);
    }
  }

  // A finger put down on the slider at `value`, moved to `to` and, when `lift`, lifted there.
  void slide(platform::Slider& slider, int value, int to, bool lift = true) {
    const auto at = [&slider](int v) {
      return slider.localToContent(platform::Point{(v / 100.0 - 0.5) * slider.width(), 0});
    };
    const platform::Point from = at(value), end = at(to);
    rt.injectTouch(1, platform::TouchPhase::Began, from.x, from.y);
    rt.stepFrames();
    rt.injectTouch(1, platform::TouchPhase::Moved, end.x, end.y);
    rt.stepFrames();
    if (lift) {
      rt.injectTouch(1, platform::TouchPhase::Ended, end.x, end.y);
      rt.stepFrames();
    }
  }

  bool developerBuild = false;
  std::vector<std::string> languages{"en"};
  std::vector<std::string> savedLanguages;
  AbTest abTests;
  int completions = 0;
  ShippedData shipped;
  data::GameTables tables{shipped.spec()};
  typeloom::BitmapTextKit kit{rt, tree.folders(), textures};
  Game settings{servedBy(gameUses(tables), served, shipped.spec())};
};

}  // namespace vostrel::testing
