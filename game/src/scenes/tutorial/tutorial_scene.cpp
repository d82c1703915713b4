/*
 * Runs the briefing as a chain of steps counted in progress_. countTap raises the count and either
 * types a text through brief or shows the location notice, whose answer leads through the position
 * update to the battle scene. ready_ is the gate for taps: countTap closes it and showMarker opens
 * it again. The typer, the alert, the position update and the cards can answer late, so their
 * callbacks check a watch() and game() before they act.
 */
#include "scenes/tutorial/tutorial_scene.hpp"

#include <memory>
#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "fx/tap_to_continue.hpp"
#include "model/game.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "scenes/tutorial/first_mission.hpp"
#include "scenes/tutorial/tutorial_picture.hpp"
#include "ui/animations.hpp"
#include "ui/typer_text.hpp"

namespace vostrel::scenes {
namespace {

constexpr const char* kTag = "tutorial";
constexpr const char* kMusic = "title";
// The step number is appended: step 1 sets "intro:01", the notice step "intro:05".
constexpr const char* kStepFlagPrefix = "intro:0";
constexpr const char* kDoneFlag = "intro:done";
constexpr const char* kNoticeKey = "intro:40";
constexpr const char* kBannerHint = "intro:50";
constexpr const char* kLocationCards = "tutorialLocation";
constexpr const char* kGpsOffCards = "tutorialGPSisOff";
constexpr const char* kMissionScene = "mission";
// One past the last text: 4 + 1 = 5, the first number for which briefingStep gives null.
constexpr int kNoticeStep = static_cast<int>(tutorial::kBriefingSteps.size()) + 1;

using platform::Property;

}  // namespace

void TutorialScene::createScene(const platform::SceneParams&) {
  progress_ = 0;
  ready_ = false;
  tutorial::buildTutorialPicture(uses_.ui.services().assets, uses_.effects, view(),
                                 runtime().screenBounds());
  touchListener_ =
      view().touch.add([this](const platform::TouchEvent& event) { return touched(event); });
  uses_.ui.services().audio.loadBGM(kMusic);
}

void TutorialScene::enterScene(const platform::SceneParams&) {
  if (!game()) return;
  ready_ = true;
  uses_.ui.services().audio.playBGM(kMusic);
  // Entering counts as the first tap: progress_ goes from 0 to 1 and the first text types without
  // a touch.
  countTap();
}

void TutorialScene::exitScene() {
  uses_.ui.services().audio.stopBGM(kMusic);
  // Cards left up would keep the back and enter keys from the next screen.
  if (fx::TutorialCards* cards = cards_.get()) cards->close();
  cards_.reset();
  progress_ = 0;
  ready_ = false;
}

void TutorialScene::destroyScene() { stopListening(); }

// May run twice, once when the notice is confirmed and once at destruction; the reset makes the
// second call do nothing.
void TutorialScene::stopListening() {
  if (touchListener_) view().touch.remove(*touchListener_);
  touchListener_.reset();
}

bool TutorialScene::touched(const platform::TouchEvent& event) {
  if (event.phase == platform::TouchPhase::Ended && ready_ && game()) countTap();
  return true;
}

// The gate closes before anything else, so a second tap cannot skip a step that is still running.
// The notice step does not open it again: from there the alert's answer carries the tutorial on,
// not a tap.
void TutorialScene::countTap() {
  ready_ = false;
  ++progress_;
  game()->doOnceTutorial(kStepFlagPrefix + std::to_string(progress_));
  if (const tutorial::BriefingStep* step = tutorial::briefingStep(progress_)) {
    brief(*step);
  } else if (progress_ == kNoticeStep) {
    noticeLocation();
  }
}

void TutorialScene::brief(const tutorial::BriefingStep& step) {
  if (!step.oldTextFadeMs) {
    type(step);
    return;
  }
  // The step is captured by reference and used after the fade. That holds because it is an entry
  // of the constant table kBriefingSteps; a temporary would be gone by then.
  clearStep(*step.oldTextFadeMs, [this, &step] { type(step); });
}

// Both references are emptied at once, while the old objects are still fading, so the next step
// can store its own marker and text. Without an old text there is no fade to wait for and `next`
// runs immediately. `next` may be empty, as it is at the notice.
void TutorialScene::clearStep(double textFadeMs, std::function<void()> next) {
  if (platform::Group* marker = tap_.get()) {
    tweenTo(*marker, {{Property::Alpha, 0}}, {.time = kMarkerFadeMs, .cleanUp = true});
  }
  tap_.reset();
  platform::Text* old = typerText_.get();
  typerText_.reset();
  if (!old) {
    if (next) next();
    return;
  }
  // Must come before the fade: cancelling afterwards would stop the fade too, and `next` hangs on
  // its completion.
  runtime().tweens().cancel(*old);
  tweenTo(*old, {{Property::Alpha, 0}},
          {.time = textFadeMs,
           .onComplete = [next = std::move(next)](platform::DisplayObject&) {
             if (next) next();
           },
           .cleanUp = true});
}

// Places the text relative to the screen centre: on a 320 by 480 screen the fourth step, offset by
// 100 and 220, stands at 260, 460. The marker, and with it the next tap, waits for the typer to
// finish.
void TutorialScene::type(const tutorial::BriefingStep& step) {
  const platform::Point centre = runtime().screenBounds().centre();
  ui::TypingOptions typing{.text = L(std::string(step.textKey)),
                           .time = step.typeMs,
                           .onComplete = [this, alive = watch()] {
                             if (alive.alive() && game()) showMarker();
                           }};
  if (step.wrapAt) typing.wrapAt = *step.wrapAt;
  ui::TyperText typed = ui::typer(runtime().timers(), view(),
                                  {.x = centre.x + step.fromCentre.x,
                                   .y = centre.y + step.fromCentre.y,
                                   .fontSize = step.fontSize,
                                   .width = step.width,
                                   .height = tutorial::kTextHeight,
                                   .align = platform::TextAlign::Left,
                                   .color = colors::yellow},
                                  std::move(typing));
  platform::Text& text = *typed.text();
  ui::makeNeon(runtime().tweens(), text, uses_.ui.services().random);
  typerText_ = text;
}

void TutorialScene::showMarker() {
  if (!uses_.kit) {
    platform::print("WARN", kTag, "no text kit for the tap marker");
    // Without a marker there is no fade-in to open the gate, so it opens here; otherwise the
    // briefing would stop at this step.
    ready_ = true;
    return;
  }
  const platform::Bounds screen = runtime().screenBounds();
  platform::Group& marker =
      fx::tapToContinue(uses_.effects, *uses_.kit, view(), uses_.ui.services().random);
  marker.x = screen.xMin + kMarkerFromLeft;
  marker.y = screen.centre().y + kMarkerBelowCentre;
  marker.rotation = kMarkerTurn;
  marker.alpha = 0;
  tap_ = marker;
  // Taps count only from the end of the fade-in, so clearStep does not meet a marker that is still
  // appearing.
  tweenTo(marker, {{Property::Alpha, 1}},
          {.time = kMarkerFadeMs, .onComplete = [this](platform::DisplayObject&) { ready_ = true; }});
}

void TutorialScene::noticeLocation() {
  // Nothing waits for this fade: it takes 1500 ms, while the notice is due after 100, so the last
  // text is still fading when the notice comes up.
  clearStep(kLastTextFadeMs, {});
  cards_ = fx::playTutorial(uses_.effects, uses_.ui, uses_.ui.services().keys,
                            {.type = kLocationCards});
  startTimer(kNoticeDelayMs, [this](const platform::TimerEvent&) {
    if (!game()) return;
    ui::ToolTipWindow* window =
        uses_.ui.alert(platform::Json(L(kNoticeKey)), [this, alive = watch()](bool) {
          if (alive.alive() && game()) locationConfirmed();
        });
    // A notice long enough to go to the device's own alert stays where the device puts it.
    if (window) window->y = runtime().screenBounds().centre().y + kNoticeBelowCentre;
  });
}

// Touches are cut off first, then the mission is set up and the position requested. A failed
// set-up is only logged; the position update follows either way.
void TutorialScene::locationConfirmed() {
  if (fx::TutorialCards* cards = cards_.get()) cards->close();
  cards_.reset();
  stopListening();
  Game& on = *game();
  if (const std::optional<std::string> err = tutorial::setupFirstMission(on)) {
    platform::print("WARN", kTag, "the first mission was not set up:", *err);
  }
  on.updateGeoPosition(std::nullopt, [this, alive = watch()](const GeoAnswer& answer) {
    if (alive.alive() && game()) positioned(answer);
  });
}

void TutorialScene::positioned(const GeoAnswer& answer) {
  // Set before the answer is read, so the intro counts as done with or without a position. A
  // failed position only puts the cards in between; the battle opens once they complete.
  game()->doOnceTutorial(kDoneFlag);
  if (!tutorial::positionFailed(answer)) {
    openFirstMission();
    return;
  }
  cards_ = fx::playTutorial(uses_.effects, uses_.ui, uses_.ui.services().keys,
                            {.type = kGpsOffCards, .onComplete = [this, alive = watch()] {
                               if (alive.alive() && game()) openFirstMission();
                             }});
}

void TutorialScene::openFirstMission() {
  // The Game is held in a local, so showTips does not go through this scene again after the scene
  // change.
  Game& on = *game();
  on.gotoScene(kMissionScene);
  on.showTips(platform::Json{{"hint", kBannerHint}});
}

void registerTutorialScene(nav::ScreenRegistry& registry, const TutorialUses& uses) {
  registry.add(std::string(kTutorialScene), nav::ScreenKind::Scene,
               [uses] { return std::make_unique<TutorialScene>(uses); });
}

}  // namespace vostrel::scenes
