/*
 * Lays out a menu's brief panel, ability line and recovery list in one content layer. The panel
 * hands its bottom edge on as the top of the ability line, so the two stack without a gap.
 * Positions are worked out once from the menu's layout and look, which must therefore be settled
 * before these functions are called. The story and arrow functions pass the menu's parts on to
 * shared code, and do nothing without a game or a target HP bar.
 */
#include "overlays/battle/command_menus/menu_brief.hpp"

#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/arrow.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "overlays/battle/command_menus/frame_tool_tip.hpp"
#include "overlays/battle/story_telling.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kPanelHeight = 90;
constexpr double kLineIndent = 20;
constexpr double kFirstLineBelowTop = 10;
constexpr double kLineSpacing = 16;
constexpr double kLineSize = 12;
constexpr double kAbilityHeight = 15;
constexpr double kAbilityAlpha = 0.6;
constexpr double kAbilitySize = 9;
constexpr double kAbilityPressedScale = 1.2;
constexpr double kAbilityTipWidth = 150, kAbilityTipHeight = 50;
constexpr double kRecoverySize = 10;
constexpr double kRecoveryAboveBanner = 78;
constexpr double kArrowBelowBar = 5;

double screenWidth(const CommandMenuFrame& menu) {
  return menu.layout().right - menu.layout().left;
}

std::string lineFont(const CommandMenuFrame& menu) {
  return std::string(menu.variant().calculatorFont ? fonts().calculator : fonts().text);
}

// Anchors the text at its top left corner, so x and y give where it starts rather than its middle.
// The group owns the text; the returned reference is for further changes.
platform::Text& leftText(platform::Group& into, platform::TextOptions options, double x, double y,
                         platform::Color colour) {
  auto& text = into.add<platform::Text>(std::move(options));
  text.anchorX = 0;
  text.anchorY = 0;
  text.x = x;
  text.y = y;
  text.setFillColor(colour);
  return text;
}

// A missing entry or one that is not a string gives an empty string, so an incomplete record still
// yields a line.
std::string field(const platform::Json& record, const char* name) {
  const auto it = record.find(name);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// Where the menus' own pictures go: the result layer, or the view should the frame have none.
platform::Group& contentLayer(CommandMenuFrame& menu) {
  platform::Group* layer = menu.look().resultLayer();
  return layer ? *layer : menu.view();
}

// Returns the panel's bottom edge.
double buildBriefPanel(CommandMenuFrame& menu, const std::vector<BriefLine>& lines) {
  platform::Group& into = contentLayer(menu);
  const MenuLayout& at = menu.layout();
  const double top = menu.look().supportStripBottom();
  auto& back = menu.assets().newImageRect(into, assets::AssetClass::Base, "phaseBannerBack",
                                          screenWidth(menu), kPanelHeight);
  back.x = at.centre;
  // Images are placed by their centre: with the support strip ending at 100, the panel's centre is
  // at 145 and the returned bottom edge is 190.
  back.y = top + kPanelHeight / 2;
  double y = top + kFirstLineBelowTop;
  for (const BriefLine& line : lines) {
    leftText(into, {.text = line.text, .font = lineFont(menu), .fontSize = kLineSize},
             at.left + kLineIndent, y, hexColor(line.warning ? colors::red : colors::white));
    // Lines start 10, 26, 42, 58 and 74 below the panel's top. A sixth would start at 90, where
    // the panel ends, so callers should pass five at most.
    y += kLineSpacing;
  }
  return top + kPanelHeight;
}

void buildAbilityLine(CommandMenuFrame& menu, const std::optional<platform::Json>& ability,
                      double top) {
  // No ability, a value that is not an object and an empty object all mean no strip and no tip.
  if (!ability || !ability->is_object() || ability->empty()) return;
  platform::Group& into = contentLayer(menu);
  const MenuLayout& at = menu.layout();
  const std::string description = field(*ability, "description");
  auto& strip = into.add<platform::Group>();
  // The group's origin is the strip's own middle, so the press scale grows it in place instead of
  // shifting it.
  strip.x = at.centre;
  strip.y = top + kAbilityHeight / 2;
  auto& back = strip.add<platform::Rect>(screenWidth(menu), kAbilityHeight);
  back.setFillColor(hexColor(colors::black, kAbilityAlpha));
  const std::string line =
      L("* %(name)s: %(description)s",
        platform::Json{{"name", field(*ability, "name")}, {"description", description}});
  auto& text = strip.add<platform::Text>(platform::TextOptions{
      .text = line, .font = std::string(fonts().text), .fontSize = kAbilitySize});
  text.anchorX = 0;
  // Relative to the group's centre: with the left edge at 0 and the centre at 240, this is -220,
  // which is 20 on the screen.
  text.x = at.left - at.centre + kLineIndent;
  text.setFillColor(hexColor(colors::white));

  // The tip's callback can run after the strip has been removed, so it holds references it can
  // check rather than plain ones.
  platform::Ref<platform::Group> held(strip);
  platform::Ref<platform::Rect> shade(back);
  attachToolTip(menu, strip,
                FrameTip{.text = description,
                         .width = kAbilityTipWidth,
                         .height = kAbilityTipHeight,
                         .centred = true,
                         .place = [&menu](const platform::TouchEvent& event) {
                           // Only x is moved aside; the tip stays at the finger's height.
                           return besideTouch(menu, event, event.y);
                         },
                         .pressed = [held, shade](bool down) {
                           platform::Group* group = held.get();
                           platform::Rect* rect = shade.get();
                           if (!group || !rect) return;
                           // Set at once, without the tween growWhilePressed uses. Scaling the
                           // group enlarges text and background together.
                           const double scale = down ? kAbilityPressedScale : 1;
                           group->xScale = group->yScale = scale;
                           rect->setFillColor(
                               hexColor(down ? colors::purpleDark : colors::black, kAbilityAlpha));
                         }});
}

}  // namespace

void buildBrief(CommandMenuFrame& menu, const std::vector<BriefLine>& lines,
                const std::optional<platform::Json>& ability) {
  // The panel is built while the arguments are evaluated, so it exists before the ability line
  // that needs its bottom edge.
  buildAbilityLine(menu, ability, buildBriefPanel(menu, lines));
}

void buildRecoveryList(CommandMenuFrame& menu, std::string_view heading,
                       std::initializer_list<RecoveryStatus> statuses, double rightOfCentre) {
  std::string text = L(heading);
  for (const RecoveryStatus& status : statuses) {
    // With two statuses of which only the second is held, the text is the heading and one "- "
    // line; with none held, the heading stands alone.
    if (status.held) text += "\n- " + L(status.name);
  }
  // In the narrow text face: the list shares the banner's width with a portrait.
  leftText(contentLayer(menu),
           {.text = text, .font = std::string(fonts().text), .fontSize = kRecoverySize},
           menu.layout().centre + rightOfCentre, menu.layout().bannerY - kRecoveryAboveBanner,
           hexColor(colors::red));
}

// When the menu has no game, `then` is dropped without being called, so nothing essential should
// depend on it there.
void tellStory(CommandMenuFrame& menu, int charId, bool atRight, std::vector<std::string> keys,
               std::function<void()> then) {
  // Without the game there is no battle to tell it over, and nothing waits.
  if (!menu.game()) return;
  // The StoryTeller as first argument selects the shared overload, so this does not call itself.
  overlays::tellStory(StoryTeller{.game = menu.game(), .ui = &menu.ui(), .effects = &menu.effects(),
                                  .kit = menu.uses().kit, .visit = menu.watch()},
                      charId, atRight, std::move(keys), std::move(then));
}

void pointAtTargetHp(CommandMenuFrame& menu, const std::string& key) {
  platform::DisplayObject* bar = menu.look().targetHpBar();
  if (!bar) return;
  // Turns the bar's own origin into content coordinates, so the groups it is nested in do not
  // matter.
  const platform::Point at = bar->localToContent({0, 0});
  fx::arrow(menu.effects(), menu.view(), at.x, at.y + kArrowBelowBar, key);
}

}  // namespace vostrel::overlays
