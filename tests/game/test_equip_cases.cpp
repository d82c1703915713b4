// The six equip cases as one table: who wears the item being equipped, whether the hero wears
// one of its kind and whether the touched slot holds an item decide what comes off first and
// whether the equip follows. The first case that applies wins, so the rows also pin the order.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "overlays/character/equip_cases.hpp"

namespace vostrel::overlays {
namespace {

constexpr int kHero = 10;
constexpr int kOther = 20;
constexpr int kEquipping = 100;  // the item being put on
constexpr int kSameKind = 200;   // what the hero wears of its kind
constexpr int kInSlot = 300;     // what the touched slot holds

ItemRecord item(int id, std::optional<int> wearer) {
  ItemRecord made;
  made.id = id;
  made.charId = wearer;
  return made;
}

struct EquipCaseRow {
  const char* name;
  std::optional<int> wearer;  // of the item being equipped
  bool sameKind;
  bool inSlot;
  EquipCase expected;
  std::optional<int> takenOff;  // the id the first request takes off the hero
  bool equip;
};

class EquipCases : public ::testing::TestWithParam<EquipCaseRow> {};

TEST_P(EquipCases, TheFirstCaseThatAppliesDecidesTheRequests) {
  const EquipCaseRow& row = GetParam();
  const std::optional<ItemRecord> sameKind =
      row.sameKind ? std::optional(item(kSameKind, kHero)) : std::nullopt;
  const std::optional<ItemRecord> inSlot =
      row.inSlot ? std::optional(item(kInSlot, kHero)) : std::nullopt;
  const EquipPlan plan = planEquip(item(kEquipping, row.wearer), kHero, sameKind, inSlot);
  EXPECT_EQ(plan.which, row.expected);
  EXPECT_EQ(plan.equip, row.equip);
  if (!row.takenOff) {
    EXPECT_FALSE(plan.takeOff) << "the equip goes out alone";
    return;
  }
  ASSERT_TRUE(plan.takeOff);
  EXPECT_EQ(plan.takeOff->id, row.takenOff);
  EXPECT_EQ(plan.takeOff->charId, kHero) << "it comes off the hero";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EquipCases,
    ::testing::Values(
        EquipCaseRow{"wornByTheHeroTakesItOff", kHero, false, false, EquipCase::TakeOffOwn,
                     kEquipping, false},
        EquipCaseRow{"wornByTheHeroWinsOverKindAndSlot", kHero, true, true, EquipCase::TakeOffOwn,
                     kEquipping, false},
        EquipCaseRow{"fromAnotherHeroSwapsTheKind", kOther, true, true,
                     EquipCase::SwapKindFromOther, kSameKind, true},
        EquipCaseRow{"fromAnotherHeroLeavesTheSlotsItem", kOther, false, true,
                     EquipCase::TakeFromOther, std::nullopt, true},
        EquipCaseRow{"fromAnotherHeroIntoAnEmptySlot", kOther, false, false,
                     EquipCase::TakeFromOther, std::nullopt, true},
        EquipCaseRow{"freeSwapsTheKindWhateverTheSlot", std::nullopt, true, true,
                     EquipCase::SwapKind, kSameKind, true},
        EquipCaseRow{"freeSwapsTheSlotsItem", std::nullopt, false, true, EquipCase::SwapSlot,
                     kInSlot, true},
        EquipCaseRow{"freeIntoAnEmptySlot", std::nullopt, false, false, EquipCase::PutOn,
                     std::nullopt, true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vostrel::overlays
