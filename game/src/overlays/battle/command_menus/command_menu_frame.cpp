/*
 * Builds the scene the command menus share and sees that it ends with a single outcome.
 * createScene reads the opener's record, starts the battle overlay and works out layout and
 * forecast before any picture, then runs the frame's build steps with the variant's hooks between
 * them. A menu ends either through answer(), which fades it out with values, or handOver(), which
 * passes the record to the next overlay; both must first win claimAnswer(). exitScene clears the
 * pictures and settles the music.
 */
#include "overlays/battle/command_menus/command_menu_frame.hpp"

#include <utility>
#include <vector>

#include "battle/view/unit_pictures.hpp"
#include "overlays/battle/battle_mission_view.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kTopMargin = 24;
constexpr double kBannerBelowTop = 105;
constexpr double kRowAboveBottom = 75;
constexpr double kRowBelowTop = 240;
constexpr double kRowDrop = 12;
constexpr const char* kCancelCue = "playCancel";
// The content area's height: a visible screen taller than it is a tall one.
constexpr double kDesignHeight = 320;
constexpr double kTallTolerance = 1e-6;

// On a screen from 0 to 320, top is 24, bannerY 129 and rowY (245 + 264) / 2 + 12 = 266.5. The row
// is thus set midway between a line above the bottom and one below the top, so it moves down by
// half of any extra height.
MenuLayout layoutOf(const platform::Bounds& screen) {
  MenuLayout layout;
  layout.top = screen.yMin + kTopMargin;
  layout.bottom = screen.yMax;
  layout.left = screen.xMin;
  layout.right = screen.xMax;
  layout.centre = screen.xMin + screen.width() / 2;
  layout.bannerY = layout.top + kBannerBelowTop;
  layout.rowY = (layout.bottom - kRowAboveBottom + layout.top + kRowBelowTop) / 2 + kRowDrop;
  // The tolerance keeps rounding in the bounds from making a screen of exactly 320 a tall one.
  layout.tall = screen.height() > kDesignHeight + kTallTolerance;
  return layout;
}

}  // namespace

CommandMenuFrame::CommandMenuFrame(CommandMenuUses uses, const MenuVariant& variant)
    : FullScreenOverlay(nav::FullScreenOptions{.collector = uses.context.collector}),
      uses_(std::move(uses)),
      variant_(variant) {}

CommandMenuFrame::~CommandMenuFrame() = default;

void CommandMenuFrame::createScene(const platform::SceneParams&) {
  Game* opener = game();
  const OverlayParamsRef& record = overlayParams();
  if (!opener || !record) return;
  params_ = battle::ActionMenuParams::fromJson(record->data);
  // Only logged: the start below is still tried, with 0 for both ids.
  if (!params_) platform::print("WARN", variant_.name, "opened without its units");
  std::unique_ptr<MissionView> view = openBattleView(
      *opener, uses_.view,
      battle::PictureContext{.assets = assets(), .tweens = runtime().tweens(),
                             .cosmetic = uses_.context.random});
  const std::vector<int> ids =
      params_ ? std::vector<int>{params_->character, params_->target} : std::vector<int>{0, 0};
  start_ = startBattleOverlay(*opener, variant_.name, std::move(view), ids);
  // Leaves before the music is lowered or a picture is built.
  if (!start_) return;

  const platform::Bounds screen = runtime().screenBounds();
  layout_ = layoutOf(screen);
  // The focus menu's target is the hero itself: its situation is asked with no target.
  extra_ = hero().combatExtra(&target() != &hero() ? &target() : nullptr);
  // The extra and the forecast are taken before any build step or hook, as helpText(), for one,
  // reads the extra.
  forecast_ = hero().willGetBoardDamage();
  controls_.countInteractions();

  audio().muffleMusic();
  // Tells exitScene that there is something to restore.
  musicLowered_ = true;
  look_.buildBackdrop();
  look_.buildSupportStrip();
  look_.buildBottomRay();
  look_.buildBanner();
  buildOverBanner();
  if (variant_.portraits == MenuPortraits::HeroAndTarget) look_.buildTargetPortrait();
  look_.buildHeroPortrait();
  buildContent();
  look_.buildTopRay();
  look_.buildBoostPanel();
  // Fills the panel built just above, starting with the hero's own boosts.
  updateBoosts(&hero());
  look_.buildHeader();
  look_.buildHelpStrip(helpText());
  buildUnderHelp();
  controls_.buildButtonRow();
  runTutorials();
}

void CommandMenuFrame::updateBoosts(const OverlayUnit* unit) {
  if (!built()) return;
  if (!unit) return look_.fillBoosts(nullptr);
  // The attack menu counts the target's combo boosts; the others ask with no target.
  const OverlayExtra totals = unit->combatExtra(variant_.boostsAgainstTarget ? &target() : nullptr);
  look_.fillBoosts(&totals.totalBoosts);
}

void CommandMenuFrame::accept(bool /*warned*/) { answer(true); }

// The claim comes first, so of two calls only one delivers; the other gets false and its values
// are dropped.
bool CommandMenuFrame::answer(platform::Json first, std::optional<platform::Json> second) {
  if (!claimAnswer()) return false;
  deliverAnswer(std::move(first), std::move(second));
  return true;
}

void CommandMenuFrame::deliverAnswer(platform::Json first, std::optional<platform::Json> second) {
  Game* opener = game();
  if (!opener) return;
  // The values always travel as an array: answer(false) sends [false], and a second value follows
  // the first.
  platform::Json values = platform::Json::array({std::move(first)});
  if (second) values.push_back(std::move(*second));
  opener->fadeOverlay(OverlayResult{.values = std::move(values), .context = {}});
}

bool CommandMenuFrame::handOver(const std::string& next, const platform::Json& fields) {
  Game* opener = game();
  const OverlayParamsRef& record = overlayParams();
  // The claim is tested last, so a call that fails for lack of a game or record does not use it
  // up.
  if (!opener || !record || !claimAnswer()) return false;
  // Fields overwrite the record's own of the same name and leave the rest alone. This must come
  // before the cross-fade, which takes the record.
  for (const auto& [key, value] : fields.items()) record->data[key] = value;
  handedOver_ = true;
  opener->crossFadeOverlay(next, record);
  return true;
}

void CommandMenuFrame::doCancel() {
  // Checked before the cue, so a menu that has already answered makes no cancel sound.
  if (!game() || !built() || commit_.answered()) return;
  if (variant_.cancelCueOnDoCancel) audio().play(kCancelCue);
  answer(false);
}

void CommandMenuFrame::exitScene() {
  look_.clear();
  // The attack menu leaves the music lowered for the mini-game it hands over to; closed with
  // an answer of its own, nothing else would restore it.
  if (musicLowered_ && (variant_.restoresMusic || !handedOver_)) audio().unmuffleMusic();
  // A second exit then leaves the music alone.
  musicLowered_ = false;
}

}  // namespace vostrel::overlays
