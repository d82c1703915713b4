#pragma once
// The stored mail and globals as the protocol shows them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json.hpp"
#include "store/store.hpp"

namespace vostrel::server {

// Not yet delivered, oldest first, each with its `id`.
std::vector<platform::Json> undeliveredMessages(RecordReader reader, std::int64_t accountId);

// {hash, tests}: {hash "", tests {}} until one is set.
platform::Json abRecordOf(Store& store);
// "" until one is set.
std::string newsOf(Store& store);

inline constexpr std::string_view kAbGlobal = "ab";
inline constexpr std::string_view kNewsGlobal = "news";

}  // namespace vostrel::server
