// The secret tape's rewarded video: watched and booked, refused by the server, failed or not
// ready (the tape is kept), discarded, or watched after all on second thoughts.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/reward_video.hpp"
#include "services/ads.hpp"

namespace vostrel {
namespace {

using platform::Json;

// Holds back the dialog choices, the end of the video and the server's answer, so a test plays
// each step by hand and can look at the state between two of them.
class RewardVideoRules : public ::testing::Test {
 protected:
  // The video source is a parameter so that a test can swap in one that never has a video ready.
  RewardVideo make(dorvex::Ads& video) {
    return RewardVideo{{.ads = video,
                        .request =
                            [this](const std::string& service, const std::string& action,
                                   const Json& payload, RequestCompletion done) {
                              // Service, action and payload are joined into one string, so a
                              // single comparison covers the whole request.
                              sent.push_back(service + "/" + action + " " + payload.dump());
                              // Only the newest completion is kept, which is enough because no
                              // test has two requests open at once.
                              reply = std::move(done);
                            },
                        .grant =
                            [this](Json& list) {
                              // Marks the entries in place before copying them. The mark then
                              // shows in the reward handed to the caller, which proves that the
                              // caller gets the entry as the grant left it.
                              for (Json& entry : list) {
                                entry["granted"] = true;
                                granted.push_back(entry);
                              }
                            },
                        .localize = [](const std::string& text) { return "L:" + text; },
                        .fill =
                            [](const std::string& text, const Json& values) {
                              return "L:" + text + " " + values.dump();
                            },
                        .alert =
                            [this](const std::string& text, std::function<void()> onClosed) {
                              shown.push_back(text);
                              onClosed();
                            },
                        .choose =
                            [this](const std::string& text, const std::vector<std::string>& options,
                                   std::function<void(int)> onChoice) {
                              shown.push_back(text);
                              offered.push_back(options);
                              choices.push_back(std::move(onChoice));
                            }}};
  }
  // Answers the newest open dialog. The callback is taken off the list before it runs, because it
  // may open another dialog; popping afterwards would drop that new one instead.
  void choose(int choice) {
    ASSERT_FALSE(choices.empty());
    auto next = std::move(choices.back());
    choices.pop_back();
    next(choice);
  }
  // Turns each completion into one text: the error if there is one, "nothing" for a null reward,
  // otherwise the reward itself. A second completion would show as a second entry.
  void showFor(RewardVideo& video, const Json& reward) {
    video.showRewardVideo(reward, [this](const std::string& err, const Json& r) {
      outcomes.push_back(err.empty() ? (r.is_null() ? "nothing" : "reward " + r.dump()) : err);
    });
  }

  std::vector<std::string> sent, shown, outcomes;
  std::vector<std::vector<std::string>> offered;
  std::vector<std::function<void(int)>> choices;
  std::vector<Json> granted;
  RequestCompletion reply;
  // Leaves a started video pending until the test calls finishedVideo, whose argument says whether
  // it was watched.
  dorvex::RecordingAds ads;
};

TEST_F(RewardVideoRules, TheOfferNamesTheReward) {
  RewardVideo video = make(ads);
  struct Case {
    Json reward;
    std::string text;
  };
  // Cash gets a currency sign and separators, and an item is named through a text key built from
  // its id. A boost is named by its kind, here 2 as "defense", and its duration does not appear in
  // the text.
  const Case cases[] = {
      {Json{{"cash", 25000}}, "$25,000"},
      {Json{{"item", 305}}, "L:ItemName:305"},
      {Json{{"entryBoost", 2}, {"duration", 60000}}, "L:%(boost)s Boost {\"boost\":\"L:defense\"}"},
  };
  for (const Case& c : cases) EXPECT_EQ(video.rewardText(c.reward), c.text) << c.reward.dump();
}

TEST_F(RewardVideoRules, AWatchedVideoGrantsWhatTheServerBooked) {
  RewardVideo video = make(ads);
  showFor(video, Json{{"cash", 100}});
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0], (std::vector<std::string>{"L:\u25b7 Watch Video", "L:X No Thanks"}));
  choose(1);
  // Choosing to watch starts the video. The request to the server belongs after its end, which the
  // next step reports.
  ASSERT_TRUE(ads.videoPending());
  ads.finishedVideo(true);
  // Exactly one request, and it names the reward offered to the player.
  ASSERT_EQ(sent, std::vector<std::string>{"user/collectVideo {\"reward\":{\"cash\":100}}"});
  // The server books 90 instead of the offered 100, so the two amounts cannot be confused in the
  // checks that follow.
  reply("", Json{{"reward", {{"cash", 90}}}});
  EXPECT_EQ(granted, std::vector<Json>{Json({{"cash", 90}, {"granted", true}})})
      << "the server's reward, not the one offered";
  EXPECT_EQ(outcomes, std::vector<std::string>{"reward {\"cash\":90,\"granted\":true}"});
}

TEST_F(RewardVideoRules, WhatGoesWrongCompletesWithAnErrorAndGrantsNothing) {
  dorvex::NullAds noVideo;
  struct Case {
    const char* what;
    bool ready;
    // Each case with a ready video must set this, because the loop reads it without checking once
    // the video has been started.
    std::optional<bool> watched;                        // nothing: never played
    std::optional<std::pair<std::string, Json>> reply;  // the server's answer
    std::string outcome;
    std::vector<std::string> alerts;
  };
  // The first two cases stop before any request and show an alert. The last two reach the server,
  // fail there and report only through the completion; an empty error with a null answer becomes
  // "no reward".
  const Case cases[] = {
      {"no video ready", false, std::nullopt, std::nullopt, "no video",
       {"L:We are having trouble connecting to the Central Computer and cannot use the "
        "MicroFilm at this time.\n* Will try again later"}},
      {"the video failed", true, false, std::nullopt, "no video",
       {"There was a problem with the video"}},
      {"the request failed", true, true, std::pair<std::string, Json>{"network error", Json()},
       "network error", {}},
      {"the server refused", true, true, std::pair<std::string, Json>{"", Json()}, "no reward",
       {}},
  };
  for (const Case& c : cases) {
    shown.clear();
    outcomes.clear();
    offered.clear();
    // The cast gives both branches the common type Ads, so one expression can pick either source.
    RewardVideo video = make(c.ready ? static_cast<dorvex::Ads&>(ads) : noVideo);
    showFor(video, Json{{"cash", 100}});
    if (c.ready) {
      choose(1);
      ads.finishedVideo(*c.watched);
    }
    // Answers only in the cases that get as far as a request.
    if (c.reply) reply(c.reply->first, c.reply->second);
    EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome}) << c.what;
    // The offer itself lands in the same list as the alerts, so it is filtered out by its opening
    // words before comparing.
    std::vector<std::string> alerts;
    for (const std::string& text : shown)
      if (!text.starts_with("L:\n\nYou found")) alerts.push_back(text);
    EXPECT_EQ(alerts, c.alerts) << c.what;
    // This list is not cleared between the cases, so an entry from any of them would fail here and
    // in those after it.
    EXPECT_TRUE(granted.empty()) << c.what;
  }
}

// The same number means different things in the two dialogs: 2 is "No Thanks" in the offer but
// "Watch" in the question that follows, and 1 is "Watch Video" in the one but "Discard" in the
// other.
TEST_F(RewardVideoRules, NoThanksAsksAgainAndDiscardsOrStartsOver) {
  RewardVideo video = make(ads);
  showFor(video, Json{{"cash", 100}});
  choose(2);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[1], (std::vector<std::string>{"L:Discard", "L:Watch"}));
  EXPECT_EQ(shown.back(), "L:The Microfilm and it's reward will be lost.");
  choose(2);  // "Watch": the offer again
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(offered[2], offered[0]);
  // Declines the second offer, which leads to the same question again; the way back to the offer
  // is not limited to one round.
  choose(2);
  choose(1);  // "Discard"
  // Discarding is no failure: the callback gets no error and no reward, and only once, although
  // the offer was shown twice.
  EXPECT_EQ(outcomes, std::vector<std::string>{"nothing"});
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(ads.videoPending());
}

}  // namespace
}  // namespace vostrel
