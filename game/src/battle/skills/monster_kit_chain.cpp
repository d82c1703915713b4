#include "battle/skills/monster_kit_chain.hpp"

namespace vostrel::battle::skills::monster {
namespace {

constexpr int kHopMs = 500;   // one hop, and the pace of the hops
constexpr int kFadeMs = 250;  // the icon's fade once it has landed on the last link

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

void hopAlongChain(UnitPresenter& presenter, int fromId, const std::vector<Character*>& chain,
                   const ChainHop& hop, Completion gone) {
  const int icon = presenter.showTurningIcon(fromId, hop.icon, "", hop.turnMs);
  presenter.playSound(hop.cue, {});
  // All hops are handed over now, each on its own delay: the icon leaves from wherever the
  // hop before left it.
  int startMs = 0;
  for (std::size_t n = 0; n < chain.size(); ++n, startMs += kHopMs) {
    const bool cued = n + 1 < chain.size() || hop.cueOnLast;
    Completion landed;
    if (cued) landed = [&presenter, cue = hop.cue] { presenter.playSound(cue, {}); };
    presenter.hopIcon(icon, chain[n]->getId(), startMs, std::move(landed));
  }
  presenter.fadeOutIcon(icon, startMs, kFadeMs, std::move(gone));
}

void hopAlongChain(const MonsterRun& run, const std::vector<Character*>& chain,
                   const ChainHop& hop, Completion gone) {
  hopAlongChain(*run.presenter, run.source->getId(), chain, hop, std::move(gone));
}

}  // namespace vostrel::battle::skills::monster
