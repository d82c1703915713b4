// The panel lies on the overlay's own tweens, which end at its exit, so no row moves after it.
#include "overlays/battle/minigame/result_panel.hpp"

#include <array>
#include <string>

#include "assets/asset_manager.hpp"
#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/fonts.hpp"
#include "overlays/battle/boost_icon_name.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "overlays/battle/minigame/minigame_play.hpp"
#include "platform/runtime.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr const char* kBannerBack = "phaseBannerBack";
constexpr double kBelowCentre = 25;
constexpr double kTitleHeight = 40;
constexpr double kTitleSize = 18;

// The bands reach past both edges however far right their row lies.
constexpr double kBandWiderThanScreen = 200;
constexpr double kBandHeight = 30;
constexpr double kRowTextSize = 16;
constexpr double kIconSize = 26;
// A row's place is where its text begins; the icon stands just left of it.
constexpr double kIconGap = 5;
constexpr double kIconX = -(kIconGap + kIconSize / 2);
// The rows slide in from the left edge, flattened to this share of their height.
constexpr double kSlideFromYScale = 0.1;

struct RowSpec {
  int kind;
  const char* label;  // the spaces line the "+" up under one another
  double below;       // the title
  double right;       // of the centre
  double slideMs;
  double afterMs;
};
// Top to bottom, as they are shown.
constexpr std::array<RowSpec, 4> kRows{{
    {C::BOOSTS::KINDS::ATTACK, "Attack:  +", 25, 70, 100, 0},
    {C::BOOSTS::KINDS::DEFENSE, "Defense: +", 45, 80, 150, 70},
    {C::BOOSTS::KINDS::SPEED, "Speed:   +", 65, 90, 175, 120},
    {C::BOOSTS::KINDS::HEALTH, "Healing: +", 85, 100, 200, 170},
}};

platform::Text& line(platform::Group& parent, const std::string& words, double size,
                     platform::TextAlign align) {
  auto& text = parent.add<platform::Text>(platform::TextOptions{
      .text = words, .font = std::string(fonts().text), .fontSize = size, .align = align});
  text.setFillColor(hexColor(colors::yellow));
  return text;
}

}  // namespace

std::string teamSyncTitle(int teamSync, bool excellent) {
  std::string title = "Team Sync +" + std::to_string(teamSync) + "%";
  if (excellent) title += " (x2 Bonus)";
  return title;
}

void ResultPanel::show(const PlayEnded& ended, const MinigamePlay& play) {
  const platform::Bounds screen = overlay_.runtime().screenBounds();
  auto& panel = overlay_.view().add<platform::Group>();
  panel.x = screen.centre().x;
  panel.y = screen.centre().y + kBelowCentre;
  group_ = panel;

  overlay_.assets().newImageRect(panel, AssetClass::Base, kBannerBack, screen.width(),
                                 kTitleHeight);
  title_ = line(panel, teamSyncTitle(ended.teamSync, ended.reason == EndReason::Excellent),
                kTitleSize, platform::TextAlign::Center);

  const double leftEdge = screen.xMin - panel.x;
  rows_.clear();
  for (const RowSpec& spec : kRows) {
    auto& row = panel.add<platform::Group>();
    row.x = leftEdge;
    row.y = spec.below;
    row.yScale = kSlideFromYScale;
    overlay_.assets().newImageRect(row, AssetClass::Base, kBannerBack,
                                   screen.width() + kBandWiderThanScreen, kBandHeight);
    auto& icon = overlay_.assets().newImageRect(row, AssetClass::Icons, boostIconName(spec.kind),
                                                kIconSize, kIconSize);
    icon.x = kIconX;
    platform::Text& text = line(row, spec.label + std::to_string(play.touchResult(spec.kind)),
                                kRowTextSize, platform::TextAlign::Left);
    text.anchorX = 0;
    rows_.emplace_back(text);
    overlay_.tweenTo(row, {{Property::X, spec.right}, {Property::YScale, 1}},
                     {.time = spec.slideMs, .delay = spec.afterMs});
  }
}

}  // namespace vostrel::overlays
