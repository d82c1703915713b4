/*
 * Moves the game's save state between storage and JSON objects, logging what goes wrong and
 * telling the caller through a flag or a message.
 */
#include "app/saved_state.hpp"

#include "platform/log.hpp"

namespace vostrel::app {

platform::Json loadSaveState(const Storage& storage, bool* unreadable) {
  const StorageRead read = storage.load(kSaveStateKey);
  if (read.loaded() && read.value.is_object()) return read.value;
  // A value that loads but is no object, say a bare 5, lands here too: its status is not Absent,
  // so it counts as unreadable.
  if (read.status != StorageStatus::Absent) {
    platform::print("WARN", "root", "the saved state cannot be read:", read.error);
    if (unreadable) *unreadable = true;
  }
  return platform::Json::object();
}

std::optional<std::string> storeSaveState(const Game& game, Storage& storage) {
  if (!game.downloadComplete()) return std::nullopt;
  const std::optional<platform::Json> state = game.prepareSaveState();
  if (!state) return std::nullopt;
  const StorageResult saved = storage.save(kSaveStateKey, *state, {.backup = true});
  if (saved) return std::nullopt;
  platform::print("ERROR", "can't save state", saved.error());
  return saved.error();
}

}  // namespace vostrel::app
