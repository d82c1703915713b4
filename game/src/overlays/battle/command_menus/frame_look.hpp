#pragma once
// The frame's pictures: backdrop, result layer, support strip, rays, the character banner with
// the cut-in portraits and HP bars, the total-boost panel, the action header and boost icons
// and the help strip. Built step by step by CommandMenuFrame in its fixed order.
#include <map>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class CommandMenuFrame;

class FrameLook {
 public:
  explicit FrameLook(CommandMenuFrame& menu) : menu_(menu) {}

  void buildBackdrop();      // the grunge and the dark layer (`background`), then `resultLayer`
  void buildSupportStrip();  // the supporting allies, or "No Support..."
  void buildBottomRay();
  void buildBanner();        // the banner group and its back
  void buildTargetPortrait();  // the target's cut-in and bars (none in the focus menu)
  void buildHeroPortrait();    // the hero's cut-in and bars
  void buildTopRay();
  void buildBoostPanel();    // the four cells showing "0"
  void fillBoosts(const std::map<int, int>* totals);  // none: numbers emptied
  void buildHeader();        // the action header and the leader and agent boost icons
  void buildHelpStrip(const std::string& text);
  // The exit: background and resultLayer let go.
  void clear();

  platform::Group* background() const { return background_.get(); }
  platform::Group* resultLayer() const { return resultLayer_.get(); }
  platform::Group* banner() const { return banner_.get(); }
  // The support strip's bottom edge in view units: the brief panels lie just under it.
  double supportStripBottom() const { return supportBottom_; }
  // The target's light-wound bar (the hero's in the focus menu): the tutorial arrows' anchor.
  platform::DisplayObject* targetHpBar() const { return targetBar_.get(); }
  // The hero's portrait group (where the focus menu's recovery list stands beside).
  platform::DisplayObject* heroPortrait() const { return heroPortrait_.get(); }
  // The support strip's boost icons, one per supporting ally in list order.
  const std::vector<platform::Ref<platform::Image>>& supportBoosts() const { return supportBoosts_; }
  // The panel's number for the kind as shown ("" when emptied).
  std::string boostNumber(int kind) const;

 private:
  CommandMenuFrame& menu_;
  platform::Ref<platform::Group> background_, resultLayer_, banner_;
  platform::Ref<platform::DisplayObject> targetBar_, heroPortrait_;
  std::vector<platform::Ref<platform::Image>> supportBoosts_;
  double supportBottom_ = 0;
};

}  // namespace vostrel::overlays
