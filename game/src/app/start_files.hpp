#pragma once
// The files the start-up reads before anything else: the per-install storage key, the chosen
// language and the mark of a failed state save. Each is read on every start, so one that no
// longer deciphers (or fails its tag) would fail every start after it: it is logged, removed
// and read as absent. A lost key makes a fresh install, whose files the old save is not among.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/i18n.hpp"
#include "core/storage.hpp"
#include "services/server_client/uuid.hpp"

namespace vostrel::app {

inline constexpr std::string_view kInstallKeyFile = "storage";
inline constexpr std::string_view kLanguageFile = i18n::kLanguageStorageKey;
inline constexpr std::string_view kSaveStateFailedFile = "saveStateFailed";

// The file's value; Absent also for a file that could not be read, which is then removed.
StorageRead loadStartFile(Storage& storage, std::string_view key);

// A new per-install key: an identifier of the client's form.
std::string makeInstallKey(const pelkora::RangeDraw& draw, std::int64_t unixSeconds);

}  // namespace vostrel::app
