/*
 * Builds the rows in slot order from the facts alone and keeps no state. Each row's words are
 * already looked up, and opens is filled in even when the section is locked, so a caller must test
 * lockAlert before it follows opens.
 */
#include "overlays/agency/agency_rows.hpp"

#include "core/defines_progress.hpp"
#include "core/i18n.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kRequiresRank = "Requires Agency rank %(rank)";
constexpr const char* kLoungeSubtitle =
    "Where Agents mingle, and chill out.\nYou can also pep your team here.";

// The field's name becomes part of the lookup key, so each section has its own: "shed" with rank 2
// looks up "Rank: %(shed)2d" and passes 2 under the name "shed".
std::string rankText(const char* field, int rank) {
  return L(std::string("Rank: %(") + field + ")2d", Json{{field, rank}});
}

std::string requiresRank(int lock) { return L(kRequiresRank, Json{{"rank", lock}}); }

}  // namespace

std::vector<AgencyRow> agencyRows(const AgencyRowFacts& facts) {
  const AgencyRecord& agency = facts.agency;
  const int alliesLock = C::AGENCY::LOCKS::ALLIES;
  const int loungeLock = C::AGENCY::LOCKS::LOUNGE;
  // A rank equal to the lock is enough. This one answer drives the Lounge's rank text, its dimming
  // and its alert, so the three cannot disagree.
  const bool loungeOpen = facts.agencyRank >= loungeLock;

  std::vector<AgencyRow> rows;
  // Below its lock the Command Center only says so; it always opens.
  rows.push_back({.title = L("Command Center"),
                  .subtitle = L("Collaborate with other Agencies"),
                  .rankText = facts.agencyRank >= alliesLock ? rankText("allies", agency.allies)
                                                             : requiresRank(alliesLock),
                  .icon = "allies",
                  .opens = kAgencyAlliesName});
  rows.push_back({.title = L("Training Room"),
                  .subtitle = L("Bunkers and Training for Agents"),
                  .rankText = rankText("trainer", agency.trainer),
                  .icon = "trainer",
                  .opens = kAgencyTrainerName});
  AgencyRow shed{.title = L("The Shed"),
                 .subtitle = L("Manage your gear and inventory"),
                 .rankText = rankText("shed", agency.shed),
                 .icon = "shed",
                 .dimmed = !facts.shedOpen,
                 .opens = kAgencyShedName};
  // The Shed's lock hangs on shedOpen and not on the agency rank, and its rank text is shown even
  // while it is locked. When open, lockAlert stays empty, which lets the tap through.
  if (!facts.shedOpen) shed.lockAlert = L(kShedVerminAlert);
  rows.push_back(std::move(shed));
  AgencyRow lounge{
      .title = L("Agent Lounge"),
      .subtitle = L(kLoungeSubtitle),
      .rankText = loungeOpen ? rankText("lounge", agency.lounge) : requiresRank(loungeLock),
      .icon = "lounge",
      .dimmed = !loungeOpen,
      .opens = kAgencyLoungeName};
  if (!loungeOpen) lounge.lockAlert = L(kLoungeLockAlert, Json{{"rank", loungeLock}});
  rows.push_back(std::move(lounge));
  return rows;
}

}  // namespace vostrel::overlays
