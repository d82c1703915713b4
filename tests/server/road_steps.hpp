#pragma once
// The steps of a player's road through the program against the local game server, by taps and
// drags only, for the play-through tests: the helpers that find what to tap in the display tree,
// answer a battle's turns as a player does and hold the server's database against the game, and
// the road's steps from the home map on, each a member that names itself when it does not come.
//
// For the play-through tests (server_tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/control/mission_ending.hpp"
#include "battle/control/mission_scene.hpp"
#include "battle/view/mission_info_card.hpp"
#include "core/defines_progress.hpp"
#include "core/grid_geometry.hpp"
#include "fx/arrow.hpp"
#include "fx/story_bit.hpp"
#include "fx/tutorial_cards.hpp"
#include "model/user_settings.hpp"
#include "overlays/agency/agency_top_overlay.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "overlays/battle/minigame/path_hits.hpp"
#include "overlays/bonus/login_bonus_overlay.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/mail/mail_rules.hpp"
#include "overlays/mail/mail_top_overlay.hpp"
#include "overlays/mission_lists/arc_select_overlay.hpp"
#include "overlays/mission_lists/mission_select_overlay.hpp"
#include "overlays/settings/game_settings_overlay.hpp"
#include "overlays/settings/player_name_overlay.hpp"
#include "overlays/shops/cash_shop_overlay.hpp"
#include "overlays/shops/market_overlay.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"
#include "play_through_rig.hpp"
#include "road_battle.hpp"
#include "platform/display/image.hpp"
#include "scenes/home_map/home_map_scene.hpp"
#include "scenes/mission/mission.hpp"
#include "scenes/title/start_button.hpp"
#include "scenes/title/top_scene.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::app::testing {

class RoadSteps : public RoadBattle {
 protected:
  static constexpr double kStepLimitMs = 60000;
  static constexpr double kBetweenTapsMs = 1000;
  // A screen counts as standing once nothing has come over it for this long.
  static constexpr double kQuietMs = 2000;
  // The slider's new place, as a share of its track from the left; the volume goes in tenths,
  // rounded up, so this is a tenth and more below the shipped 0.3.
  static constexpr double kMusicShare = 0.15;
  static constexpr std::int64_t kGiftCash = 300;
  static constexpr const char* kGiftText = "For the road ahead";

  // --- steps and waits
  // Runs `body`, prints its frames, and fails naming the step when it did not come.
  bool step(const std::string& name, const std::function<::testing::AssertionResult()>& body) {
    const std::int64_t before = run->runtime.frameCount();
    const ::testing::AssertionResult came = body();
    const std::int64_t frames = run->runtime.frameCount() - before;
    std::cout << "[ road ] " << name << ": " << frames << " frames\n";
    if (!came) {
      ADD_FAILURE() << "the step \"" << name << "\" did not come: " << came.message()
                    << "\n  scene \"" << run->sceneName() << "\", overlay \"" << run->overlayName()
                    << "\", shown: " << screen_text_detail::quotedList(run->shownTexts())
                    << "\n  the log's last lines:" << lastLogLines();
    }
    return came;
  }
  std::string lastLogLines() {
    std::string said;
    const std::vector<std::string>& lines = run->log.lines;
    for (std::size_t k = lines.size() > kLogLinesShown ? lines.size() - kLogLinesShown : 0;
         k < lines.size(); ++k) {
      said += "\n    " + lines[k];
    }
    return said;
  }
  ::testing::AssertionResult until(const std::function<bool()>& reached, const std::string& what,
                                   double limitMs = kStepLimitMs) {
    if (run->runUntil(reached, limitMs)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " never came";
  }
  // Until `reached` holds, each look that waits for a tap tapped on meanwhile.
  ::testing::AssertionResult untilTappingLooks(const std::function<bool()>& reached,
                                               const std::string& what,
                                               double limitMs = kStepLimitMs) {
    return until(
        [&] {
          if (reached()) return true;
          if (tapAWaitingLook()) run->run(kAfterAnswerMs);
          return false;
        },
        what, limitMs);
  }
  // `standing` held for kQuietMs in a row, the looks that came meanwhile tapped on.
  ::testing::AssertionResult untilItStands(const std::function<bool()>& standing,
                                           const std::string& what, double limitMs = kStepLimitMs) {
    double stood = 0;
    return untilTappingLooks(
        [&] {
          stood = standing() ? stood + RoadRun::kStepMs : 0;
          return stood >= kQuietMs;
        },
        what, limitMs);
  }

  // --- what the screen shows
  scenes::TopScene* title() {
    return run->sceneName() == scenes::kTopScene
               ? dynamic_cast<scenes::TopScene*>(run->root.scenes().currentScene())
               : nullptr;
  }
  scenes::HomeMapScene* home() {
    return run->sceneName() == scenes::kMenuScene
               ? dynamic_cast<scenes::HomeMapScene*>(run->root.scenes().currentScene())
               : nullptr;
  }
  template <typename Screen>
  Screen* overlayAs(const std::string& name) {
    return run->overlayName() == name ? dynamic_cast<Screen*>(run->root.scenes().overlay()) : nullptr;
  }
  overlays::Overlay* framedOverlay() {
    return dynamic_cast<overlays::Overlay*>(run->root.scenes().overlay());
  }
  // The home map takes taps, with nothing over it.
  bool homeStands() {
    return home() && home()->state().enabled() && run->overlayName().empty() &&
           run->root.scenes().idle() && !run->dialogOpen() && !holdsWaitingLook(run->runtime.stage());
  }
  // The overlay `name` stands laid out, nothing over it.
  bool overlayStands(const std::string& name) {
    overlays::Overlay* shown = framedOverlay();
    return run->overlayName() == name && run->root.scenes().idle() && !run->dialogOpen() &&
           (!shown || !shown->isOpening) && !holdsWaitingLook(run->runtime.stage());
  }
  bool onScreen(const platform::DisplayObject& shown) {
    const platform::Point at = shown.contentBounds().centre();
    const platform::Bounds screen = run->runtime.screenBounds();
    return at.x > screen.xMin && at.x < screen.xMax && at.y > screen.yMin && at.y < screen.yMax;
  }
  // The open dialog's button `label` tapped once it has settled.
  ::testing::AssertionResult answerOnceShown(const std::string& label, const std::string& what) {
    const auto shown = until([&] { return run->dialogOpen() && run->shows(label); }, what);
    if (!shown) return shown;
    run->run(kDialogSettleMs);
    return ::testing::AssertionResult(run->answerDialog(label));
  }

  // --- the server's record against the game
  std::int64_t accountId() { return run->game().getPlayerId().first; }
  static Json at(const Json& record, std::initializer_list<const char*> path) {
    const Json* here = &record;
    for (const char* key : path) {
      if (!here->is_object() || !here->contains(key)) return Json();
      here = &(*here)[key];
    }
    return *here;
  }
  // The database's record agrees with the game on the cash, the mission progress and the
  // inventory.
  ::testing::AssertionResult serverAgrees() {
    const Json stored = server.record(accountId());
    if (!stored.is_object()) {
      return ::testing::AssertionFailure() << "the database holds no record of " << accountId();
    }
    const Json& held = run->game().player();
    for (const auto& path : {std::initializer_list<const char*>{"credits", "cash"},
                             std::initializer_list<const char*>{"progress", "m"},
                             std::initializer_list<const char*>{"items", "inventory"}}) {
      const Json want = at(held, path);
      const Json got = at(stored, path);
      if (want != got) {
        std::string name;
        for (const char* key : path) name += std::string(name.empty() ? "" : ".") + key;
        return ::testing::AssertionFailure() << "\"" << name << "\": the game holds " << want.dump()
                                             << ", the database " << got.dump();
      }
    }
    // Each agent's experience and skill points, which a battle's end books.
    const Json heroes = at(held, {"characters"});
    const Json storedHeroes = at(stored, {"characters"});
    for (const auto& [id, hero] : heroes.items()) {
      if (!hero.is_object()) continue;
      const Json storedHero = storedHeroes.is_object() ? storedHeroes.value(id, Json()) : Json();
      for (const char* field : {"xp", "sp"}) {
        const Json want = at(hero, {field});
        const Json got = at(storedHero, {field});
        if (want != got) {
          return ::testing::AssertionFailure() << "agent " << id << "'s \"" << field << "\": the game holds "
                                               << want.dump() << ", the database " << got.dump();
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  std::int64_t storedCash() {
    const Json cash = at(server.record(accountId()), {"credits", "cash"});
    return cash.is_number() ? cash.get<std::int64_t>() : 0;
  }
  // The mission's clears as the database holds them.
  int storedClears(const std::string& mission) {
    const Json clears = at(server.record(accountId()), {"progress", "m"})[mission]["c"];
    return clears.is_number() ? clears.get<int>() : 0;
  }

  // --- the road up to the home map without the first battle
  // The first start's advice, the game network's offer and the title that makes the account.
  bool makeTheAccount() {
    if (!run->root.launch()) return false;
    run->runtime.events().dispatchSystem("applicationStart");
    return step("the first start's advice",
                [&] { return answerOnceShown("OK", "the advice"); }) &&
           step("the game network's offer",
                [&] {
                  const auto shown =
                      until([&] { return title() && run->dialogOpen(); }, "the offer over the title");
                  if (!shown) return shown;
                  run->run(kDialogSettleMs);
                  return ::testing::AssertionResult(run->answerDialog("OK"));
                }) &&
           step("the title stands connected with the new account", [&] {
             const auto connected = until(
                 [&] { return title() && title()->startButton() && run->root.scenes().idle(); },
                 "the start button");
             if (!connected) return connected;
             if (accountId() <= 0) return ::testing::AssertionFailure() << "no account was made";
             return serverAgrees();
           });
  }
  // The account's record as the intro and the first story mission have left it, written by the
  // server with the next login; the mission that opens the market counts as cleared too, so
  // that the market sells.
  void seedPastTheFirstMissions() {
    Json missions = Json::object();
    for (std::string_view sid : kClearedBeforeTheRoad) missions[std::string(sid)] = {{"c", 1}, {"i", 1}};
    server.seed(accountId(), {{"tutorial", {{ScreenRig::kIntroDone, true}}}, {"missions", missions}});
  }
  // A new run on the same documents, through the title's start button to the home map.
  bool startAgainAtTheHomeMap() {
    const std::int64_t account = accountId();
    // The player closes the game: the platform tells it, and it saves.
    run->runtime.events().dispatchSystem("applicationExit");
    run->run(kBetweenTapsMs);
    run.reset();
    run = std::make_unique<RoadRun>(folders, server);
    if (!run->root.launch()) return false;
    run->runtime.events().dispatchSystem("applicationStart");
    return step("the second run's title stands with the same account",
                [&] {
                  const auto connected = until(
                      [&] {
                        if (run->dialogOpen() && run->shows("OK")) run->answerDialog("OK");
                        return title() && title()->startButton() && run->root.scenes().idle();
                      },
                      "the start button");
                  if (!connected) return connected;
                  if (accountId() != account) {
                    return ::testing::AssertionFailure() << "the account is " << accountId();
                  }
                  if (!run->game().isIntroTutorialDone()) {
                    return ::testing::AssertionFailure() << "the intro is not booked as done";
                  }
                  return serverAgrees();
                }) &&
           step("the start button leads to the home map", [&] {
             return until(
                 [&] {
                   scenes::title::StartButton* start = title() ? title()->startButton() : nullptr;
                   if (start && !start->pressed()) run->tap(start->button());
                   return home() != nullptr;
                 },
                 "the home map");
           });
  }

  // --- the road from the home map on
  // The login bonus the hub opens with the day's first visit: the count, the tap that closes
  // the pop-up, the greeting, the close button; the server books the day's cash.
  bool collectTheLoginBonus(const std::string& golden = "road/login_bonus.png") {
    const std::int64_t before = storedCash();
    return step("the login bonus comes with the day's first visit",
                [&] {
                  return untilTappingLooks(
                      [&] {
                        if (run->overlayName() == overlays::kPlayerNameName ||
                            run->overlayName() == "newsToday") {
                          overlays::Overlay* framed = framedOverlay();
                          if (framed && framed->closeButton() && overlayStands(run->overlayName()))
                            run->tap(*framed->closeButton());
                          return false;
                        }
                        return run->overlayName() == overlays::kLoginBonusOverlayName &&
                               run->root.scenes().idle();
                      },
                      "the login bonus");
                }) &&
           step("the day's cash counted up and booked", [&] {
             const auto counted = until(
                 [&] {
                   auto* bonus = overlayAs<overlays::LoginBonusOverlay>(overlays::kLoginBonusOverlayName);
                   if (bonus && !bonus->days().empty() && !bonus->isOpening) return true;
                   run->run(kBetweenTapsMs);
                   run->tap(run->runtime.screenBounds().centre());
                   return false;
                 },
                 "the stamped day");
             if (!counted) return counted;
             const auto greeted = untilItStands(
                 [&] { return overlayStands(overlays::kLoginBonusOverlayName); }, "the greeting read");
             if (!greeted) return greeted;
             if (!golden.empty() && !run->matchesGolden(golden)) {
               ADD_FAILURE() << "the login bonus's golden";
             }
             if (storedCash() <= before) {
               return ::testing::AssertionFailure() << "the database's cash stayed " << storedCash();
             }
             const auto agrees = serverAgrees();
             if (!agrees) return agrees;
             return closeToTheHub();
           });
  }
  // The hub stands with nothing more to tell, or with its arrow at the control to take next.
  bool homeMapStands(const std::string& name, const std::string& golden) {
    const bool stood = step(name, [&] {
      return untilItStands([&] { return homeStands(); }, "the home map standing");
    });
    if (stood && !golden.empty()) {
      EXPECT_TRUE(run->matchesGolden(golden));
    }
    return stood;
  }
  // The open dialog agreed to with its "OK" once it has settled, its words printed; whether one
  // was open.
  bool agreeToTheDialog() {
    if (!run->dialogOpen() || !run->shows("OK")) return false;
    run->run(kDialogSettleMs);
    std::vector<const ui::ToolTipWindow*> windows;
    screen_text_detail::collectOpenWindows(run->runtime.stage(), windows);
    if (!windows.empty()) {
      std::cout << "[ road ] agreed to: "
                << screen_text_detail::quotedList(
                       textsOnScreen(*windows.back(), run->runtime.screenBounds()))
                << "\n";
    }
    run->answerDialog("OK");
    return true;
  }
  // A control of the hub tapped until the overlay `name` stands, the looks on the way tapped on
  // and the questions on the way agreed to.
  // The overlays named in `detours` (where a tutorial's arrow led) are closed on the way.
  ::testing::AssertionResult openFromTheHub(const std::string& part, const std::string& name,
                                            const std::vector<std::string>& detours = {}) {
    return untilItStands(
        [&] {
          if (overlayStands(name)) return true;
          if (agreeToTheDialog()) return false;
          if (std::ranges::find(detours, run->overlayName()) != detours.end() &&
              overlayStands(run->overlayName())) {
            if (overlays::Overlay* framed = framedOverlay(); framed && framed->closeButton()) {
              run->tap(*framed->closeButton());
              run->run(kBetweenTapsMs);
            }
            return false;
          }
          if (homeStands()) {
            if (platform::DisplayObject* control = home()->part(part)) run->tap(*control);
          }
          return false;
        },
        "\"" + name + "\" from the hub's \"" + part + "\"");
  }
  // The overlay in front closed by its close button until the hub stands.
  ::testing::AssertionResult closeToTheHub() {
    return untilItStands(
        [&] {
          if (homeStands()) return true;
          // A microfilm found in a battle offers its video: the player lets it go.
          // The question on top first: the discard's confirmation covers the offer.
          for (const char* answer : {kDiscardFilm, kNoVideo}) {
            if (run->dialogOpen() && run->shows(answer)) {
              run->run(kDialogSettleMs);
              run->answerDialog(answer);
              return false;
            }
          }
          overlays::Overlay* framed = framedOverlay();
          if (framed && framed->closeButton() && overlayStands(run->overlayName())) {
            run->tap(*framed->closeButton());
            run->run(kBetweenTapsMs);
          }
          return false;
        },
        "the hub after the close button");
  }

  // The H.Q., which the hub's first arrow points at, and back.
  bool visitTheHq() {
    return step("the H.Q. opens from the hub", [&] {
             const auto opened = openFromTheHub("base", overlays::kAgencyTopName);
             if (!opened) return opened;
             EXPECT_TRUE(run->matchesGolden("road/hq.png"));
             return serverAgrees();
           }) &&
           step("the H.Q. closes back to the hub", [&] { return closeToTheHub(); });
  }

  // The story bar, the arc's list, the mission's list and the team, into the battle.
  bool deployToAMission() {
    return step("the story bar opens the arc selection",
                [&] {
                  const auto opened = openFromTheHub("story", overlays::kArcSelectName);
                  if (opened) {
                    EXPECT_TRUE(run->matchesGolden("road/arc_selection.png"));
                  }
                  return opened;
                }) &&
           step("an arc opens its missions",
                [&] {
                  auto* arcs = overlayAs<overlays::ArcSelectOverlay>(overlays::kArcSelectName);
                  // The first row is "Today's Missions"; the arc with a new mission follows.
                  if (!arcs || arcs->rows().size() < 2) {
                    return ::testing::AssertionFailure() << "no arc is listed";
                  }
                  run->tap(*arcs->rows()[1]);
                  const auto opened = untilItStands(
                      [&] { return overlayStands(overlays::kMissionSelectName); }, "the mission list");
                  if (opened) {
                    EXPECT_TRUE(run->matchesGolden("road/mission_selection.png"));
                  }
                  return opened;
                }) &&
           step("a mission opens the team confirmation",
                [&] {
                  auto* missions = overlayAs<overlays::MissionSelectOverlay>(overlays::kMissionSelectName);
                  if (!missions || missions->rows().empty()) {
                    return ::testing::AssertionFailure() << "no mission is listed";
                  }
                  run->tap(*missions->rows().front());
                  const auto opened = untilItStands(
                      [&] {
                        auto* team = overlayAs<overlays::TeamConfirmOverlay>(overlays::kTeamConfirmName);
                        return team && team->ready() && overlayStands(overlays::kTeamConfirmName);
                      },
                      "the team confirmation");
                  if (opened) {
                    EXPECT_TRUE(run->matchesGolden("road/team_confirmation.png"));
                  }
                  return opened;
                }) &&
           step("the go button deploys the team into the battle", [&] {
             auto* team = overlayAs<overlays::TeamConfirmOverlay>(overlays::kTeamConfirmName);
             if (!team || !team->goButton()) return ::testing::AssertionFailure() << "no go button";
             run->tap(*team->goButton());
             const auto opened = until(
                 [&] {
                   if (run->dialogOpen() && run->shows("OK")) {
                     run->run(kDialogSettleMs);
                     run->answerDialog("OK");  // the entry fee's confirmation
                   }
                   return run->sceneName() == "mission";
                 },
                 "the battle");
             if (!opened) return opened;
             mission_ = run->game().getMissionState().value("sid", "");
             if (mission_.empty()) return ::testing::AssertionFailure() << "the battle has no mission";
             return serverAgrees();
           });
  }

  // The battle by taps until its result screen stands.
  // The battle by taps to its result; `golden`, when named, taken as the first hero waits.
  bool fightTheBattle(const std::string& golden = "road/battle.png") {
    bool goldenTaken = golden.empty();
    return step("the battle by taps, to its end", [&] {
      double quiet = 0;
      const auto ended = until(
          [&] {
            if (run->overlayName() == kMissionResultName) return true;
            reportTurns();
            if (!goldenTaken && heroWaits()) {
              goldenTaken = true;
              run->run(kBetweenTapsMs);
              EXPECT_TRUE(run->matchesGolden(golden));
            }
            if (answerTheBattle()) {
              quiet = 0;
              run->run(kAfterAnswerMs);
            } else if ((quiet += RoadRun::kStepMs) >= kStallMs) {
              ADD_FAILURE() << "the battle stalls: " << battleState();
              quiet = 0;
            }
            return false;
          },
          "the result screen", kBattleLimitMs);
      if (!ended) {
        return ::testing::AssertionFailure() << ended.message() << "; " << battleState();
      }
      return ::testing::AssertionSuccess();
    });
  }
  // The result screen's sequence, its closing tap and what follows, to the hub. A lost battle
  // asks whether to retry: the player gives up and goes home.
  bool readTheResult(const std::string& golden = "road/result.png") {
    return step("the result screen's sequence", [&] {
             const auto shown = until(
                 [&] { return run->overlayName() == kMissionResultName && run->root.scenes().idle(); },
                 "the result standing");
             if (!shown) return shown;
             const Json& rewards = battle()->rewards();
             lost_ = rewards.is_object() && rewards.value("failure", false);
             std::cout << "[ road ] the battle is " << (lost_ ? "lost" : "won") << "\n";
             run->run(kResultSequenceMs);
             if (!golden.empty()) {
               EXPECT_TRUE(run->matchesGolden(golden));
             }
             return ::testing::AssertionSuccess();
           }) &&
           step("the result's taps lead back to the hub", [&] {
             const auto back = untilItStands(
                 [&] {
                   // After the first win the tutorial asks for the agent's name over the hub.
                   if (homeStands() || (home() && run->overlayName() == overlays::kPlayerNameName)) {
                     return true;
                   }
                   if (run->dialogOpen() && run->shows(battle::MissionEnding::kGiveUp)) {
                     run->run(kDialogSettleMs);
                     run->answerDialog(battle::MissionEnding::kGiveUp);
                     return false;
                   }
                   if (agreeToTheDialog()) return false;
                   if (run->overlayName() == kMissionResultName && !holdsWaitingLook(run->runtime.stage())) {
                     run->run(kBetweenTapsMs);
                     run->tap(run->runtime.screenBounds().centre());
                   }
                   return false;
                 },
                 "the hub after the battle", kStepLimitMs * 3);
             if (!back) return ::testing::AssertionFailure() << back.message() << "; " << battleState();
             if (!lost_ && storedClears(mission_) < 1) {
               return ::testing::AssertionFailure() << "the database holds no clear of " << mission_;
             }
             return serverAgrees();
           });
  }

  // The first run's tutorial asks for the agent's name over the hub: its story bits tapped on,
  // the name typed on the keyboard, handed over with the enter key and confirmed.
  bool nameTheAgent(const std::string& name) {
    return step("the agent's name typed and confirmed", [&] {
      const auto asked = until(
          [&] {
            auto* screen = overlayAs<overlays::PlayerNameOverlay>(overlays::kPlayerNameName);
            if (screen && screen->entry() && screen->entry()->hasFocus()) return true;
            if (tapAWaitingLook()) run->run(kAfterAnswerMs);
            return false;
          },
          "the name's field");
      if (!asked) return asked;
      platform::Events& keys = run->runtime.events();
      auto* screen = overlayAs<overlays::PlayerNameOverlay>(overlays::kPlayerNameName);
      while (!screen->entry()->text().empty()) {
        keys.dispatchKey("deleteBack", platform::KeyPhase::Down);
        keys.dispatchKey("deleteBack", platform::KeyPhase::Up);
      }
      keys.textInput.emit(platform::TextInputEvent{name});
      keys.dispatchKey("enter", platform::KeyPhase::Down);
      keys.dispatchKey("enter", platform::KeyPhase::Up);
      const auto confirmed = answerOnceShown("OK", "the name's confirmation");
      if (!confirmed) return confirmed;
      const auto closed =
          until([&] { return run->overlayName() != overlays::kPlayerNameName; }, "the name screen closing");
      if (!closed) return closed;
      const Json stored = at(server.record(accountId()), {"account", "name"});
      if (stored != Json(name)) {
        return ::testing::AssertionFailure() << "the database holds the name " << stored.dump();
      }
      return serverAgrees();
    });
  }

  // The market from the hub: an item bought by its row and the price's confirmation.
  bool buyInTheMarket() {
    return step("the market opens from the hub, past the V-Change Center its arrow leads to",
                [&] {
                  const auto opened =
                      openFromTheHub("market", overlays::kShopMarketName, {overlays::kShopCashName});
                  if (!opened) return opened;
                  return until(
                      [&] {
                        auto* market = overlayAs<overlays::ItemMarketOverlay>(overlays::kShopMarketName);
                        return market && market->sellSurplusRow() != nullptr;
                      },
                      "the market's listing");
                }) &&
           step("an item bought by its row", [&] {
             auto* market = overlayAs<overlays::ItemMarketOverlay>(overlays::kShopMarketName);
             if (!market) return ::testing::AssertionFailure() << "no market";
             EXPECT_TRUE(run->matchesGolden("road/market.png"));
             // The cheapest item on the screen that the cash pays for.
             const std::int64_t cash = run->game().getCash();
             const platform::Group* row = nullptr;
             std::int64_t price = 0;
             for (const auto& listed : market->items()) {
               if (!listed.row.get() || !onScreen(*listed.row.get())) continue;
               if (listed.item.price <= 0 || listed.item.price > cash) continue;
               if (row && listed.item.price >= price) continue;
               row = listed.row.get();
               price = listed.item.price;
               bought_ = listed.item.id;
             }
             if (!row) {
               return ::testing::AssertionFailure() << "no item on the screen sells for " << cash << " or less";
             }
             run->tap(*row);
             const auto asked = answerOnceShown("OK", "the price's confirmation");
             if (!asked) return asked;
             const auto paid = until([&] { return run->game().getCash() != cash; }, "the payment");
             if (!paid) return paid;
             run->run(kBetweenTapsMs);
             if (storedCash() != cash - price) {
               return ::testing::AssertionFailure()
                      << "the database's cash is " << storedCash() << ", not " << cash - price;
             }
             const Json inventory = at(server.record(accountId()), {"items", "inventory"});
             if (!inventory.is_array() || std::ranges::none_of(inventory, [&](const Json& item) {
                   return item.is_object() && item.value("id", 0) == bought_;
                 })) {
               return ::testing::AssertionFailure() << "the database's inventory lacks item " << bought_
                                                    << ": " << inventory.dump();
             }
             return serverAgrees();
           }) &&
           step("the market closes back to the hub", [&] { return closeToTheHub(); });
  }

  // A mail laid on the server with a cash gift, read from the Mail Box.
  bool readTheGiftMail() {
    server.lay(Json{{"msg", {{"text", kGiftText}, {"reward", {{"cash", kGiftCash}}}}},
                    {"senderName", "V-Ostrel"},
                    {"senderId", 0},
                    {"checked", false}});
    const std::int64_t before = storedCash();
    return step("the Mail Box opens from the hub with the laid mail",
                [&] {
                  const auto opened = openFromTheHub("mail", overlays::kMailTopName);
                  if (!opened) return opened;
                  auto* box = overlayAs<overlays::MailTopOverlay>(overlays::kMailTopName);
                  if (!box || box->rows().empty()) return ::testing::AssertionFailure() << "no row";
                  EXPECT_TRUE(run->matchesGolden("road/mail_box.png"));
                  return ::testing::AssertionSuccess();
                }) &&
           step("the laid mail read, its gift booked", [&] {
             auto* box = overlayAs<overlays::MailTopOverlay>(overlays::kMailTopName);
             const platform::Group* row = nullptr;
             for (const auto& listed : box->rows()) {
               if (listed.text.get() && listed.text.get()->text().find(kGiftText) != std::string::npos)
                 row = listed.bar.get();
             }
             if (!row) return ::testing::AssertionFailure() << "no row holds the laid mail";
             run->tap(*row);
             const auto read = untilItStands([&] { return overlayStands(overlays::kMailViewName); },
                                             "the message read");
             if (!read) return read;
             EXPECT_TRUE(run->matchesGolden("road/mail_read.png"));
             if (storedCash() != before + kGiftCash) {
               return ::testing::AssertionFailure()
                      << "the database's cash is " << storedCash() << ", not " << before + kGiftCash;
             }
             // A mail read is stored checked and counts as delivered: the mailbox no longer
             // brings it.
             for (const Json& mail : server.game().mailOf(accountId())) {
               if (mail.dump().find(kGiftText) != std::string::npos) {
                 return ::testing::AssertionFailure() << "the database holds the mail unread: " << mail.dump();
               }
             }
             bool checked = false;
             for (const Json& mail : run->game().getMessages()) {
               if (mail.dump().find(kGiftText) != std::string::npos) checked = mail.value("checked", false);
             }
             if (!checked) return ::testing::AssertionFailure() << "the game holds the mail unread";
             return serverAgrees();
           }) &&
           step("the mail's screens close back to the hub", [&] { return closeToTheHub(); });
  }

  // The settings from the hub: the music's slider dragged down.
  bool turnTheMusicDown() {
    return step("the settings open from the hub",
                [&] {
                  const auto opened = openFromTheHub("settings", overlays::kGameSettingsName);
                  if (opened) {
                    EXPECT_TRUE(run->matchesGolden("road/settings.png"));
                  }
                  return opened;
                }) &&
           step("the music's slider dragged down", [&] {
             auto* settings = overlayAs<overlays::GameSettingsOverlay>(overlays::kGameSettingsName);
             if (!settings || !settings->music()) return ::testing::AssertionFailure() << "no slider";
             const platform::Slider& slider = *settings->music();
             const int before = slider.value();
             const Json volumeBefore = run->game().getSetting(user_setting::kMusicVolume, Json());
             // The track runs the slider's width about its centre.
             const auto onTrack = [&](double share) {
               return slider.localToContent({slider.width() * (share - 0.5), 0});
             };
             const platform::Point from = onTrack(static_cast<double>(before) / platform::Slider::kMaxValue);
             const platform::Point to = onTrack(kMusicShare);
             std::vector<platform::Point> points;
             for (int n = 0; n <= kDragSteps; ++n) {
               const double t = static_cast<double>(n) / kDragSteps;
               points.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
             }
             run->drag(points);
             run->run(kBetweenTapsMs);
             if (slider.value() >= before) {
               return ::testing::AssertionFailure() << "the slider stayed at " << slider.value();
             }
             const Json stored = run->game().getSetting(user_setting::kMusicVolume, Json());
             if (!stored.is_number() ||
                 (volumeBefore.is_number() && stored.get<double>() >= volumeBefore.get<double>())) {
               return ::testing::AssertionFailure() << "the music's volume is stored as " << stored.dump()
                                                    << ", was " << volumeBefore.dump();
             }
             return serverAgrees();
           }) &&
           step("the settings close back to the hub", [&] { return closeToTheHub(); });
  }

  static constexpr const char* kMissionResultName = "missionResult";
  static constexpr const char* kNoVideo = "X No Thanks";
  static constexpr const char* kDiscardFilm = "Discard";
  static constexpr double kStallMs = 180000;        // minutes of game time with nothing to answer
  static constexpr double kResultSequenceMs = 15000;  // the verdict, the cash, the heroes, the items
  static constexpr int kDragSteps = 12;
  static constexpr std::size_t kLogLinesShown = 30;
  // The first story mission, and the one that opens the market, which the road buys from.
  static constexpr std::array<std::string_view, 2> kClearedBeforeTheRoad{C::MISSIONS::TUTORIAL_1,
                                                                         C::MISSIONS::OPEN_SHOP};

  std::string mission_;  // the battle's mission
  int bought_ = 0;       // the item bought in the market
  bool lost_ = false;    // the battle's verdict
};

}  // namespace vostrel::app::testing