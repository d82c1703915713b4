#pragma once
// Skill ids: a family base of C::SKILLS plus an offset. A base + 0 names an empty slot, which
// has no registry entry.
#include "core/defines_battle.hpp"

namespace vostrel::battle::skill_ids {

// A hero's attack skills: n from 0 to 2.
constexpr int heroAttack(int heroId, int n) { return C::SKILLS::ATTACK + heroId + n; }
constexpr int leader(int heroId) { return C::SKILLS::LEADER + heroId; }
// A monster's attack skill or ability of a family base.
constexpr int ofCharacter(int base, int charId) { return base + charId; }
// A hero's tactical ability of that base, with its variant offset (0, 2 or 3).
constexpr int tactical(int base, int heroId, int variant = 0) { return base + heroId + variant; }
// The innate ability of a unit kind (C::CHARACTERS::KINDS) or of a character id.
constexpr int innate(int kindOrCharId) { return C::SKILLS::DEFAULT + kindOrCharId; }
// An item's ability while worn, and the use of the item.
constexpr int gear(int itemId) { return C::SKILLS::GEAR + itemId; }
constexpr int item(int itemId) { return C::SKILLS::ITEM + itemId; }

}  // namespace vostrel::battle::skill_ids
