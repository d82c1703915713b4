// A battle's play log as a save or the server hands it back and a replay reads it: any JSON,
// whose entries are [move, action]; a move is the list [i, j] or, in older logs, {i, j}.
//
// The whole input is the log's JSON text (unfolded, see fuzz_support.hpp).
//
// Reading never throws; an entry without a move of either shape reads as none; a move read
// back writes as the list [i, j] and reads again as the same cell.
#include <cstdint>
#include <string>
#include <variant>

#include "battle/control/play_log.hpp"
#include "fuzz_support.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;

bool wholePair(const Json& a, const Json& b) { return a.is_number_integer() && b.is_number_integer(); }

bool hasMoveShape(const Json& logged) {
  if (logged.is_array()) return logged.size() == 2 && wholePair(logged[0], logged[1]);
  if (!logged.is_object()) return false;
  const auto i = logged.find("i");
  const auto j = logged.find("j");
  return i != logged.end() && j != logged.end() && wholePair(*i, *j);
}

void readMove(const Json& logged) {
  const auto move = vostrel::battle::readPlayLogMove(logged);
  check(move.has_value() == hasMoveShape(logged), "a move of either shape reads, nothing else");
  if (!move) return;
  const Json written = vostrel::battle::playLogMove(*move);
  check(written.is_array() && written.size() == 2, "a move writes as [i, j]");
  const auto again = vostrel::battle::readPlayLogMove(written);
  check(again && again->i == move->i && again->j == move->j, "and reads again as the same cell");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::setLogEnabled(false);
  vostrel::fuzz::Input input(data, size);
  const auto decoded = platform::decodeJson(vostrel::fuzz::unfold(input.rest()));
  const Json* log = std::get_if<Json>(&decoded);
  if (!log) return 0;
  readMove(*log);
  if (!log->is_array()) return 0;
  for (const Json& entry : *log) {
    readMove(entry);
    if (entry.is_array() && !entry.empty()) readMove(entry[0]);
  }
  return 0;
}
