#pragma once
// The game-server client: account creation, service requests signed once a login token is
// held, the server's authentication challenge, clock corrections from its replies, retries of
// failed exchanges, the maintenance and new-version notices, and the unsigned web-page links
// through the server's "/rd" redirect.
//
// One exchange at a time: while one is pending every other caller gets "connection is busy".
// A service request stays pending through its challenges, clock corrections, notices and
// retries; its callback is called once, when it ends.
//
// Make one client, like its clock, per process and keep it across reboots: the clock it
// corrects, the stream it draws request ids from and its failure counters outlive the game
// object, which calls init() again.
// Everything runs on the loop: replies come from Http::update (stepped by the runtime's
// services), delays are loop timers, and "applicationResume" fails the pending exchange so
// that it is sent again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/server_client/client_errors.hpp"
#include "services/server_client/client_options.hpp"
#include "services/server_client/synctime.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/events.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "platform/net/http.hpp"
#include "platform/timer.hpp"
#include "core/random.hpp"

namespace vostrel::pelkora {

// The time limit of one exchange (the HTTP client's usual one). A request held by a reply that
// was not its own also ends with "network error" this long after it was sent.
inline constexpr double kExchangeTimeoutMs = 30000;
inline constexpr double kResendDelayMs = 200;
inline constexpr double kFailureDelayMs = 2000;
inline constexpr double kGetUrlTimeoutMs = 15000;

struct ClientContext {
  platform::Http& http;
  platform::Timers& timers;
  platform::Events& events;  // "applicationResume"
  SyncClock& clock;
  // Where the request ids ($r) are drawn from; they change no outcome, so a cosmetic stream
  // serves.
  Random& random;
  std::string deviceId;                         // the platform's; empty: "noDeviceId"
  platform::device::UrlOpener* urls = nullptr;  // openURL; none: nothing opens
};

class Client {
 public:
  using Resend = std::function<void()>;
  // Gets the function that sends the held request again; until it is called the request stays
  // pending.
  using NoticeHandler = std::function<void(Resend resend)>;
  // error: empty, "network timeout" or "network error".
  using UrlCallback = std::function<void(std::string_view error, const platform::HttpReply&)>;

  explicit Client(ClientContext context);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Takes the record, copies its meta onto its fields, and forgets the pending exchange
  // without calling anybody back. The clock, the stream and the counters stay.
  void init(ClientOptions options);
  // The record as the client keeps it (token, cnonce and identity included).
  const ClientOptions& options() const { return options_; }
  // Sets one field of the record by name, any name: the identity, the address, the token and
  // the others that have members of their own, or any other (device, gameCenterId, ...).
  void setOption(const std::string& key, platform::Json value);
  // "http(s)://host[:port]", no trailing slash.
  std::string getServer() const;
  // Forgets the account; the token stays.
  void logOut();

  // Sent once per install; `data` travels as clientData, an empty record when null. The
  // reply's account becomes the client's identity.
  void createAccount(platform::Json data, Callback callback);
  // Keys of `data` that begin with "$" travel in the query, the others in the JSON body.
  void request(const std::string& service, const std::string& action, platform::Json data,
               Callback callback);
  void setMaintenanceHandler(NoticeHandler handler) { maintenanceHandler_ = std::move(handler); }
  void setNewClientVersionHandler(NoticeHandler handler) { newClientHandler_ = std::move(handler); }
  bool pending() const { return task_.has_value(); }

  // getServer() + "/rd".
  std::string getRdServer() const;
  // url + "?" + the identity fields (id, device, os, lang, client, $n) and params, unsigned.
  std::string makeURL(std::string_view url,
                      const platform::Json& params = platform::Json::object()) const;
  void openURL(std::string_view url, const platform::Json& params = platform::Json::object());
  // A GET of makeURL(url, params), outside the one-exchange rule.
  void getURL(std::string_view url, const platform::Json& params, UrlCallback onComplete);

  SyncClock& clock() { return clock_; }

 private:
  enum class Kind { Request, Account };
  // What sending a request again needs; for account creation, the data and callback.
  struct Attempt {
    std::string service{};
    std::string action{};
    std::string requestId{};
    platform::Json data{};
    Callback callback{};
  };
  struct Task {
    Kind kind = Kind::Request;
    std::string url{};
    Attempt attempt{};
    int accountFailures = 0;
    int accountRetries = 0;
    std::uint64_t exchange = 0;  // names the HTTP exchange whose reply belongs here
    platform::RequestHandle handle{};
    bool scheduled = false;  // a delay before the next attempt is running
    double sentAtMs = 0;
    platform::TimerHandle heldLimit{};  // held by a reply that was not its own
  };
  // A challenge whose answer the next attempt of the request computes with its own $n.
  struct PendingChallenge {
    std::string requestId{};
    std::string nonce{};
    std::string cnonce{};
  };

  bool hasAccount() const { return options_.id > 0 && !options_.uuid.empty(); }
  std::string versionText() const;
  platform::Json identityFields() const;
  std::string makeUuid() const;
  platform::Watch sessionWatch() const { return session_->watch(); }
  void startTimer(double delayMs, std::function<void()> action);

  void dispatch(platform::HttpRequest request);
  void deliver(const platform::HttpReply& reply);
  void clearTask();
  void onResume();
  void logFailedStatus(int status) const;
  // Sets the clock from the reply's "time"; one out of range is refused and logged.
  void adoptServerTime(const platform::Json& reply);

  // failures: counted toward "too many retries"; retries: retry and timeFix replies in a row.
  void startAccount(platform::Json data, Callback callback, int failures, int retries);
  void onAccountReply(const platform::HttpReply& reply);
  Resend accountRestart(const Attempt& attempt, std::string_view why);
  // After a retry or timeFix reply: again at once, or "too many retries" at the limit.
  void onAccountRetry(const Attempt& attempt, int failures, int retries);

  void onRequestReply(const platform::HttpReply& reply);
  void onOrdinaryReply(const platform::Json& reply, const Attempt& attempt,
                       const ErrorEvent& event);
  void onFailedRequest(const Attempt& attempt, ErrorEvent event);
  void endWithNetworkError(const Attempt& attempt, const ErrorEvent& event);
  void resend(Attempt attempt, std::string_view reason, const ErrorEvent& event);
  Resend resendLater(const Attempt& attempt, std::string_view reason, const ErrorEvent& event);
  ErrorEvent withRetry(const ErrorEvent& event, const Attempt& attempt);
  void noticeReply(const NoticeHandler& handler, const char* missing, const Attempt& attempt,
                   std::string_view reason, const ErrorEvent& event);

  ClientContext context_;
  SyncClock& clock_;
  ClientOptions options_;
  std::optional<Task> task_;
  std::optional<PendingChallenge> pendingChallenge_;
  int authRetries_ = 0;    // challenges answered in a row
  int normalRetries_ = 0;  // failed attempts and clock corrections
  std::uint64_t lastExchange_ = 0;
  NoticeHandler maintenanceHandler_;
  NoticeHandler newClientHandler_;
  // Ends at init: what the previous record had scheduled goes quiet.
  std::unique_ptr<platform::Lifetime> session_ = std::make_unique<platform::Lifetime>();
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::pelkora
