// No store, and the desktop's push and social services, answer as a device without those
// networks would, and answer every callback exactly once; the recording ones keep the calls.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/device/notifications.hpp"
#include "platform/runtime.hpp"
#include "services/push.hpp"
#include "services/social.hpp"
#include "services/store.hpp"
#include "support/runtime_options.hpp"

namespace vostrel::dorvex {
namespace {

// The purchase must be answered through its own callback, and before the call returns, since the
// outcomes are read straight afterwards. The transaction listener given to init stays silent for
// the purchase and for the restore.
TEST(ServicesStore, NoStoreSellsNothingAndRefusesAPurchaseAsNotAvailable) {
  NullStore store;
  int reported = 0;
  store.init({.onTransaction = [&](const Transaction&) { ++reported; }});
  EXPECT_FALSE(store.isActive());
  EXPECT_FALSE(store.canMakePurchases());
  EXPECT_TRUE(store.getProducts().empty());
  std::vector<PurchaseOutcome> outcomes;
  store.purchase({.productIdentifier = "com.dorvex.vostrel.ios.tier9"},
                 [&](PurchaseOutcome outcome) { outcomes.push_back(std::move(outcome)); });
  // The count is asserted before indexing and also shows that the callback ran exactly once.
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].refused, PurchaseRefusal::NotAvailable);
  EXPECT_FALSE(outcomes[0].result) << "no result: no success";
  EXPECT_FALSE(outcomes[0].transaction);
  store.restore();
  EXPECT_EQ(reported, 0);
}

TEST(ServicesStore, ACancelledTransactionIsTold) {
  NullStore store;
  EXPECT_TRUE(store.isCancelled({.state = "cancelled"}));
  EXPECT_FALSE(store.isCancelled({.state = "failed"}));
  EXPECT_FALSE(store.isCancelled({.state = "purchased"}));
}

// The store holds one purchase at a time. The second is refused inside its own call and leaves the
// first one's callback in place, so the order seen is "b dupe" and then "a done".
TEST(ServicesStore, ASecondPurchaseWhileOneIsPendingIsRefusedAndTheFirstStillCompletes) {
  RecordingStore store;
  store.init({});
  std::vector<std::string> seen;
  store.purchase({.productIdentifier = "a"}, [&](PurchaseOutcome o) {
    seen.push_back(o.result ? "a done" : "a failed");
  });
  store.purchase({.productIdentifier = "b"}, [&](PurchaseOutcome o) {
    seen.push_back(o.refused == PurchaseRefusal::AlreadyPurchasing ? "b dupe" : "b other");
  });
  EXPECT_EQ(seen, std::vector<std::string>{"b dupe"});
  store.completePurchase({.transaction = Transaction{.state = "purchased"},
                          .result = platform::Json{{"credits", 1}}});
  // Nothing is pending any more, so this second completion calls no one and the list keeps its two
  // entries.
  store.completePurchase({});
  EXPECT_EQ(seen, (std::vector<std::string>{"b dupe", "a done"}));
  // The refused purchase is recorded too: the log holds what was asked for, not what was accepted.
  EXPECT_EQ(store.calls(), (std::vector<std::string>{"init", "purchase a", "purchase b"}));
}

// Binding follows the profile, not the request to log in. Once bound, userInfo is served from the
// kept profile, and a logout drops both the binding and the token.
TEST(ServicesSocial, ALoginBindsWhenItsProfileArrivesAndALogoutUnbinds) {
  RecordingSocial social;
  std::vector<SocialAnswer> answers;
  social.manualLogin([&](SocialAnswer a) { answers.push_back(std::move(a)); });
  EXPECT_FALSE(social.isBound()) << "not before the profile";
  social.answer(platform::Json{{"id", "42"}, {"first_name", "Ada"}}, "token");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(social.isBound());
  EXPECT_EQ(social.getAccessToken(), "token");

  int atOnce = 0;
  // Adds 1 only if the answer holds a profile and not an error, and only an answer given inside
  // the call is counted by the next line.
  social.userInfo([&](SocialAnswer a) { atOnce += std::holds_alternative<platform::Json>(a); });
  EXPECT_EQ(atOnce, 1) << "the kept profile, without the network";
  social.logout();
  EXPECT_FALSE(social.isBound());
  EXPECT_FALSE(social.getAccessToken());
}

}  // namespace
}  // namespace vostrel::dorvex
