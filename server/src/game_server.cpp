// Routing every exchange, the test switches, and what the server shows of itself.
#include <chrono>
#include <thread>
#include <utility>
#include <variant>

#include "asset_files.hpp"
#include "game_server_state.hpp"
#include "mailbox.hpp"
#include "protocol/wire.hpp"
#include "service_call.hpp"

namespace vostrel::server {

namespace {

using platform::Json;

constexpr std::string_view kUpdateAssetsPath = "/update/assets";
constexpr std::string_view kRedirectPath = "/rd";
constexpr std::string_view kPagesPrefix = "/pages/";
constexpr std::string_view kProfilePath = "/profile.html";
constexpr std::string_view kSupportTarget = "/rd?target=support";
// Analytics uploads and the two device-registration paths (developer and release records).
constexpr std::array<std::string_view, 3> kSidePostPaths{
    "/analytics/api/1.0/add", "/notifications/1.0/registerDevice",
    "/notifications/api/1.0/registerDevice"};

// Appends the entry and drops the oldest once there are more than kInspectionKept, so memory stays
// bounded however long the server runs. Callers hold `side`, which guards both lists.
template <class T>
void keepLatest(std::deque<T>& kept, T entry) {
  kept.push_back(std::move(entry));
  if (kept.size() > kInspectionKept) kept.pop_front();
}

// A query that does not parse leaves the field list empty; the request is still kept with its
// method, path and body.
ReceivedRequest asReceived(const HttpIn& in) {
  ReceivedRequest out{in.method, in.path, {}, in.body};
  auto parsed = protocol::parseQuery(in.query);
  if (const auto* fields = std::get_if<protocol::QueryFields>(&parsed)) {
    out.query.assign(fields->begin(), fields->end());
  }
  return out;
}

}  // namespace

std::int64_t systemMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The members are set up in the order State declares them, and that order matters: loading the
// data may log through `options`, and the A/B record and the news are read from `store`. Moving a
// declaration could make one of these use a member that does not exist yet.
GameServer::State::State(ServerOptions serverOptions, ActionTable table)
    : options(std::move(serverOptions)),
      actions(std::move(table)),
      data(loadGameData(options.dataFolder, options.tablesFolder,
                        [this](std::string_view line) { log(LogLevel::Warn, line); })),
      store(options.database),
      random(options.seed),
      abRecord(abRecordOf(store)),
      news(newsOf(store)) {
  // Only the minimum version comes from the options; the other switches start at their own
  // defaults.
  switches.minimumVersion = options.minimumVersion;
}

void GameServer::State::log(LogLevel level, std::string_view line) const {
  if (options.log) options.log(level, line);
}

Switches GameServer::State::currentSwitches() const {
  std::lock_guard lock(side);
  return switches;
}

HttpOut GameServer::State::failure(int status, std::string_view reason) const {
  std::string base;
  {
    std::lock_guard lock(side);
    base = publicBase;
  }
  // The support target begins with a slash, so the public base must not end with one.
  Json body{{"url", base + std::string(kSupportTarget)}};
  if (!reason.empty()) body["reason"] = std::string(reason);
  HttpOut out = json(body);
  out.status = status;
  return out;
}

HttpOut GameServer::State::json(const Json& body) {
  return HttpOut{.body = platform::encodeJson(body)};
}

GameServer::GameServer(ServerOptions options, ActionTable actions)
    : state_(std::make_unique<State>(std::move(options), std::move(actions))) {}

// Defined here, where State is a complete type, because the unique_ptr needs that to delete it.
GameServer::~GameServer() = default;

// Every exchange is noted for inspection before it is routed, so those that end in the 404 are
// listed too. The account and service posts are tried first, then the fixed paths; a known path
// with the wrong method also falls through to the 404.
HttpOut GameServer::handle(const HttpIn& in) {
  State& s = *state_;
  {
    std::lock_guard lock(s.side);
    keepLatest(s.received, asReceived(in));
  }
  const auto version = in.method == "POST" ? accountPath(in.path) : std::nullopt;
  const bool service = in.method == "POST" && servicePath(in.path).has_value();
  if (version || service) {
    // The test switches act on these two exchanges alone.
    bool drop = false;
    int delayMs = 0;
    {
      std::lock_guard lock(s.side);
      Switches& sw = s.switches;
      if (sw.failNext > 0) {
        --sw.failNext;
        const int status = sw.failStatus;
        return s.failure(status);
      }
      // Drops and delays count down separately, so one exchange can use up both. With dropNext 1
      // and delayNext 2, the first exchange is dropped and delayed, the second only delayed.
      if (sw.dropNext > 0) {
        --sw.dropNext;
        drop = true;
      }
      if (sw.delayNext > 0) {
        --sw.delayNext;
        delayMs = sw.delayMs;
      }
    }
    // The exchange is carried out in full before it is marked, so a dropped reply still leaves
    // what the request booked. The drop and the delay are only noted on the answer, for the code
    // that sends it.
    HttpOut out = version ? s.createAccount(*version, in.body) : s.serviceRequest(in);
    out.drop = drop;
    out.delayMs = delayMs;
    s.log(LogLevel::Info, in.method + " " + in.path + " -> " + std::to_string(out.status));
    return out;
  }
  if (in.method == "GET" && in.path == kUpdateAssetsPath) {
    return HttpOut{.body = s.data.imageList};
  }
  if (in.method == "GET" && in.path.starts_with(kAssetsPrefix)) {
    return assetFile(s.options.dataFolder, in.path);
  }
  if (in.method == "GET" && (in.path == kRedirectPath || in.path.starts_with(kPagesPrefix))) {
    return s.webPage(in);
  }
  if (in.method == "GET" && in.path == kProfilePath) return s.profilePage(in);
  // These uploads are not interpreted: the body is kept for inspection and the sender gets an
  // empty object.
  if (in.method == "POST" && std::ranges::find(kSidePostPaths, in.path) != kSidePostPaths.end()) {
    std::lock_guard lock(s.side);
    keepLatest(s.posts, SidePost{in.path, in.body});
    return State::json(Json::object());
  }
  return HttpOut{.status = 404, .body = "not found", .contentType = "text/plain"};
}

void GameServer::setPublicBase(std::string base) {
  std::lock_guard lock(state_->side);
  state_->publicBase = std::move(base);
}

Switches GameServer::switches() const { return state_->currentSwitches(); }

// Replaces the whole set, the countdowns included; to change one switch, start from what
// switches() returns.
void GameServer::setSwitches(const Switches& switches) {
  std::lock_guard lock(state_->side);
  state_->switches = switches;
}

void GameServer::expireTokens() {
  state_->tokens.expireAll();
}

// The store is written before the copy in memory, so if the write throws, the old news stays in
// use. Both are touched under `writer`, as the store requires.
void GameServer::setNews(const std::string& news) {
  std::lock_guard lock(state_->writer);
  state_->store.setGlobal(kNewsGlobal, platform::encodeJson(Json(news)));
  state_->news = news;
}

void GameServer::setAbRecord(const Json& record) {
  std::lock_guard lock(state_->writer);
  state_->store.setGlobal(kAbGlobal, platform::encodeJson(record));
  // Read back through the same function the constructor uses, so memory holds what a restart would
  // load.
  state_->abRecord = abRecordOf(state_->store);
}

// Returns a copy, oldest first, so the caller can go through it without the lock.
std::vector<ReceivedRequest> GameServer::received() const {
  std::lock_guard lock(state_->side);
  return {state_->received.begin(), state_->received.end()};
}

std::vector<SidePost> GameServer::sidePosts() const {
  std::lock_guard lock(state_->side);
  return {state_->posts.begin(), state_->posts.end()};
}

// Reads through the pool rather than the writer, so it does not wait for running requests. An
// account without a record and a text that does not decode both give nothing.
std::optional<Json> GameServer::playerRecord(std::int64_t accountId) {
  const auto text =
      state_->reads.read([accountId](RecordReader& reader) { return reader.playerText(accountId); });
  if (!text) return std::nullopt;
  auto decoded = platform::decodeJson(*text);
  if (auto* json = std::get_if<Json>(&decoded)) return std::move(*json);
  return std::nullopt;
}

std::vector<Json> GameServer::mailOf(std::int64_t accountId) {
  return state_->reads.read(
      [accountId](RecordReader& reader) { return undeliveredMessages(reader, accountId); });
}

std::string GameServer::integrityCheck() {
  return state_->reads.read([](RecordReader& reader) { return reader.integrityCheck(); });
}

}  // namespace vostrel::server
