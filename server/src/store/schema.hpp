#pragma once
// The records' tables, versioned by SQLite's user_version: a new file gets the latest schema, an
// older one is brought up step by step, a newer one is refused (this server would misread it).
#include "store/sqlite.hpp"

namespace vostrel::server {

inline constexpr int kSchemaVersion = 5;

// Opens the file's journal as WAL with synchronous=NORMAL (a commit survives the process being
// killed; only a power cut may lose the last ones) and brings the schema up to date.
void prepareDatabase(Database& db);

}  // namespace vostrel::server
