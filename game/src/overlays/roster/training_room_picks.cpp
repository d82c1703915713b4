// What a tap on a hero does in each of the Training Room's modes.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "core/i18n.hpp"
#include "model/roster.hpp"
#include "overlays/agency/agency_alerts.hpp"
#include "overlays/battle/story_telling.hpp"
#include "overlays/frame/back_chain.hpp"
#include "overlays/roster/training_room_overlay.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kCurrentTeam = "currentTeam";
// Choices count from 1 in the order of the labels given to select() in askToAssign, so these two
// positions and that list must change together.
constexpr int kAssignPosition = 1;
constexpr int kViewStatsPosition = 2;

// The slot `teamIndex` (from 1) names, from 0; nothing for a value that names no slot.
std::optional<std::size_t> pickedSlot(const Json& record) {
  const auto found = record.find("teamIndex");
  if (found == record.end() || !found->is_number_integer()) return std::nullopt;
  // Read wide, then tested before the cast to an unsigned type: teamIndex 3 gives slot 2, while 0,
  // a negative number, 2.5 or a missing key gives no slot.
  const long long index = found->get<long long>();
  if (index < 1) return std::nullopt;
  return static_cast<std::size_t>(index - 1);
}

std::optional<std::vector<int>> teamOf(const Json& record) {
  const auto found = record.find(kCurrentTeam);
  if (found == record.end() || !found->is_array()) return std::nullopt;
  std::vector<int> team;
  // An entry that is no integer becomes 0 and is not skipped, so the members after it keep their
  // slots: [12, null, 7] becomes {12, 0, 7}.
  for (const Json& id : *found) team.push_back(id.is_number_integer() ? id.get<int>() : 0);
  return team;
}

}  // namespace

void TrainingRoomOverlay::tapHero(const HeroRow& row) {
  // This test comes before the switch, so a hero marked this way ignores taps in all modes, the
  // plain roster included.
  if (row.mark == Availability::CannotSelect) return;
  const int charId = row.hero.charId;
  switch (mode_) {
    case RosterMode::SelectTeam:
      askToAssign(row.hero);
      return;
    case RosterMode::SelectHead:
      makeHead(charId);
      return;
    case RosterMode::Equip:
      if (row.canWear) {
        // The item is not placed here: it travels to the character sheet beside the hero's id. A
        // hero who cannot wear it gets no answer to the tap.
        openSheet(Json{{"charId", charId}, {"isEditable", true}, {"item", params()["item"]}});
      }
      return;
    case RosterMode::Roster:
    case RosterMode::Earnings:
      openSheet(Json{{"charId", charId}, {"isEditable", true}});
      return;
  }
}

void TrainingRoomOverlay::askToAssign(const CharacterRecord& hero) {
  const std::size_t quote = static_cast<std::size_t>(
      uses_.context.random.integer(0, static_cast<long>(hero.quotes.choose.size()) - 1));
  // Copied out because the callbacks below run after this call has returned, when the reference to
  // the hero may no longer hold.
  const int charId = hero.charId;
  tellStory({.game = &game(), .ui = &uses_.context.ui, .effects = &uses_.context.effects,
             .kit = uses_.context.kit, .visit = lifetime_.watch()},
            hero.visualId, false, {hero.quotes.choose[quote]},
            [this, charId, alive = lifetime_.watch()] {
              // Both callbacks test the watch before they touch `this`, since the overlay can be
              // gone by the time the story or the question ends.
              if (!alive.alive()) return;
              uses_.context.ui.select(
                  L(kAssignQuestion), {L(kAssignChoice), L(kViewStatsChoice), L(kNotYetChoice)},
                  [this, charId, alive](int choice) {
                    if (!alive.alive()) return;
                    if (choice == kAssignPosition) {
                      assign(charId);
                    } else if (choice == kViewStatsPosition) {
                      // Unlike the sheet opened from the roster, this one gets no isEditable, and
                      // the team slot stays as it was.
                      openSheet(Json{{"charId", charId}});
                    } else {
                      done();
                    }
                  });
            });
}

void TrainingRoomOverlay::assign(int charId) {
  const OverlayParamsRef& record = overlayParams();
  if (!record) return;
  // Without a valid slot and a team array nothing is written, yet the overlay still closes;
  // without a record it stays open.
  const std::optional<std::size_t> slot = pickedSlot(record->data);
  std::optional<std::vector<int>> team = teamOf(record->data);
  if (slot && team) {
    // Works on the local vector, so the change reaches a record only through the two writes below.
    Roster::setTeamMember(charId, *slot, *team);
    // The opener rebuilds its team from its own record when it comes back; this record's copy
    // stays in step for a return here from the character sheet.
    record->data[kCurrentTeam] = *team;
    if (OverlayParamsRef opener = fromParamsOf(*record)) opener->data[kCurrentTeam] = *team;
  }
  done();
}

void TrainingRoomOverlay::makeHead(int charId) {
  // The local head changes only after the server has answered without an error. On failure it
  // stays as it was, and the overlay closes through the alert's callback.
  game().requestServer(
      "user", "setAgencyHead", Json{{"charId", charId}},
      [this, charId, alive = lifetime_.watch()](const std::string& err, const Json& result) {
        if (!alive.alive()) return;
        if (!err.empty()) {
          alertFailure(uses_.context.ui, FailedRequest::Hero, result, [this, alive] {
            if (alive.alive()) done();
          });
          return;
        }
        game().setAgencyHead(charId);
        done();
      });
}

void TrainingRoomOverlay::openSheet(Json data) {
  crossFadeOverlay(kCharacterSheetName, makeOverlayParams(std::move(data)));
}

}  // namespace vostrel::overlays
