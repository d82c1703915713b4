/*
 * Loads a table when its getter is first called and answers later calls from its slot until the
 * generation changes. Four getters share use(), which tries the copy in use and then the shipped
 * one; aiProfiles() reads the shipped profiles first, because they fill the gaps of the copy in
 * use. A returned pointer leads into the slot, so it holds only until a getter call meets a new
 * generation and drops the old table.
 */
#include "data/game_tables.hpp"

#include <string>
#include <utility>
#include <variant>

#include "data/spec_tables.hpp"
#include "platform/log.hpp"

namespace vostrel::data {
namespace {

void warn(const DataError& error) { platform::print("WARN", "game data", error.what()); }

}  // namespace

template <class Table>
const Table* GameTables::use(Slot<Table>& slot) {
  if (slot.generation == spec_.generation()) return slot.table ? &*slot.table : nullptr;
  // Stamped before the read, so a table that fails is remembered as empty and is not read and
  // logged again on each call.
  slot = {spec_.generation(), std::nullopt};
  const std::string name(Table::kTable);
  platform::Json inUse;
  // The lambda also keeps the JSON, for the comparison with the shipped table below.
  auto read = readTable<Table>([&] { return inUse = spec_.get(name); });
  if (const auto* error = std::get_if<DataError>(&read)) {
    warn(*error);
    // A server copy that fails gives way to the shipped table; when the shipped table was the
    // one in use, there is nothing else to try.
    platform::Json shipped;
    auto fallback = readTable<Table>([&] { return shipped = spec_.shipped(name); });
    // Tested only after the read above, since its lambda is what fills `shipped`.
    if (shipped == inUse) return nullptr;
    if (const auto* shippedError = std::get_if<DataError>(&fallback)) {
      warn(*shippedError);
      return nullptr;
    }
    platform::print("WARN", "game data", name, "the shipped table is used");
    read = std::move(fallback);
  }
  slot.table.emplace(std::move(std::get<Table>(read)));
  return &*slot.table;
}

const AgencyRankTable* GameTables::agencyRanks() { return use(agencyRanks_); }

const CharacterTemplates* GameTables::characters() { return use(characters_); }

const ItemTable* GameTables::items() { return use(items_); }

const XpTable* GameTables::xp() { return use(xp_); }

const AiProfiles* GameTables::aiProfiles() {
  Slot<AiProfiles>& slot = aiProfiles_;
  if (slot.generation == spec_.generation()) return slot.table ? &*slot.table : nullptr;
  slot = {spec_.generation(), std::nullopt};
  const std::string name(AiProfiles::kTable);
  platform::Json shipped;
  auto base = readTable<AiProfiles>([&] { return shipped = spec_.shipped(name); });
  if (const auto* error = std::get_if<DataError>(&base)) {
    warn(*error);
    // Without shipped profiles an empty object is loaded instead, so that there is still a
    // fallback to pass on.
    base = AiProfiles::load(platform::Json::object());
  }
  // Refers into `base`, which must not be assigned again from here on.
  const AiProfiles& fallback = std::get<AiProfiles>(base);
  platform::Json inUse;
  try {
    inUse = spec_.get(name);
  } catch (const SpecError& error) {
    warn({name, "", "", error.what()});
    slot.table.emplace(fallback);
    return &*slot.table;
  }
  std::vector<DataError> filled;
  auto read = AiProfiles::load(inUse, fallback, filled);
  for (const DataError& note : filled) warn(note);
  if (const auto* error = std::get_if<DataError>(&read)) {
    warn(*error);
    platform::print("WARN", "game data", name, "the shipped table is used");
    slot.table.emplace(fallback);
  } else {
    slot.table.emplace(std::move(std::get<AiProfiles>(read)));
  }
  return &*slot.table;
}

}  // namespace vostrel::data
