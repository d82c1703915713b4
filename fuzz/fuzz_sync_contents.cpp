// What the game does with the contents of a login sync and the mail and allies replies: a
// player record merged into the player model, the spec and mission bundles stored table by
// table as the spec update does, the messages put into the mailbox and the allies' public
// records into the register (the client targets stop at the envelope).
//
// The input is JSON text (unfolded, see fuzz_support.hpp) of {player, spec, msgs, allies}; each
// part is applied when present, whatever its shape.
//
// Nothing throws. Every field of a record the model took reads back as sent, and the record's
// facts read. A table that does not copy leaves the one in use as it was; one that copies is
// in use. The mailbox holds records with a server id and an arrival time; its own messages again
// add nothing. Every ally taken counts as one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/random.hpp"
#include "core/settings.hpp"
#include "core/storage.hpp"
#include "data/game_tables.hpp"
#include "data/spec_master.hpp"
#include "data/spec_names.hpp"
#include "fuzz_game_support.hpp"
#include "fuzz_support.hpp"
#include "model/allies.hpp"
#include "model/game_clock.hpp"
#include "model/kept_save_fields.hpp"
#include "model/mailbox.hpp"
#include "model/player_model.hpp"
#include "platform/files.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/http.hpp"
#include "platform/runtime.hpp"
#include "services/analytics.hpp"
#include "services/server_client/client.hpp"
#include "services/server_client/synctime.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
using vostrel::fuzz::inUse;
using vostrel::fuzz::openStorage;
namespace pelkora = vostrel::pelkora;

constexpr std::int64_t kNowSeconds = 1766258616;
constexpr std::int64_t kNowMs = kNowSeconds * 1000;


const vostrel::fuzz::ScratchFolder& scratch() {
  static const vostrel::fuzz::ScratchFolder folder("sync-contents");
  return folder;
}



// One table as a spec update step stores it: refused whole, or in use.
void storeTable(vostrel::SpecMaster& spec, const std::string& name, const Json& table) {
  if (!spec.isKnownName(name)) return;
  const std::optional<Json> before = inUse(spec, name);
  (void)spec.update(name, table);  // a failed save still leaves the table in use
  const std::optional<Json> after = inUse(spec, name);
  if (platform::unencodableReason(table)) {
    check(after == before, "a table that does not copy leaves the one in use");
  } else {
    // Taken, as the access reads it (numeric keys may be read as numbers).
    check(after.has_value(), "a table that copies is in use");
  }
}

void applyBundles(vostrel::SpecMaster& spec, const Json& bundle) {
  if (!bundle.is_object()) return;
  const Json tables = bundle.value("spec", Json());
  if (tables.is_object()) {
    for (const auto& [name, table] : tables.items()) {
      if (name == "hash") continue;
      if (name == "lang" && table.is_object()) {
        for (const auto& [code, texts] : table.items())
          storeTable(spec, vostrel::spec::languageTable(code), texts);
        continue;
      }
      storeTable(spec, name, table);
    }
    if (tables.contains("hash")) (void)spec.updateHash("spec", tables["hash"]);
  }
  const Json mission = bundle.value("mission", Json());
  if (mission.is_object()) {
    const Json missions = mission.value("missions", Json());
    if (missions.is_object()) {
      for (const auto& [name, table] : missions.items()) storeTable(spec, name, table);
    }
    if (mission.contains("hash")) (void)spec.updateHash("mission", mission["hash"]);
  }
  vostrel::data::GameTables typed(spec);
  if (const auto* ranks = typed.agencyRanks()) ranks->costToReach(ranks->highestRank());
  if (const auto* characters = typed.characters()) characters->templateOf(-1);
}

void applyRecord(vostrel::PlayerModel& model, const Json& record) {
  if (!record.is_object()) return;
  model.updatePlayer(record);
  const Json& kept = model.record().player();
  for (const auto& [key, value] : record.items()) {
    check(kept.contains(key) && kept[key] == value, "a field the model took reads as sent");
  }
  model.record().getCash();
  model.record().getPlayerId();
  model.record().getAgency();
  model.record().getSectionRank("garage");
  model.getPlayerName();
}

void applyMail(vostrel::Mailbox& mailbox, const Json& messages) {
  mailbox.appendMessages(messages);
  const Json stored = mailbox.getMessages();
  check(stored.is_array(), "the mailbox is a list");
  for (const Json& message : stored) {
    check(message.is_object() && message.contains("id") && message.contains("time"),
          "a stored message is a record with its id and arrival");
  }
  // Messages are compared whole, arrival time included: the stored ones again add nothing.
  mailbox.appendMessages(stored);
  check(mailbox.getMessages().size() == stored.size(), "stored messages again add nothing");
}

void applyAllies(vostrel::Allies& allies, const Json& records) {
  if (!records.is_array()) return;
  for (const Json& ally : records) {
    const int before = allies.countAllies();
    allies.addAlly(ally);
    check(allies.countAllies() >= before, "an ally taken never loses another");
    check(allies.countAllies() <= before + 1, "an ally taken counts as one");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::setLogEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vostrel::fuzz::Input input(data, size);
  const auto decoded = platform::decodeJson(vostrel::fuzz::unfold(input.rest()));
  const Json* contents = std::get_if<Json>(&decoded);
  if (!contents || !contents->is_object()) return 0;

  const auto folders = platform::Folders::underRoot(scratch().fresh(), VOSTREL_DATA_DIR);
  vostrel::Storage storage = openStorage(folders);
  vostrel::SpecMaster spec(folders);
  spec.setStorage(storage);
  vostrel::data::GameTables tables(spec);

  platform::Runtime& runtime = vostrel::fuzz::headlessLoop();
  platform::Http http(std::make_unique<platform::FakeTransport>());
  pelkora::SyncClock clock([] { return kNowSeconds; });
  vostrel::Random requestIds(vostrel::seedFromTime(kNowSeconds));
  pelkora::Client client(pelkora::ClientContext{.http = http,
                                                .timers = runtime.timers(),
                                                .events = runtime.events(),
                                                .clock = clock,
                                                .random = requestIds,
                                                .deviceId = "fuzz-device"});
  vostrel::dorvex::NullAnalytics analytics;
  const vostrel::GameClock gameClock(clock);
  vostrel::PlayerModel model(
      vostrel::PlayerModelUses{.analytics = analytics, .record = {.tables = tables, .client = client}},
      gameClock);
  vostrel::KeptSaveFields kept;
  kept.restore(Json::object(), false);
  vostrel::Mailbox mailbox({.kept = kept, .now = [] { return kNowMs; }, .newCount = [] { return 0; }});
  vostrel::Allies allies({.player = model.record(),
                          .now = [] { return kNowMs; },
                          .request = [](const std::string&, const std::string&, const Json&,
                                        const vostrel::RequestCompletion&) {}});

  if (const auto bundle = contents->find("spec"); bundle != contents->end())
    applyBundles(spec, *bundle);
  if (const auto player = contents->find("player"); player != contents->end())
    applyRecord(model, *player);
  if (const auto msgs = contents->find("msgs"); msgs != contents->end()) applyMail(mailbox, *msgs);
  if (const auto list = contents->find("allies"); list != contents->end())
    applyAllies(allies, *list);
  return 0;
}
