#pragma once
// Where the three command menus differ in the frame they share: one row of values per menu,
// read by the frame as it builds. What a menu adds of its own lies in its subclass.
#include <string_view>

namespace vostrel::overlays {

enum class MenuKind { Attack, Assist, Focus };
// The banner's cut-in portraits: the hero at the left and the target mirrored at the right,
// or the hero alone, centred, sliding down from above.
enum class MenuPortraits { HeroAndTarget, HeroAlone };
// The main action button's endless motion besides its size pulse.
enum class MenuIdle { Turn, Rock, PulseOnly };
// The right-hand button of the row and what its bar holds.
enum class MenuRightButton { Interactions, InteractionsWithUse, Items };

struct MenuVariant {
  MenuKind kind;
  std::string_view name;        // the overlay's name
  std::string_view headerIcon;  // the action header's icon (class "icons")
  std::string_view title;       // the action header's name, shown without the text lookup
  bool neon;                    // the header, the rays and the cancel button flicker
  bool calculatorFont;          // the "No Support" text and the tool tips (else the text font)
  MenuPortraits portraits;
  bool targetHpAsPercent;       // the target's HP text is "%3d%%"
  bool boostsAgainstTarget;     // the total-boost panel counts the target's combo boosts
  std::string_view boostTip;    // the total-boost panel's tool tip
  double boostTipWidth, boostTipHeight;
  bool boostTipCentred;
  std::string_view help;        // the help strip's line; empty: the menu gives it
  MenuIdle idle;
  bool forecastAtPress;         // the main action asks the board-damage forecast again
  MenuRightButton right;
  bool cancelCueOnDoCancel;     // doCancel plays the cancel cue first
  bool restoresMusic;           // every exit unmuffles the music; else all but a hand-over's
};

inline constexpr MenuVariant kAttackVariant{
    .kind = MenuKind::Attack,
    .name = "missionMenuAttack",
    .headerIcon = "attack-button",
    .title = "Attack",
    .neon = true,
    .calculatorFont = false,
    .portraits = MenuPortraits::HeroAndTarget,
    .targetHpAsPercent = true,
    .boostsAgainstTarget = true,
    .boostTip = "Total boosts for attacking in this situation. Includes leader, support, items, "
                "and combo boost bonuses",
    .boostTipWidth = 200,
    .boostTipHeight = 75,
    .boostTipCentred = false,
    .help = "",
    .idle = MenuIdle::Turn,
    .forecastAtPress = false,
    .right = MenuRightButton::Interactions,
    .cancelCueOnDoCancel = false,
    .restoresMusic = false};

inline constexpr MenuVariant kAssistVariant{
    .kind = MenuKind::Assist,
    .name = "missionMenuAssist",
    .headerIcon = "assist-button",
    .title = "Assist",
    .neon = false,
    .calculatorFont = true,
    .portraits = MenuPortraits::HeroAndTarget,
    .targetHpAsPercent = false,
    .boostsAgainstTarget = false,
    .boostTip = "Your total boosts at this field position",
    .boostTipWidth = 150,
    .boostTipHeight = 50,
    .boostTipCentred = true,
    .help = "* Assist to heal Bloody, Burn, Hold and Sleep status effects",
    .idle = MenuIdle::Rock,
    .forecastAtPress = false,
    .right = MenuRightButton::InteractionsWithUse,
    .cancelCueOnDoCancel = false,
    .restoresMusic = true};

inline constexpr MenuVariant kFocusVariant{
    .kind = MenuKind::Focus,
    .name = "missionMenuFocus",
    .headerIcon = "focus-button",
    .title = "Focus",
    .neon = false,
    .calculatorFont = true,
    .portraits = MenuPortraits::HeroAlone,
    .targetHpAsPercent = false,
    .boostsAgainstTarget = false,
    .boostTip = "Your total boosts at this field position",
    .boostTipWidth = 150,
    .boostTipHeight = 50,
    .boostTipCentred = true,
    .help = "* Focus to heal Bloody, Burn, Dizzy and Prone status effects",
    .idle = MenuIdle::PulseOnly,
    .forecastAtPress = true,
    .right = MenuRightButton::Items,
    .cancelCueOnDoCancel = true,
    .restoresMusic = true};

}  // namespace vostrel::overlays
