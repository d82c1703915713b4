#pragma once
// The stored form of an owned agent (the player record's characters map, and team members in
// server payloads), and the inventory's entries. Both read from and write to the record's JSON
// and keep every field they do not know, so that a round trip changes nothing the server sent.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/json.hpp"

namespace vostrel {

// One inventory place: an item id and, while an agent wears it, the wearer. A freed place is
// blank (no id) so that positions stay.
struct InventoryEntry {
  std::optional<int> id;
  std::optional<int> charId;
  platform::Json extra = platform::Json::object();  // fields not read here

  bool blank() const { return !id.has_value(); }
  // {} for a blank; `id` or `itemId` gives the id.
  static InventoryEntry fromJson(const platform::Json& json);
  platform::Json toJson() const;
  bool operator==(const InventoryEntry& other) const {
    return id == other.id && charId == other.charId;
  }
};

struct CharacterBase {
  static constexpr std::size_t kSkillCount = 5;

  int charId = 0;
  std::int64_t xp = 0;
  std::int64_t sp = 0;
  // Per skill: -1 locked until a mission unlocks it, 0 not learned, 1 to 5 its rank.
  std::array<int, kSkillCount> skillRanks{};
  int slots = 0;  // extra equipment slots bought
  std::vector<InventoryEntry> items;  // worn, no blanks
  bool isGuest = false;
  bool locked = false;
  platform::Json skillUseTable = platform::Json::object();
  std::optional<int> alterCharId;
  int alterSet = 0;  // the chosen form's offset from charId; 0 = none
  std::vector<int> alterList;
  platform::Json extra = platform::Json::object();  // fields not read here

  // A base as stored or sent, its missing fields defaulted: the player record's own entries.
  static CharacterBase fromStored(const platform::Json& json);
  // A base that must be complete (a server reply, a record handed back by a screen): the first
  // missing field is named ("no id", "no xp", "no sp", "no skills", "no slots", "no items").
  // The lock is read from `locked` or `isLocked`.
  static std::variant<CharacterBase, std::string> fromComplete(const platform::Json& json);
  platform::Json toJson() const;
};

}  // namespace vostrel
