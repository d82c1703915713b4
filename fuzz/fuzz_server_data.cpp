// The local game server's own data folder as whoever runs it may leave it: one of specs.json,
// missions.json, images.json, places.json, weather.json and coupons.json of any content, read
// at start, then the requests that hand it out or read its tables.
//
// The first byte picks the file (modulo six); the rest is its text (unfolded, see
// fuzz_support.hpp). Each input gets a server of its own over a fresh folder and an account.
//
// Whatever the file holds: the server starts; a file without the shape it must have is left
// out with a warning naming it, and one with that shape is taken without one; every request
// that reads it is answered (refused at most, never failed); the image list is a JSON array;
// the account is still served afterwards.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz_server_support.hpp"
#include "fuzz_support.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"
#include "server/game_server.hpp"
#include "server_peer/signed_peer.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
namespace server = vostrel::server;
namespace peer = vostrel::server_peer;

enum class DataFile { Specs, Missions, Images, Places, Weather, Coupons };
constexpr int kDataFiles = 6;
constexpr const char* kFileNames[kDataFiles] = {"specs.json",  "missions.json", "images.json",
                                                "places.json", "weather.json",  "coupons.json"};
constexpr int kHero = 10;  // an agent every new account holds

// The shape the loader needs before it takes the file (docs/local_game_server.md).
bool hasItsShape(DataFile file, const Json& value) {
  switch (file) {
    case DataFile::Specs:
    case DataFile::Missions:
      return value.is_object() && value.contains("hash") && value["hash"].is_string();
    case DataFile::Images:
    case DataFile::Places: return value.is_array();
    case DataFile::Weather:
      return value.is_object() && value.contains("detail") && value["detail"].is_array() &&
             value.contains("summary") && value["summary"].is_object();
    case DataFile::Coupons: return value.is_object();
  }
  return false;
}

// Somewhere to ask the place actions about: the file's first place when it has numbers.
std::pair<double, double> pointOf(const Json& places) {
  if (places.is_array() && !places.empty() && places[0].is_object()) {
    const Json& first = places[0];
    const auto lat = first.find("lat");
    const auto lng = first.find("lng");
    if (lat != first.end() && lng != first.end() && lat->is_number() && lng->is_number()) {
      return {lat->get<double>(), lng->get<double>()};
    }
  }
  return {35.6661, 139.6548};
}

std::string firstCode(const Json& coupons) {
  if (coupons.is_object() && !coupons.empty()) return coupons.begin().key();
  return "WELCOME";
}

struct Request {
  const char* service;
  const char* action;
  Json payload;
};

// What reads the data folder or the rule tables a bundle brings.
std::vector<Request> requestsOver(const Json* file) {
  const Json none;
  const auto [lat, lng] = pointOf(file ? *file : none);
  const Json point{{"lat", lat}, {"lng", lng}};
  const Json stamp{{"cash", 100000}, {"hour", 3},  {"month", 11}, {"day", 21},
                   {"yday", 354},    {"year", 2025}};
  Json bonus = stamp;
  bonus["accumulation"] = 1;
  bonus["tz"] = "+0900";
  return {
      {"user", "sync",
       {{"specHash", 0},
        {"missionHash", 0},
        {"achievements", {{"1", {{"unlocked", true}, {"count", 1}}}}},
        {"achievementRewards",
         Json::array({{{"id", 1}, {"rewards", Json::array({{{"cash", 5}}})}, {"msg", "done"}}})}}},
      {"user", "devGetExperiencePoints", {{"charId", kHero}, {"xp", 250000}}},
      {"user", "devGetSkillPoints", {{"charId", kHero}, {"sp", 40}}},
      {"shop", "fakePurchase", {{"productId", "com.dorvex.vostrel.desktop.tier50"}}},
      {"user", "agencyUpgrade", {{"section", "garage"}}},
      {"user", "buySkillRank", {{"charId", kHero}, {"skill", 1}}},
      {"user", "collectEarnings", {{"earnings", stamp}}},
      {"user", "collectLoginBonus", {{"loginBonus", bonus}}},
      {"shop", "marketView", {{"shopId", 1}}},
      {"shop", "marketPurchase", {{"marketId", 1}, {"item", {{"id", 1}}}}},
      {"shop", "craftItem", {{"item", {{"id", 1}}}, {"cost", 0}, {"components", Json::object()}}},
      {"shop", "creditsPurchase", {{"productId", "com.dorvex.vostrel.desktop.character.rei"}}},
      {"user", "endMission",
       {{"rewards", {{"cash", 10}, {"items", Json::array()}, {"finalXp", {{"10", 30}}}}},
        {"team", Json::array({{{"charId", kHero}}})},
        {"missionId", "story.main.1-1"},
        {"failure", false}}},
      {"user", "startMission",
       {{"mission", {{"sid", "story.main.1-2"}, {"eventId", 1}}}, {"team", Json::array()}}},
      {"location", "geocode", point},
      {"location", "get", point},
      {"weather", "get", point},
      {"user", "collectCoupon", {{"coupon", firstCode(file ? *file : none)}}},
  };
}

void checkAnswered(const peer::PeerOutcome& out, const Request& r) {
  if (out.answered() && out.status != 500) return;
  std::fprintf(stderr, "%s %s: status %d\n", r.service, r.action, out.status);
  check(false, "a request over the data folder is answered, never failed");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::setLogEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vostrel::fuzz::ScratchFolder scratch("server-data");
  vostrel::fuzz::Input input(data, size);
  const auto file = static_cast<DataFile>(input.byte() % kDataFiles);
  const std::string name = kFileNames[static_cast<int>(file)];
  const std::string text = vostrel::fuzz::unfold(input.rest());

  const std::filesystem::path folder = scratch.fresh();
  std::filesystem::create_directories(folder / "data");
  vostrel::fuzz::writeWhole(folder / "data" / name, text);

  auto warnings = std::make_shared<std::vector<std::string>>();
  server::ServerOptions options = vostrel::fuzz::serverOptions(folder);
  options.dataFolder = folder / "data";
  options.developer = true;
  options.log = [warnings](server::LogLevel level, std::string_view line) {
    if (level != server::LogLevel::Info) warnings->emplace_back(line);
  };
  server::GameServer game(options);

  const auto decoded = platform::decodeJson(text);
  const Json* value = std::get_if<Json>(&decoded);
  const bool taken = value && hasItsShape(file, *value);
  bool named = false;
  for (const std::string& line : *warnings) named = named || line.find(name) != std::string::npos;
  check(named != taken, "a file is taken as it is, or left out with a warning naming it");

  const server::HttpOut images =
      game.handle({.method = "GET", .path = "/update/assets", .query = {}, .body = {}});
  check(images.status == 200, "the image lists are answered");
  const auto list = platform::decodeJson(images.body);
  check(std::holds_alternative<Json>(list) && std::get<Json>(list).is_array(),
        "the image lists are a JSON array");

  peer::SignedPeer player = vostrel::fuzz::signedPlayer(game);
  check(player.createAccount().answered(), "an account is made");
  for (const Request& r : requestsOver(taken ? value : nullptr)) {
    checkAnswered(player.request(r.service, r.action, r.payload), r);
  }
  check(player.request("user", "sync", Json::object()).answered(), "the account is still served");
  return 0;
}
