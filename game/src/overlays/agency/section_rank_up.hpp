#pragma once
// The rank control every agency section carries: the rank box at the window's bottom left, the
// drawer of the rank's benefits and the purchase of the next rank. A tap on the box asks to
// pay the next rank's cost; once the server has raised the rank the section cross-fades to
// "agencyUpgrade", which plays the cash cue and comes straight back, so the section is built
// anew with its new rank, benefits and cash. A failed request is alerted and the section
// rebuilt as it was; a player short of cash is told (or offered the cash shop).
#include <cstdint>
#include <optional>
#include <string>

#include "model/agency.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/base_drawer.hpp"
#include "platform/display/group.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

inline constexpr const char* kAgencyUpgradeName = "agencyUpgrade";
inline constexpr const char* kAlreadyMaxRankText = "Already at max rank";
inline constexpr const char* kUpgradeAskText = "Upgrade for %(cost)s (%(total)s) cash";
// The cross-fade to "agencyUpgrade" hides the section this quickly.
inline constexpr double kUpgradeTransitionMs = 10;

struct SectionRankUpSpec {
  std::string section;  // the agency record's field and the request's section
  std::string rankText;  // looked up and filled, shown below the highest rank
  std::optional<std::string> benefit1{};
  std::optional<std::string> benefit2{};
  bool revealBenefits = false;  // the drawer opens by itself
};

// A section's usual rank control: its rank text and benefit lines read from the agency record,
// the drawer opened as the section's parameters ask.
SectionRankUpSpec sectionRankUpSpec(const std::string& section, const AgencyRecord& agency,
                                    const platform::Json& params);

class SectionRankUp {
 public:
  // Draws the rank box and the benefits drawer into the overlay's window; the overlay's frame
  // must be built.
  SectionRankUp(Overlay& overlay, ui::Ui& ui, SectionRankUpSpec spec);
  SectionRankUp(const SectionRankUp&) = delete;
  SectionRankUp& operator=(const SectionRankUp&) = delete;

  // The section's parameters ask for the purchase at creation ({action = "upgrade"}): every
  // building of the section asks again, for as long as the record says so.
  static bool askedAtCreation(const platform::Json& params);
  // The benefits drawer opens by itself for {rankUp} or {showBottom}.
  static bool revealAsked(const platform::Json& params);

  // The purchase flow, as a tap on the box runs it.
  void start();
  // The one-time guidance arrow at the box, when the next rank is affordable.
  void showHint();

  int rank() const;
  bool atHighestRank() const;
  // The next rank's cost; nothing at the highest rank or without a cost for it.
  std::optional<std::int64_t> nextCost() const;

  platform::Group& control() const { return *control_; }
  Drawer& benefits() const { return *benefits_; }
  bool blinking() const { return blinking_; }
  const std::string& shownText() const { return shownText_; }

 private:
  void ask(std::int64_t cost);
  void buy();
  void bought(const std::string& err);

  Overlay& overlay_;
  ui::Ui& ui_;
  SectionRankUpSpec spec_;
  bool blinking_ = false;
  std::string shownText_;
  platform::Group* control_ = nullptr;
  Drawer* benefits_ = nullptr;
  platform::Lifetime lifetime_;  // answers that come after the section has gone do nothing
};

}  // namespace vostrel::overlays
