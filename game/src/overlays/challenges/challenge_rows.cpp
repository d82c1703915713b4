/*
 * Turns challenge entries into JSON records, reads them back with tolerant accessors, and makes
 * the two text lines of a list row from them. entryRecord writes the fields "unlocked", "count"
 * and "maxCount", which isUnlockedEntry, entryCount and entryMaxCount read, so the names must stay
 * in step. The readers accept missing or mistyped fields and fall back to a default.
 * challengeRowTexts composes plain strings, and drawChallengeRow then only places and colours
 * them.
 */
#include "overlays/challenges/challenge_rows.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "overlays/mission_lists/list_looks.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kLineLeft = -215;  // from the row's centre
constexpr double kTitleLineY = -9;
constexpr double kDetailLineY = 10;

bool hasNumericId(const Json& record) {
  const auto id = record.find("id");
  return id != record.end() && id->is_number();
}

// Fractions are cut off, so 2.9 gives 2; a number sent as a string, such as "3", gives the
// fallback.
std::int64_t integerField(const Json& record, const char* name, std::int64_t fallback) {
  const auto it = record.find(name);
  if (it == record.end() || !it->is_number()) return fallback;
  return it->is_number_integer() ? it->get<std::int64_t>()
                                 : static_cast<std::int64_t>(it->get<double>());
}

}  // namespace

// Starts from a copy of the row, or from an empty object if the row is none. The three fields
// written after it win over fields of the same name in the row.
Json entryRecord(const ChallengeEntry& entry) {
  Json record = entry.row.is_object() ? entry.row : Json::object();
  record["unlocked"] = entry.unlocked;
  record["count"] = entry.count;
  record["maxCount"] = entry.maxCount;
  return record;
}

std::vector<Json> entryRecords(const std::vector<ChallengeEntry>& entries) {
  std::vector<Json> records;
  records.reserve(entries.size());
  for (const ChallengeEntry& entry : entries) records.push_back(entryRecord(entry));
  return records;
}

Json entryList(const std::vector<ChallengeEntry>& entries) {
  Json list = Json::array();
  for (Json& record : entryRecords(entries)) list.push_back(std::move(record));
  return list;
}

// Only a JSON true counts: 1, "true" or a missing field all read as locked.
bool isUnlockedEntry(const Json& record) { return record.value("unlocked", Json()) == true; }

std::int64_t entryCount(const Json& record) { return integerField(record, "count", 0); }

// The default of 1 marks a single-step challenge, for which the title shows no progress.
std::int64_t entryMaxCount(const Json& record) { return integerField(record, "maxCount", 1); }

// An integer id 12 gives "12" and a string is used without quotes; anything else is written as
// JSON, so a missing id gives "null".
std::string entryIdText(const Json& record) {
  const Json id = record.value("id", Json());
  if (id.is_number_integer()) return std::to_string(id.get<std::int64_t>());
  if (id.is_string()) return id.get<std::string>();
  return id.dump();
}

std::vector<Json> unlockedFirst(const Json& list) {
  std::vector<Json> records;
  if (list.is_array()) {
    for (const Json& record : list) {
      if (record.is_object()) records.push_back(record);
    }
  }
  const auto rank = [](const Json& record) { return isUnlockedEntry(record) ? 0 : 1; };
  // Within each group numeric ids ascend and entries without one follow in their given order,
  // which the stable sort preserves. Locked 5, unlocked 9, locked without id, locked 2 becomes 9,
  // 2, 5, without id.
  std::stable_sort(records.begin(), records.end(), [&](const Json& a, const Json& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    const bool aNumbered = hasNumericId(a), bNumbered = hasNumericId(b);
    if (aNumbered != bNumbered) return aNumbered;
    // Both records have a numeric id or neither has here, so testing one is enough before reading
    // "id" from both.
    return aNumbered && a["id"].get<double>() < b["id"].get<double>();
  });
  return records;
}

std::size_t unlockedCount(const std::vector<Json>& records) {
  return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), isUnlockedEntry));
}

// A negative count has to be caught before the cast, which would turn it into a huge length.
std::string blanks(int count) { return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : ""; }

std::string progressText(std::int64_t count, std::int64_t maxCount) {
  // Two 64-bit numbers take at most 20 characters each, so with brackets, slash and terminator 44
  // bytes are enough.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "(%" PRId64 "/%" PRId64 ")", count, maxCount);
  return buffer;
}

ChallengeRowTexts challengeRowTexts(const ChallengeWords& words, const Json& record) {
  ChallengeRowTexts texts;
  texts.unlocked = isUnlockedEntry(record);
  const std::int64_t maxCount = entryMaxCount(record);
  const std::string before =
      words.name + " " + (maxCount > 1 ? progressText(entryCount(record), maxCount) : "");
  // The blanks push the status to a fixed column: "Abc (3/10)" is 10 long and gets kTitleLineRoom
  // - 10 of them. A longer text gets none, and the status follows it directly.
  texts.title = before + blanks(kTitleLineRoom - static_cast<int>(before.size())) +
                (texts.unlocked ? L(kUnlockedStatusText) : "");
  texts.detail = words.description +
                 blanks(kDetailLineRoom - static_cast<int>(words.description.size())) +
                 words.reward;
  return texts;
}

// Both lines share the colour of the lock state. The labels belong to `into`, and the returned
// pointers are valid only as long as they are.
ChallengeRowLines drawChallengeRow(platform::Group& into, const ChallengeRowTexts& texts) {
  const std::uint32_t colour = texts.unlocked ? colors::green : colors::yellow;
  ChallengeRowLines lines;
  lines.title = &listLabel(into, texts.title, kTitleLineSize, colour);
  lines.title->x = kLineLeft;
  lines.title->y = kTitleLineY;
  lines.detail = &listLabel(into, texts.detail, kDetailLineSize, colour);
  lines.detail->x = kLineLeft;
  lines.detail->y = kDetailLineY;
  return lines;
}

}  // namespace vostrel::overlays
