/*
 * Fills a scroll list with one row per playable arc, between fixed rows that lead to other
 * overlays. onCreate reads the kind from the parameters and buildRows fetches and filters the
 * arcs; fixedRow and arcRow then make the left side and the banner and hand both to row, which
 * places them. Rows are placed by how many exist already, so the order of the calls is the order
 * on screen. A tap replaces this overlay with the next one and passes it what it needs as
 * parameters.
 */
#include "overlays/mission_lists/arc_select_overlay.hpp"

#include <cstdint>
#include <memory>
#include <utility>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/i18n.hpp"
#include "overlays/mission_lists/arc_order.hpp"
#include "overlays/mission_lists/list_looks.hpp"
#include "platform/runtime.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr int kFixedRowBanner = 0;
constexpr double kRowHalfWidth = 225;
constexpr double kBannerWidth = 320;
constexpr double kBannerHeight = 48;
constexpr double kTextLeft = 10;  // from the row's left end
constexpr double kNameSize = 20;
constexpr double kLineGap = 15;   // the badge above the name, the time below it
constexpr double kTimeSize = 10;
constexpr double kTimeAlpha = 0.5;
constexpr double kPulseAlpha = 0.5;
constexpr double kSlowPulseMs = 2000;
constexpr double kFastPulseMs = 1000;

// A missing entry or one that is not a string reads as no text, where a direct get would throw.
std::string textOf(const Json& record, const char* key) {
  const auto found = record.find(key);
  return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void timeLeftLabel(platform::Group& into, platform::Tweens& tweens, const TimeLeft& left,
                   double x) {
  platform::Text& base = listLabel(into, left.text, kTimeSize, colors::white, kTimeAlpha);
  base.x = x;
  base.y = kLineGap;
  // Under one hour left the copy pulses red once every 1000 ms; with hours or days to go it is
  // yellow and takes 2000 ms. The text itself is not updated afterwards.
  const bool soon = left.unit == TimeLeftUnit::Minutes;
  pulsingCopy(tweens, base, soon ? colors::red : colors::yellow, kPulseAlpha,
              soon ? kFastPulseMs : kSlowPulseMs);
}

}  // namespace

ArcSelectOverlay::ArcSelectOverlay(ArcSelectUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

void ArcSelectOverlay::onCreate(const platform::SceneParams&) {
  buildFrame({.title = L(kTitle)});
  const OverlayParamsRef record = overlayParams();
  if (!record) return;
  globeBackdrop(*windowView, uses_.context.assets, originX, originY);
  buildRows(textOf(record->data, "kind"));
}

void ArcSelectOverlay::onEnter(const platform::SceneParams&) {
  if (overlayParams()) startTutorials();
}

void ArcSelectOverlay::buildRows(const std::string& kind) {
  Game& game = this->game();
  // One reading serves both the filter and the time-left texts. With a second reading an arc could
  // pass the filter and have ended by the time its label is made.
  const std::int64_t now = game.getTime();
  arcs_ = listedArcs(game.getArcMissionList(), kind, now);
  // This row shifts the others: in the normal list arcs_[i] belongs to rows()[i + 1], elsewhere to
  // rows()[i]. Three arcs make five rows here and four in a list of another kind.
  if (kind == C::ARC_KINDS::NORMAL) {
    fixedRow(L(kTodayText), [this](const platform::TouchEvent&) {
      changeOverlay(kArcSelectName,
                    makeOverlayParams({{"kind", std::string(C::ARC_KINDS::SPECIAL)}}));
    });
  }
  for (const Json& arc : arcs_) arcRow(arc, now);
  fixedRow(L(kMoreText), [this](const platform::TouchEvent&) {
    changeOverlay(kShopName, makeOverlayParams({{"kind", "premium"}}));
  });
}

platform::Group& ArcSelectOverlay::fixedRow(const std::string& label, RowClick onClick) {
  auto& left = scrollView->content().add<platform::Group>();
  // Row positions count from the row's middle, so the text starts at 10 - 225 = -215.
  listLabel(left, label, kNameSize, colors::white).x = kTextLeft - kRowHalfWidth;
  return row(left, banner(kFixedRowBanner), std::move(onClick));
}

platform::Group& ArcSelectOverlay::arcRow(const Json& arc, std::int64_t now) {
  auto& left = scrollView->content().add<platform::Group>();
  const double x = kTextLeft - kRowHalfWidth;
  listLabel(left, L(textOf(arc, "name")), kNameSize, colors::white).x = x;
  // isDev is not looked at here: a developer arc with a new mission carries the badge although
  // orderArcs sorts it with the rest.
  const auto hasNew = arc.find("hasNew");
  if (hasNew != arc.end() && hasNew->is_boolean() && hasNew->get<bool>())
    newBadge(left, runtime().tweens(), x, -kLineGap);
  if (const std::optional<TimeLeft> timeLeft = arcTimeLeft(arc, now))
    timeLeftLabel(left, runtime().tweens(), *timeLeft, x);
  // The check is needed because reading an absent key from a const Json with [] is undefined. An
  // arc without an id passes null on to banner.
  const Json id = arc.contains("id") ? arc["id"] : Json();
  // The handler runs long after this call, so it holds its own copy of the arc and does not depend
  // on arcs_.
  return row(left, banner(id), [this, arc](const platform::TouchEvent&) { openArc(arc); });
}

platform::Group& ArcSelectOverlay::row(platform::DisplayObject& left,
                                       platform::DisplayObject& banner, RowClick onClick) {
  // The slot is taken before the row is added, so the first row gets slot 1.
  const double slot = ui::getVerticleSlot(static_cast<double>(rows_.size() + 1));
  platform::Group& made = makeScrollButton(std::nullopt, slot, &left, &banner, std::move(onClick));
  rows_.push_back(&made);
  return made;
}

platform::DisplayObject& ArcSelectOverlay::banner(const Json& arcId) {
  // Ids may be integers or strings, and both are passed on in their own type. With any other kind
  // the id stays as default-constructed.
  assets::AssetId id;
  if (arcId.is_number_integer()) id = arcId.get<std::int64_t>();
  if (arcId.is_string()) id = arcId.get<std::string>();
  auto& picture = uses_.context.assets.newImageRect(scrollView->content(), assets::AssetClass::Arc,
                                                    id, kBannerWidth, kBannerHeight);
  // 225 - 320 / 2 = 65 is the picture's middle, which brings its right edge to the row's right
  // end.
  picture.x = kRowHalfWidth - kBannerWidth / 2;
  return picture;
}

void ArcSelectOverlay::openArc(const Json& arc) {
  // The mission list receives the whole arc, not just its id.
  changeOverlay(kMissionListName, makeOverlayParams({{"arc", arc}}));
}

void registerArcSelect(nav::ScreenRegistry& screens, const ArcSelectUses& uses) {
  screens.add(kArcSelectName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<ArcSelectOverlay>(uses); });
}

}  // namespace vostrel::overlays
