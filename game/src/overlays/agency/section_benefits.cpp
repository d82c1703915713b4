/*
 * Turns a section name and the agency record into the finished texts for that section's rank and
 * benefits. The name does double duty: it picks the benefit branch and is also the placeholder's
 * name in the rank text's key. Figures come from the record or the agency model's functions; only
 * the conversion of units is done here.
 */
#include "overlays/agency/section_benefits.hpp"

#include <cstdint>

#include "core/i18n.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr std::int64_t kMsPerMinute = 60000;
constexpr double kMetricAreaFactor = 0.1;  // a size unit is a tenth of a square metre

std::string filled(const char* key, const char* field, const Json& value) {
  return L(key, Json{{field, value}});
}

}  // namespace

std::string sectionRankText(std::string_view section, const AgencyRecord& agency, int maxRank) {
  const int rank = agency.rankOf(section).value_or(1);
  if (rank >= maxRank) return L(kMaxRankText);
  // The key is looked up with its placeholder still in it: "shed" at rank 3 uses "RANK: %(shed)d"
  // with {"shed": 3}, so each section has a key of its own.
  const std::string key = "RANK: %(" + std::string(section) + ")d";
  return L(key, Json{{std::string(section), rank}});
}

SectionBenefitLines sectionBenefits(std::string_view section, const AgencyRecord& agency,
                                    const ShedStorage& shed) {
  if (section == "allies")
    return {filled("Can maintain %(count)d Alliances", "count", getAlliesSlots(agency)), {}};
  if (section == "garage")
    return {filled("Crafting costs discounted by %(discount)d%", "discount",
                   getWorkshopDiscount(agency)),
            L("Crafting certain items require a minimum Workshop Rank")};
  if (section == "lounge") {
    // formatTime is given milliseconds: 30 minutes become 1800000.
    const double duration = static_cast<double>(getBoostDuration(agency) * kMsPerMinute);
    return {filled("Team Sync starts at %(percentage)d%", "percentage", getTrainingTeamSync(agency)),
            filled("Peps last %(time)s", "time", util::formatTime(duration))};
  }
  if (section == "radar")
    return {filled("Agency Income up by +%(bonus)d%", "bonus", agency.radar),
            filled("Radar V-Wave frequency %(vwave)d vHz", "vwave", radarVWaveFrequency(agency))};
  if (section == "shed") {
    // Used and total space share one factor, so they stay comparable: 125 units show as 12.5 in
    // metric and 125.0 otherwise.
    const double factor = shed.metric ? kMetricAreaFactor : 1.0;
    const double space = static_cast<double>(getShedSlots(agency));
    return {L("Current Storage Area %(used)5.1f / %(space)5.1f %(label)s",
              Json{{"used", shed.used * factor},
                   {"space", space * factor},
                   {"label", shed.metric ? "m²" : "ft²"}}),
            {}};
  }
  if (section == "trainer")
    return {filled("XP bonus +%(bonus)d%", "bonus", getTrainingXPBonus(agency)), {}};
  return {};
}

}  // namespace vostrel::overlays
