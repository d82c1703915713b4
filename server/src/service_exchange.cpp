// Service requests, in the order the server checks them: an action it answers, a well-formed
// request, maintenance and the minimum version, a known account (on a read connection), the
// client's clock and the signature on the caller's thread; then, by the writer, the challenge's answer, a request id
// answered before, and the action, in one transaction with the kept reply and the account's
// last activity.
#include <algorithm>
#include <exception>
#include <utility>
#include <variant>

#include "game_server_state.hpp"
#include "mailbox.hpp"
#include "protocol/catalogue.hpp"
#include "protocol/envelope.hpp"
#include "protocol/signing.hpp"
#include "protocol/wire.hpp"
#include "reply_text.hpp"
#include "service_call.hpp"

namespace vostrel::server {

namespace {

using platform::Json;
namespace field = protocol::field;

// Both sizes go to random.hex in bookServiceCall: this one for the token issued after an answered
// challenge, the next for the nonce that poses one.
constexpr std::size_t kTokenBytes = 20;
constexpr std::size_t kNonceBytes = 16;
// The client reads its clock for the answer up to this many whole seconds before the $n of the
// attempt that carries it.
constexpr int kChallengeSecondsBack = 5;
constexpr std::int64_t kSecondMs = 1000;
constexpr int kBadRequest = 400;

// Gives nothing both for text that does not decode and for JSON of another kind, such as a list.
// Callers weigh that differently: the account's own record or a kept reply turns it into a
// StoreError, while another player's record or a mail just counts as absent.
std::optional<Json> decodedObject(const std::string& text) {
  auto value = platform::decodeJson(text);
  auto* json = std::get_if<Json>(&value);
  if (!json || !json->is_object()) return std::nullopt;
  return std::move(*json);
}

constexpr std::string_view kUsedCoupon = "coupon";
// Reports are globals of their own names: reporter / time / count within the request.
constexpr std::string_view kReportGlobal = "report/";

// What an action may reach beyond its own record, bound to one account and one time.
// bookServiceCall builds it for a single call after opening the transaction, so everything written
// to the store through it commits or rolls back together with the reply.
class StoredActionServices final : public ActionServices {
 public:
  StoredActionServices(GameServer::State& state, std::int64_t accountId, std::int64_t now)
      : s_(state), accountId_(accountId), now_(now) {}

  void addMail(const Json& message) override {
    s_.store.addMail(accountId_, platform::encodeJson(message), now_);
  }
  // Reads through the store's own reader and not the read pool, so mail added earlier in this
  // still uncommitted transaction is seen too.
  std::vector<Json> undeliveredMail() override { return undeliveredMessages(s_.store.reader(), accountId_); }
  Json abRecord() override { return s_.abRecord; }
  std::string news() override { return s_.news; }
  // The pointer leads into the server's loaded data and is null when there is no such bundle; the
  // fixtures below follow the same rule.
  const Json* specBundle() const override {
    return s_.data.specBundle ? &*s_.data.specBundle : nullptr;
  }
  const Json* missionBundle() const override {
    return s_.data.missionBundle ? &*s_.data.missionBundle : nullptr;
  }
  const Json* rewardsOf(RewardTable table, std::string_view id) const override {
    return s_.data.rewardsOf(table, id);
  }
  void warn(std::string_view line) override { s_.log(LogLevel::Warn, line); }
  // Without a configured seed the action gets 0, so it cannot tell that from a seed set to 0.
  std::uint64_t seed() const override { return s_.options.seed.value_or(0); }
  const Json* placeFixture() const override { return s_.data.places ? &*s_.data.places : nullptr; }
  const Json* weatherFixture() const override {
    return s_.data.weather ? &*s_.data.weather : nullptr;
  }
  const Json* ruleTable(std::string_view name) const override {
    return s_.data.ruleTable(name);
  }
  bool developer() const override { return s_.options.developer; }
  std::optional<std::int64_t> linkedAccount(std::string_view provider,
                                            std::string_view networkId) override {
    return s_.store.linkedAccount(provider, networkId);
  }
  // Does not look whether the id is taken already, and reports true whenever the store does not
  // throw. A caller that must respect an earlier owner asks linkedAccount first, as syncFacebook
  // does.
  bool linkToAccount(std::string_view provider, std::string_view networkId) override {
    s_.store.link(provider, networkId, accountId_);
    return true;
  }
  std::optional<Json> otherPlayer(std::int64_t id) const override {
    // The acting account's record is in the context, perhaps already changed by the action; the
    // store's text would lack those changes.
    if (id == accountId_) return std::nullopt;
    const std::optional<std::string> text = s_.store.playerText(id);
    if (!text) return std::nullopt;
    return decodedObject(*text);
  }
  const Json* couponFixture() const override {
    return s_.data.coupons ? &*s_.data.coupons : nullptr;
  }
  // A used coupon is a link of the account to the coupon's code, under its own provider.
  bool useCoupon(std::string_view code) override {
    // The account is part of the key, so a code is spent per account: account 7 using "AB" links
    // "7/AB", and account 8 can still use "AB". False means this account has used it before.
    const std::string used = std::to_string(accountId_) + "/" + std::string(code);
    if (s_.store.linkedAccount(kUsedCoupon, used)) return false;
    s_.store.link(kUsedCoupon, used, accountId_);
    return true;
  }
  void addMailTo(std::int64_t otherId, const Json& message) override {
    s_.store.addMail(otherId, platform::encodeJson(message), now_);
  }
  std::optional<Json> ownMail(std::int64_t mailId) override {
    // Looked up by account and mail id together, so another account's mail is simply not found.
    const std::optional<MailRow> row = s_.store.mailOf(accountId_, mailId);
    if (!row) return std::nullopt;
    std::optional<Json> message = decodedObject(row->message);
    // The stored text has no id; it is put in from the row here, and updateOwnMail takes it out
    // again before storing.
    if (message) (*message)["id"] = row->id;
    return message;
  }
  void updateOwnMail(std::int64_t mailId, const Json& message) override {
    Json stored = message;
    stored.erase("id");
    s_.store.updateMail(accountId_, mailId, platform::encodeJson(stored));
  }
  void markDelivered(std::int64_t mailId) override { s_.store.markDelivered(accountId_, mailId); }
  std::optional<std::int64_t> lastActiveOf(std::int64_t id) const override {
    const std::optional<AccountRow> row = s_.store.identity(id);
    if (!row) return std::nullopt;
    return row->lastActive;
  }
  void saveOtherPlayer(std::int64_t otherId, const Json& player) override {
    // The own record is saved by bookServiceCall once the action returns, from the context's copy,
    // which would overwrite anything written here.
    if (otherId == accountId_) return;
    // The decoded copy would be stale: the next request of that account reads the store.
    s_.players.erase(otherId);
    s_.store.savePlayerOnly(otherId, platform::encodeJson(player));
  }
  bool unlink(std::string_view provider, std::string_view externalId) override {
    return s_.store.unlink(provider, externalId);
  }
  void keepReport(const Json& report) override {
    // The counter starts at 0 with each request and keeps several reports of one request apart:
    // account 7 at time 1000 writes "report/7/1000/0", then "report/7/1000/1".
    s_.store.setGlobal(std::string(kReportGlobal) + std::to_string(accountId_) + "/" +
                           std::to_string(now_) + "/" + std::to_string(reports_++),
                       platform::encodeJson(report));
  }
  PurchaseBooking bookPurchase(std::string_view transactionId,
                               std::string_view productId) override {
    // An id booked earlier is left untouched, and its owner decides the answer. Only Booked stands
    // for a new row, so only then may the purchase be credited.
    if (const auto owner = s_.store.purchaseAccount(transactionId)) {
      return *owner == accountId_ ? PurchaseBooking::BookedBefore : PurchaseBooking::OtherAccount;
    }
    s_.store.bookPurchase(accountId_, transactionId, productId, now_);
    return PurchaseBooking::Booked;
  }
  bool receiptsRejected() const override { return s_.currentSwitches().rejectReceipts; }
  std::string proofKey() const override { return s_.options.proofKey; }

 private:
  GameServer::State& s_;
  std::int64_t accountId_;
  std::int64_t now_;
  int reports_ = 0;
};

// Whether the answer was made from the outstanding nonce with the attempt's $n, or with a
// clock read a few whole seconds before it.
bool answersChallenge(const ServiceCall& call, std::string_view nonce, std::string_view key) {
  if (!call.cnonce || !call.challenge) return false;
  bool matched = false;
  // With a $n of 10000 the texts tried are the one that arrived, then those for 9000 down to 5000.
  // The first is used as received, since rewriting the number could change its text and with it
  // the digest.
  for (int k = 0; k <= kChallengeSecondsBack; ++k) {
    const std::string time =
        k == 0 ? call.timeText : protocol::numberText(call.clientTime - k * kSecondMs);
    // The comparison stands left of the "||", so all six digests are computed even after a match,
    // and the time taken does not hint at which second fitted.
    matched = protocol::sameDigest(protocol::challengeAnswer(nonce, *call.cnonce, time, key),
                                   *call.challenge) ||
              matched;
  }
  return matched;
}

}  // namespace

HttpOut GameServer::State::serviceRequest(const HttpIn& in) {
  // Dereferenced at once: the caller must have recognised the path as a service path before coming
  // here.
  ServicePath path = *servicePath(in.path);
  const protocol::CatalogueEntry* entry = protocol::findRequest(path.service, path.action);
  const Action* action = actions.find(path.service, path.action);
  // An unknown request, one without a handler and a developer's request on an ordinary server all
  // get the same answer.
  if (!entry || !action || (entry->developerOnly && !options.developer)) return failure(501);

  auto read = readServiceCall(std::move(path), in.query, in.body);
  if (const auto* why = std::get_if<std::string>(&read)) {
    log(LogLevel::Info, "malformed service request: " + *why);
    return failure(400);
  }
  const ServiceCall& call = std::get<ServiceCall>(read);

  const Switches sw = currentSwitches();
  if (sw.maintenance) return json(Json{{field::kMaintenance, true}});
  // Only a version strictly below the minimum is turned away: with a minimum of 3.7, a client at
  // 3.7 passes and one at 3.6 is told to update.
  if (sw.minimumVersion && *versionNumber(call.path.version) < *sw.minimumVersion) {
    return json(Json{{field::kUpdate, true}});
  }

  // Everything up to the signature is checked beside the writer; an account not yet seen by
  // this process is looked up on a read connection.
  std::optional<std::string> uuid = known.uuidOf(call.accountId);
  // Only accounts that were found are remembered, so an unknown id is looked up again each time. A
  // failed lookup answers 500, not 403, so that trouble with the file is not taken for a missing
  // account.
  if (!uuid) {
    try {
      const auto account =
          reads.read([&call](RecordReader& reader) { return reader.identity(call.accountId); });
      if (account) uuid = account->uuid;
    } catch (const std::exception& error) {
      log(LogLevel::Error, std::string("an account lookup failed: ") + error.what());
      return failure(500);
    }
    if (!uuid) return failure(403);
    known.remember(call.accountId, *uuid);
  }
  const std::int64_t now = this->now();
  // Counts in both directions, and a difference of exactly the tolerance passes. The reply carries
  // the server's time, from which the client can correct its clock and try again.
  if (std::abs(call.clientTime - now) > kClockToleranceMs) {
    return json(Json{{field::kTimeFix, true}, {field::kTime, now}});
  }
  // A missing or wrong signature is no error yet: bookServiceCall then tries the challenge. The
  // uuid comes from the account's row and not from the request.
  const bool signedByToken =
      call.signature && tokens.signs(call.accountId, *call.signature,
                                     {.token = {},
                                      .requestId = call.requestId,
                                      .timeText = call.timeText,
                                      .uuid = *uuid,
                                      .version = call.path.version,
                                      .service = call.path.service,
                                      .action = call.path.action},
                                     now);
  HttpOut out;
  // The job fills a local by reference, so this relies on run returning only once the job is done.
  writerQueue.run([&] { out = bookServiceCall(call, *action, signedByToken); });
  return out;
}

// Runs as the writer's job. Each way out that keeps something commits explicitly; a return or
// throw before that leaves the store as it was.
HttpOut GameServer::State::bookServiceCall(const ServiceCall& call, const Action& action,
                                           bool signedByToken) {
  const std::int64_t accountId = call.accountId;
  try {
    const std::int64_t now = this->now();
    // Declared inside the try, so it is destroyed, and an uncommitted change undone, before the
    // handler below logs and answers.
    Store::Transaction transaction(store);
    bool authenticated = signedByToken;
    std::optional<std::string> issued;
    if (!authenticated) {
      const auto nonce = store.nonce(accountId);
      if (nonce && answersChallenge(call, *nonce, options.key.reveal())) {
        // A nonce serves one answer. The drop belongs to the transaction, so if the action is
        // refused or fails the nonce is back, and the new token, not yet registered, was never
        // valid.
        store.dropNonce(accountId);
        issued = random.hex(kTokenBytes);
        authenticated = true;
      }
    }
    if (!authenticated) {
      const std::string nonce = random.hex(kNonceBytes);
      // Must be committed although the request itself is not carried out, or the client would
      // answer a nonce the store does not know.
      store.setNonce(accountId, nonce, now);
      transaction.commit();
      return json(Json{{field::kNonce, nonce}});
    }
    // The record's text, when the reply holds the record (put in as text).
    std::string playerText;
    bool replyHoldsPlayer = false;
    const auto encode = [&](const Json& reply) {
      return replyHoldsPlayer ? replyTextWithPlayer(reply, playerText)
                              : platform::encodeJson(reply);
    };
    const auto finish = [&](Json reply) {
      // The token enters the reply only here, after the text to be kept was encoded, so no kept
      // reply holds one.
      if (issued) {
        reply[field::kAuth] = {{field::kToken, *issued}, {field::kExpires, now + kTokenLifetimeMs}};
      }
      transaction.commit();
      // Registered after the commit: if that throws, no token is live for a login that was rolled
      // back.
      if (issued) tokens.issue(accountId, *issued, now + kTokenLifetimeMs);
      return HttpOut{.body = encode(reply)};
    };

    const auto earlier = store.answered(accountId, call.requestId);
    // The same id for the same action is a repeat: it gets the kept reply with a fresh time, and
    // the action does not run again. The same id for another action goes on as a new request, and
    // replacesOther tells the store so.
    if (earlier && earlier->service == call.path.service && earlier->action == call.path.action) {
      auto reply = decodedObject(earlier->reply);
      if (!reply) throw StoreError("a kept reply does not decode");
      (*reply)[field::kTime] = now;
      return finish(std::move(*reply));
    }

    std::optional<Json> player;
    // Taken out of the cache, not copied: the action changes it in place, and if anything fails
    // before keep, the changed copy is gone and the next request reads the committed text.
    if (auto cached = players.extract(accountId)) {
      player = std::move(cached.mapped());
    } else if (const auto text = store.playerText(accountId)) {
      player = decodedObject(*text);
    }
    if (!player) throw StoreError("the stored player record does not decode");
    StoredActionServices services(*this, accountId, now);
    ActionContext context{.accountId = accountId,
                          .now = now,
                          .player = *player,
                          .payload = call.payload,
                          .services = services};
    std::optional<Json> result = action(context);
    if (context.badInput) {
      // Not committed: the transaction rolls back, and the changed record is not cached.
      log(LogLevel::Info, call.path.service + " " + call.path.action +
                              " refused as bad input: " + *context.badInput);
      return failure(kBadRequest, *context.badInput);
    }

    Json reply{{field::kR, call.requestId}, {field::kTime, now}};
    if (result) reply[field::kResult] = std::move(*result);
    const auto answer = reply.find(field::kResult);
    // The record is left out of the JSON reply and its text put in by encode, so it is encoded
    // once for both the store and the reply. A result that is no object, or has a "player" of its
    // own, is sent as it is.
    replyHoldsPlayer = context.resultHoldsPlayer && answer != reply.end() &&
                       answer->is_object() && !answer->contains("player");
    // What is stored must read back, or the account could not be served again. A record the
    // reply holds is checked where it will sit in it, two levels down (moved there and back).
    const auto check = [](const Json& kept) {
      if (const auto why = platform::unencodableReason(kept)) {
        throw StoreError("the action's outcome would not read back: " + *why);
      }
    };
    check(reply);
    if (replyHoldsPlayer) {
      Json placed{{field::kResult, Json::object()}};
      Json& slot = placed[field::kResult]["player"];
      slot = std::move(*player);
      const auto why = platform::unencodableReason(placed);
      *player = std::move(slot);
      if (why) throw StoreError("the action's outcome would not read back: " + *why);
    } else {
      check(*player);
    }
    // Has to come before encode(reply), which reads this text when the reply holds the record.
    playerText = platform::encodeJson(*player);
    std::string replyText = encode(reply);
    // A copy of the request passes the clock check until its own $n plus the tolerance. For a
    // client 3000 ms ahead that is 3000 ms later than now plus the tolerance, hence the larger of
    // the two times.
    store.saveAnswered(accountId, playerText, now,
                       {.requestId = call.requestId,
                        .service = call.path.service,
                        .action = call.path.action,
                        .reply = replyText,
                        .keptUntil = std::max(now, call.clientTime) + kClockToleranceMs,
                        .replacesOther = earlier.has_value()},
                       kAnsweredKept);
    const auto keep = [&] { players.insert_or_assign(accountId, std::move(*player)); };
    if (issued) {
      // Encodes the reply a second time, now with the token; without a token the stored text
      // itself is sent below.
      HttpOut out = finish(std::move(reply));
      keep();
      return out;
    }
    transaction.commit();
    // Only after the commit, so the cache does not get a record the store has not taken.
    keep();
    return HttpOut{.body = std::move(replyText)};
  } catch (const std::exception& error) {
    log(LogLevel::Error, call.path.service + " " + call.path.action +
                             " failed and was rolled back: " + error.what());
    // The reason stays in the log; unlike a refusal for bad input, the client gets only the
    // status.
    return failure(500);
  }
}

}  // namespace vostrel::server
