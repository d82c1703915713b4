/*
 * Draws the mission info card and runs it as a chain of one-shot timers over one shared state. The
 * card group, the shield and the TV effect go up at once; the next frame opens the band, 300 ms
 * later the texts and the tap marker are built, and 1500 ms after that touches begin to count. A
 * touch's end then fades the card out and runs the caller's completion as the last step. Every
 * timer is tied to the look owner's watch, so cancelAll stops the chain wherever it stands and the
 * completion does not run.
 */
#include "battle/view/mission_info_card.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/post_effects.hpp"
#include "fx/tap_to_continue.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/easing.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;
namespace easing = platform::easing;

constexpr double kBandWidth = 280;
constexpr double kBandAlpha = 0.5;
// The band's XScale runs 0.01, 1.05, 1: with a width of 280 it opens from a sliver of 2.8 to 294
// and settles at 280.
constexpr double kBandFrom = 0.01;
constexpr double kBandOvershoot = 1.05;
constexpr double kCloseGrow = 1.5;
constexpr double kMarkerTilt = -10;
constexpr double kMarkerInset = 60;
constexpr double kIconSize = 25;
constexpr double kIconStep = 50;
constexpr double kNoteDrop = 12;
constexpr double kMoonSize = 24;
constexpr double kHintWidth = 240;
constexpr std::array<const char*, 4> kBoostNames{"attack", "defense", "health", "speed"};

// Rows of the card, from the top of the screen.
constexpr double kNameY = 24, kObjectiveY = 52, kTypeY = 92, kSubY = 124, kHeadingY = 150;
constexpr double kIconsY = 174, kWeatherY = 202, kLineStep = 26, kMoonY = 290;

// Shared by the card, its timers and, weakly, the shield's callback. The display objects are held
// as Refs and tested before use, since the scene can remove them between two steps. listening
// opens the card to touches; closing, once set, stays set, so the card closes at most once.
struct CardState {
  MissionInfoUses uses;
  Completion closed;
  platform::Ref<platform::Group> card{};
  platform::Ref<platform::Group> texts{};
  platform::Ref<platform::Group> marker{};
  platform::Ref<fx::PostEffect> tv{};
  bool listening = false;
  bool closing = false;
};

platform::Text& addText(platform::Group& parent, const std::string& text, double size, double x,
                        double y, ColorValue color = colors::yellow, bool calculator = true) {
  // The font is picked by the last argument: the calculator face unless the caller passes false.
  platform::Text& shown = parent.add<platform::Text>(platform::TextOptions{
      .text = text,
      .font = std::string(calculator ? fonts().calculator : fonts().text),
      .fontSize = size});
  shown.x = x;
  shown.y = y;
  shown.setFillColor(hexColor(color));
  return shown;
}

void addObjective(platform::Group& texts, double centreX, const MissionInfoFacts& facts) {
  constexpr double kObjectiveSize = 36, kTypeSize = 45, kSubSize = 20, kHintSize = 16;
  addText(texts, "Objective", kObjectiveSize, centreX, kObjectiveY);
  const ObjectiveLines lines = objectiveLines(facts.objective, facts.waveLast);
  addText(texts, lines.type, kTypeSize, centreX, kTypeY);
  // Only a puzzle's line takes the path below: smaller, wrapped at 240 and left-aligned, because a
  // hint can be a whole sentence.
  if (!lines.hint) {
    addText(texts, lines.sub, kSubSize, centreX, kSubY);
    return;
  }
  platform::Text& hint = addText(texts, lines.sub, kHintSize, centreX, kSubY);
  hint.setWrapWidth(kHintWidth);
  hint.setAlign(platform::TextAlign::Left);
}

void addBoosts(const MissionInfoUses& uses, platform::Group& texts, double centreX,
               const BoostCounts& counts) {
  constexpr double kHeadingSize = 16, kCountSize = 12;
  addText(texts, L("mission tactical boosts"), kHeadingSize, centreX, kHeadingY);
  // From here the index k is a place on the card, not a kind. kCardBoostOrder leads back to the
  // kind: k = 2 gives kind 4, and kBoostNames[3] is "speed".
  const std::array<int, 4> shown = inCardOrder(counts);
  for (std::size_t k = 0; k < shown.size(); ++k) {
    // Counts can be zero or negative when the stage takes boosts away. Such a boost gets the
    // "-white" picture tinted grey, and its number is still written, also in grey.
    const bool none = shown[k] < 1;
    const std::string name = std::string("boost-") +
                             kBoostNames[static_cast<std::size_t>(kCardBoostOrder[k] - 1)] +
                             (none ? "-white" : "");
    // Spreads four icons evenly about the centre: offsets -75, -25, 25 and 75. The icon then sits
    // half its size to the left of that point and the count half a size to the right.
    const double x = centreX + (static_cast<double>(k) - 1.5) * kIconStep;
    platform::Image& icon =
        uses.effects.assets().newImage(texts, assets::AssetClass::Icons, name, kIconSize, kIconSize);
    icon.x = x - kIconSize / 2;
    icon.y = kIconsY;
    if (none) icon.setFillColor(hexColor(colors::grey));
    addText(texts, std::to_string(shown[k]), kCountSize, x + kIconSize / 2, kIconsY,
            none ? colors::grey : colors::white);
  }
}

void addConditions(const MissionInfoUses& uses, platform::Group& texts, double centreX,
                   const platform::Json& spec) {
  constexpr double kLineSize = 14, kNoteSize = 12, kMoonTextSize = 16;
  double y = kWeatherY;
  // The three lines stand at 202, 228 and 254, each note 12 below its line. The step stays 26 with
  // or without a note, so the rows never shift and the last note, at 266, ends above the moon's
  // row at 290.
  for (const ConditionLine& line : {weatherLine(spec), windLine(spec), temperatureLine(spec)}) {
    addText(texts, line.text, kLineSize, centreX, y);
    if (!line.note.empty()) addText(texts, line.note, kNoteSize, centreX, y + kNoteDrop, colors::orangeRed);
    y += kLineStep;
  }
  const MoonLine moon = moonLine(spec);
  platform::Text& label = addText(texts, moon.text, kMoonTextSize, centreX, kMoonY);
  platform::Image& picture = uses.effects.assets().newImage(texts, assets::AssetClass::Moon, moon.picture,
                                                            kMoonSize, kMoonSize);
  // Placed from the label's measured width, so the text has to exist first; a longer label pushes
  // the picture further right.
  picture.x = centreX + label.width() / 2 + kMoonSize;
  picture.y = kMoonY;
  picture.setFillColor(hexColor(colors::yellow));
}

void openBand(const MissionInfoUses& uses, platform::Group& card) {
  const platform::Bounds screen = uses.effects.screen();
  platform::Group& band = card.add<platform::Group>();
  // The group sits at the screen's centre with its pictures at its own origin, so scaling XScale
  // opens the band to both sides equally.
  band.x = screen.centre().x;
  band.y = screen.centre().y;
  platform::Rect& shade = band.add<platform::Rect>(kBandWidth, screen.height());
  shade.setFillColor(platform::Color::black());
  shade.alpha = kBandAlpha;
  platform::Image& back = uses.effects.assets().newImage(band, assets::AssetClass::Base, "phaseBannerBack",
                                                         kBandWidth, screen.height());
  back.alpha = kBandAlpha;
  band.xScale = kBandFrom;
  platform::Tweens& tweens = uses.effects.runtime().tweens();
  tweens.to(band, {{Property::XScale, kBandOvershoot}}, {.time = kInfoBandOpenMs, .easing = easing::outQuad});
  // Delayed by the opening's full time, so the two tweens on XScale follow each other instead of
  // competing.
  tweens.to(band, {{Property::XScale, 1}}, {.time = kInfoBandSettleMs, .delay = kInfoBandOpenMs});
}

void close(const std::shared_ptr<CardState>& state) {
  // Both flags change before anything else happens, so a second touch during the 320 ms fade finds
  // listening false and starts nothing.
  if (!state->listening || state->closing) return;
  state->listening = false;
  state->closing = true;
  if (state->uses.hideAds) state->uses.hideAds();
  platform::Tweens& tweens = state->uses.effects.runtime().tweens();
  for (platform::Group* grown : {state->texts.get(), state->marker.get()}) {
    if (!grown) continue;
    tweens.to(*grown, {{Property::XScale, kCloseGrow}, {Property::YScale, kCloseGrow}, {Property::Alpha, 0}},
              {.time = kInfoCloseMs});
  }
  if (platform::Group* card = state->card.get()) tweens.to(*card, {{Property::Alpha, 0}}, {.time = kInfoCloseMs});
  // The clean-up waits for the fades. The captured state keeps the completion and the uses alive
  // even after the card, which also holds the state, has been removed; closed comes last so that
  // the caller finds the effect, shield and card already gone.
  state->uses.effects.runtime().timers().start(
      kInfoCloseMs,
      [state](const platform::TimerEvent&) {
        if (fx::PostEffect* tv = state->tv.get()) fx::endPostEffect(*tv);
        if (state->uses.hideAds) state->uses.hideAds();
        state->uses.ui.hideShield({.name = kMissionInfoShield, .time = 0});
        if (platform::Group* card = state->card.get()) card->removeSelf();
        state->closed();
      },
      1, state->uses.owner.watch());
}

// The press plays the click and the release closes the card. Touches before listening are
// swallowed without effect, but a press begun earlier and released after listening starts does
// close it, without a click.
void onTouch(const std::shared_ptr<CardState>& state, const ui::ShieldEvent& event) {
  const auto* touch = std::get_if<platform::TouchEvent>(&event);
  if (!touch || !state->listening) return;
  if (touch->phase == platform::TouchPhase::Began) state->uses.ui.services().audio.playClick();
  if (touch->phase == platform::TouchPhase::Ended) close(state);
}

// The texts, then the marker and the listening.
void showTexts(const std::shared_ptr<CardState>& state, const MissionInfoFacts& facts,
               const BoostCounts& counts) {
  const MissionInfoUses& uses = state->uses;
  platform::Group* card = state->card.get();
  // With the card gone nothing is built and the listening timer is never started.
  if (!card) return;
  const platform::Bounds screen = uses.effects.screen();
  const double centreX = screen.centre().x;
  platform::Tweens& tweens = uses.effects.runtime().tweens();

  platform::Group& texts = card->add<platform::Group>();
  state->texts = texts;
  constexpr double kNameSize = 20;
  // A mission with a ghost agent's name shows its title in the text font, the others in the
  // calculator font.
  addText(texts, facts.missionName, kNameSize, centreX, kNameY, colors::yellow,
          facts.ghostAgentName.empty());
  addObjective(texts, centreX, facts);
  addBoosts(uses, texts, centreX, counts);
  addConditions(uses, texts, centreX, facts.weatherSpec);
  texts.alpha = 0;
  tweens.to(texts, {{Property::Alpha, 1}}, {.time = kInfoTextsFadeMs});

  platform::Group& marker = card->add<platform::Group>();
  state->marker = marker;
  // Without a kit the marker group stays empty, yet the timing and the closing touch work just the
  // same.
  if (uses.kit) fx::tapToContinue(uses.effects, *uses.kit, marker, uses.cosmetic);
  marker.x = screen.xMax - kMarkerInset;
  marker.y = screen.yMax - kMarkerInset / 2;
  marker.rotation = kMarkerTilt;
  marker.alpha = 0;
  tweens.to(marker, {{Property::Alpha, 1}}, {.time = kInfoMarkerFadeMs, .delay = kInfoMarkerDelayMs});
  platform::Timers& timers = uses.effects.runtime().timers();
  // 1500 ms is the marker's delay plus its fade, so touches count from the moment the marker is
  // fully visible.
  timers.start(
      kInfoListenAfterMs,
      [state](const platform::TimerEvent&) {
        if (state->closing) return;
        state->listening = true;
        state->uses.effects.runtime().timers().start(
            kInfoHideAdsAfterMs,
            [state](const platform::TimerEvent&) {
              // Skipped once closing has begun, because close makes its own hideAds calls.
              if (state->uses.hideAds && !state->closing) state->uses.hideAds();
            },
            1, state->uses.owner.watch());
      },
      1, uses.owner.watch());
}

}  // namespace

// Returns at once, with the boost counts already worked out and the card still empty. The objects
// that uses refers to must outlive the card, as the state keeps only references to them. The card
// removes itself before closed runs, so the returned group pointer is not for use after that.
MissionInfoCard renderMissionInfo(const MissionInfoUses& uses, const MissionInfoFacts& facts,
                                  Completion closed) {
  auto state = std::make_shared<CardState>(CardState{.uses = uses, .closed = std::move(closed)});
  platform::Group& card = uses.owner.keep(uses.layer.add<platform::Group>());
  state->card = card;
  std::weak_ptr<CardState> weak = state;
  // The shield takes touches from the start, before there is anything to read. It holds the state
  // weakly, so the callback does not prolong the state's life and does nothing once the state is
  // gone.
  uses.ui.showShield(&card, {.name = kMissionInfoShield,
                             .onTouch = [weak](const ui::ShieldEvent& event) {
                               if (auto held = weak.lock()) onTouch(held, event);
                             },
                             .time = 0});
  state->tv = uses.owner.keepEffect(fx::startTVPostEffect(uses.effects, &uses.base));

  const BoostCounts counts = missionBoostCounts(facts.stageBoosts, facts.timeBoosts);
  // The lighting and the band wait for the next frame, when the units stand where they will.
  uses.effects.runtime().timers().start(
      0,
      [state, facts, counts](const platform::TimerEvent&) {
        // Runs before the card is tested, so the lighting is refreshed even if the card has been
        // removed in the meantime.
        if (state->uses.refreshLighting) state->uses.refreshLighting();
        platform::Group* shown = state->card.get();
        if (!shown) return;
        openBand(state->uses, *shown);
        state->uses.effects.runtime().timers().start(
            kInfoBandOpenMs + kInfoBandSettleMs,
            [state, facts, counts](const platform::TimerEvent&) { showTexts(state, facts, counts); }, 1,
            state->uses.owner.watch());
      },
      1, uses.owner.watch());
  // The card keeps its own state alive for as long as it is shown.
  card.userData = state;
  return MissionInfoCard{.initialBoosts = counts, .group = &card};
}

}  // namespace vostrel::battle
