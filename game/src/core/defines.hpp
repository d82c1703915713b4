#pragma once
// The game's shared constants: the constant groups `C` and the palette `colors`, with the
// colour functions. Every value lives in exactly one of the headers below; game data, save
// files and server records carry them as they are, so shipped values never change.
//
// Groups whose values the data fixes: TEAM, START, ARC_KINDS, MISSION, STORY, BOOSTS,
// ALERT_LEVEL, ITEMS, most of ENVIRONMENT and CHARACTERS::HEROES (defines_core.hpp). Groups
// the data only names, whose values are ours: AI, ANALYZED, BOARD_EFFECTS, DAMAGE, DROPS,
// EFFECTS, ROLES, SKILLS, STATUS (defines_battle.hpp), AGENCY, CHALLENGE, EVENTS, LEVELS,
// MISSIONS, PURCHASE (defines_progress.hpp), CHARACTERS::KINDS and ENVIRONMENT's CLOUDY,
// DARK and REALWEATHER.
#include "core/colors.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "core/defines_progress.hpp"
