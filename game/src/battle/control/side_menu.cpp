/*
 * Turns touches on the menu's buttons into calls on the scene and the view, and reads the wave
 * total and the icon's picture from the first objective. A touch passes through closeInspection
 * for nearly every button before or while it acts. zoomOut and zoomIn keep focusing_, the view's
 * look icon and the camera in step, and columnShown_ gates the eye, exit and developer buttons
 * until the fade-in has ended.
 */
#include "battle/control/side_menu.hpp"

#include <utility>

#include "core/defines_core.hpp"

namespace vostrel::battle {

namespace {

const platform::Json* firstObjective(const platform::Json& objectives) {
  if (!objectives.is_array() || objectives.empty() || !objectives.front().is_object()) {
    return nullptr;
  }
  return &objectives.front();
}

}  // namespace

// A numeric `waves` in the first objective wins over waveLast: wave 2 with `waves` 5 and waveLast
// 8 gives "2/5", and without it "2/8".
std::string waveCounterText(int wave, const platform::Json& objectives, int waveLast) {
  int total = waveLast;
  if (const platform::Json* first = firstObjective(objectives)) {
    const auto waves = first->find("waves");
    if (waves != first->end() && waves->is_number()) total = waves->get<int>();
  }
  return std::to_string(wave) + "/" + std::to_string(total);
}

int missionTypePicture(const platform::Json& objectives) {
  constexpr int kPuzzleOrNormal = 0, kSurvival = 1, kRush = 2;
  const platform::Json* first = firstObjective(objectives);
  if (!first) return kPuzzleOrNormal;
  const auto type = first->find("type");
  if (type == first->end() || !type->is_number()) return kPuzzleOrNormal;
  switch (type->get<int>()) {
    case C::MISSION::RUSH: return kRush;
    case C::MISSION::SURVIVAL: return kSurvival;
    default: return kPuzzleOrNormal;
  }
}

void SideMenu::touch(MenuButton button) {
  // The mark is left even when the button then does nothing, as with the eye before the column is
  // shown.
  if (button != MenuButton::MissionType) touchMark_ = true;
  switch (button) {
    case MenuButton::Look:
      closeInspection();
      if (focusing_) {
        zoomIn();
      } else {
        zoomOut();
      }
      return;
    case MenuButton::Eye:
      closeInspection();
      if (columnShown_) host_.switchFadeTokens();
      return;
    case MenuButton::Settings:
      host_.openSettings();
      return;
    case MenuButton::Exit:
      closeInspection();
      if (host_.canQuit() && columnShown_) {
        stopWiggle();
        host_.retireMission();
      }
      return;
    case MenuButton::Developer:
      if (!host_.isDeveloperBuild()) return;
      closeInspection();
      if (columnShown_) askForcedResult();
      return;
    case MenuButton::MissionType:
      // Chained, not called straight after: the mission info opens once the inspection has closed,
      // and the view zooms in when the info is closed.
      closeInspection([this] { host_.renderMissionInfo([this] { zoomIn(); }); });
      return;
  }
}

void SideMenu::askForcedResult() {
  host_.select(kForceQuestion, {"complete", "failure"}, [this](int picked) {
    // The pick counts from 1, so 1 is "complete" and 2 forces a failure.
    host_.forceResult(picked == 1);
    host_.skipWaitingHero();
  });
}

void SideMenu::closeInspection(Completion next) {
  if (!host_.isInspecting()) {
    next();
    return;
  }
  host_.hideStatus([this, next] {
    host_.closeInspection();
    next();
  });
}

void SideMenu::updateMenu() {
  view_.setWaveCounter(waveCounterText(host_.wave(), host_.objectives(), host_.waveLast()),
                       !host_.isPvP());
}

void SideMenu::zoomOut() {
  stopWiggle();
  columnShown_ = false;
  const unsigned fade = ++fade_;
  view_.fadeColumnIn(host_.canQuit(), [this, fade] {
    if (fade == fade_) columnShown_ = true;
  });
  view_.setLookFocusing(true);
  host_.unfadeTokens();
  host_.cameraZoomOut();
  focusing_ = true;
}

void SideMenu::zoomIn() {
  stopWiggle();
  columnShown_ = false;
  // Raised before fadeColumnOut, because starting that fade runs a pending fade-in's completion at
  // once. With fade 5 pending, fade_ is already 6, so the completion no longer matches and cannot
  // mark a vanishing column as shown.
  ++fade_;
  view_.fadeColumnOut(nullptr);
  host_.cameraZoomInOnCurrent();
  host_.unfadeTokens();
  host_.restartZoomTimer();
  focusing_ = false;
  view_.setLookFocusing(false);
}

}  // namespace vostrel::battle
