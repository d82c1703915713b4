// The skill list: one row per attack skill of the hero, locked, grey or usable, with its tip;
// and the help strip's flank line.
#include <algorithm>
#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/boost_icon_name.hpp"
#include "overlays/battle/command_menus/attack_menu.hpp"
#include "overlays/battle/command_menus/frame_tool_tip.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;
using Kind = SkillRowLook::Kind;

constexpr double kFlankWidth = 200;

// The row's origin, not its left edge; addSkillRow shifts the back by the same 64 the other way.
constexpr double kRowRightOfCentre = 64;
constexpr double kFirstRowBelowTop = 138;
// One more than the back's height, so neighbouring backs stay 1 apart.
constexpr double kRowSpacing = 16;
constexpr double kBackHeight = 15;
constexpr double kOddAlpha = 0.7, kEvenAlpha = 0.6;
constexpr double kTextSize = 12;
constexpr double kTextNarrower = 30;  // the text box is the content width less this
constexpr double kTextAboveLine = 1;
constexpr double kIconSize = 20;
constexpr double kIconRightOfEdge = 24;  // from the content area's left half-width
constexpr double kComboSize = 18;
constexpr double kFirstComboX = 40;
constexpr double kComboSpacing = 14;
constexpr double kLockedIconAlpha = 0.6;
constexpr double kGreyIconAlpha = 0.8;
constexpr double kGreyComboAlpha = 0.4;

constexpr double kPressScale = 1.2;
constexpr double kPressMs = 150;
constexpr double kTipWidth = 250;
constexpr double kTipTextInset = 10;  // as the frame's tips: the text is the tip less this
constexpr double kTipBesideTouch = 150;
constexpr double kTipAroundCentre = 100;

}  // namespace

// Needs the help strip to be built already, since it changes that strip's line. The width is set
// for both wordings, the colour only when the target is flanked; without a line nothing happens.
void AttackMenuLook::tintFlankLine() {
  platform::Text* line = menu_.look().helpLine();
  if (!line) return;
  line->setWidth(kFlankWidth);
  if (!menu_.extra().targetFlankList.empty()) line->setFillColor(hexColor(colors::yellow));
}

// Rows keep the order of the hero's skills, which fixes both their height and their stripe. They
// are appended to rows_ with no clearing, so this is meant to run once per menu.
void AttackMenuLook::buildSkillList() {
  const std::vector<AttackSkillView> skills = menu_.hero().getAttackSkills();
  for (std::size_t a = 0; a < skills.size(); ++a) addSkillRow(a, skills[a]);
}

// Builds one row from its back up, the later parts lying over the earlier: back, words, skill
// icon, combo icons. The kind settled first decides the colours, the words and whether combo icons
// appear; the tip is then attached to the back alone.
void AttackMenuLook::addSkillRow(std::size_t a, const AttackSkillView& skill) {
  const MenuLayout& at = menu_.layout();
  platform::Group* layer = menu_.look().resultLayer();
  // Without a result layer the row goes straight into the menu's view.
  platform::Group& parent = layer ? *layer : menu_.view();
  const double contentWidth = menu_.runtime().options().contentWidth;
  const double rowAlpha = a % 2 == 0 ? kOddAlpha : kEvenAlpha;  // rows count from 1

  SkillRowLook look;
  // A negative rank is locked. Rank 0, or a rank whose own conditions fail, is grey, so a skill of
  // rank 2 can be grey and still show its 2. The conditions are asked only for ranks above 0.
  if (skill.rank < 0) {
    look.kind = Kind::Locked;
  } else if (skill.rank == 0 || !menu_.hero().selfConditionsHold(skill.id)) {
    look.kind = Kind::Grey;
  }

  auto& row = parent.add<platform::Group>();
  row.x = at.centre + kRowRightOfCentre;
  // The third row (a = 2) lies at top + 138 + 2 * 16, which is top + 170.
  row.y = at.top + kFirstRowBelowTop + static_cast<double>(a) * kRowSpacing;
  look.row = row;

  auto& back = row.add<platform::Rect>(at.right - at.left, kBackHeight);
  // Comes to -64, undoing the row's own offset, so the back is centred on the screen and spans its
  // full width while the words and icons keep to the row's origin.
  back.x = at.centre - row.x;
  back.setFillColor(platform::Color::black());
  back.alpha = rowAlpha;
  look.back = back;

  const std::string words =
      look.kind == Kind::Locked
          ? L("   :0  SKILL LOCKED")
          : L("   :%(rank)d  %(name)s", platform::Json{{"rank", skill.rank}, {"name", skill.name}});
  auto& text = row.add<platform::Text>(platform::TextOptions{
      .text = words, .font = std::string(fonts().text), .fontSize = kTextSize,
      .width = contentWidth - kTextNarrower, .align = platform::TextAlign::Left});
  text.y = -kTextAboveLine;
  text.setFillColor(hexColor(look.kind == Kind::Usable ? colors::white : colors::grey));
  look.text = text;

  auto& icon = menu_.assets().newImageRect(row, assets::AssetClass::Icons, "skill", kIconSize,
                                           kIconSize);
  // Measured from the row's origin: with a content width of 480 the icon would sit at 24 - 240 =
  // -216.
  icon.x = kIconRightOfEdge - contentWidth / 2;
  switch (look.kind) {
    case Kind::Locked:
      icon.setFillColor(hexColor(colors::grey));
      icon.alpha = kLockedIconAlpha;
      break;
    case Kind::Grey:
      icon.setFillColor(hexColor(colors::grey));
      icon.alpha = kGreyIconAlpha;
      break;
    case Kind::Usable:
      icon.setFillColor(hexColor(colors::yellow));
      icon.blendMode = platform::BlendMode::Screen;
      break;
  }
  look.icon = icon;

  // A locked row gives away neither its name nor its combo.
  if (look.kind != Kind::Locked) {
    for (std::size_t c = 0; c < skill.combo.size(); ++c) {
      const bool grey = look.kind == Kind::Grey;
      const std::string image = boostIconName(skill.combo[c], grey);
      auto& kind = menu_.assets().newImageRect(row, assets::AssetClass::Icons, image, kComboSize,
                                               kComboSize);
      // The third icon lies at 40 + 2 * 14 = 68. At 18 wide and 14 apart, each covers 4 of the one
      // before it.
      kind.x = kFirstComboX + static_cast<double>(c) * kComboSpacing;
      if (grey) {
        kind.setFillColor(hexColor(colors::grey));
        kind.alpha = kGreyComboAlpha;
      }
      look.combo.emplace_back(kind);
    }
  }

  // The tip is as high as its text plus the inset.
  const std::string tip =
      look.kind == Kind::Locked ? L("Must complete special mission to unlock") : skill.description;
  // This text is never added to a group; it exists only to learn how high the tip's words come out
  // when wrapped at 250 - 10 = 240.
  const platform::Text measured(platform::TextOptions{.text = tip,
                                                      .font = std::string(fonts().text),
                                                      .fontSize = kTextSize,
                                                      .width = kTipWidth - kTipTextInset});
  // Copied as a number, so the tip's callback needs no reference to the layout.
  const double centre = at.centre;
  // The callback may run after the back is gone, so it holds a Ref and checks it on each press
  // rather than keeping the rect's address.
  platform::Ref<platform::Rect> held(back);
  CommandMenuFrame& frame = menu_;
  attachToolTip(
      menu_, back,
      FrameTip{.text = tip,
               .width = kTipWidth,
               .height = measured.height() + kTipTextInset,
               .centred = false,
               .place = [centre](const platform::TouchEvent& event) {
                 // The tip goes to the side of the finger that faces the centre, then is kept
                 // within 100 of the centre. With the centre at 240, a touch at 100 gives 250,
                 // while one at 230 gives 380, cut to 340.
                 const double x = event.x < centre ? event.x + kTipBesideTouch
                                                   : event.x - kTipBesideTouch;
                 return platform::Point{
                     std::clamp(x, centre - kTipAroundCentre, centre + kTipAroundCentre), event.y};
               },
               .pressed = [&frame, held, rowAlpha](bool down) {
                 platform::Rect* shown = held.get();
                 if (!shown) return;
                 const double to = down ? kPressScale : 1;
                 // Only the back grows; the words and icons are its siblings in the row and keep
                 // their size.
                 frame.tweenTo(*shown, {{Property::XScale, to}, {Property::YScale, to}},
                               {.time = kPressMs});
                 shown->setFillColor(down ? hexColor(colors::purpleDark) : platform::Color::black());
                 shown->alpha = rowAlpha;
               }});

  // Each usable row overwrites the one before, so the lowest remains. If none is usable the Ref
  // stays empty, and the combo hint goes without its arrow.
  if (look.kind == Kind::Usable) lastUsable_ = back;
  rows_.push_back(std::move(look));
}

platform::DisplayObject* AttackMenuLook::lastUsableRow() const { return lastUsable_.get(); }

}  // namespace vostrel::overlays
