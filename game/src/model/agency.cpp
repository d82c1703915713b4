/*
 * Reads section ranks out of the player's JSON, turns them into bonus numbers and writes agency
 * changes back. fromJson settles missing or misshapen ranks once, so the bonus rules are plain
 * arithmetic with no checks of their own. Upgrades and relocations ask the server first and touch
 * the player record only in the reply callback, once the reply's shape is checked. Those callbacks
 * use this object, which must therefore outlive the request.
 */
#include "model/agency.hpp"

#include <cmath>

#include "core/defines_progress.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr int kShedBase = 100;
constexpr int kShedPerRank = 10;
constexpr int kShipmentMinutesPerRank = 5;
constexpr int kBoostBaseMinutes = 60;
constexpr int kBoostMinutesPerRank = 10;
constexpr int kGarageTimePerRank = 3;
constexpr int kWaveFrequencyPerRank = 10;
// A double, so that getIntelEarningsBonus keeps its fraction; in ints 101 / 100 would be 1.
constexpr double kPercent = 100;

// ceil((s - 1) / 2) for ranks from 1.
int halfUp(int rank) { return rank / 2; }

// Takes a finite number from 1 to 1e9 and drops its fraction, so 2.9 reads as 2, while 0, text or
// a missing key gives nothing. The bounds come before the cast because converting a double outside
// int's range is undefined.
std::optional<int> rankField(const Json& agency, std::string_view key) {
  const auto it = agency.find(key);
  if (it == agency.end() || !it->is_number()) return std::nullopt;
  const double value = it->get<double>();
  // NaN would pass both comparisons, so isfinite has to catch it.
  if (!std::isfinite(value) || value < 1 || value > 1e9) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

AgencyRecord AgencyRecord::fromJson(const Json& agency) {
  AgencyRecord a;
  if (!agency.is_object()) return a;
  a.trainer = rankField(agency, "trainer").value_or(1);
  a.shed = rankField(agency, "shed").value_or(1);
  a.allies = rankField(agency, "allies").value_or(1);
  a.lounge = rankField(agency, "lounge").value_or(1);
  a.garage = rankField(agency, "garage").value_or(1);
  a.radar = rankField(agency, "radar").value_or(1);
  // An absent head stays empty here; getAgencyHead supplies the fallback.
  if (const auto head = agency.find("head"); head != agency.end() && head->is_number_integer())
    a.head = head->get<int>();
  return a;
}

std::optional<int> AgencyRecord::rankOf(std::string_view section) const {
  if (section == "trainer") return trainer;
  if (section == "shed") return shed;
  if (section == "allies") return allies;
  if (section == "lounge") return lounge;
  if (section == "garage") return garage;
  if (section == "radar") return radar;
  return std::nullopt;
}

int agencyRankOf(const AgencyRecord& a) {
  int rank = a.trainer + a.shed + a.allies;
  // The threshold is tested on the first three ranks alone, so the lounge cannot help to reach it.
  // Once it is met the whole lounge rank counts at once: a lounge of 4 adds 4.
  if (rank >= C::AGENCY::LOCKS::LOUNGE) rank += a.lounge;
  return rank;
}

int getShedSlots(const AgencyRecord& a) { return kShedBase + (a.shed - 1) * kShedPerRank; }
int getShedShipmentBonus(const AgencyRecord& a) {
  return (a.allies - 1) * kShipmentMinutesPerRank;
}
int getTrainingXPBonus(const AgencyRecord& a) { return a.trainer - 1; }
int getTrainingTeamSync(const AgencyRecord& a) { return halfUp(a.lounge); }
int getAlliesSlots(const AgencyRecord& a) { return 1 + (a.allies - 1); }
int getBoostDuration(const AgencyRecord& a) {
  return kBoostBaseMinutes + (a.lounge - 1) * kBoostMinutesPerRank;
}
int getWorkshopDiscount(const AgencyRecord& a) { return halfUp(a.garage); }
int getGarageBaseTimeBonus(const AgencyRecord& a) { return (a.garage - 1) * kGarageTimePerRank; }
// Rank 1 already gives 1.01, unlike the rules that count from s - 1.
double getIntelEarningsBonus(const AgencyRecord& a) { return (kPercent + a.radar) / kPercent; }
int radarVWaveFrequency(const AgencyRecord& a) { return a.radar * kWaveFrequencyPerRank; }

AgencyRecord Agency::getAgency() const {
  return AgencyRecord::fromJson(uses_.player.getAgency());
}

int Agency::maxAgencySectionRank() { return C::AGENCY::MAX; }

void Agency::performAgencyRankUp(std::string_view section, Done onComplete) {
  if (!getAgency().rankOf(section)) {
    if (onComplete) onComplete("no such section");
    return;
  }
  // The section is copied into name because the caller's string_view may be gone when the reply
  // arrives.
  uses_.request("user", "agencyUpgrade", Json{{"section", section}},
                [this, name = std::string(section), onComplete](const std::string& err,
                                                               const Json& result) {
                  // For a reply that is no object both iterators are end(), which the check below
                  // takes as a missing field.
                  const auto rank = result.is_object() ? result.find("rank") : result.end();
                  const auto cost = result.is_object() ? result.find("cost") : result.end();
                  std::string failure = err;
                  if (failure.empty() && (rank == result.end() || !rank->is_number_integer() ||
                                          cost == result.end() || !cost->is_number_integer()))
                    failure = "no rank or cost";
                  if (!failure.empty()) {
                    if (onComplete) onComplete(failure);
                    return;
                  }
                  // The server's rank replaces the stored one instead of being added to it.
                  // onComplete comes after both the rank and the cash change, so it sees the
                  // finished state.
                  uses_.player.edit([&](Json& player) {
                    if (!player["agency"].is_object()) player["agency"] = Json::object();
                    player["agency"][name] = rank->get<int>();
                  });
                  uses_.player.removeCash(cost->get<std::int64_t>());
                  if (onComplete) onComplete("");
                });
}

void Agency::relocateAgency(const Json& position, Done onComplete) {
  uses_.request("user", "relocate", Json{{"location", position}},
                [this, onComplete](const std::string& err, const Json& result) {
                  // A refusal answers no location; the stored one stays.
                  const std::string failure =
                      err.empty() && !result.is_object() ? "no location" : err;
                  if (failure.empty()) {
                    // The whole reply object is the location, not a field inside it.
                    uses_.player.edit([&](Json& player) { player["location"] = result; });
                  }
                  if (onComplete) onComplete(failure);
                });
}

Json Agency::getAgencyLocation() const {
  const Json& player = uses_.player.player();
  const auto it = player.find("location");
  return it == player.end() || it->is_null() ? Json::object() : *it;
}

void Agency::setAgencyHead(int charId) {
  uses_.player.edit([&](Json& player) {
    if (!player["agency"].is_object()) player["agency"] = Json::object();
    player["agency"]["head"] = charId;
  });
}

std::optional<CharacterBase> Agency::getAgencyHead() const {
  return uses_.roster.getCharacter(getAgency().head.value_or(AgencyRecord::kUnsetHead));
}

}  // namespace vostrel
