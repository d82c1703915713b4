#pragma once
// The mission info card: the mission's name and objective, the tactical boosts the heroes
// start with, and the weather, wind, temperature and moon with their notes, over a dark band
// down the centre and the TV static. It raises the toolkit's shield "missionInfo"; the texts
// fade in over 2500 ms, the tap marker 1000 ms after they start (over 500 ms), and only then
// does a touch's end close the card (320 ms), after which `closed` runs.
#include <functional>
#include <string>

#include "battle/view/look_owner.hpp"
#include "battle/view/mission_info_texts.hpp"
#include "core/random.hpp"
#include "fx/effects.hpp"
#include "platform/json.hpp"
#include "ui/ui.hpp"
#include "util/completion.hpp"

namespace vostrel::typeloom {
class BitmapTextKit;
}

namespace vostrel::battle {

inline constexpr const char* kMissionInfoShield = "missionInfo";
inline constexpr double kInfoTextsFadeMs = 2500;
inline constexpr double kInfoMarkerDelayMs = 1000;
inline constexpr double kInfoMarkerFadeMs = 500;
inline constexpr double kInfoListenAfterMs = kInfoMarkerDelayMs + kInfoMarkerFadeMs;
inline constexpr double kInfoHideAdsAfterMs = 3000;
inline constexpr double kInfoCloseMs = 320;
inline constexpr double kInfoBandOpenMs = 200;
inline constexpr double kInfoBandSettleMs = 100;

// The scene's fields the card reads.
struct MissionInfoFacts {
  std::string missionName{};
  std::string ghostAgentName{};
  platform::Json objective{};  // the first objective
  int waveLast = 0;
  platform::Json stageBoosts{};
  platform::Json timeBoosts{};
  platform::Json weatherSpec{};
};

struct MissionInfoUses {
  fx::Effects& effects;
  ui::Ui& ui;
  Random& cosmetic;
  platform::Group& layer;  // the card goes on top of it
  platform::Group& base;   // under the TV static
  LookOwner& owner;
  typeloom::BitmapTextKit* kit = nullptr;  // draws the tap marker's label; none: no marker
  std::function<void()> refreshLighting{};
  std::function<void()> hideAds{};
};

// What the card shows and the counts it recorded (`initialBoosts`).
struct MissionInfoCard {
  BoostCounts initialBoosts{};
  platform::Group* group = nullptr;
};

MissionInfoCard renderMissionInfo(const MissionInfoUses& uses, const MissionInfoFacts& facts,
                                  Completion closed);

}  // namespace vostrel::battle
