// The ally search and the profile against the local game server: another account's record
// found by its id and shown, an id of no account, and the own QR picture, which holds the
// address of a page the server answers.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/i18n.hpp"
#include "nav/overlay_params.hpp"
#include "overlays/allies/agency_profile_overlay.hpp"
#include "overlays/allies/ally_screens.hpp"
#include "overlays/allies/find_agents_overlay.hpp"
#include "overlays/allies/own_qr_code.hpp"
#include "platform/device/qr_code.hpp"
#include "platform/render/canvas.hpp"
#include "served_screen_rig.hpp"
#include "server_rig.hpp"
#include "support/screen_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;
using Search = overlays::FindAgentsOverlay;

// The most game time one runUntil call may step through before it reports failure.
constexpr double kLimitMs = 20000;
constexpr std::int64_t kFiveDigitIds = 10000;
// The server may hold its database locked, so the update waits up to five seconds for it instead
// of failing at once.
constexpr int kBusyMs = 5000;

// The local server numbers accounts from 1, and the search drops ids of fewer than five
// digits: the accounts made from here on are numbered from `next`.
void numberAccountsFrom(const std::filesystem::path& database, std::int64_t next) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &handle), SQLITE_OK);
  sqlite3_busy_timeout(handle, kBusyMs);
  // SQLite keeps the last number given out in seq, hence next - 1: with 10000 asked for, 9999 is
  // stored and the next account gets 10000. An UPDATE that matches no row also returns SQLITE_OK,
  // so the check of the new account's id in the fixture is what proves the numbering moved.
  const std::string update =
      "UPDATE sqlite_sequence SET seq = " + std::to_string(next - 1) + " WHERE name = 'accounts'";
  EXPECT_EQ(sqlite3_exec(handle, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(handle);
}

// Holds two players on one server: the game in the rig, and a bare peer whose account is the one
// to be found.
class FindAgentsWithServer : public ::testing::Test {
 protected:
  // The order matters: the start comes before the database is touched, and the numbering is moved
  // before the second account is made. The checks here are EXPECT because googletest's ASSERT
  // returns from the function, which a constructor does not allow.
  FindAgentsWithServer() {
    rig.start();
    numberAccountsFrom(rig.folder.path() / "records.db", kFiveDigitIds);
    EXPECT_TRUE(other.createAccount({{"name", "Kaito"}}).answered());
    EXPECT_GE(other.id(), kFiveDigitIds);
  }
  bool runUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kLimitMs; ran += AppRootRig::kStepMs) {
      if (reached()) return true;
      rig.run(AppRootRig::kStepMs);
    }
    // One last look, for a condition that the final step has brought about.
    return reached();
  }
  // Searches the open dialog's window and not the whole stage, so the same words elsewhere on the
  // screen do not count.
  bool dialogSays(const std::string& words) {
    return runUntil([&] {
      const ui::ToolTipWindow* window = openDialogWindow(rig);
      return window && platform::testing::showsText(*window, words);
    });
  }
  std::string overlayName() {
    return rig.root.scenes().overlay() ? rig.root.scenes().overlayName() : "";
  }
  // Opens the search with the id already given, waits for the question that names this id and
  // agrees to it. What follows, a profile or a refusal, is left to the test.
  void searchFor(std::int64_t id) {
    rig.game().showOverlay(overlays::kFindAgentsName, makeOverlayParams({{"allyId", std::to_string(id)}}));
    ASSERT_TRUE(runUntil([this] {
      // The name alone could match while the scenes are still busy, so idle is awaited too.
      return overlayName() == overlays::kFindAgentsName && rig.root.scenes().idle();
    }));
    rig.settle();
    ASSERT_TRUE(dialogSays(L(Search::kSearchQuestion, Json{{"id", id}})));
    ASSERT_TRUE(answerDialog(rig, "OK"));
  }

  ServedScreenRig rig;
  // Built from the rig's server and clock, so it must be declared after the rig and is destroyed
  // before it.
  vostrel::server_peer::SignedPeer other{server::testing::directSend(rig.gameServer),
                                        server::testing::kKey, rig.serverClock.peerClock(), 43};
};

TEST_F(FindAgentsWithServer, AnotherAccountsIdOpensItsProfile) {
  searchFor(other.id());
  ASSERT_TRUE(runUntil([this] { return overlayName() == overlays::kAgencyProfileName; }));
  rig.settle();
  ASSERT_EQ(rig.received("user", "getOther").size(), 1u);
  const auto* profile =
      dynamic_cast<overlays::AgencyProfileOverlay*>(rig.root.scenes().overlay());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->player()["id"], other.id());
  EXPECT_EQ(profile->player()["name"], "Kaito");
  EXPECT_FALSE(profile->allied());
  // The row for requesting an alliance belongs to a player who is not yet an ally.
  EXPECT_NE(profile->row(overlays::ProfileRow::Request), nullptr);
}

TEST_F(FindAgentsWithServer, AnIdOfNoAccountIsNotFound) {
  // The other account is the newest, so no account has a number this far above it. With 10000 the
  // search is for 11000, which still has five digits and is not dropped.
  searchFor(other.id() + 1000);
  EXPECT_TRUE(dialogSays(L(Search::kNotFoundText)));
  EXPECT_EQ(overlayName(), overlays::kFindAgentsName);
}

TEST_F(FindAgentsWithServer, TheOwnCodeHoldsTheAddressOfAPageTheServerAnswers) {
  rig.game().showOverlay(overlays::kFindAgentsName);
  ASSERT_TRUE(runUntil([this] { return overlayName() == overlays::kFindAgentsName; }));
  rig.settle();
  const std::int64_t own = rig.game().getPlayerId().first;
  const auto file = rig.folders.path(overlays::ownQrFileName(own), platform::Folder::Temporary);
  const std::optional<platform::Canvas> picture = platform::Canvas::readPng(*file);
  ASSERT_TRUE(picture);
  const std::string address = rig.game().getProfileUrl();
  const auto symbol = platform::device::encodeQr(address, platform::device::QrLevel::M);
  ASSERT_TRUE(symbol);
  // Encodes the address again and compares module by module, which needs no QR reader. Each module
  // is sampled at its middle, away from the edges: with 25 modules over 250 pixels, module 3 is
  // read at 7 * 250 / 50 = 35, the middle of pixels 30 to 39. A dark pixel must stand for a set
  // module.
  for (int my = 0; my < symbol->size; ++my) {
    for (int mx = 0; mx < symbol->size; ++mx) {
      const int px = (2 * mx + 1) * overlays::kOwnQrPixels / (2 * symbol->size);
      const int py = (2 * my + 1) * overlays::kOwnQrPixels / (2 * symbol->size);
      ASSERT_EQ(picture->pixel(px, py).r < 0.5, symbol->at(mx, my)) << mx << "," << my;
    }
  }
  const std::size_t mark = address.find("/profile.html?");
  ASSERT_NE(mark, std::string::npos);
  // The address is split as a browser would do it, with the query passed on without its question
  // mark. The check above guarantees that the mark is there.
  const server::HttpOut page = rig.gameServer.handle(
      {.method = "GET", .path = "/profile.html", .query = address.substr(address.find('?') + 1), .body = {}});
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("Agent Id: " + std::to_string(own)), std::string::npos);
}

}  // namespace
}  // namespace vostrel::app::testing
