/*
 * Serves game-data tables by name, from a cache filled on first use. On a miss, a copy saved in
 * storage is preferred and the shipped file is the fallback; either way keys pass through
 * keysToNumbers, and mission tables have their load-time choices drawn before they are cached. An
 * update replaces the cached table and saves its text, so later loads from that storage find it.
 * setStorage empties the cache, because what a table holds depends on the storage it was read
 * from.
 */
#include "data/spec_master.hpp"

#include <cmath>
#include <ctime>

#include "data/load_picks.hpp"
#include "platform/log.hpp"
#include "util/util_tables.hpp"

namespace vostrel {
namespace {

using platform::Json;

const std::string kSpecPrefix = "spec.";
const std::string kHashPrefix = "__hash_.";
const std::string kMissionPrefix = "missions.";

// The entry of a table under a number or a text key.
const Json* entryOf(const Json& table, const Json& key) {
  // Lists count from 1, so key 1 gives table[0] and key 0 gives nothing. The range is tested
  // before the cast, and NaN is caught by the floor comparison. A text key finds nothing in a
  // list, even "1".
  if (table.is_array()) {
    if (!key.is_number()) return nullptr;
    const double index = key.get<double>();
    if (index < 1 || index > static_cast<double>(table.size()) || index != std::floor(index))
      return nullptr;
    return &table[static_cast<std::size_t>(index) - 1];
  }
  if (!table.is_object()) return nullptr;
  std::string text;
  if (key.is_number()) {
    text = util::idKey(key.get<double>());
  } else if (key.is_string()) {
    text = key.get<std::string>();
    // A text that reads as a number is looked up in its canonical spelling, so number keys and
    // text keys meet at the same entry.
    if (auto canonical = util::numericKey(text)) text = *canonical;
  } else {
    return nullptr;
  }
  const auto found = table.find(text);
  return found == table.end() ? nullptr : &*found;
}

}  // namespace

// The seed is read from the member options_, since the parameter has been moved from by then. A
// given pickSeed makes the draws repeatable; otherwise the clock seeds them.
SpecMaster::SpecMaster(platform::Folders folders, SpecMasterOptions options)
    : folders_(std::move(folders)),
      options_(std::move(options)),
      picks_(options_.pickSeed.value_or(seedFromTime(std::time(nullptr)))) {}

// The storage is borrowed and must outlive its use here. Clearing the cache ends the references
// table() gave out, and mission choices are drawn again on the next read.
void SpecMaster::setStorage(Storage& storage) {
  storage_ = &storage;
  cache_.clear();
  ++generation_;
}

bool SpecMaster::isKnownName(std::string_view name) const {
  return spec::isKnownName(folders_, name, options_.root, options_.folder);
}

// Nothing means "use the shipped table": no storage set, no stored text, local data switched on,
// or text that does not parse. A copy that storage reports as tampered or unreadable throws
// instead.
std::optional<Json> SpecMaster::storedCopy(const std::string& name) {
  if (!storage_) return std::nullopt;
  StorageRead loaded = storage_->load(kSpecPrefix + name);
  // A copy that fails its test is not skipped: it rises, also with the developer switch on.
  if (loaded.status == StorageStatus::Tampered || loaded.status == StorageStatus::Unreadable)
    throw SpecError(loaded.error);
  if (options_.devLocalData || !loaded.value.is_string()) return std::nullopt;
  platform::print("INFO", "found server spec for", name);
  const std::string& text = loaded.value.get_ref<const std::string&>();
  auto decoded = platform::decodeJson(text);
  if (const auto* error = std::get_if<platform::JsonError>(&decoded)) {
    platform::print("ERROR", "failed to parse JSON name: " + name + ", raw: " + text +
                                 ", @pos: " + std::to_string(error->position));
    return std::nullopt;
  }
  return util::keysToNumbers(std::get<Json>(decoded));
}

// The reference points into the cache, so it must not be held across update() or setStorage(). If
// loading throws, nothing is cached and the next call tries again.
const Json& SpecMaster::table(std::string_view name) {
  if (const auto cached = cache_.find(name); cached != cache_.end()) return cached->second;
  const std::string key(name);
  if (!isKnownName(name)) {
    platform::print("WARN", "specMaster: unknown table name", key);
    throw SpecError("specMaster: unknown table name '" + key + "'");
  }
  platform::print("INFO", "cache miss", key);
  std::optional<Json> found = storedCopy(key);
  if (!found) {
    platform::print("INFO", "no server spec for ", key);
    found = shipped(name);
  }
  // A mission file's load-time choices are made here, once for as long as the table is kept.
  if (key.starts_with(kMissionPrefix)) data::makeLoadPicks(*found, picks_);
  platform::print("INFO", "update spec", key);
  return cache_.insert_or_assign(key, std::move(*found)).first->second;
}

// There is no further source after this one, so a load error is thrown.
Json SpecMaster::shipped(std::string_view name) const {
  auto loaded = spec::loadShipped(folders_, name, options_.root, options_.folder);
  if (const auto* error = std::get_if<spec::LoadError>(&loaded)) throw SpecError(error->message);
  return util::keysToNumbers(std::get<Json>(loaded));
}

Json SpecMaster::get(std::string_view name) { return util::toData(table(name)); }

Json SpecMaster::get(std::string_view name, const Json& key) {
  const Json* entry = entryOf(table(name), key);
  // A missing entry gives null, which a caller cannot tell from an entry that is null.
  return entry ? util::toData(*entry) : Json();
}

StorageResult SpecMaster::update(std::string_view name, const Json& data) {
  // Matches storedCopy(), which passes over stored copies under the same switch; neither the cache
  // nor the storage changes.
  if (options_.devLocalData) return {};
  const std::string key(name);
  if (!isKnownName(name)) {
    platform::print("WARN", "specMaster:update ignores unknown table name", key);
    return {};
  }
  platform::print("INFO", "specMaster:update", key);
  // Refused whole, so the table in use and its stored copy stay the same as each other.
  if (auto reason = platform::unencodableReason(data))
    return StorageResult::failure("storage, can't serialize to json, " + *reason);
  Json table = util::keysToNumbers(data);
  const std::string text = platform::encodeJson(table);
  // Drawn after the text is encoded, so the stored copy keeps its choices open and a later load
  // draws afresh. Swapping these two steps would freeze one pick in storage.
  if (key.starts_with(kMissionPrefix)) data::makeLoadPicks(table, picks_);
  cache_.insert_or_assign(key, std::move(table));
  // Goes up whenever tables may have been replaced, here and in setStorage(), but not on a plain
  // cache miss.
  ++generation_;
  if (!storage_) return {};
  // Saved as one JSON string holding the encoded table, the form storedCopy() expects; any other
  // type would be ignored there.
  return storage_->save(kSpecPrefix + key, Json(text));
}

// The hash has its own key and update() does not touch it, so a caller that changes both must save
// both.
StorageResult SpecMaster::updateHash(std::string_view set, const Json& hash) {
  if (!storage_) return {};
  return storage_->save(kHashPrefix + std::string(set), hash);
}

StorageRead SpecMaster::getHash(std::string_view set) const {
  if (!storage_) return {};
  return storage_->load(kHashPrefix + std::string(set));
}

}  // namespace vostrel
