/*
 * Builds the H.Q. screen and decides which narration an opening tells. onCreate lays out the
 * frame, turns the facts from agencyRows into rows that can be tapped, tries the creation
 * tutorials and adds the panel last; onEnter tries the introduction. tutorialStarted_ ties these
 * together: the first narration or the location step sets it, later tutorials in that opening then
 * hold back, and onExit clears it. The lines of tutorials and location step alike reach tellStory
 * through narrate.
 */
#include "overlays/agency/agency_top_overlay.hpp"

#include <memory>
#include <utility>

#include "core/colors.hpp"
#include "core/defines_progress.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/agency/hq_location_check.hpp"
#include "overlays/battle/story_telling.hpp"
#include "overlays/mission_lists/list_looks.hpp"
#include "platform/display/text.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kBackdropSide = 250;
constexpr double kRowHalfWidth = 225;
constexpr double kTextLeft = 10;  // from the row's left end
constexpr double kTitleSize = 18;
constexpr double kTitleY = -7;
constexpr double kSubtitleSize = 9;
constexpr double kSubtitleY = 11;
constexpr double kRankSize = 12;
constexpr double kRankWidth = 200;
constexpr double kIconSide = 48;
constexpr double kIconRight = 30;  // the icon's centre from the row's right end
constexpr double kRankGap = 30;    // between the rank text and the icon's centre
constexpr double kDimmedAlpha = 0.5;
constexpr double kPanelWidth = 280;
constexpr double kPanelOffset = 36;  // the lines from the flag's centre

// With Right, anchorX is 1 and x is where the text ends; with any other alignment x is where it
// starts.
platform::Text& rowText(platform::Group& into, const std::string& words, double size, double x,
                        double y, platform::TextAlign align = platform::TextAlign::Left,
                        double width = 0) {
  auto& text = into.add<platform::Text>(platform::TextOptions{.text = words,
                                                              .font = std::string(fonts().text),
                                                              .fontSize = size,
                                                              .width = width,
                                                              .align = align});
  text.anchorX = align == platform::TextAlign::Right ? 1 : 0;
  text.x = x;
  text.y = y;
  text.setFillColor(hexColor(colors::white));
  return text;
}

}  // namespace

AgencyTop::AgencyTop(AgencyTopUses uses) : Overlay(uses.context), uses_(std::move(uses)) {}

void AgencyTop::onCreate(const platform::SceneParams&) {
  buildFrame({.title = L(kTitle)});
  // Without a record only the frame stands: rows_ and sections_ stay empty and hqDrawer_ stays
  // null. onEnter makes the same test, so no tutorial flag is used up over an empty screen.
  if (!overlayParams()) return;
  shadeBackdrop(*windowView, uses_.context.assets, "base", kBackdropSide, kBackdropSide, originX,
                originY);
  displayLeft(L(kRankText, Json{{"rank", game().getAgencyRank()}}));
  displayCash();
  buildRows();
  runCreationTutorials();
  buildPanel();
}

void AgencyTop::onEnter(const platform::SceneParams&) {
  if (overlayParams()) tryTutorial(AgencyTutorial::Introduction);
}

// Only the marks are cleared, so a later opening can start a narration again; the rows and the
// panel are left alone.
void AgencyTop::onExit() {
  tutorialStarted_ = false;
  locationCheckWanted_ = false;
}

void AgencyTop::buildRows() {
  // sections_ is replaced but rows_ is added to, so the two match index by index only if this runs
  // once for each overlay. Index 0 goes to slot 1.
  Game& game = this->game();
  sections_ = agencyRows({.agency = game.getAgencyRecord(),
                          .agencyRank = game.getAgencyRank(),
                          .shedOpen = game.canUseShed()});
  for (std::size_t k = 0; k < sections_.size(); ++k) {
    rows_.push_back(&sectionRow(sections_[k], ui::getVerticleSlot(static_cast<double>(k + 1))));
  }
}

platform::Group& AgencyTop::sectionRow(const AgencyRow& section, double slot) {
  platform::Group& content = scrollView->content();
  auto& left = content.add<platform::Group>();
  const double x = kTextLeft - kRowHalfWidth;
  rowText(left, section.title, kTitleSize, x, kTitleY);
  rowText(left, section.subtitle, kSubtitleSize, x, kSubtitleY);

  auto& right = content.add<platform::Group>();
  // The icon's centre is at 225 - 30 = 195 from the row's centre, and the rank text ends at 195 -
  // 30 = 165.
  const double iconX = kRowHalfWidth - kIconRight;
  rowText(right, section.rankText, kRankSize, iconX - kRankGap, 0, platform::TextAlign::Right,
          kRankWidth);
  auto& icon = uses_.context.assets.newImageRect(right, assets::AssetClass::Icons, section.icon,
                                                 kIconSide, kIconSide);
  icon.x = iconX;
  // Dimming is only a look: the row still takes the tap, which is how the player gets to read the
  // lock's alert.
  if (section.dimmed) {
    left.alpha = kDimmedAlpha;
    right.alpha = kDimmedAlpha;
  }
  // The handler holds its own copy of the section, so it does not rely on sections_ staying
  // unchanged. A lockAlert wins over opens.
  return makeScrollButton(std::nullopt, slot, &left, &right,
                          [this, section](const platform::TouchEvent&) {
                            if (section.lockAlert) {
                              uses_.context.ui.alert(Json(*section.lockAlert));
                            } else {
                              changeOverlay(section.opens);
                            }
                          });
}

void AgencyTop::runCreationTutorials() {
  // The order of the calls is the order of priority. When several tutorials could start, the first
  // one does, and the others keep their flags for a later opening.
  tryTutorial(AgencyTutorial::Lounge);
  // The location step starts even after a narration; it is asked only once per run.
  if (needsRadarTutorial(game())) {
    // Both marks are set before the step is called, so ShedOpen, RankUp and the introduction hold
    // back whatever the step does next.
    locationCheckWanted_ = true;
    tutorialStarted_ = true;
    radarTutorial({.game = game(),
                   .ui = uses_.context.ui,
                   .narrate =
                       [this](std::vector<std::string> lines, std::function<void()> then) {
                         narrate(std::move(lines), std::move(then));
                       },
                   .reopen = [this] { refresh(); },
                   .visit = watch()});
  }
  tryTutorial(AgencyTutorial::ShedOpen);
  tryTutorial(AgencyTutorial::RankUp);
}

void AgencyTop::tryTutorial(AgencyTutorial tutorial) {
  Game& game = this->game();
  const AgencyRecord agency = game.getAgencyRecord();
  // shedOpen here means that the opening mission is cleared, while the rows ask canUseShed, so a
  // Shed usable for another reason does not set off its tutorial. The lambda borrows game for this
  // call only; startAgencyTutorial does not keep it.
  const auto lines = startAgencyTutorial(
      tutorial,
      {.agencyRank = game.getAgencyRank(),
       .shedOpen = game.isMissionCleared(C::MISSIONS::OPEN_SHED),
       .shedRank = agency.shed},
      tutorialStarted_, [&game](const std::string& flag) { return game.doOnceTutorial(flag); });
  // No lines means that the tutorial does not start now. The mark is left as it was, so the next
  // one tried still has its chance.
  if (!lines) return;
  tutorialStarted_ = true;
  narrate(*lines);
}

// Tutorials leave then empty, while the location step can pass what should follow its lines.
void AgencyTop::narrate(std::vector<std::string> lines, std::function<void()> then) {
  const OverlayContext& context = uses_.context;
  tellStory({.game = &game(),
             .ui = &context.ui,
             .effects = &context.effects,
             .kit = context.kit,
             .visit = watch()},
            kAgencyNarrator, true, std::move(lines), std::move(then));
}

// The panel is added to windowView and not to the scroll view's content, so it is not one of the
// scrolling rows.
void AgencyTop::buildPanel() {
  auto& panel = windowView->add<platform::Group>();
  agentInfo_ =
      makeAgentInfo({.assets = uses_.context.assets, .ui = uses_.context.ui, .game = game()}, panel,
                    game().getPlayerCopy(), kPanelWidth, kPanelOffset, true);
  hqDrawer_ = &displayHQ(panel);
}

// Each showing gets a new overlay, built from the factory's own copy of uses.
void registerAgencyTop(nav::ScreenRegistry& screens, const AgencyTopUses& uses) {
  screens.add(kAgencyTopName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<AgencyTop>(uses); });
}

}  // namespace vostrel::overlays
