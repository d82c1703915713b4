#pragma once
// A small world of agents and items for the model's tests: a few character templates (a melee
// hero with one base slot and blades, its alternate form, a ranged hero with guns, an
// unreleased one), items of each kind that matters (head, body, misc, gun, materials, a
// facility, recipes, weather conditions and a badge), a 100-level experience table whose
// step l is 10 x l, the rank costs, a skills table, and English texts for one hero.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "data/game_tables.hpp"
#include "data/spec_master.hpp"
#include "model/characters.hpp"
#include "model/equipment.hpp"
#include "model/inventory.hpp"
#include "model/player_record.hpp"
#include "model/roster.hpp"
#include "platform/events.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/http.hpp"
#include "platform/timer.hpp"
#include "services/server_client/client.hpp"
#include "services/server_client/synctime.hpp"
#include "support/capture.hpp"
#include "offline_client_rig.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {

inline constexpr int kMelee = 10;      // one base slot, may wear blades
inline constexpr int kAlternate = 12;  // kMelee's form 2
inline constexpr int kRanged = 20;     // no base slot, may wear guns
inline constexpr int kUnreleased = 30;

inline constexpr int kHeadItem = 1;
inline constexpr int kBodyItem = 2;
inline constexpr int kMiscItem = 3;
inline constexpr int kGunItem = 4;
inline constexpr int kMaterial = 5;
inline constexpr int kCraftedHead = 6;  // base {5, 5, -201, 0, 0}, workshop rank 2
inline constexpr int kFacility = 7;
inline constexpr int kFacilityUp = 8;   // a facility made of the facility
inline constexpr int kMaterialUp = 9;   // a material made of the material
inline constexpr int kBladeItem = 11;
inline constexpr int kRain = -201;
inline constexpr int kDay = -300;
inline constexpr int kBadge = -1000;

class FixtureSkills final : public SkillRegistry {
 public:
  const platform::Json* specOf(int skillId) const override {
    return skillId == kRegistered ? &spec_ : nullptr;
  }
  static constexpr int kRegistered = 102;

 private:
  platform::Json spec_{{"values", {1, 2, 3, 4, 5}}, {"fromRegistry", true}};
};

class AgentsFixture : public ::testing::Test, protected OfflineClientRig {
 protected:
  AgentsFixture() {
    put("spec/characters.json", R"({
      "0": {"attack": [100, 199], "defense": [100, 199], "speed": [100, 199], "health": [100, 199]},
      "10": {"baseSlots": 1, "specialSlots": [12, 0, 0], "attack": [10, 109], "defense": [0, 99],
             "speed": [5, 5], "health": [100, 298], "skills": [101, 102, 0, 0, 0],
             "leader": 201, "headAbilityId": 3, "xpBase": 140},
      "12": {"parentId": 10, "baseSlots": 1, "specialSlots": [12, 0, 0], "attack": [50, 149]},
      "20": {"ranged": true, "baseSlots": 0, "specialSlots": [11, 0, 0]},
      "30": {"released": false}
    })");
    put("spec/items.json", R"({
      "1": {"kind": 2, "attack": 5, "range": 1, "size": 10, "boostBonuses": [1, 0, 2],
            "boostPenalties": [0, 3, 0]},
      "2": {"kind": 5, "defense": 3, "size": 20},
      "3": {"kind": 1, "speed": 1, "size": 1},
      "4": {"kind": 11, "attack": 7, "range": 2, "size": 5},
      "5": {"kind": 0, "size": 1},
      "6": {"kind": 2, "base": [5, 5, -201, 0, 0], "price": 1001,
            "shopRequirements": {"garage": 2}},
      "7": {"kind": 99},
      "8": {"kind": 99, "base": [7, 0, 0, 0, 0]},
      "9": {"kind": 0, "base": [5, 0, 0, 0, 0]},
      "11": {"kind": 12, "attack": 2},
      "-201": {"kind": 0},
      "-300": {"kind": 0},
      "-1000": {"kind": 0}
    })");
    std::string xp = "[";
    for (int l = 1; l <= 100; ++l) xp += (l > 1 ? "," : "") + std::to_string(10 * l);
    put("spec/xpTable.json", xp + "]");
    put("spec/agencyRank.json", "[0, 1000, 2000, 3000]");
    put("spec/skills.json", R"({"101": {"values": [10, 20, 30, 40, 50]}, "201": {"kind": 1}})");
    i18n::useLanguage(i18n::texts(), "en",
                      platform::Json{{"Name:10", "Goicci"},
                                     {"ChooseQuote:A:10", "Ready."},
                                     {"FailQuote:B:10", "Not again."},
                                     {"SkillName:101", "Slash"},
                                     {"SkillDescription:101", "Deals %(val)d at rank %(rank)d"}});
  }
  ~AgentsFixture() override { i18n::texts().setLocaleData(platform::Json(), "en"); }

  void put(const std::string& name, const std::string& text) {
    const auto file = tree.folders().base(platform::Folder::Resource) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // Owns the agents with these bases ({charId, ...} as the record stores them).
  void own(const std::vector<platform::Json>& bases) {
    player.edit([&](platform::Json& record) {
      for (const platform::Json& base : bases)
        record["characters"][std::to_string(base.at("charId").get<int>())] = base;
    });
  }
  static platform::Json agent(int charId, platform::Json items = platform::Json::array()) {
    return {{"charId", charId}, {"xp", 0},         {"sp", 0},
            {"skillRanks", {0, 0, 0, 0, 0}}, {"slots", 0}, {"items", std::move(items)}};
  }
  void stock(const platform::Json& list) {
    player.edit([&](platform::Json& record) { record["items"]["inventory"] = list; });
  }
  platform::Json inventoryJson() const { return player.player()["items"]["inventory"]; }

  SpecMaster spec{tree.folders()};
  data::GameTables tables{spec};
  PlayerRecord player{{.tables = tables, .client = client}};
  FixtureSkills registry;
  std::vector<std::string> alerts;
  CharacterBuilder builder{{.tables = tables,
                            .skillTable = [this](int id) -> platform::Json {
                              const platform::Json all = spec.get("skills");
                              const auto it = all.find(std::to_string(id));
                              return it == all.end() ? platform::Json() : *it;
                            },
                            .registry = &registry,
                            .alert = [this](const std::string& text) { alerts.push_back(text); }}};
  // The server requests the parts send, answered by the test.
  struct Sent {
    std::string service, action;
    platform::Json payload;
    RequestCompletion done;
  };
  std::vector<Sent> sent;
  ServerRequest request = [this](const std::string& service, const std::string& action,
                                 const platform::Json& payload, RequestCompletion done) {
    sent.push_back({service, action, payload, std::move(done)});
  };
  Roster roster{{.player = player, .builder = builder, .request = request,
                 .alert = [this](const std::string& text) { alerts.push_back(text); }}};
  HeldWeather weather;
  Inventory inventory{{.player = player, .tables = tables, .weather = [this] { return weather; }}};
  Equipment equipment{roster, inventory};
};

}  // namespace vostrel::testing
