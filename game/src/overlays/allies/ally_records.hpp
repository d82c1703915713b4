#pragma once
// What the ally screens read of another agency's public record (`player`, as the game server
// sends it): its location made whole, its ghost team and rating, its flagship agent, the
// friendly match against it and its sort values in the Command Center. Pure, over the Game's
// agent builder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/character_base.hpp"
#include "model/game.hpp"
#include "overlays/agency/hq_panel.hpp"  // kUnknownFlag
#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr const char* kUnknownPlace = "Unknown";
inline constexpr std::size_t kGhostTeamShown = 4;
inline constexpr int kRatingSkillWeight = 3;
inline constexpr std::size_t kRatedSkills = 3;
inline constexpr const char* kFlagshipStart = "10";
inline constexpr int kFriendlyMatchDanger = 3;
inline constexpr int kFriendlyMatchBackground = 20;

// The record with a location: one missing or empty becomes the unknown place ("_unknown",
// "Unknown" city, region and country).
platform::Json withKnownLocation(platform::Json player);

// The record's id as a whole number (a fraction cut off); 0 when it has none or one that is
// no whole number of 64 bits.
std::int64_t playerIdOf(const platform::Json& player);
// The H.Q. stands at a known position: the location has a number `lat`.
bool hasHqPosition(const platform::Json& player);
// A text field of the location, "" when missing.
std::string locationText(const platform::Json& player, const char* field);

struct GhostMember {
  CharacterBase base;
  platform::Json stored;  // as the record holds it: the guest sheet is opened with it
};

// The agents of the first ghost-team entries found among the record's characters, at most
// kGhostTeamShown, in team order: an empty slot is skipped.
std::vector<GhostMember> ghostTeamOf(const platform::Json& player);
// Over those agents: level + 3 x (ranks of skills 1 to 3).
int ghostTeamRating(const Game& game, const std::vector<GhostMember>& team);

// The strongest agent: from the one under "10", any other agent (a key that reads as a
// number) of more experience, or as much and a greater sum of skill ranks. Nothing when the
// record holds no agent.
std::optional<CharacterBase> flagshipOf(const platform::Json& player);

// The friendly match against the record's ghost team, before extendMissionData: the stage
// given, danger 3, a fixed daytime and background 20.
platform::Json friendlyMatchEntry(const platform::Json& player, const std::string& stage);
// What getPvPStage is asked with for that match.
platform::Json friendlyMatchStageQuery(const platform::Json& player);

// The Command Center's sort record of an ally: allied (registration time), name, rank
// (minus the agency rank), country (the location's code), active (minus lastActive).
platform::Json allySortRecord(const Game& game, const platform::Json& ally);

}  // namespace vostrel::overlays
