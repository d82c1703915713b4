// The battle display's HUD controls: the blood filter, the order strip, the side menu, the
// status panel and the pinch detector, each built by its own draw operation for the scene's
// hosts, and token fading over the token layer.
#include <utility>
#include <vector>

#include "battle/units/character.hpp"
#include "battle/units/status_names.hpp"
#include "battle/view/battle_display_presenter.hpp"
#include "battle/view/team_sync_bar_view.hpp"
#include "battle/view/unit_pictures.hpp"

namespace vostrel::battle {

void BattleDisplayPresenter::drawHud(const HudHosts& hosts) {
  dropHud();
  const platform::Bounds visible = uses_.effects.screen();
  platform::Runtime& runtime = uses_.effects.runtime();
  platform::Tweens& tweens = runtime.tweens();
  const PictureContext pictures{
      .assets = uses_.effects.assets(), .tweens = tweens, .cosmetic = uses_.cosmetic};
  auto hud = std::make_unique<HudLayers>();

  hud->bloodFilter = drawBloodFilter(uses_.effects, uses_.ui.services().audio, *layers_.hud);
  hud->bloodFilter.view->toBack();  // the lowest of the HUD
  hud->order = drawOrderList(uses_.ui, tweens, *layers_.hud, hosts.order, hosts.scheduler,
                             {.visible = visible, .icon = [pictures](Character& unit, platform::Group& into) {
                                renderIcon(pictures, into, pictureFacts(unit));
                              }});
  // Drawn with the scene, before the strip: it goes back above it.
  if (TeamSyncBarView* bar = syncBar_.get()) bar->toFront();
  hud->menu = drawMenu(uses_.effects.assets(), tweens, *layers_.hud, hosts.menu,
                       {.visible = visible,
                        .missionTypePicture = hosts.missionTypePicture,
                        .developerBuild = hosts.developerBuild});
  hud->status = drawStatus(uses_.ui, tweens, *layers_.status, hosts.status,
                           {.visible = visible,
                            .isLeader = hosts.isLeader,
                            .portrait = [pictures](const Character& unit, platform::Group& into) {
                              renderStatusPortrait(pictures, into, pictureFacts(unit));
                            }});
  hud->pinch = makePinchGesture(*layers_.pinch, runtime.touches(),
                                {.centreX = visible.centre().x,
                                 .centreY = visible.centre().y,
                                 .width = visible.width(),
                                 .height = visible.height()});
  hud->pinched = hosts.pinched;
  hud->tokens = std::make_unique<TokenLayerFading>(*layers_.tokens);
  hud->fading = std::make_unique<TokenFading>(*hud->tokens);
  hud->rules = HudRules{.status = hud->status.control.get(),
                        .menu = hud->menu.control.get(),
                        .order = hud->order.control.get()};
  hud_ = std::move(hud);
  followPinch();
}

void BattleDisplayPresenter::dropHud() {
  std::unique_ptr<HudLayers> hud = std::move(hud_);
  if (!hud) return;
  // The scene's group, and the HUD's groups with it, may be gone already.
  std::vector<platform::Ref<platform::Group>> views;
  for (platform::Group* view : {hud->bloodFilter.view, hud->order.view, hud->menu.view, hud->status.view}) {
    if (view) views.emplace_back(view);
  }
  if (hud->pinch) hud->pinch->gesture().finish();
  // The rules go before the views they draw through, the views before their groups.
  hud->rules = {};
  hud->status.control.reset();
  hud->menu.control.reset();
  hud->order.control.reset();
  hud->bloodFilter.control.reset();
  hud->status.display.reset();
  hud->menu.display.reset();
  hud->order.display.reset();
  hud->bloodFilter.layer.reset();
  for (const platform::Ref<platform::Group>& view : views) {
    if (platform::Group* shown = view.get()) shown->removeSelf();
  }
}

void BattleDisplayPresenter::setPinchEnabled(bool enabled) {
  pinchEnabled_ = enabled;
  followPinch();
}

void BattleDisplayPresenter::followPinch() {
  if (!hud_ || !hud_->pinch) return;
  PinchGesture& gesture = hud_->pinch->gesture();
  if (!pinchEnabled_) return gesture.disable();
  gesture.enable([pinched = hud_->pinched](double scale) {
    if (pinched) pinched(scale);
  });
}

void BattleDisplayPresenter::showBloodFilter() {
  if (hud_) hud_->bloodFilter.control->show();
}

void BattleDisplayPresenter::hideBloodFilter() {
  if (hud_) hud_->bloodFilter.control->hide();
}

void BattleDisplayPresenter::fadeTokens(std::optional<int> keepUnitId) {
  if (!hud_) return;
  FadingToken* keep = nullptr;
  if (keepUnitId) {
    if (const platform::DisplayObject* shown = token(*keepUnitId)) keep = hud_->tokens->fadeOf(*shown);
  }
  hud_->fading->fadeTokens(keep);
}

void BattleDisplayPresenter::unfadeTokens() {
  if (hud_) hud_->fading->unfadeTokens();
}

}  // namespace vostrel::battle
