// Game-data tables as a server may send them: an update of any table with any JSON, the typed
// tables read from it, and the stored copy read again after a reboot.
//
// The first byte picks the table (shipped ones, the assembled ones, a language, a mission, or
// the first line of the rest as the name); the rest is the table's JSON text (unfolded, see
// fuzz_support.hpp). The shipped tables are the game's, in the resource folder.
//
// An update never throws; the typed tables answer a table or nothing; what an update put in
// use is what the next boot reads from the storage.
#include <cstdint>
#include <string>
#include <variant>

#include "core/settings.hpp"
#include "core/storage.hpp"
#include "data/game_tables.hpp"
#include "data/spec_master.hpp"
#include "fuzz_game_support.hpp"
#include "fuzz_support.hpp"
#include "platform/files.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
using vostrel::fuzz::inUse;
using vostrel::fuzz::openStorage;

constexpr std::string_view kNames[] = {"agencyRank", "characters", "items", "lang", "lang.ja",
                                       "missions", "missions.story.main.1-1"};
constexpr std::size_t kNameCount = std::size(kNames);

const vostrel::fuzz::ScratchFolder& scratch() {
  static const vostrel::fuzz::ScratchFolder folder("tables");
  return folder;
}



struct Typed {
  bool ranks;
  int highestRank;
  bool characters;
  std::size_t characterCount;
  bool operator==(const Typed&) const = default;
};

Typed typed(vostrel::SpecMaster& spec) {
  vostrel::data::GameTables tables(spec);
  const auto* ranks = tables.agencyRanks();
  const auto* characters = tables.characters();
  if (characters) characters->templateOf(-1);
  return {ranks != nullptr, ranks ? ranks->highestRank() : 0, characters != nullptr,
          characters ? characters->size() : 0};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::setLogEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vostrel::fuzz::Input input(data, size);
  const std::uint8_t which = input.byte();
  const std::size_t choice = which % (kNameCount + 1);
  const std::string name(choice == kNameCount ? input.piece('\n') : kNames[choice]);
  auto decoded = platform::decodeJson(vostrel::fuzz::unfold(input.rest()));
  if (!std::holds_alternative<Json>(decoded)) return 0;
  const Json& table = std::get<Json>(decoded);

  const auto folders = platform::Folders::underRoot(scratch().fresh(), VOSTREL_DATA_DIR);
  vostrel::Storage storage = openStorage(folders);
  vostrel::SpecMaster spec(folders);
  spec.setStorage(storage);
  const vostrel::StorageResult updated = spec.update(name, table);
  const std::optional<Json> used = inUse(spec, name);
  const Typed read = typed(spec);
  if (!updated.ok()) return 0;

  // The next boot: the same files, nothing cached.
  vostrel::Storage again = openStorage(folders);
  vostrel::SpecMaster rebooted(folders);
  rebooted.setStorage(again);
  check(inUse(rebooted, name) == used, "the next boot reads the table that was in use");
  check(typed(rebooted) == read, "the next boot reads the same typed tables");
  if (used) rebooted.get(name, table.is_object() && !table.empty() ? Json(1) : Json("0"));
  return 0;
}
