#pragma once
// The frame's pictures: backdrop, result layer, support strip, rays, the character banner with
// the cut-in portraits and HP bars, the total-boost panel, the action header and boost icons
// and the help strip. Built step by step by CommandMenuFrame in its fixed order.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "platform/lifetime.hpp"
#include "text/bitmap_string.hpp"
#include "ui/gauge_bar.hpp"
#include "ui/tooltip.hpp"

namespace vostrel::overlays {

class CommandMenuFrame;
class OverlayUnit;

// A unit's two bars under its portrait and its HP text.
struct UnitBars {
  platform::Ref<ui::GaugeBar> wound;  // remaining HP and light wounds, red
  platform::Ref<ui::GaugeBar> hp;     // over it: yellow when weak, green otherwise
  platform::Ref<platform::Text> text;
};

// A text in the calculator font: bitmap glyphs through the menu's kit, or a system-font text
// when the menu was given none.
struct CalculatorText {
  platform::Ref<platform::Text> text;
  platform::Ref<typeloom::BitmapString> bitmap;
  platform::DisplayObject* object() const;
  std::string shown() const;
  void set(const std::string& value) const;
};

class FrameLook {
 public:
  explicit FrameLook(CommandMenuFrame& menu) : menu_(menu) {}

  void buildBackdrop();      // the grunge and the dark layer (`background`), then `resultLayer`
  void buildSupportStrip();  // the supporting allies, or "No Support..."
  void buildBottomRay();
  void buildBanner();        // the banner group and its back
  // A text in the calculator font in `parent`, centred in `width` (the combo panels' numbers).
  CalculatorText calculatorText(platform::Group& parent, const std::string& text, double size,
                                double width) const;
  // The boost kind's icon "boost-" + name, size x size (class "icons").
  platform::Image& boostIconOf(platform::Group& parent, int kind, double size) const;
  // A boost panel's cell: the kind's icon and its number.
  struct BoostCell {
    platform::Ref<platform::Image> icon;
    CalculatorText number;
  };
  // The four cells of a boost panel in `panel`, by kind from 1 (attack and defense above, speed
  // and health below), each showing "0"; the panel's top-left corner is put at `corner`.
  // Answers the invisible pad over the cells that takes the panel's touches.
  platform::DisplayObject& buildBoostCells(platform::Group& panel, platform::Point corner,
                                           std::array<BoostCell, 4>& cells) const;
  void buildTargetPortrait();  // the target's cut-in and bars (none in the focus menu)
  void buildHeroPortrait();    // the hero's cut-in and bars
  void buildTopRay();
  void buildBoostPanel();    // the four cells showing "0"
  void fillBoosts(const std::map<int, int>* totals);  // none: numbers emptied
  void buildHeader();        // the action header and the leader and agent boost icons
  void buildHelpStrip(const std::string& text);
  // The exit: background and resultLayer let go, and a tool tip still open closed.
  void clear();
  // A tool tip opened over the menu: it goes at the exit if no lift has closed it.
  void keepTip(ui::ToolTipWindow& window);

  platform::Group* background() const { return background_.get(); }
  platform::Group* resultLayer() const { return resultLayer_.get(); }
  platform::Group* banner() const { return banner_.get(); }
  // The support strip's bottom edge in view units: the brief panels lie just under it.
  double supportStripBottom() const { return supportBottom_; }
  // The target's light-wound bar (the hero's in the focus menu): the tutorial arrows' anchor.
  platform::DisplayObject* targetHpBar() const { return targetBar_.get(); }
  // The hero's true cut-in portrait (where the focus menu's recovery list stands beside).
  platform::Group* heroPortrait() const { return heroPortrait_.get(); }
  // The target's true cut-in portrait (not its black silhouette); null in the focus menu.
  platform::Group* targetPortrait() const { return targetPortrait_.get(); }
  // The support strip's centre height in view units.
  double supportStripCentre() const { return supportCentre_; }
  // The help strip's line.
  platform::Text* helpLine() const { return helpLine_.get(); }
  // The support strip's boost icons, one per supporting ally in list order.
  const std::vector<platform::Ref<platform::Image>>& supportBoosts() const { return supportBoosts_; }
  // "No Support..." when no ally supports the hero; null otherwise.
  platform::Text* noSupportText() const { return noSupport_.get(); }
  const UnitBars& heroBars() const { return heroBars_; }
  const UnitBars& targetBars() const { return targetBars_; }  // empty in the focus menu
  platform::Group* boostPanel() const { return boostPanel_.get(); }
  // The total-boost panel's top-left corner in the view's units (the tutorials point by it).
  platform::Point boostPanelCorner() const { return boostPanelCorner_; }
  // The panel's icon of the kind (1..4), or null.
  platform::Image* boostIcon(int kind) const;
  // The header's boost icons; null for a kind that is not a boost.
  platform::Image* leaderBoostIcon() const { return leaderIcon_.get(); }
  platform::Image* agentBoostIcon() const { return agentIcon_.get(); }
  // The panel's number for the kind as shown ("" when emptied).
  std::string boostNumber(int kind) const;

 private:
  platform::Group& layer() const;  // resultLayer, or the view when it has gone
  double screenWidth() const;
  void buildPortrait(const OverlayUnit& unit, double x, bool mirrored, double slideFrom);
  UnitBars buildBars(const OverlayUnit& unit, double x, bool percent, double textX);
  void buildBoostBadge(int kind, double x, double y, double size, const char* tip,
                       double tipBelowTop, platform::Ref<platform::Image>& into);

  CommandMenuFrame& menu_;
  platform::Ref<platform::Group> background_, resultLayer_, banner_, boostPanel_;
  platform::Ref<platform::DisplayObject> targetBar_;
  platform::Ref<platform::Group> heroPortrait_, targetPortrait_;
  platform::Ref<platform::Text> helpLine_;
  std::vector<platform::Ref<platform::Image>> supportBoosts_;
  platform::Ref<platform::Text> noSupport_;
  UnitBars heroBars_, targetBars_;
  std::array<BoostCell, 4> boostCells_{};
  platform::Ref<platform::Image> leaderIcon_, agentIcon_;
  std::vector<platform::Ref<ui::ToolTipWindow>> tips_;
  double supportCentre_ = 0, supportBottom_ = 0;
  platform::Point boostPanelCorner_{};
};

}  // namespace vostrel::overlays
