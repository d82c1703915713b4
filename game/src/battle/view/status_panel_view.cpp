/*
 * Shows a unit's status in two ways: a tooltip block listing its temporary and inherent effects,
 * and a sliding panel with portrait, stats and HP gauge. drawPanel replaces the panel's content
 * without moving it, while slideIn and slideOut move the panel whatever it holds. One slide runs
 * at a time, its completion kept in sliding_ until the slide ends or another overtakes it. The
 * panel, its content and the block are held by Refs, because the display tree can drop them first.
 */
#include "battle/view/status_panel_view.hpp"

#include <string>
#include <utility>

#include "battle/units/character.hpp"
#include "battle/view/status_texts.hpp"
#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "ui/animations.hpp"

namespace vostrel::battle {

namespace {

using platform::Property;

constexpr double kPanelAboveBottom = 50;
constexpr double kGroupRaise = 20;
constexpr double kBlockRightInset = 100;
constexpr double kBlockAboveBottom = 22;
constexpr double kBlockAlpha = 0.5;
constexpr double kBandAlpha = 0.3;
constexpr double kHeaderHeight = 30;
constexpr double kSectionGap = 2;
constexpr double kSectionTitle = 12;
constexpr double kLineHeight = 14;
constexpr double kStatX = 110, kStatTop = -62, kStatStep = 18;
constexpr double kStatSize = 16;
constexpr double kGaugeY = 8, kGaugeHeight = 10;
constexpr double kShadowX = 8, kShadowY = 3, kShadowAlpha = 0.8;
constexpr double kPanelWidth = 300, kPanelHeight = 100;

platform::Text& addText(platform::Group& parent, const std::string& text, double size,
                        std::uint32_t color, double x, double y,
                        platform::TextAlign align = platform::TextAlign::Left) {
  platform::Text& t = parent.add<platform::Text>(platform::TextOptions{
      .text = text, .font = std::string(fonts().calculator), .fontSize = size, .align = align});
  // Only centred text gets its anchor here; a right-aligned one starts at 0 and its caller has to
  // move the anchor itself.
  t.anchorX = align == platform::TextAlign::Center ? 0.5 : 0;
  t.x = x;
  t.y = y;
  t.setFillColor(platform::Color::hex(color));
  return t;
}

platform::Rect& addBand(platform::Group& parent, double width, double height, double top) {
  platform::Rect& band = parent.add<platform::Rect>(width, height);
  // Anchored at the top, so `top` is the band's upper edge and the height grows downwards.
  band.anchorY = 0;
  band.y = top;
  band.setFillColor(platform::Color::hex(colors::black, kBandAlpha));
  return band;
}

// One status section: the band, its centred title, then the lines; returns its bottom.
double addSection(platform::Group& content, const char* title,
                  const std::vector<std::string>& lines, double top) {
  // Three lines make 12 + 3 * 14 = 54. An empty list still draws its title on a band 12 high.
  const double height = kSectionTitle + kLineHeight * static_cast<double>(lines.size());
  addBand(content, StatusPanelDisplay::kBlockWidth, height, top);
  addText(content, title, 10, colors::yellow, 0, top + kSectionTitle / 2,
          platform::TextAlign::Center);
  // Lines are placed by their middle, so the first sits half a line below the title strip: at top
  // + 19, the next at top + 33.
  double y = top + kSectionTitle + kLineHeight / 2;
  for (const std::string& line : lines) {
    addText(content, line, 12, colors::yellow, -StatusPanelDisplay::kBlockWidth / 2 + 6, y);
    y += kLineHeight;
  }
  return top + height;
}

}  // namespace

StatusPanelDisplay::StatusPanelDisplay(ui::Ui& ui, platform::Tweens& tweens,
                                       platform::Group& group, StatusPanelLook look)
    : ui_(ui), tweens_(tweens), look_(std::move(look)) {
  // Together with the panel's own 50 this puts the panel 70 above the bottom edge, in the parent's
  // coordinates.
  group.y = -kGroupRaise;
  platform::Group& panel = group.add<platform::Group>();
  // Starts at the hidden offset, so the panel is not at its resting place until slideIn brings it
  // there.
  panel.x = restingX() - kHiddenOffset;
  panel.y = look_.visible.yMax - kPanelAboveBottom;
  panel_ = platform::Ref<platform::Group>(&panel);
}

StatusPanelDisplay::~StatusPanelDisplay() {
  // A slide still running must not reach this display once it is gone.
  if (platform::Group* panel = panel_.get()) tweens_.cancel(*panel);
}

StatusBlockClose StatusPanelDisplay::openBlock(Character& unit, const StatusOptions& options) {
  const StatusInfo info = unit.getStatusEffectsInfo();
  // Has to match the layout below: 44 to the first section, 12 plus 14 a line for each section,
  // and 2 between them. Two temporary lines and one inherent line need 44 + 40 + 2 + 26 = 112.
  const double height = statusBlockHeight(info.inherent.size(), info.temp.size());
  // The default place leaves 22 free under the block. A height of 112 with yMax at 320 gives y =
  // 242, so the block spans 186 to 298.
  const ui::ToolTip tip = ui_.showToolTip(
      {.width = kBlockWidth,
       .height = height,
       .x = options.x ? options.x : look_.visible.xMax - kBlockRightInset,
       .y = options.y ? options.y : look_.visible.yMax - (height / 2 + kBlockAboveBottom),
       .alpha = options.alpha.value_or(kBlockAlpha)});
  block_ = platform::Ref<ui::ToolTipWindow>(&tip.window);
  platform::Group& content = tip.content;
  // The content's origin is the middle of the block, so all rows are measured from minus half the
  // height.
  const double top = -height / 2;
  addBand(content, kBlockWidth, kHeaderHeight, top);
  // The leader test is an optional hook; without it no unit counts as the leader.
  const bool leader = look_.isLeader && look_.isLeader(unit);
  addText(content, statusNameLine(unit.state().name, leader), 16, colors::yellow,
          -kBlockWidth / 2 + 6, top + 10);
  addText(content, statusKindLine(info.kind, unit.is(Status::Illusion)), 10, colors::yellow,
          -kBlockWidth / 2 + 6, top + 24);
  platform::Text& type = addText(content, statusTypeLine(unit.getType()), 10, colors::yellow,
                                 kBlockWidth / 2 - 6, top + 24, platform::TextAlign::Right);
  type.anchorX = 1;
  const double afterTemp =
      addSection(content, "Temporary Status", temporaryStatusLines(info.temp), top + 44);
  // Starts from the bottom that the first section returned, so it moves down as temporary effects
  // are added.
  addSection(content, "Inherent Status", inherentStatusLines(info.inherent),
             afterTemp + kSectionGap);
  // The closer keeps its own Ref, so it still closes this block after a later openBlock has put
  // another in block_.
  platform::Ref<ui::ToolTipWindow> window = block_;
  return [window](std::function<void()> done) {
    ui::ToolTipWindow* shown = window.get();
    // If the block is gone or already closing, this returns without calling `done`.
    if (!shown || shown->closing()) return;
    shown->close(std::move(done));
  };
}

void StatusPanelDisplay::drawPanel(Character& unit) {
  platform::Group* panel = panel_.get();
  if (!panel) return;
  // Only the content is replaced. The panel itself stays, so a redraw during a slide neither stops
  // nor shifts it.
  if (platform::Group* old = content_.get()) old->removeSelf();
  platform::Group& content = panel->add<platform::Group>();
  content_ = platform::Ref<platform::Group>(&content);

  const bool leader = look_.isLeader && look_.isLeader(unit);
  assets::AssetManager& assets = ui_.services().assets;
  platform::Image& back = assets.newImage(content, assets::AssetClass::Base,
                                          leader ? "statusViewMe" : "statusViewOther",
                                          kPanelWidth, kPanelHeight);
  back.anchorX = 0;
  if (leader) {
    platform::Image& glow = assets.newImage(content, assets::AssetClass::Base, "statusViewMeGlow",
                                            kPanelWidth, kPanelHeight);
    glow.anchorX = 0;
    glow.blendMode = platform::BlendMode::Add;
    ui::makeNeon(tweens_, glow, ui_.services().random);
  }
  if (look_.portrait) {
    platform::Group& shadow = content.add<platform::Group>();
    shadow.x = kShadowX;
    shadow.y = kShadowY;
    shadow.alpha = kShadowAlpha;
    // The portrait is drawn twice: first into an offset group whose children are then painted
    // black as the shadow, then in its own colours on top. The painting has to follow the call
    // that fills the group, and it reaches direct children only.
    look_.portrait(unit, shadow);
    for (std::size_t k = 0; k < shadow.numChildren(); ++k) {
      shadow.child(k).setFillColor(platform::Color::hex(colors::black));
    }
    look_.portrait(unit, content.add<platform::Group>());
  }
  addStatLines(unit, content);
  addGauge(unit, content);
}

void StatusPanelDisplay::addStatLines(const Character& unit, platform::Group& content) {
  const bool open = statsOpen(unit, look_.devViewStats);
  const struct {
    PanelStat stat;
    StatValue value;
  } stats[] = {{PanelStat::Attack, unit.getAttack()},
               {PanelStat::Defense, unit.getDefense()},
               {PanelStat::Speed, unit.getSpeed()}};
  // The rows fall at -62, -44 and -26, which leaves -8 for the HP line.
  double y = kStatTop;
  for (const auto& s : stats) {
    // The raw value is read as a number only when it is one; otherwise the effective value stands
    // in for it, so statLine gets two equal numbers.
    const double raw = s.value.raw.is_number() ? s.value.raw.get<double>() : s.value.number();
    const StatusLine line = statLine(s.stat, open, s.value.number(), raw);
    addText(content, line.text, kStatSize, line.color, kStatX, y);
    y += kStatStep;
  }
  const StatusLine hp = hpLine(open, unit.getHp(), unit.getHpMax().whole(), unit.isWeak());
  addText(content, hp.text, kStatSize, hp.color, kStatX, y);
}

void StatusPanelDisplay::addGauge(const Character& unit, platform::Group& content) {
  assets::AssetManager& assets = ui_.services().assets;
  const auto bar = [&](const char* name, double ratio, platform::BlendMode blend) {
    platform::Image& image =
        assets.newImage(content, assets::AssetClass::Base, name, kGaugeWidth, kGaugeHeight);
    image.anchorX = 0;
    image.y = kGaugeY;
    // The bar is shifted, not shortened: at a ratio of 0.75 it moves left by a quarter of its
    // width, so its right end marks the level.
    image.x = -kGaugeWidth * (1 - ratio);
    image.blendMode = blend;
    return &image;
  };
  bar("statusViewHpBack", 1, platform::BlendMode::Multiply);
  // A unit that is KO shows just the back and the border. Otherwise green is drawn over red, so
  // red stands out only where its ratio is the larger, and the border comes last to frame both.
  if (!unit.isKO()) {
    bar("statusViewHpRed", unit.getRedRatio(), platform::BlendMode::Add);
    bar("statusViewHpGreen", unit.getHpRatio(), platform::BlendMode::Normal);
  }
  bar("statusViewHpBorder", 1, platform::BlendMode::Normal);
}

void StatusPanelDisplay::slideIn(Completion arrived) {
  // Each slide in begins from the hidden offset, even if the panel was partly in view.
  if (platform::Group* panel = panel_.get()) panel->x = restingX() - kHiddenOffset;
  slideTo(restingX(), std::move(arrived));
}

void StatusPanelDisplay::slideOut(Completion gone) {
  const platform::Group* panel = panel_.get();
  // Leaves from where the panel is now, so one caught halfway does not jump to its resting place
  // first.
  slideTo((panel ? panel->x : restingX()) - kHiddenOffset, std::move(gone));
}

void StatusPanelDisplay::slideTo(double x, Completion done) {
  platform::Group* panel = panel_.get();
  // The slide it overtakes ends now, so whoever waits on it is told.
  if (panel) tweens_.cancel(*panel);
  // Emptied before the call, so the overtaken slide's completion cannot run again when the new
  // slide ends.
  std::exchange(sliding_, nullptr)();
  // Without a panel there is nothing to move, and the caller is told at once instead of waiting on
  // a tween that never starts.
  if (!panel) {
    done();
    return;
  }
  sliding_ = std::move(done);
  tweens_.to(*panel, {{Property::X, x}},
             {.time = StatusPanel::kSlideMs,
              .onComplete = [this](platform::DisplayObject&) { std::exchange(sliding_, nullptr)(); }});
}

StatusPanelHud drawStatus(ui::Ui& ui, platform::Tweens& tweens, platform::Group& parent,
                          StatusPanelHost& host, StatusPanelLook look) {
  StatusPanelHud hud;
  hud.view = &parent.add<platform::Group>();
  hud.view->name = "status";
  // The display comes first because the rules are built on a reference to it. The view belongs to
  // `parent`; the hud only points to it.
  hud.display = std::make_unique<StatusPanelDisplay>(ui, tweens, *hud.view, std::move(look));
  hud.control = std::make_unique<StatusPanel>(*hud.display, host);
  return hud;
}

}  // namespace vostrel::battle
