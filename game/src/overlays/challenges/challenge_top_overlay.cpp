/*
 * Shows a two-row menu whose taps replace it with one of the challenge lists. onCreate draws the
 * frame, the backdrop and the rows, and onEnter then decides whether the narration is told. A tap
 * reads its list from the game at that moment and hands it over as overlay parameters, so no list
 * is kept here.
 */
#include "overlays/challenges/challenge_top_overlay.hpp"

#include <memory>
#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/defines_progress.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/story_telling.hpp"
#include "overlays/challenges/challenge_names.hpp"
#include "overlays/challenges/challenge_rows.hpp"
#include "overlays/web_overlays.hpp"
#include "platform/display/text.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kLabelLeft = -215;  // from the row's centre
constexpr double kLabelSize = 25;

std::vector<Narration> narrations() {
  return {{10, true, {"achievementsTop:10"}},
          {60, false, {"achievementsTop:20"}},
          {10, true, {"achievementsTop:30", "achievementsTop:40"}}};
}

}  // namespace

ChallengeTopOverlay::ChallengeTopOverlay(ChallengeTopUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

void ChallengeTopOverlay::onCreate(const platform::SceneParams&) {
  rows_.clear();
  buildFrame({.title = L(kChallengeTopTitle)});
  // Without parameters the screen stays a bare titled frame with no rows, and onEnter tells
  // nothing.
  if (!overlayParams()) return;
  auto& backdrop = uses_.context.assets.newImageRect(*windowView, assets::AssetClass::Icons,
                                                     std::string(kWebBackdropIcon),
                                                     kWebBackdropSize, kWebBackdropSize);
  backdrop.x = originX;
  backdrop.y = originY;
  backdrop.alpha = kWebBackdropAlpha;
  rows_.push_back(&buildRow(1, kAgencyChallengesRow, &ChallengeTopOverlay::openAgencyChallenges));
  rows_.push_back(&buildRow(2, kDailyChallengesRow, &ChallengeTopOverlay::openDailyChallenges));
}

void ChallengeTopOverlay::onEnter(const platform::SceneParams&) {
  // The parameters are tested first, so doOnceTutorial is not even asked on a visit that has no
  // menu to explain.
  if (overlayParams() && game().doOnceTutorial(kChallengeTopTutorial)) tellNarration();
}

void ChallengeTopOverlay::onExit() {
  // The pointers are only borrowed from the view, so they are dropped before the base class runs
  // its exit.
  rows_.clear();
  Overlay::onExit();
}

// The label is made first and then handed to makeScrollButton as the row's content. Taking the
// action as a member pointer lets both rows share this builder.
platform::Group& ChallengeTopOverlay::buildRow(int slot, const char* label,
                                               void (ChallengeTopOverlay::*open)()) {
  auto& text = scrollView->content().add<platform::Text>(platform::TextOptions{
      .text = L(label), .font = std::string(fonts().calculator), .fontSize = kLabelSize});
  text.setFillColor(hexColor(colors::white));
  // With the anchor at 0, x is the text's left edge, so labels of different lengths line up.
  text.anchorX = 0;
  text.x = kLabelLeft;
  return makeScrollButton(std::nullopt, ui::getVerticleSlot(slot), &text, nullptr,
                          [this, open](const platform::TouchEvent&) { (this->*open)(); });
}

void ChallengeTopOverlay::openAgencyChallenges() {
  changeOverlay(kAchievementsName,
                makeOverlayParams(
                    Json{{"achievements", entryList(game().challenge().getPlayerAchievementsList())}}));
}

// The keys "challenges" and "type" are the ones DailyChallengesOverlay::onCreate reads; rename
// them in both places.
void ChallengeTopOverlay::openDailyChallenges() {
  changeOverlay(kDailyChallengesName,
                makeOverlayParams(Json{
                    {"challenges", entryList(game().challenge().getOpenedDailyChallengeList())},
                    {"type", C::CHALLENGE::TYPES::DAILY}}));
}

void ChallengeTopOverlay::tellNarration() {
  const OverlayContext& context = uses_.context;
  tellNarrations({.game = &game(),
                  .ui = &context.ui,
                  .effects = &context.effects,
                  .kit = context.kit,
                  .visit = watch()},
                 narrations());
}

// The factory captures its own copy of the uses, because it runs after this call has returned.
void registerChallengeTop(nav::ScreenRegistry& screens, const ChallengeTopUses& uses) {
  screens.add(kChallengeTopName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<ChallengeTopOverlay>(uses); });
}

}  // namespace vostrel::overlays
