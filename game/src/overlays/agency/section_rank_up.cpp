/*
 * Runs the purchase of a section's next rank, from the rank box to the server and on to the
 * redraw. start() rules out the highest rank and a missing cost, ask() puts the price to the
 * player, buy() sends the request and bought() takes the answer. Nothing here raises the rank or
 * changes the box's text: the section has to be built again to show a new state. Callbacks that
 * wait for an answer hold a watch on lifetime_ and test it before touching `this`.
 */
#include "overlays/agency/section_rank_up.hpp"

#include <utility>

#include "core/i18n.hpp"
#include "model/agency.hpp"
#include "overlays/agency/agency_alerts.hpp"
#include "overlays/agency/section_benefits.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kUpgradeAction = "upgrade";

bool flagSet(const Json& params, const char* key) {
  const auto found = params.is_object() ? params.find(key) : params.end();
  return found != params.end() && found->is_boolean() && found->get<bool>();
}

std::string cashText(std::int64_t amount) {
  return util::formatCash(static_cast<double>(amount));
}

}  // namespace

SectionRankUpSpec sectionRankUpSpec(const std::string& section, const AgencyRecord& agency,
                                    const platform::Json& params) {
  // No storage figures are passed, so the storage line of "shed" would read 0 used, in metric
  // units.
  const SectionBenefitLines lines = sectionBenefits(section, agency);
  return SectionRankUpSpec{
      .section = section,
      .rankText = sectionRankText(section, agency, Agency::maxAgencySectionRank()),
      .benefit1 = lines.first,
      .benefit2 = lines.second,
      .revealBenefits = SectionRankUp::revealAsked(params)};
}

SectionRankUp::SectionRankUp(Overlay& overlay, ui::Ui& ui, SectionRankUpSpec spec)
    : overlay_(overlay), ui_(ui), spec_(std::move(spec)) {
  // Fixed for the life of this object, while start() and showHint() read the rank anew.
  blinking_ = !atHighestRank();
  shownText_ = blinking_ ? spec_.rankText : L(kMaxRankText);
  // The tap handler holds a plain `this`, so this object must live as long as the box can be
  // tapped.
  control_ = &overlay_.displayLeftClickArea(shownText_, blinking_, [this] { start(); });
  benefits_ = &overlay_.displayAgencyBenefits(spec_.benefit1, spec_.benefit2, spec_.revealBenefits);
}

bool SectionRankUp::askedAtCreation(const Json& params) {
  const auto action = params.is_object() ? params.find("action") : params.end();
  // Compared as JSON, so an action that is not text simply does not match.
  return action != params.end() && *action == kUpgradeAction;
}

bool SectionRankUp::revealAsked(const Json& params) {
  return flagSet(params, "rankUp") || flagSet(params, "showBottom");
}

// A section without a rank in the record counts as rank 1, so its next cost is that of rank 2.
int SectionRankUp::rank() const { return overlay_.game().getSectionRank(spec_.section).value_or(1); }

bool SectionRankUp::atHighestRank() const { return rank() >= Agency::maxAgencySectionRank(); }

std::optional<std::int64_t> SectionRankUp::nextCost() const {
  if (atHighestRank()) return std::nullopt;
  return overlay_.game().getAgencyRankCost(rank() + 1);
}

void SectionRankUp::showHint() {
  if (!atHighestRank()) overlay_.showHint(spec_.section);
}

void SectionRankUp::start() {
  if (atHighestRank()) {
    ui_.alert(L(kAlreadyMaxRankText));
    return;
  }
  const std::optional<std::int64_t> cost = nextCost();
  // Without a cost for the next rank the game data is incomplete; nothing can be bought.
  if (!cost) {
    alertFailure(ui_, FailedRequest::ItemOrRankUp, Json());
    return;
  }
  ask(*cost);
}

void SectionRankUp::ask(std::int64_t cost) {
  const Json values{{"cost", cashText(cost)}, {"total", cashText(overlay_.game().getCash())}};
  ui_.confirm(L(kUpgradeAskText, values), [this, cost, alive = lifetime_.watch()](bool ok) {
    if (!ok || !alive.alive()) return;
    // The cash is read again: it may have changed while the question stood.
    if (overlay_.game().getCash() < cost) {
      // Reached only when the balance is below the cost; an equal balance goes on to buy().
      offerCashShop(overlay_, ui_);
      return;
    }
    buy();
  });
}

void SectionRankUp::buy() {
  overlay_.game().performAgencyRankUp(
      spec_.section, [this, alive = lifetime_.watch()](const std::string& err) {
        if (alive.alive()) bought(err);
      });
}

void SectionRankUp::bought(const std::string& err) {
  if (!err.empty()) {
    // The section is rebuilt only once the alert has closed, and only if it is still there by
    // then.
    alertFailure(ui_, FailedRequest::ItemOrRankUp, Json(), [this, alive = lifetime_.watch()] {
      if (alive.alive()) overlay_.refresh();
    });
    return;
  }
  overlay_.crossFadeOverlay(kAgencyUpgradeName,
                            makeOverlayParams(Json{{"transitionTime", kUpgradeTransitionMs}}));
}

}  // namespace vostrel::overlays
