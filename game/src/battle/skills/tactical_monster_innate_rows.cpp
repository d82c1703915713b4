// The monsters' innate traits, one row per monster: {monster, base, statuses, logs}. Each status
// is lasting unless marked Plain; a base (a unit kind or another monster's row) is applied first.
#include "battle/skills/tactical_monster_innate.hpp"
#include "core/defines_core.hpp"

namespace vostrel::battle::skills::monster {

namespace {

namespace K = C::CHARACTERS::KINDS;
using S = Status;
// Lets a row write just `Plain` beside a status. A status without it takes the default of
// InnateStatus, Lasting.
constexpr InnateOptions Plain = InnateOptions::Plain;

}  // namespace

// The vector is built on the first call and lives until the program ends, so the returned span
// stays valid. innateSkills copies the rows of each chain, so the entries it registers do not
// point back into this table.
std::span<const InnateRow> innateRows() {
  // A base is looked up among the monsters first and among the unit kinds second, so a monster id
  // equal to a kind's number would hide that kind. The order of rows does not matter for this:
  // 10910 starts from 10920, which is listed after it. For 10830 the chain is 10830, 10040, and
  // statuses are made from the root: ExtremesResistant and ElectricResistant, then SonarVision and
  // Confuse. A row with no statuses, such as 10660, gives just what its base gives. The log flag
  // counts for the whole chain, so a row based on 10010 would log its runs too.
  static const std::vector<InnateRow> kRows{
      {10010, K::HUMAN, {{S::UsesTechnology}}, true},
      {10020,
       K::ARTIFICIAL,
       {{S::Curse}, {S::FireWeak}, {S::Explosive}, {S::PsychicResistant}},
       true},
      {10040, kNoInnateBase, {{S::ExtremesResistant}, {S::ElectricResistant}}},
      {10050, kNoInnateBase, {{S::IronMind}, {S::NightVision}}},
      {10070, 10050, {{S::FireResistant}, {S::IceWeak}}},
      {10080, kNoInnateBase, {{S::NightVision}}},
      {10160,
       kNoInnateBase,
       {{S::Flying}, {S::Evading}, {S::Immaterial}, {S::PsychicWeak}, {S::ExtremesImmune}}},
      {10170, 10160, {{S::ElectricResistant}}},
      {10190, kNoInnateBase, {{S::NightVision, Plain}, {S::PsychicWeak}, {S::ExtremesResistant}}},
      {10200, 10190, {{S::Flying}}},
      {10220, kNoInnateBase, {{S::Evading}, {S::UsesTechnology}}},
      {10240, kNoInnateBase, {{S::Flying}, {S::Evading}}},
      {10250,
       kNoInnateBase,
       {{S::ElectricResistant}, {S::SonicResistant}, {S::IceWeak}, {S::FireWeak}}},
      {10300, K::UNDEAD, {{S::UsesOccult}, {S::Immaterial}, {S::Flying}, {S::PsychicWeak}}},
      {10320, kNoInnateBase, {{S::Evading}, {S::NightVision}}},
      {10380, K::UNDEAD, {{S::UsesOccult}, {S::Evading}, {S::PsychicWeak}}},
      {10470, 10050, {{S::IceResistant}, {S::FireWeak}}},
      {10480,
       kNoInnateBase,
       {{S::ElectricWeak}, {S::ExtremesWeak}, {S::OrganicResistant}, {S::Brawler}}},
      {10520, K::UNDEAD, {{S::FireWeak}, {S::IronMind}}},
      {10550, K::UNDEAD, {{S::SonarVision}, {S::FireImmune}, {S::IceWeak}, {S::SonicWeak}}},
      {10650, kNoInnateBase, {{S::SonarVision}, {S::AcidResistant}, {S::ElectricWeak}}},
      {10660, K::HUMAN, {}},
      {10740, K::HUMAN, {{S::Evading}}},
      {10780, K::HUMAN, {{S::UsesTechnology, Plain}, {S::NightVision, Plain}, {S::Brawler, Plain}}},
      {10790, K::HUMAN, {{S::Evading}}},
      {10800, kNoInnateBase, {{S::SonarVision}, {S::SonicWeak}, {S::Flying}}},
      {10810, 10800, {{S::FireResistant}, {S::SonicWeak}, {S::IceWeak}}},
      {10820, 10220, {{S::ElectricResistant}}},
      {10830, 10040, {{S::SonarVision}, {S::Confuse}}},
      {10860,
       K::HUMAN,
       {{S::UsesTechnology, Plain},
        {S::NightVision, Plain},
        {S::ExtremesResistant, Plain},
        {S::Brawler, Plain}}},
      {10870,
       K::HUMAN,
       {{S::UsesTechnology, Plain},
        {S::ExtremesResistant, Plain},
        {S::FireResistant, Plain},
        {S::Brawler, Plain}}},
      {10880, K::HUMAN, {{S::ColdResistant}, {S::UsesTechnology}}},
      {10890, kNoInnateBase, {{S::Evading}, {S::UsesTechnology}, {S::ColdResistant}}},
      {10900, kNoInnateBase, {{S::ElectricResistant}, {S::FireWeak}, {S::ColdResistant}}},
      {10910, 10920, {{S::ElectricResistant}}},
      {10920, kNoInnateBase, {{S::ColdResistant}}},
      {10930,
       kNoInnateBase,
       {{S::ElectricResistant}, {S::FireWeak}, {S::ColdResistant}, {S::Immovable}, {S::Hold}}},
      {10950,
       K::HUMAN,
       {{S::UsesTechnology, Plain},
        {S::ExtremesResistant, Plain},
        {S::IceResistant, Plain},
        {S::Brawler, Plain}}},
      {10960, K::ARTIFICIAL, {{S::IceResistant}, {S::ColdResistant}, {S::ElectricWeak}}},
      {11110, kNoInnateBase, {{S::Evading}, {S::NightVision}}},
      {11280, K::ARTIFICIAL, {{S::IceWeak}}},
  };
  // The span views the static vector and owns nothing. The vector must therefore stay static and
  // unchanged, since innateSkills holds pointers to its rows while it resolves the chains.
  return kRows;
}

}  // namespace vostrel::battle::skills::monster
