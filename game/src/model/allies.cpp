/*
 * Keeps the player's register of allies, a JSON object from id text to the time of adding, and
 * fetches ally lists and profiles from the server. Adding and removing first turn the ally into a
 * key with allyKey and leave the record unedited when there is nothing to change. The server calls
 * only hand their replies to the callback; they do not update the register.
 */
#include "model/allies.hpp"

#include <optional>

namespace vostrel {

namespace {

using platform::Json;

constexpr double kLargestWhole = 9007199254740992.0;  // 2^53: above it ids are not exact

// Gives one spelling per id, so 42, 42.0 and "42" all become the key "42" and cannot register
// twice. Anything else, such as 42.5, 0 or "042", gives nothing.
std::optional<std::string> allyKey(const Json& ally) {
  if (!ally.is_object()) return std::nullopt;
  const Json id = ally.value("id", Json());
  if (id.is_number()) {
    const double number = id.get<double>();
    // The range test runs first and guards the cast; written as a negation, it also refuses NaN.
    if (!(number > 0 && number < kLargestWhole) || number != static_cast<double>(
                                                                   static_cast<std::int64_t>(number)))
      return std::nullopt;
    return std::to_string(static_cast<std::int64_t>(number));
  }
  if (id.is_string()) {
    const std::string& text = id.get_ref<const std::string&>();
    // Fifteen digits at most stay below 2^53, and refusing a leading zero also refuses "0".
    if (text.empty() || text.size() > 15 || text.front() == '0') return std::nullopt;
    for (const char c : text) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    return text;
  }
  return std::nullopt;
}

// Reads without creating the field. The static empty object lets a reference be returned even when
// there is no register.
const Json& registerOf(const Json& record) {
  static const Json kNone = Json::object();
  const auto it = record.find("allies");
  return it != record.end() && it->is_object() ? *it : kNone;
}

}  // namespace

void Allies::addAlly(const Json& ally) {
  const std::optional<std::string> key = allyKey(ally);
  // An ally already registered keeps its first time.
  if (!key || registerOf(uses_.player.player()).contains(*key)) return;
  const std::int64_t now = uses_.now();
  uses_.player.edit([&](Json& record) {
    Json& allies = record["allies"];
    if (!allies.is_object()) allies = Json::object();
    allies[*key] = now;
  });
}

void Allies::removeAlly(const Json& ally) {
  const std::optional<std::string> key = allyKey(ally);
  // Past this check "allies" is known to be an object, which erasing by key requires.
  if (!key || !registerOf(uses_.player.player()).contains(*key)) return;
  uses_.player.edit([&](Json& record) { record["allies"].erase(*key); });
}

int Allies::countAllies() const {
  return static_cast<int>(registerOf(uses_.player.player()).size());
}

// Gives 0 for an id that is not registered.
std::int64_t Allies::allyRegisteredTime(std::int64_t otherId) const {
  const Json& entry = registerOf(uses_.player.player()).value(std::to_string(otherId), Json());
  return entry.is_number() ? entry.get<std::int64_t>() : 0;
}

void Allies::getServerAllies(AlliesDone onComplete) {
  // The ally list is requested only after getMessages has answered, and that first answer is
  // ignored, even an error.
  uses_.request("user", "getMessages", Json::object(),
                [this, onComplete = std::move(onComplete)](const std::string&, const Json&) {
                  uses_.request("user", "getAllies", Json::object(),
                                [onComplete](const std::string& err, const Json& result) {
                                  if (!onComplete) return;
                                  const Json allies = result.is_object()
                                                          ? result.value("allies", Json())
                                                          : Json();
                                  if (!err.empty()) return onComplete(err, Json());
                                  if (!allies.is_array()) return onComplete(kNoAllies, Json());
                                  onComplete("", allies);
                                });
                });
}

void Allies::getOtherPlayer(std::int64_t otherId, ProfileDone onComplete) {
  uses_.request("user", "getOther", Json{{"otherId", otherId}},
                [onComplete = std::move(onComplete)](const std::string& err, const Json& result) {
                  if (!onComplete) return;
                  // The callback has a single argument, so failures arrive as an object with
                  // isError, which callers must look for before reading a profile.
                  if (!err.empty()) return onComplete(Json{{"isError", err}});
                  // A refusal carries no record: the screens must still be told.
                  if (!result.is_object()) return onComplete(Json{{"isError", kNoProfile}});
                  onComplete(result);
                });
}

}  // namespace vostrel
