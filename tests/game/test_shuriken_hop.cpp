// One star (or snowball) hopping along a chain of units: over the drawn presenter the single
// icon leaves each link from where the last hop left it, lands on time, fades and goes, its
// completions once also when the icon, a token or the presenter is swept away; over a clocked
// recording presenter the skills hand over the pop, the hops and the fade and complete when
// their Parts say, the fire-and-forget star before its first landing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "attack_skill_fixture.hpp"
#include "battle/skills/attack_monster.hpp"
#include "battle/skills/monster_skill_kit.hpp"
#include "battle/view/display_presenter.hpp"
#include "core/random.hpp"
#include "platform/easing.hpp"
#include "support/capture.hpp"
#include "test_fx_effects_rig.hpp"

namespace vostrel::testing {
namespace {

using battle::UnitToken;

constexpr double kFrame = 1000.0 / 30;  // the stepped clock's frame
constexpr double kHopMs = 500, kFadeMs = 250, kTurnMs = 500;
constexpr long kScatter = 5;
constexpr int kNinja = 1;
constexpr std::array<int, 3> kLinks{2, 3, 4};
constexpr double kLastLandMs = kHopMs * kLinks.size(), kGoneMs = kLastLandMs + kFadeMs;

// The n-th hop (from 0) starts here, and the one before it lands.
double hopStartMs(std::size_t n) { return kHopMs * static_cast<double>(n); }

// Each landing in the frame due at its time, the fade's end likewise, each reported once.
void expectOnTime(const std::vector<double>& arrivals, const std::vector<double>& gone) {
  ASSERT_EQ(arrivals.size(), kLinks.size());
  for (std::size_t n = 0; n < kLinks.size(); ++n) {
    EXPECT_GE(arrivals[n], hopStartMs(n + 1) - 1e-6) << n;
    EXPECT_LE(arrivals[n], hopStartMs(n + 1) + kFrame + 1e-6) << n;
  }
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_GE(gone[0], kGoneMs - 1e-6);
  EXPECT_LE(gone[0], kGoneMs + kFrame + 1e-6);
}

// A ninja and three units on the stepped runtime, each with a token the presenter draws on.
struct HopRig : fx::testing::EffectsRig {
  HopRig() {
    presenter = std::make_unique<battle::DisplayPresenter>(
        battle::DisplayContext{.assets = assets,
                               .tweens = runtime.tweens(),
                               .timers = runtime.timers(),
                               .cosmetic = cosmetic},
        layer);
    presenter->addToken(kNinja, ninja);
    for (std::size_t n = 0; n < kLinks.size(); ++n) presenter->addToken(kLinks[n], *links[n]);
  }
  UnitToken& makeToken(double x, double y) {
    auto& t = runtime.stage().add<UnitToken>(
        battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(),
                                 .timers = runtime.timers(), .cosmetic = cosmetic},
        battle::UnitLooks{.charId = 3, .visualId = 3, .height = 0.7});
    t.render(nullptr, {});
    t.x = x;
    t.y = y;
    return t;
  }
  // Where a link's token stands, in the ninja's own coordinates.
  platform::Point spotOf(std::size_t n) const {
    return ninja.contentToLocal(links[n]->localToContent({0, 0}));
  }
  // Pops the star over the ninja (unless `handle` names another icon) and hands over the
  // three hops and the fade at once, as the chain skills do; gives the star.
  platform::Ref<platform::Group> fling(std::vector<double>& arrivals, std::vector<double>& gone,
                                       int handle = 0) {
    platform::Ref<platform::Group> star;
    if (handle == 0) {
      handle = presenter->showTurningIcon(kNinja, "fumaShuriken", "", kTurnMs);
      star = dynamic_cast<platform::Group*>(&ninja.child(ninja.numChildren() - 1));
    }
    for (std::size_t n = 0; n < kLinks.size(); ++n) {
      presenter->hopIcon(handle, kLinks[n], static_cast<int>(hopStartMs(n)),
                         [this, &arrivals] { arrivals.push_back(runtime.now()); });
    }
    presenter->fadeOutIcon(handle, static_cast<int>(kLastLandMs), static_cast<int>(kFadeMs),
                           [this, &gone] { gone.push_back(runtime.now()); });
    return star;
  }

  platform::testing::LogCapture quiet{"nothing"};  // the placeholders' WARN lines stay out
  Random cosmetic{3};
  UnitToken& ninja = makeToken(60, 200);
  std::array<UnitToken*, 3> links{&makeToken(180, 150), &makeToken(300, 230),
                                  &makeToken(420, 120)};
  std::unique_ptr<battle::DisplayPresenter> presenter;
};

struct Sample {
  double at;
  platform::Point where;
  double alpha, rotation;
};

// Within a millisecond of a landing: the frame that closes one hop and opens the next.
std::optional<Sample> sampleNear(const std::vector<Sample>& samples, double ms) {
  for (const Sample& s : samples) {
    if (std::abs(s.at - ms) < 1e-3) return s;
  }
  return std::nullopt;
}

double angleApart(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

TEST(ShurikenHop, OneStarHopsFromLinkToLinkOnTimeThenFadesAndGoes) {
  HopRig rig;
  const std::size_t ninjaParts = rig.ninja.numChildren();
  std::array<std::size_t, 3> linkParts{};
  for (std::size_t n = 0; n < kLinks.size(); ++n) linkParts[n] = rig.links[n]->numChildren();
  std::vector<double> arrivals, gone;
  const platform::Ref<platform::Group> star = rig.fling(arrivals, gone);
  ASSERT_TRUE(star);
  ASSERT_EQ(rig.ninja.numChildren(), ninjaParts + 1);

  std::vector<Sample> samples;
  while (rig.runtime.now() + kFrame < kGoneMs - kFrame / 2) {  // every frame before the end
    rig.runtime.stepFrames(1);
    // One star, riding on the ninja: nothing flies in the layer, nothing lands on the links.
    ASSERT_EQ(rig.layer.numChildren(), 0u) << rig.runtime.now();
    ASSERT_EQ(rig.ninja.numChildren(), ninjaParts + 1) << rig.runtime.now();
    for (std::size_t n = 0; n < kLinks.size(); ++n) {
      ASSERT_EQ(rig.links[n]->numChildren(), linkParts[n]) << rig.runtime.now();
    }
    ASSERT_TRUE(star) << rig.runtime.now();
    samples.push_back({rig.runtime.now(), {star->x, star->y}, star->alpha, star->rotation});
  }

  // Each landing is its link's spot off by whole points, at most five on either axis.
  std::vector<platform::Point> landings;
  for (std::size_t n = 0; n < kLinks.size(); ++n) {
    const std::optional<Sample> landing = sampleNear(samples, hopStartMs(n + 1));
    ASSERT_TRUE(landing) << n;
    const platform::Point spot = rig.spotOf(n);
    const double dx = landing->where.x - spot.x, dy = landing->where.y - spot.y;
    EXPECT_LE(std::abs(dx), kScatter + 1e-6) << n;
    EXPECT_LE(std::abs(dy), kScatter + 1e-6) << n;
    EXPECT_NEAR(dx, std::round(dx), 1e-6) << n;
    EXPECT_NEAR(dy, std::round(dy), 1e-6) << n;
    landings.push_back(landing->where);
  }
  // The first hop leaves from over the ninja.
  const double firstReach = std::hypot(landings[0].x, landings[0].y);
  EXPECT_LT(std::hypot(samples.front().where.x, samples.front().where.y), 0.1 * firstReach);
  // Every later hop runs from the last landing to the next, in-out cubic over 500 ms.
  for (const Sample& s : samples) {
    for (std::size_t n = 1; n < kLinks.size(); ++n) {
      const double start = hopStartMs(n);
      if (s.at <= start + 1 || s.at >= start + kHopMs - 1) continue;
      const double p = platform::easing::inOutCubic(s.at - start, kHopMs, 0, 1);
      const platform::Point& a = landings[n - 1];
      const platform::Point& b = landings[n];
      EXPECT_NEAR(s.where.x, a.x + p * (b.x - a.x), 1e-6) << s.at;
      EXPECT_NEAR(s.where.y, a.y + p * (b.y - a.y), 1e-6) << s.at;
    }
    // A full turn every 500 ms all the way; opaque until the last landing, then a 250 ms fade.
    EXPECT_LT(angleApart(s.rotation, 360 * std::fmod(s.at, kTurnMs) / kTurnMs), 1e-3) << s.at;
    const double fade = std::clamp((s.at - kLastLandMs) / kFadeMs, 0.0, 1.0);
    EXPECT_NEAR(s.alpha, 1 - fade, 1e-6) << s.at;
  }

  rig.runtime.advance(3 * kFrame);
  EXPECT_FALSE(star);
  EXPECT_EQ(rig.ninja.numChildren(), ninjaParts);
  expectOnTime(arrivals, gone);
}

TEST(ShurikenHop, HopsAndFadeCompleteOnceOnTimeWhateverIsSweptAway) {
  struct Case {
    const char* name;
    int handle;                                            // 0: the star popped for it
    std::function<void(HopRig&)> before;                   // before the hops are handed over
    std::function<void(HopRig&, platform::Group*)> midway;  // 700 ms in, during the second hop
    bool ninjaStays;
  };
  const Case cases[] = {
      {"nothing swept", 0, {}, {}, true},
      {"the ninja's token gone mid-hop", 0, {},
       [](HopRig& r, platform::Group*) { r.presenter->removeToken(kNinja, {}); }, false},
      {"a link's token gone before its hop", 0,
       [](HopRig& r) { r.presenter->removeToken(kLinks[1], {}); }, {}, true},
      {"the star swept away mid-hop", 0, {},
       [](HopRig&, platform::Group* star) { star->removeSelf(); }, true},
      {"an unknown icon", 77, {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HopRig rig;
    const std::size_t ninjaParts = rig.ninja.numChildren();
    if (c.before) c.before(rig);
    std::vector<double> arrivals, gone;
    const platform::Ref<platform::Group> star = rig.fling(arrivals, gone, c.handle);
    rig.runtime.advance(700);
    if (c.midway) c.midway(rig, star.get());
    rig.runtime.advance(3000);
    expectOnTime(arrivals, gone);
    EXPECT_FALSE(star);  // nothing of the star is left, whoever swept what
    EXPECT_EQ(rig.layer.numChildren(), 0u);
    if (c.ninjaStays) {
      EXPECT_EQ(rig.ninja.numChildren(), ninjaParts);
    }
  }
}

// The battle's screen gone mid-hop takes its presenter and what the completions would reach
// with it: the hops still to land and the fade report nothing.
TEST(ShurikenHop, APresenterGoneMidHopReportsNothingMore) {
  HopRig rig;
  std::vector<double> arrivals, gone;
  rig.fling(arrivals, gone, 0);
  rig.runtime.advance(700);
  ASSERT_EQ(arrivals.size(), 1u) << "the first hop landed at 500 ms";
  rig.presenter.reset();
  rig.runtime.advance(3000);
  EXPECT_EQ(arrivals.size(), 1u);
  EXPECT_TRUE(gone.empty());
}

// The skills' presenter: records every call, its hops, fades and pauses kept to a clock of its
// own, and the time of each cue.
class HopClock : public battle::RecordingUnitPresenter {
 public:
  explicit HopClock(ManualScheduler& scheduler)
      : RecordingUnitPresenter(scheduler), scheduler_(scheduler) {}

  void hopIcon(int handle, int toId, int delayMs, Completion arrived) override {
    RecordingUnitPresenter::hopIcon(handle, toId, delayMs, {});
    timers_.emplace(now + delayMs + static_cast<int>(kHopMs), std::move(arrived));
  }
  void fadeOutIcon(int handle, int delayMs, int ms, Completion gone) override {
    RecordingUnitPresenter::fadeOutIcon(handle, delayMs, ms, {});
    timers_.emplace(now + delayMs + ms, std::move(gone));
  }
  void pause(int ms, Completion done) override {
    RecordingUnitPresenter::pause(ms, {});
    timers_.emplace(now + ms, std::move(done));
  }
  void playSound(const std::string& cue, Completion done) override {
    cues.push_back({cue, now});
    RecordingUnitPresenter::playSound(cue, std::move(done));
  }
  // Runs the ticks and the timers in time order until nothing is left.
  void run() {
    for (;;) {
      scheduler_.settle();
      if (timers_.empty()) return;
      auto next = timers_.begin();
      now = next->first;
      Completion done = std::move(next->second);
      timers_.erase(next);
      done();
    }
  }

  struct Cue {
    std::string name;
    int at;
  };
  int now = 0;
  std::vector<Cue> cues;

 private:
  ManualScheduler& scheduler_;
  std::multimap<int, Completion> timers_;
};

struct ChainBench {
  explicit ChainBench(const std::vector<std::string>& rows) : world(rows) {}

  battle::Effect heroEffect(int id, int rank) const {
    platform::Json merged = heroes.at(id).spec;
    merged["id"] = id;
    merged["rank"] = rank;
    merged["values"] = heroAttackSkillRows()[std::to_string(id)]["values"];
    return battle::Effect::fromRecord(merged);
  }
  battle::Effect monsterEffect(int id) const {
    platform::Json merged = monsters.at(id).spec;
    merged["id"] = id;
    merged["rank"] = 1;
    return battle::Effect::fromRecord(merged);
  }
  // The first unit fires at the second; what the skill does is then played out to the end.
  void fire(const battle::skills::SkillTable& table, int id, battle::Effect effect) {
    Character& source = *world.owned.at(0);
    Character& target = *world.owned.at(1);
    battle::DamageEntry attack;
    attack.target = &target;
    attack.damage = 100;
    results.setOriginalDamage(attack);
    battle::SkillCall call{source, &target, {&target}, effect, results};
    table.at(id).apply(call, [this] {
      doneAt.push_back(presenter.now);
      cuesAtDone = presenter.cues.size();
    });
    presenter.run();
    world.settle();
  }
  // The units the skill's own entries aim at, in order.
  std::vector<int> hit() const {
    std::vector<int> out;
    for (std::size_t n = 1; n < results.damageList.size(); ++n) {
      out.push_back(results.damageList[n].target->getId());
    }
    return out;
  }

  UnitWorld world;
  HopClock presenter{world.scheduler};
  battle::skills::SkillTable heroes = battle::skills::attackHeroSkills({presenter});
  battle::skills::SkillTable monsters = battle::skills::attackMonsterSkills({presenter});
  battle::ActionResults results;
  std::vector<int> doneAt;
  std::size_t cuesAtDone = 0;
};

TEST(ShurikenHop, ChainSkillsHandOverOnePopHopsAndAFadeAndCompleteWhenTheirPartsSay) {
  namespace H = C::CHARACTERS::HEROES;
  struct Case {
    const char* name;
    std::vector<std::string> board;
    std::function<void(ChainBench&)> fire;
    std::string icon, cue;
    int turnMs;
    std::size_t links;
    bool cueOnLast;
    bool afterFade;  // completes once the icon has gone, else at once
  };
  const int shuriken = heroSkill(H::FUMA, 2);
  const int clanStar = battle::skills::monster::idOf(10792);
  const int frozen = battle::skills::monster::idOf(10962);
  const Case cases[] = {
      {"FUMA's shuriken at rank 3", {"SEEEE"},
       [shuriken](ChainBench& b) { b.fire(b.heroes, shuriken, b.heroEffect(shuriken, 3)); },
       "fumaShuriken", "playFumaShuriken", 500, 3, true, false},
      {"FUMA's shuriken on a lone foe", {"SE..."},
       [shuriken](ChainBench& b) { b.fire(b.heroes, shuriken, b.heroEffect(shuriken, 5)); },
       "fumaShuriken", "playFumaShuriken", 500, 1, true, false},
      {"the clan's shuriken, three links of four", {"EHHHH"},
       [clanStar](ChainBench& b) { b.fire(b.monsters, clanStar, b.monsterEffect(clanStar)); },
       "fumaShuriken", "playFumaShuriken", 500, 3, true, false},
      {"the snowball, three links of four", {"EHHHH"},
       [frozen](ChainBench& b) { b.fire(b.monsters, frozen, b.monsterEffect(frozen)); }, "snow",
       "playIcicleNeedle", 1500, 3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChainBench bench(c.board);
    c.fire(bench);
    ASSERT_EQ(bench.doneAt.size(), 1u);
    const std::vector<int> hit = bench.hit();
    ASSERT_EQ(hit.size(), c.links);

    // The pop over the acting unit, one hop per hit unit 500 ms apart, the fade at L x 500.
    const auto& calls = bench.presenter.calls;
    const std::string pop =
        "showTurningIcon 1 " + c.icon + "  " + std::to_string(c.turnMs) + " #1";
    std::vector<std::string> expected{pop, "playSound " + c.cue};
    for (std::size_t n = 0; n < hit.size(); ++n) {
      expected.push_back("hopIcon #1>" + std::to_string(hit[n]) + " +" +
                         std::to_string(500 * n));
    }
    expected.push_back("fadeOutIcon #1 +" + std::to_string(500 * hit.size()) + " 250");
    const auto first = std::find(calls.begin(), calls.end(), pop);
    const auto handed = static_cast<std::ptrdiff_t>(expected.size());
    ASSERT_GE(calls.end() - first, handed);
    EXPECT_EQ(std::vector<std::string>(first, first + handed), expected);
    for (const std::string& line : calls) {
      EXPECT_EQ(line.rfind("displayProjectile", 0), std::string::npos) << line;
      EXPECT_EQ(line.rfind("dismissIcon", 0), std::string::npos) << line;
    }

    // The cue at the pop, then at each landing (but the last, for the snowball).
    std::vector<int> cueTimes;
    for (const auto& cue : bench.presenter.cues) {
      if (cue.name == c.cue) cueTimes.push_back(cue.at);
    }
    std::vector<int> expectedTimes{0};
    for (std::size_t n = 1; n <= hit.size(); ++n) {
      if (n < hit.size() || c.cueOnLast) expectedTimes.push_back(static_cast<int>(500 * n));
    }
    EXPECT_EQ(cueTimes, expectedTimes);

    const int goneAt = static_cast<int>(500 * hit.size() + 250);
    if (c.afterFade) {
      EXPECT_EQ(bench.doneAt[0], goneAt);  // the hold waits for the fade
      EXPECT_TRUE(bench.world.owned.at(1)->is(battle::Status::Hold));
    } else {
      // At once: before the first landing's cue.
      EXPECT_EQ(bench.doneAt[0], 0);
      EXPECT_EQ(bench.cuesAtDone, 1u);
    }
  }
}

}  // namespace
}  // namespace vostrel::testing
