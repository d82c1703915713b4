#pragma once
// "agencyRadar": the Intelligence section, whose rank raises the agency's daily income by a
// per cent a rank and the radar's V-Wave frequency. Shows both as the rank's benefits, carries
// the section's rank-up, and lists four rows: the agency's income (on to the Training Room's
// earnings breakdown), the local and the daily rankings, and the customisation, still locked.
// Built afresh at every showing, so rank, income and cash follow the records.
#include <array>
#include <memory>

#include "nav/screen_registry.hpp"
#include "overlays/agency/section_rank_up.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

inline constexpr const char* kIntelligenceName = "agencyRadar";
inline constexpr const char* kIntelligenceTitle = "Intelligence";
inline constexpr const char* kIntelligenceSection = "radar";
inline constexpr const char* kIntelligenceTutorial = "agency:intel:01";
inline constexpr const char* kAgencyRankingName = "agencyRanking";
inline constexpr const char* kIncomeTitle = "Agency Income";
inline constexpr const char* kIncomeSubtitle = "Agents collect %(cash) / 24h";
inline constexpr const char* kLocalRankingTitle = "Local Vudos Ranking";
inline constexpr const char* kLocalRankingSubtitle = "Agency's local protection efforts";
inline constexpr const char* kDailyRankingTitle = "Daily Vudos Ranking";
inline constexpr const char* kDailyRankingSubtitle = "The Global Ranking among all agencies";
inline constexpr const char* kCustomisationTitle = "Radar Customization";
inline constexpr const char* kCustomisationSubtitle = "LOCKED";

// "Agents collect $1,234 / 24h" for the agency's daily income.
std::string incomeSubtitle(std::int64_t dailyIncome);

struct IntelligenceUses {
  OverlayContext context;
};

class IntelligenceOverlay : public Overlay {
 public:
  struct Row {
    platform::Ref<platform::Group> row;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> subtitle;
  };

  explicit IntelligenceOverlay(IntelligenceUses uses);

  const std::array<Row, 4>& rows() const { return rows_; }
  SectionRankUp* rankUp() const { return rankUp_.get(); }

 protected:
  void onCreate(const platform::SceneParams& params) override;

 private:
  struct RowSpec {
    std::string title;
    std::string subtitle;
    const char* icon;
    bool locked;
    std::function<void()> tap;
  };

  platform::Json params() const;
  void buildRow(Row& row, std::size_t slot, RowSpec spec);

  IntelligenceUses uses_;
  std::array<Row, 4> rows_{};
  std::unique_ptr<SectionRankUp> rankUp_;
};

void registerIntelligence(nav::ScreenRegistry& screens, const IntelligenceUses& uses);

}  // namespace vostrel::overlays
