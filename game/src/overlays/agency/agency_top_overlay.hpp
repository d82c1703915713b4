#pragma once
// "agencyTop", the Agency H.Q.: the agency rank and the cash, the four sections opened in its
// place (with their locks), the H.Q.'s location in the bottom drawer, the agency tutorials,
// and once per run, while the agency has no location, the step that finds one. Built afresh
// at every showing, so it always reflects the player record; it keeps nothing between them.
#include <functional>
#include <string>
#include <vector>

#include "nav/screen_registry.hpp"
#include "overlays/agency/agency_rows.hpp"
#include "overlays/agency/agency_tutorials.hpp"
#include "overlays/agency/hq_panel.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/display/group.hpp"

namespace vostrel::overlays {

inline constexpr const char* kAgencyTopName = "agencyTop";

struct AgencyTopUses {
  OverlayContext context;
};

class AgencyTop : public Overlay {
 public:
  static constexpr const char* kTitle = "Agency H.Q.";
  static constexpr const char* kRankText = "H.Q. RANK: %(rank)s";

  explicit AgencyTop(AgencyTopUses uses);

  // The section rows from the top (slots 1 to 4), and what each shows.
  const std::vector<platform::Group*>& rows() const { return rows_; }
  const std::vector<AgencyRow>& sections() const { return sections_; }
  const AgentInfo& agentInfo() const { return agentInfo_; }
  Drawer* hqDrawer() const { return hqDrawer_; }
  // This opening's marks: a narration or the location step has started; the step is its own.
  bool tutorialStarted() const { return tutorialStarted_; }
  bool locationCheckWanted() const { return locationCheckWanted_; }

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onEnter(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  void buildRows();
  platform::Group& sectionRow(const AgencyRow& section, double slot);
  void runCreationTutorials();
  // Tells the lines when `tutorial` starts now, and marks the opening.
  void tryTutorial(AgencyTutorial tutorial);
  void narrate(std::vector<std::string> lines, std::function<void()> then = {});
  void buildPanel();

  AgencyTopUses uses_;
  std::vector<platform::Group*> rows_;
  std::vector<AgencyRow> sections_;
  AgentInfo agentInfo_;
  Drawer* hqDrawer_ = nullptr;
  bool tutorialStarted_ = false;
  bool locationCheckWanted_ = false;
};

void registerAgencyTop(nav::ScreenRegistry& screens, const AgencyTopUses& uses);

}  // namespace vostrel::overlays
