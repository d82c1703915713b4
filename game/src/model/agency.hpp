#pragma once
// The agency: six sections with a rank each, the agency rank they give, the bonus rules the
// rest of the game reads, and the server-backed changes (a section's upgrade, the relocation,
// the head). Every rule takes another agency's record too (an ally's, a rival's).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/player_record.hpp"
#include "model/roster.hpp"
#include "model/server_request.hpp"
#include "platform/json.hpp"

namespace vostrel {

// An agency record's section ranks, each from 1, and its head.
struct AgencyRecord {
  static constexpr int kUnsetHead = 10;
  static constexpr std::array<std::string_view, 6> kSections{"trainer", "shed",   "allies",
                                                             "lounge",  "garage", "radar"};

  int trainer = 1;
  int shed = 1;
  int allies = 1;
  int lounge = 1;
  int garage = 1;
  int radar = 1;
  std::optional<int> head;

  // Missing or misshapen ranks count 1.
  static AgencyRecord fromJson(const platform::Json& agency);
  // The rank of a section by name; nothing for another name.
  std::optional<int> rankOf(std::string_view section) const;
};

// trainer + shed + allies, and the lounge once those reach C::AGENCY::LOCKS::LOUNGE; the
// workshop and intelligence never count.
int agencyRankOf(const AgencyRecord& agency);

// The bonus rules, each of one section's rank s.
int getShedSlots(const AgencyRecord& a);             // 100 + (s - 1) x 10 storage units
int getShedShipmentBonus(const AgencyRecord& a);     // (s - 1) x 5 minutes off the roulette wait
int getTrainingXPBonus(const AgencyRecord& a);       // s - 1 percent of battle XP
int getTrainingTeamSync(const AgencyRecord& a);      // ceil((s - 1) / 2) percent at the start
int getAlliesSlots(const AgencyRecord& a);           // 1 + (s - 1) alliances
int getBoostDuration(const AgencyRecord& a);         // 60 + (s - 1) x 10 minutes
int getWorkshopDiscount(const AgencyRecord& a);      // ceil((s - 1) / 2) percent off crafting
int getGarageBaseTimeBonus(const AgencyRecord& a);   // (s - 1) x 3
double getIntelEarningsBonus(const AgencyRecord& a); // (100 + s) / 100, a factor on earnings
int radarVWaveFrequency(const AgencyRecord& a);      // s x 10

struct AgencyUses {
  PlayerRecord& player;
  const Roster& roster;
  ServerRequest request;
};

class Agency {
 public:
  using Done = std::function<void(const std::string& err)>;

  explicit Agency(AgencyUses uses) : uses_(std::move(uses)) {}

  AgencyRecord getAgency() const;
  int getAgencyRank(const std::optional<AgencyRecord>& other = std::nullopt) const {
    return agencyRankOf(other ? *other : getAgency());
  }
  static int maxAgencySectionRank();

  // Raises a section through the server; on success the reply's rank is stored and its cost
  // taken from the cash. An unknown section fails unsent; a failure changes nothing.
  void performAgencyRankUp(std::string_view section, Done onComplete);
  // Moves the agency to a fresh position; the reply's location is stored.
  void relocateAgency(const platform::Json& position, Done onComplete);
  platform::Json getAgencyLocation() const;
  // Only stores the head; its screen asks the server first.
  void setAgencyHead(int charId);
  // The head's base (character 10 while unset); nothing when the player does not own it.
  std::optional<CharacterBase> getAgencyHead() const;

 private:
  AgencyUses uses_;
};

}  // namespace vostrel
