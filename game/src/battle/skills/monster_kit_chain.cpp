#include "battle/skills/monster_kit_chain.hpp"

namespace vostrel::battle::skills::monster {
namespace {

constexpr int kFlightMs = 500;

}  // namespace

std::vector<Character*> chainFrom(const Character& source, Character& start, std::size_t links) {
  std::vector<Character*> chain{&start};
  searchZocCharacter(source, start, chain);
  if (chain.size() > links) chain.resize(links);
  return chain;
}

void stageChain(const MonsterRun& run, const std::vector<Character*>& chain, Completion next) {
  std::vector<int> staged;
  staged.reserve(chain.size());
  for (const Character* unit : chain) staged.push_back(unit->getId());
  run.presenter->putOnStage(run.source->getId(), staged, std::move(next));
}

void hopAlongChain(const MonsterRun& run, const std::vector<Character*>& chain,
                   const ChainHop& hop, Completion gone) {
  UnitPresenter* presenter = run.presenter;
  const int from = run.source->getId();
  const int icon = presenter->showTurningIcon(from, hop.icon, "", hop.turnMs);
  presenter->playSound(hop.cue, {});
  if (chain.empty()) {
    presenter->dismissIcon(icon, std::move(gone));
    return;
  }
  const ProjectileCue flight{.image = hop.icon, .turnDegrees = hop.flightTurnDegrees,
                             .ms = kFlightMs};
  for (std::size_t n = 0; n < chain.size(); ++n) {
    const bool last = n + 1 == chain.size();
    const int to = chain[n]->getId();
    presenter->pause(static_cast<int>(n) * kFlightMs, [presenter, from, to, flight, hop, last,
                                                       icon, gone] {
      presenter->displayProjectile(from, to, flight, [presenter, hop, last, icon, gone] {
        if (!last || hop.cueOnLast) presenter->playSound(hop.cue, {});
        if (last) presenter->dismissIcon(icon, gone);
      });
    });
  }
}

}  // namespace vostrel::battle::skills::monster
