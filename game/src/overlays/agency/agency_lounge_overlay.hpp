#pragma once
// "agencyLounge": the Agent Lounge, where the player buys the four pep boosts at a fixed price
// and ranks the Lounge up (longer boosts, a higher Team Sync at a battle's start). Each row
// shows its boost lit while it runs, with the time left; the rows are renewed every second
// while the Lounge is in front. A boost is bought only while it is not running. Built afresh
// from its record at every showing, after a rank-up or a failed purchase too.
#include <array>
#include <cstdint>
#include <memory>

#include "nav/screen_registry.hpp"
#include "overlays/agency/agency_rows.hpp"  // kAgencyLoungeName
#include "overlays/agency/lounge_rows.hpp"
#include "overlays/agency/section_rank_up.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

struct AgencyLoungeUses {
  OverlayContext context;
};

class AgencyLoungeOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Lounge";
  static constexpr const char* kSection = "lounge";
  static constexpr double kIconFadeMs = 1000;
  static constexpr double kLitAlpha = 1;
  static constexpr double kDarkAlpha = 0.3;

  struct Row {
    LoungeBoost boost{};
    platform::Ref<platform::Group> row;
    platform::Ref<platform::Image> dark;    // the shadow shown while the boost is not running
    platform::Ref<platform::Image> colour;  // lit while it runs
    platform::Ref<platform::Text> remain;
    bool running = false;  // at the last renewal
    bool renewed = false;  // renewed once since it was built
  };

  explicit AgencyLoungeOverlay(AgencyLoungeUses uses);

  // Renews the four rows from the boosts' remaining times.
  void onSecond(const platform::TimerEvent& event) override;
  // Whether all four boosts run.
  bool isAllBoostUnlocked() const;

  const std::array<Row, 4>& rows() const { return rows_; }
  SectionRankUp* rankUp() const { return rankUp_.get(); }

 protected:
  void onCreate(const platform::SceneParams& params) override;

 private:
  void buildRow(Row& row, std::size_t slot);
  void renewRows();
  void tapRow(const LoungeBoost& boost);
  void buy(const LoungeBoost& boost);
  void bought(const LoungeBoost& boost, const std::string& err, const platform::Json& result);
  platform::Json params() const;

  AgencyLoungeUses uses_;
  std::array<Row, 4> rows_{};
  std::unique_ptr<SectionRankUp> rankUp_;
  platform::Lifetime lifetime_;  // answers that come after the Lounge has gone do nothing
};

void registerAgencyLounge(nav::ScreenRegistry& screens, const AgencyLoungeUses& uses);

}  // namespace vostrel::overlays
