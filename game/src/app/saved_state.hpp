#pragma once
// The save state in storage: read once per application start, written on the application's
// save, suspend and exit, under the key "saveState".
#include <optional>
#include <string>
#include <string_view>

#include "core/storage.hpp"
#include "model/game.hpp"
#include "platform/json.hpp"

namespace vostrel::app {

inline constexpr std::string_view kSaveStateKey = "saveState";

// The stored record; {} when there is none or it cannot be read (WARN, and *unreadable set).
platform::Json loadSaveState(const Storage& storage, bool* unreadable = nullptr);
// Stores the game's save state, once the game has a download version; a game that cannot
// gather one stores nothing, and the last stored state stays. The storage's message when the
// write failed; nothing when the state was stored or there was none to store.
std::optional<std::string> storeSaveState(const Game& game, Storage& storage);

}  // namespace vostrel::app
