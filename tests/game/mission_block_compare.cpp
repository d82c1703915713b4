/*
 * Reduces a mission file to the short form its block uses, then compares the two records part by
 * part and words each difference. blockOfFile does the reduction: tokens become counts, so their
 * order and their other fields drop out before compareBlock looks at them. Both reach fields
 * largely through member, which turns a missing key into a shared null, so absence can be compared
 * like a value. The name helpers word the messages, and effectName also gives the key under which
 * the effect counts of the two sides are matched.
 */
#include "mission_block_compare.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/defines.hpp"
#include "platform/files.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// Stands in for a missing teamSize on either side, so a block that leaves it out agrees with a
// file that says 4.
constexpr int kDefaultTeamSize = 4;

std::string missionName(int type) {
  switch (type) {
    case C::MISSION::NORMAL: return "NORMAL";
    case C::MISSION::SURVIVAL: return "SURVIVAL";
    case C::MISSION::RUSH: return "RUSH";
    case C::MISSION::PUZZLE: return "PUZZLE";
    default: return "objective " + std::to_string(type);
  }
}

std::string kindName(int kind) {
  namespace K = C::BOARD_EFFECTS::KINDS;
  // Built once, on the first call; a kind outside the map is shown by its number instead of
  // failing.
  static const std::map<int, std::string> kNames{
      {K::BOOST, "BOOST"}, {K::GLOW, "GLOW"},   {K::TRAP, "TRAP"},       {K::RUBBLE, "RUBBLE"},
      {K::HOLE, "HOLE"},   {K::WALL, "WALL"},   {K::SMOKE, "SMOKE"},     {K::FIRE, "FIRE"},
      {K::TRIGGER, "TRIGGER"}, {K::DECO, "DECO"}, {K::WATER, "WATER"}};
  const auto found = kNames.find(kind);
  return found == kNames.end() ? "kind " + std::to_string(kind) : found->second;
}

// The sub-kind counts on boosts and smoke, weakness on walls; nothing else tells tokens apart.
Json effectKey(const Json& token) {
  const int kind = token.value("effectsKind", 0);
  Json key{{"effectsKind", kind}};
  // A subKind that is not a number is left out of the key, so such a token counts with those that
  // have none.
  if ((kind == C::BOARD_EFFECTS::KINDS::BOOST || kind == C::BOARD_EFFECTS::KINDS::SMOKE) &&
      token.contains("subKind") && token["subKind"].is_number())
    key["subKind"] = token["subKind"];
  // Set only when true, so a wall with isWeak false and a wall without the field share one key.
  if (kind == C::BOARD_EFFECTS::KINDS::WALL && token.value("isWeak", false) == true)
    key["isWeak"] = true;
  return key;
}

// Gives names such as "weak WALL" or "BOOST (subKind 3)". compareBlock adds up counts under this
// text, so keys that must count apart need different names.
std::string effectName(const Json& key) {
  std::string name = kindName(key.value("effectsKind", 0));
  if (key.value("isWeak", false)) name = "weak " + name;
  if (key.contains("subKind")) name += " (subKind " + key["subKind"].dump() + ")";
  return name;
}

// Units 10010, 10010 and 10240 give {"10010": 2, "10240": 1}. Anything but an array counts as no
// units, and entries without a charId are skipped.
Json unitCounts(const Json& tokens) {
  Json counts = Json::object();
  if (!tokens.is_array()) return counts;
  for (const Json& token : tokens) {
    if (!token.is_object() || !token.contains("charId")) continue;
    // JSON object keys are strings, so the id is kept as its dumped text.
    const std::string id = token["charId"].dump();
    counts[id] = counts.value(id, 0) + 1;
  }
  return counts;
}

// An empty list still yields an empty object, so later waves keep their positions and numbers.
Json unitLists(const Json& lists) {
  Json out = Json::array();
  if (lists.is_array())
    for (const Json& list : lists) out.push_back(unitCounts(list));
  return out;
}

// The result refers into `record` or to the static null, so `record` must outlive it. The contains
// check comes first because [] on a const object needs the key to exist.
const Json& member(const Json& record, const char* key) {
  static const Json kNull;
  return record.is_object() && record.contains(key) ? record[key] : kNull;
}

std::string shownOr(const Json& value, const std::string& none) {
  return value.is_null() ? none : value.dump();
}

// "10010: 3 in the block, 2 in the file; 10240: 0 in the block, 1 in the file"
std::string countDifferences(const Json& block, const Json& file) {
  // The union of both sides' ids, so a unit found on one side alone is still reported, with 0 for
  // the other. The set orders ids as text, which keeps the message stable.
  std::set<std::string> ids;
  for (const auto& [id, n] : block.items()) ids.insert(id);
  for (const auto& [id, n] : file.items()) ids.insert(id);
  std::string out;
  for (const std::string& id : ids) {
    const int inBlock = block.value(id, 0);
    const int inFile = file.value(id, 0);
    if (inBlock == inFile) continue;
    if (!out.empty()) out += "; ";
    out += id + ": " + std::to_string(inBlock) + " in the block, " + std::to_string(inFile) +
           " in the file";
  }
  return out;
}

void compareLists(const std::string& what, const std::string& plural, const Json& block,
                  const Json& file, std::vector<std::string>& out) {
  const Json b = block.is_array() ? block : Json::array();
  const Json f = file.is_array() ? file : Json::array();
  // A difference in length is one message, and then the positions both sides have are compared.
  // With 3 waves against 2, waves 1 and 2 are still checked and the third shows in the totals
  // alone.
  if (b.size() != f.size())
    out.push_back(plural + ": " + std::to_string(b.size()) + " in the block, " +
                  std::to_string(f.size()) + " in the file");
  for (std::size_t i = 0; i < std::min(b.size(), f.size()); ++i)
    if (std::string d = countDifferences(b[i], f[i]); !d.empty())
      out.push_back(what + " " + std::to_string(i + 1) + ": " + d);
}

}  // namespace

// Sets weatherSpec, effects, placed, waves and triggers even when the file lacks them, and the
// other fields only when there is something to hold. compareBlock indexes placed, waves and
// triggers directly and relies on this.
Json blockOfFile(const Json& file) {
  Json out = Json::object();
  const Json& objectives = member(file, "objectives");
  // The first objective alone is taken; later ones play no part in the comparison.
  if (objectives.is_array() && !objectives.empty() && objectives[0].is_object()) {
    const Json& first = objectives[0];
    out["objective"] = Json{{"type", first.value("type", 0)}};
    const int type = first.value("type", 0);
    // Waves are kept for these two types alone, so a waves field on another type never shows as a
    // difference.
    if ((type == C::MISSION::SURVIVAL || type == C::MISSION::RUSH) && first.contains("waves"))
      out["objective"]["waves"] = first["waves"];
  }
  if (file.contains("danger")) out["danger"] = file["danger"];
  if (file.contains("teamSize")) out["teamSize"] = file["teamSize"];
  for (const char* hero : {"leader", "guest"}) {
    const Json& charId = member(member(file, hero), "charId");
    if (!charId.is_null()) out[hero] = charId;
  }
  // A named area keeps its name, while a list of cells is reduced to its length: six cells give
  // startCells 6, whichever cells they are.
  const Json& start = member(file, "startArea");
  if (start.is_string()) out["startArea"] = start;
  else if (start.is_array()) out["startCells"] = start.size();
  const Json& weather = member(file, "weatherSpec");
  out["weatherSpec"] = weather.is_object() ? weather : Json::object();

  const Json& tokens = member(file, "tokens");
  // Groups tokens by the dumped key. Two plain walls and a weak one become two entries, with
  // counts 2 and 1.
  std::map<std::string, std::pair<Json, int>> effects;
  if (const Json& list = member(tokens, "effects"); list.is_array()) {
    for (const Json& token : list) {
      const Json key = effectKey(token);
      // A new entry starts with a count of zero, so the increment below is right for the first
      // token too.
      auto& [k, n] = effects[key.dump()];
      k = key;
      ++n;
    }
  }
  out["effects"] = Json::array();
  for (const auto& [name, entry] : effects) {
    Json counted = entry.first;
    counted["count"] = entry.second;
    out["effects"].push_back(std::move(counted));
  }
  out["placed"] = unitCounts(member(tokens, "placed"));
  out["waves"] = unitLists(member(tokens, "waves"));
  if (tokens.is_object() && tokens.contains("cycle")) out["cycle"] = unitLists(tokens["cycle"]);
  // Ids go through numbers to be sorted by value: as object keys "10" comes before "9", here 9
  // comes before 10. Each key must begin with a number, since stoll throws otherwise.
  std::set<long long> triggers;
  if (const Json& map = member(file, "triggers"); map.is_object())
    for (const auto& [id, trigger] : map.items()) triggers.insert(std::stoll(id));
  out["triggers"] = std::vector<long long>(triggers.begin(), triggers.end());
  return out;
}

std::vector<std::string> compareBlock(const Json& block, const Json& file) {
  const Json read = blockOfFile(file);
  std::vector<std::string> out;
  const auto objectiveText = [](const Json& objective) {
    if (!objective.is_object()) return std::string("none");
    std::string text = missionName(objective.value("type", 0));
    if (objective.contains("waves")) text += " " + objective["waves"].dump();
    return text;
  };
  // Compares the whole objective, waves included; a side without one reads as null and is worded
  // "none".
  if (member(block, "objective") != member(read, "objective"))
    out.push_back("objective: " + objectiveText(member(block, "objective")) + " in the block, " +
                  objectiveText(member(read, "objective")) + " in the file");
  for (const char* field : {"danger", "leader", "guest"})
    if (member(block, field) != member(read, field))
      out.push_back(std::string(field) + ": " + shownOr(member(block, field), "none") +
                    " in the block, " + shownOr(member(read, field), "none") + " in the file");
  const int blockTeam = block.value("teamSize", kDefaultTeamSize);
  const int fileTeam = read.value("teamSize", kDefaultTeamSize);
  if (blockTeam != fileTeam)
    out.push_back("team size: " + std::to_string(blockTeam) + " in the block, " +
                  std::to_string(fileTeam) + " in the file");
  // A startArea takes precedence over startCells, and the text itself is what gets compared.
  const auto startText = [](const Json& record) {
    if (record.contains("startArea")) return record["startArea"].get<std::string>();
    if (record.contains("startCells")) return record["startCells"].dump() + " cells";
    return std::string("none");
  };
  if (startText(block) != startText(read))
    out.push_back("start: " + startText(block) + " in the block, " + startText(read) +
                  " in the file");
  // The read side is at least an empty object, so a block must hold {} for no weather; a missing
  // field is null and differs.
  if (member(block, "weatherSpec") != member(read, "weatherSpec"))
    out.push_back("weather: " + member(block, "weatherSpec").dump() + " in the block, " +
                  member(read, "weatherSpec").dump() + " in the file");

  // Matching by name lets the block list its effects in any order, and entries with the same name
  // add up.
  std::map<std::string, std::pair<int, int>> effects;  // by name: in the block, in the file
  for (const auto& [record, side] : {std::pair{&block, 0}, std::pair{&read, 1}}) {
    const Json& list = member(*record, "effects");
    if (!list.is_array()) continue;
    for (const Json& entry : list) {
      Json key = entry;
      // With the count removed, what remains is the form effectKey builds, so both sides get the
      // same names.
      key.erase("count");
      auto& counts = effects[effectName(key)];
      (side == 0 ? counts.first : counts.second) += entry.value("count", 0);
    }
  }
  for (const auto& [name, counts] : effects)
    if (counts.first != counts.second)
      out.push_back("effects: " + name + ": " + std::to_string(counts.first) + " in the block, " +
                    std::to_string(counts.second) + " in the file");

  // A block without placed units counts as empty, so each unit the file places is reported as 0 in
  // the block.
  if (std::string d = countDifferences(member(block, "placed").is_object() ? block["placed"]
                                                                          : Json::object(),
                                       read["placed"]);
      !d.empty())
    out.push_back("placed: " + d);
  compareLists("wave", "waves", member(block, "waves"), read["waves"], out);
  // The cycle may be absent on both sides, so both go through member; compareLists takes null as
  // an empty list.
  compareLists("cycle entry", "cycle entries", member(block, "cycle"), member(read, "cycle"), out);
  // Arrays compare in order, so the block must list its trigger ids ascending, as blockOfFile
  // does.
  if (member(block, "triggers") != read["triggers"])
    out.push_back("triggers: " + member(block, "triggers").dump() + " in the block, " +
                  read["triggers"].dump() + " in the file");
  return out;
}

Json readTestJson(const std::filesystem::path& file) {
  const std::optional<std::string> text = platform::readFile(file);
  // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has to
  // return one.
  EXPECT_TRUE(text) << file;
  auto decoded = platform::decodeJson(text.value_or(""));
  EXPECT_TRUE(std::holds_alternative<Json>(decoded)) << file;
  return std::holds_alternative<Json>(decoded) ? std::get<Json>(decoded) : Json();
}

// Read once per process, on the first call; later calls share the same value, even if that read
// gave null.
const Json& missionBlocks() {
  static const Json blocks =
      readTestJson(std::filesystem::path(VOSTREL_TEST_DATA_DIR) / "mission_blocks.json");
  return blocks;
}

}  // namespace vostrel::testing
