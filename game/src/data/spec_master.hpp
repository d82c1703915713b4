#pragma once
// Game-data access: every game-data table by name, from the first of
//   1. the cache, which lives until the next setStorage (the next reboot);
//   2. the server's copy kept in the storage under "spec." + name, as a JSON text;
//   3. the table that ships with the app (spec_names.hpp).
// Every answer is a plain-data copy, so callers may change it freely. The server's copies
// and the hashes of the data sets are stored through the storage.
//
// Names come from the server too, and become storage keys, so only the names the game knows
// are served or stored: a shipped table ("characters"), the assembled "lang" and "missions",
// "lang." + a language code ("lang.ja") and "missions." + a sid ("missions.story.main.1-1");
// spec::isKnownName has the rules. Any other name is logged and ignored by update, and
// refused by get.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/files.hpp"
#include "platform/json.hpp"
#include "data/spec_names.hpp"
#include "core/random.hpp"
#include "core/storage.hpp"

namespace vostrel {

// A table that cannot be answered: an unknown name, one with neither a stored copy nor a
// shipped table, or a stored copy that is tampered with or unreadable (the storage's message).
struct SpecError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SpecMasterOptions {
  bool devLocalData = false;  // the developer switch: stored copies ignored, updates dropped
  std::string root = std::string(spec::kRoot);
  platform::Folder folder = platform::Folder::Resource;
  // Seeds the choices a mission file makes when it is loaded (load_picks.hpp); none: the clock.
  std::optional<std::uint32_t> pickSeed = std::nullopt;
};

class SpecMaster {
 public:
  explicit SpecMaster(platform::Folders folders, SpecMasterOptions options = {});

  // Borrows the storage until the next call and empties the cache.
  void setStorage(Storage& storage);

  // A copy of the whole table. Raises SpecError.
  platform::Json get(std::string_view name);
  // A copy of the entry under `key` (a number or a text; lists count from 1); null when the
  // table has no such entry.
  platform::Json get(std::string_view name, const platform::Json& key);

  // Makes the server's table the one in use and stores it; a failed save is the result (the
  // table is in use all the same until the next setStorage). A table whose JSON text would
  // not give it back as it is (platform::unencodableReason) is refused whole: neither used nor
  // stored, with storage's "can't serialize to json" message.
  StorageResult update(std::string_view name, const platform::Json& data);
  StorageResult updateHash(std::string_view set, const platform::Json& hash);
  // The stored hash of a set: Absent when none was stored (or there is no storage yet).
  [[nodiscard]] StorageRead getHash(std::string_view set) const;

  // spec::isKnownName over this access's shipped tables.
  bool isKnownName(std::string_view name) const;

  // The table as it ships with the app, whatever copy is in use. Raises SpecError.
  platform::Json shipped(std::string_view name) const;
  // Moves on whenever the tables in use may have changed (another storage, a server update),
  // so readers that keep what they read know to read again.
  std::uint64_t generation() const { return generation_; }

 private:
  const platform::Json& table(std::string_view name);
  std::optional<platform::Json> storedCopy(const std::string& name);

  platform::Folders folders_;
  SpecMasterOptions options_;
  Storage* storage_ = nullptr;
  std::map<std::string, platform::Json, std::less<>> cache_;
  Random picks_;  // draws the load-time choices of mission files
  std::uint64_t generation_ = 0;
};

}  // namespace vostrel
