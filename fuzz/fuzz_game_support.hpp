#pragma once
// What the targets that run game code share: one headless loop for the process, a storage
// opened with the targets' own keys, and the game-data table in use.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "core/settings.hpp"
#include "core/storage.hpp"
#include "data/spec_master.hpp"
#include "fuzz_support.hpp"
#include "platform/files.hpp"
#include "platform/json.hpp"
#include "platform/runtime.hpp"

namespace vostrel::fuzz {

// The targets' storage keys: any fixed pair opens the same files every run.
inline constexpr std::string_view kIntegrityKey = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
inline constexpr std::string_view kCipherKey = "fuzzing-cipher-key-27-chars";

// One loop for the process: a runtime starts the renderer's threads.
inline platform::Runtime& headlessLoop() {
  static platform::Runtime runtime([] {
    platform::RuntimeOptions options;
    options.render = false;
    options.contentWidth = 1;
    options.contentHeight = 1;
    return options;
  }());
  return runtime;
}

inline Storage openStorage(const platform::Folders& folders) {
  auto opened =
      Storage::open(folders, {Secret(std::string(kIntegrityKey)), Secret(std::string(kCipherKey))});
  check(std::holds_alternative<Storage>(opened), "the target's keys open a storage");
  auto storage = std::get<Storage>(std::move(opened));
  storage.init("com.example.fuzz");
  return storage;
}

// The table in use, or nothing when the game-data access refuses it.
inline std::optional<platform::Json> inUse(SpecMaster& spec, std::string_view name) {
  try {
    return spec.get(name);
  } catch (const SpecError&) {
    return std::nullopt;
  }
}

}  // namespace vostrel::fuzz
