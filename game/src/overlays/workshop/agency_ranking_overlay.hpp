#pragma once
// "agencyRanking": the local and the daily rankings the Intelligence section's rows open, by
// their `action` ("local" or "global"). There are no rankings to show yet: the window carries
// the row's title and no rows, and closes back to the section.
#include <string>

#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

// The title for the record's action: the daily ranking's for "global", else the local one's.
std::string rankingTitle(const platform::Json& params);

struct AgencyRankingUses {
  OverlayContext context;
};

class AgencyRankingOverlay : public Overlay {
 public:
  explicit AgencyRankingOverlay(AgencyRankingUses uses);

 protected:
  void onCreate(const platform::SceneParams& params) override;
};

void registerAgencyRanking(nav::ScreenRegistry& screens, const AgencyRankingUses& uses);

}  // namespace vostrel::overlays
