/*
 * Decides which shop, mission or player-versus-player stage a place or opponent offers at the
 * current local hour. getLocationStatus comes first: it derives a seed from the place's id and
 * stores it in the place, where the shop and outbreak lookups read it back. Seed and hour step
 * together index a table, so the same inputs give the same choice without anything being
 * remembered. Only the danger of an outbreak is random, drawn anew at each call.
 */
#include "model/encounters.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <variant>

#include "model/mission_progress.hpp"
#include "platform/log.hpp"
#include "util/util_format.hpp"
#include "util/util_tables.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr std::size_t kSeedDigits = 7;
constexpr std::int64_t kChanceBase = 100;  // a row's `rate` is a percent threshold
constexpr std::int64_t kNormaSpread = 5;   // the place adds 0 to 4 to the agency rank
// The danger moves by the mean of two draws from -1 to 2: -1 to +2 around the mission's own.
constexpr long kShiftLow = -1;
constexpr long kShiftHigh = 2;

constexpr const char* kShopTable = "shops";
constexpr const char* kOutbreakTable = "outbreaks";
constexpr const char* kPvPStageTable = "missions.pvp";
constexpr const char* kShopNamePrefix = "GPSShop:";

// Only null (which a missing field reads as) and false count as unset; 0 and an empty text count
// as set.
bool isSet(const Json& value) { return !value.is_null() && value != false; }

bool isBase64Digit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '_';
}

// Ids and seeds stay within the whole numbers a double holds exactly, so sums of a few of
// them cannot overflow.
constexpr std::int64_t kLargestWhole = std::int64_t{1} << 53;

std::optional<std::int64_t> withinRange(std::int64_t n) {
  if (n < -kLargestWhole || n > kLargestWhole) return std::nullopt;
  return n;
}

// A whole number, also written as text ("1234"); nothing for anything else.
std::optional<std::int64_t> wholeNumber(const Json& value) {
  // The unsigned case must come first, because is_number_integer also holds for unsigned values.
  // The bound is checked before the cast, as a large unsigned value would not fit a signed one.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    return n > std::uint64_t(kLargestWhole) ? std::nullopt : withinRange(std::int64_t(n));
  }
  if (value.is_number_integer()) return withinRange(value.get<std::int64_t>());
  if (value.is_number()) {
    const double d = value.get<double>();
    // Infinity, NaN, fractions and values past the bound are refused before the cast, which is
    // undefined for a double that does not fit.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > double(kLargestWhole))
      return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text has to be consumed, so "12a" and "12 " give nothing, and so does a number too
    // long for 64 bits.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty())
      return withinRange(n);
  }
  return std::nullopt;
}

std::optional<double> numberOf(const Json& record, std::string_view key) {
  const Json& value = util::member(record, key);
  if (!value.is_number()) return std::nullopt;
  return value.get<double>();
}

// Counted from 0, never negative (a row id below 0 still lands inside).
std::int64_t floorMod(std::int64_t a, std::int64_t n) {
  // The remainder takes the sign of `a`: -3 % 5 is -3, and adding 5 gives 2. `n` must be above 0,
  // which hourChoice ensures by turning empty lists away first.
  const std::int64_t r = a % n;
  return r < 0 ? r + n : r;
}

// The entry the hour's step chooses from a list; nothing for an empty or missing list.
const Json* hourChoice(const Json& list, std::int64_t seed, std::int64_t step) {
  if (!list.is_array() || list.empty()) return nullptr;
  const auto n = static_cast<std::int64_t>(list.size());
  // Seed 12 at step 30 in a list of 5 gives 42 mod 5 = 2, the third entry. The pointer leads into
  // `list`, so callers keep the table in a local variable while they use it.
  return &list[static_cast<std::size_t>(floorMod(seed + step, n))];
}

// The seed getLocationStatus stored; nothing without one.
std::optional<std::int64_t> storedSeed(const Json& place) {
  const Json& seed = util::member(place, "placeSeed");
  return seed.is_number() ? wholeNumber(seed) : std::nullopt;
}

}  // namespace

std::optional<std::int64_t> placeSeed(const Json& id) {
  if (!id.is_string()) return std::nullopt;
  const std::string& text = id.get_ref<const std::string&>();
  if (text.size() < kSeedDigits) return std::nullopt;
  const std::string_view digits = std::string_view(text).substr(text.size() - kSeedDigits);
  // Only the last seven characters are tested and converted; what stands before them in the id may
  // be anything.
  if (!std::all_of(digits.begin(), digits.end(), isBase64Digit)) return std::nullopt;
  return static_cast<std::int64_t>(util::base64to10(digits));
}

std::int64_t Encounters::hourStep() const {
  const CalendarTime local = uses_.localNow();
  // Constant within an hour, so a place keeps its offer until the hour turns. Different times can
  // share a step: hour 10 of day 5 and hour 9 of day 6 both give 15.
  return local.hour + local.yearDay;
}

std::optional<Json> Encounters::getLocationStatus(Json& place) {
  if (!place.is_object()) return std::nullopt;
  const std::optional<std::int64_t> seed = placeSeed(util::member(place, "id"));
  if (!seed) return std::nullopt;
  // Written into the caller's place before either lookup, since both read the seed from there. It
  // stays even when no encounter is found.
  place["placeSeed"] = *seed;
  if (isSet(util::member(place, "isShop"))) return getLocationShops(place);
  std::optional<Json> mission = getLocationOutbreaks(place);
  if (!mission) return std::nullopt;
  Json encounter = place;
  // Where both have a field, the mission's value replaces the place's; the place's remaining
  // fields survive.
  for (const auto& [key, value] : mission->items()) encounter[key] = value;
  return encounter;
}

std::optional<Json> Encounters::getLocationShops(const Json& place) const {
  const std::optional<std::int64_t> seed = storedSeed(place);
  if (!seed) return std::nullopt;
  const Json shops = uses_.table(kShopTable);
  const Json* chosen = hourChoice(shops, *seed, hourStep());
  if (!chosen || !chosen->is_object()) return std::nullopt;
  // The table's entry is copied before the fields are set. Its `position` and `placeName` give way
  // to the place's own where the place has them.
  Json shop = *chosen;
  shop["isShop"] = true;
  shop["danger"] = 0;
  shop["name"] = uses_.localize(kShopNamePrefix + sidText(util::member(shop, "id")));
  for (const char* key : {"position", "placeName"})
    if (place.contains(key)) shop[key] = place[key];
  return shop;
}

Json Encounters::outbreakCandidates(std::int64_t seed, std::int64_t step) const {
  Json candidates = Json::array();
  const Json rows = uses_.table(kOutbreakTable);
  if (!rows.is_array()) return candidates;
  const std::int64_t rank = uses_.agencyRank();
  for (const Json& row : rows) {
    if (!row.is_object()) continue;
    // These rows skip the rate and rank tests below and need neither `id`, `rate` nor `norma`.
    if (isSet(util::member(row, "isPvP"))) {
      candidates.push_back(row);
      continue;
    }
    // A row without its id or thresholds cannot be judged, so it never comes up.
    const std::optional<std::int64_t> id = wholeNumber(util::member(row, "id"));
    const std::optional<double> rate = numberOf(row, "rate");
    const std::optional<double> rowNorma = numberOf(row, "norma");
    if (!id || !rate || !rowNorma) continue;
    // Seed 1000, row id 7 and step 30 give 1037, so chance is 37 and the spread 2. At agency rank
    // 3 norma is 5: a row with rate 40 and norma 4 comes up, one with norma 5 does not.
    const std::int64_t s = seed + *id + step;
    const auto chance = static_cast<double>(floorMod(s, kChanceBase));
    const auto norma = static_cast<double>(floorMod(s, kNormaSpread) + rank);
    if (chance <= *rate && *rowNorma < norma) candidates.push_back(row);
  }
  return candidates;
}

int Encounters::drawDanger(const Json& mission) {
  const std::optional<double> own = numberOf(mission, "danger");
  const double base =
      own ? *own : static_cast<double>(uses_.random.integer(kMinDanger, kMaxDanger));
  const long a = uses_.random.integer(kShiftLow, kShiftHigh);
  const long b = uses_.random.integer(kShiftLow, kShiftHigh);
  // From a base of 5, draws of -1 and 2 give 5.5, floored to 5; draws of 1 and 2 give 6.5, floored
  // to 6. The clamp works on the double, so an extreme table value is bounded before the cast to
  // int.
  const double moved = std::floor(base + static_cast<double>(a + b) / 2);
  return static_cast<int>(std::clamp(moved, double(kMinDanger), double(kMaxDanger)));
}

std::optional<Json> Encounters::getLocationOutbreaks(const Json& place) {
  const std::optional<std::int64_t> seed = storedSeed(place);
  if (!seed) return std::nullopt;
  // Read once, so that filtering and choosing use the same step even if the hour turns in between.
  const std::int64_t step = hourStep();
  const Json open = uses_.filterGraph(outbreakCandidates(*seed, step));
  // The index counts over the filtered list, so a row that drops out can change which mission the
  // same hour offers.
  const Json* chosen = hourChoice(open, *seed, step);
  if (!chosen) return std::nullopt;
  MissionResult completed = uses_.extend(*chosen);
  // A mission that cannot be completed is logged and the place stays without an encounter; no
  // other candidate is tried.
  if (const std::string* err = std::get_if<std::string>(&completed)) {
    platform::print("WARN", "Encounters", "outbreak", sidText(util::member(*chosen, "sid")),
                    *err);
    return std::nullopt;
  }
  Json mission = std::move(std::get<Json>(completed));
  mission["isInvasion"] = true;
  // Drawn after completion, so a `danger` found in the completed mission serves as the base.
  mission["danger"] = drawDanger(mission);
  return mission;
}

std::optional<std::string> Encounters::getPvPStage(const Json& data) const {
  // The ghost's id takes the seed's part, and may be a number or text. The same opponent thus gets
  // the same stage throughout an hour, as long as the table is unchanged.
  const std::optional<std::int64_t> ghostId = wholeNumber(util::member(data, "ghostId"));
  if (!ghostId) return std::nullopt;
  const Json stages = uses_.table(kPvPStageTable);
  const Json* chosen = hourChoice(stages, *ghostId, hourStep());
  if (!chosen) return std::nullopt;
  const std::string sid = sidText(util::member(*chosen, "sid"));
  if (sid.empty()) return std::nullopt;
  return sid;
}

}  // namespace vostrel
