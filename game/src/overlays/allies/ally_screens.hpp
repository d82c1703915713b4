#pragma once
// The three screens of the player's alliances: the Command Center ("agencyAllies"), another
// agency's profile ("agencyInfo") and the search for agents by id ("alliesAdd").
#include "core/ab_test.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/files.hpp"

namespace vostrel::overlays {

inline constexpr const char* kCommandCenterName = "agencyAllies";
inline constexpr const char* kAgencyProfileName = "agencyInfo";
inline constexpr const char* kFindAgentsName = "alliesAdd";
inline constexpr const char* kMailSendName = "mailSend";
inline constexpr const char* kRadarMapName = "gpsUpdate";

struct AllyScreensUses {
  OverlayContext context;
  bool developerBuild = false;               // the app-store row's default
  const AbTest* abTest = nullptr;            // none: the default
  const platform::Folders* folders = nullptr;  // the own QR picture's; none: not kept
};

void registerAllyScreens(nav::ScreenRegistry& screens, const AllyScreensUses& uses);

}  // namespace vostrel::overlays
