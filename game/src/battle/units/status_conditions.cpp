// The conditions: what skills, board effects, weather and the battle give a unit for a while.
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "battle/units/character.hpp"
#include "battle/units/status_catalogue.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"

namespace vostrel::battle {

namespace {

using Record = platform::Json;
namespace K = C::DAMAGE::KINDS;

constexpr double kDefaultBlindDefense = 0.75;
constexpr int kPercent = 100;
constexpr int kOverloadEchoMs = 250;
constexpr int kBurnHoldMs = 1000;
constexpr int kBurnShrinkMs = 500;
constexpr int kPoisonEffect = 67;
constexpr double kWeakWeatherLoss = 0.1;

std::string psychicColor() { return std::string(C::DAMAGE::COLORS(K::PSYCHIC)); }

// The record's own damageKind decides the colour, so a Bomb or Poison made with another kind is
// drawn in that kind's colour. The fallback serves only when the field is missing or not text.
std::string kindColor(const Record& record, std::string_view fallback) {
  const auto it = record.find("damageKind");
  const std::string kind = it != record.end() && it->is_string() ? it->get<std::string>()
                                                                 : std::string(fallback);
  return std::string(C::DAMAGE::COLORS(kind));
}

// Text and icon cues are flagged awaited unless the caller says otherwise, whereas sheet()
// defaults to not awaited. Check the flag when swapping one sort of cue for another.
Cue text(std::string t, std::string color, bool awaited = true) {
  return {TextCue{std::move(t), std::move(color)}, awaited};
}
Cue icon(std::string name, std::string color, bool awaited = true) {
  return {IconCue{std::move(name), std::move(color)}, awaited};
}
Cue sheet(SheetCue s, bool awaited = false) { return {std::move(s), awaited}; }

SheetCue sheetOf(std::string id, int loops, double speed, std::string tint, double sx, double sy,
                 double anchorY) {
  SheetCue s;
  s.sheet = std::move(id);
  s.loops = loops;
  s.speed = speed;
  s.tint = std::move(tint);
  s.scaleX = sx;
  s.scaleY = sy;
  s.anchorY = anchorY;
  return s;
}

// A psychic condition's last words on a PsychicWeak unit.
Cues withPsychicTail(const Character& unit, Cues cues) {
  if (unit.is(Status::PsychicWeak)) cues.push_back(text("Psychic Weak", psychicColor()));
  return cues;
}

// A record without a numeric duration is left alone, so a status with no time limit does not gain
// one here. The sum is stored as a floating number even when the duration was an integer.
void addTurns(Record& record, int turns) {
  const auto it = record.find("duration");
  if (it != record.end() && it->is_number()) *it = it->get<double>() + turns;
}

// Works on the unit's own record, not on the catalogue defaults: a default Fear of 1 turn becomes
// 2 on a PsychicWeak unit.
void longerWhenPsychicWeak(Character& unit, Record& record) {
  if (unit.is(Status::PsychicWeak)) addTurns(record, 1);
}

// Besides the extra turn, the defence factor is halved. With the defaults, duration goes from 1 to
// 2 and defenseFactor from 0.8 to 0.4.
void hateOnPsychicWeak(Character& unit, Record& record) {
  if (!unit.is(Status::PsychicWeak)) return;
  addTurns(record, 1);
  const auto it = record.find("defenseFactor");
  if (it != record.end() && it->is_number()) *it = it->get<double>() / 2;
}

// The rain test must come last, because it overwrites the duration instead of adjusting it. A
// default burn on a FireWeak unit goes from 2 to 3 turns, but in rain it ends up at 1 whatever was
// asked for.
void burnSetup(Character& unit, Record& record) {
  if (unit.is(Status::FireWeak)) addTurns(record, 1);
  if (unit.weather().weather == C::ENVIRONMENT::RAIN) record["duration"] = 1;
}

// The defaults only slow the unit; damage is added here, for weak units alone. Either weakness is
// enough and having both does not double the loss. A damageRatio or damageKind already in the
// record is overwritten.
void coldSetup(Character& unit, Record& record) {
  if (unit.is(Status::IceWeak) || unit.is(Status::ExtremesWeak)) {
    record["damageRatio"] = kWeakWeatherLoss;
    record["damageKind"] = K::ICE;
  }
}

// Same scheme as coldSetup, with fire weakness and fire damage.
void hotSetup(Character& unit, Record& record) {
  if (unit.is(Status::FireWeak) || unit.is(Status::ExtremesWeak)) {
    record["damageRatio"] = kWeakWeatherLoss;
    record["damageKind"] = K::FIRE;
  }
}

// Both paths call done exactly once. On an OrganicWeak unit it is held back until the Dizzy make
// has completed, and the report of that make is dropped.
void intoxicateDizzy(Character& unit, const Record&, Completion done) {
  if (!unit.is(Status::OrganicWeak)) {
    done();
    return;
  }
  unit.make(Status::Dizzy, {{"duration", 1}},
            [done](const std::optional<StatusChange>&) { done(); });
}

// Makes each delayed status in list order; done once the last of them has completed.
void makeDelayed(Character& unit, const Record& removed, Completion done) {
  const auto list = removed.find("effects");
  // Everything to be made is collected before the first make, so the number of completions to wait
  // for is known. Each list entry is an object from status name to options and may hold several
  // names; entries of other kinds are skipped.
  std::vector<std::pair<Status, Record>> makes;
  if (list != removed.end() && list->is_array()) {
    for (const Record& entry : *list) {
      if (!entry.is_object()) continue;
      for (const auto& item : entry.items()) {
        const std::string& name = item.key();
        const Record& options = item.value();
        std::string wanted = name;
        // Only the first letter is raised, so "extraDamage" is looked up as "ExtraDamage"; the
        // rest is passed on as written.
        if (!wanted.empty()) wanted[0] = static_cast<char>(std::toupper(wanted[0]));
        if (const auto status = statusByName(wanted)) {
          // Options that are not an object, such as true, are replaced by an empty object, and the
          // status is still made.
          makes.emplace_back(*status, options.is_object() ? options : Record::object());
        } else {
          // An unknown name is logged and left out of the count, so it cannot keep done from being
          // called.
          platform::print("WARN", "delayed status unknown", name);
        }
      }
    }
  }
  // With nothing to make, no callback would run, so done has to be called here.
  if (makes.empty()) {
    done();
    return;
  }
  // The counter is shared because the callbacks may outlive this function. It starts at the full
  // count: with two makes, a first one that completes at once takes it from 2 to 1, and only the
  // second calls done.
  auto left = std::make_shared<std::size_t>(makes.size());
  for (auto& [status, options] : makes) {
    unit.make(status, options, [left, done](const std::optional<StatusChange>&) {
      if (--*left == 0) done();
    });
  }
}

// The effects list has the shape makeDelayed reads. By default, the end of a three-turn delay
// makes ExtraDamage with a damageRatio of 0.5.
Record delayDefaults() {
  Record effects = Record::array();
  effects.push_back({{"ExtraDamage", {{"damageRatio", 0.5}}}});
  return {{"duration", 3}, {"effects", effects}};
}

}  // namespace

// Each block takes a reference to one row and sets only what differs from the StatusDef defaults,
// so a hook not mentioned stays null and noDupe stays true. The hooks are plain function pointers,
// so the lambdas given to them cannot capture anything; whatever they need must come from the unit
// or the record.
void addConditions(Catalogue& c) {
  using S = Status;
  // The index is not checked, so only catalogue statuses may be passed; KO and Delta have no row.
  auto at = [&c](Status s) -> StatusDef& { return c[static_cast<std::size_t>(s)]; };
  const std::string psychic(K::PSYCHIC);

  {
    StatusDef& d = at(S::Amnesia);
    d.mustNotBe = {S::IronMind, S::PsychicResistant, S::Object};
    d.defaults = {{"duration", 1}, {"damageKind", psychic}};
    d.setup = longerWhenPsychicWeak;
    d.start = [](const Character& u, const Record&) {
      return withPsychicTail(u, {text("Amnesia", psychicColor())});
    };
    d.update = [](const Character&, const Record&) {
      return Cues{text("Amnesia", psychicColor())};
    };
  }
  {
    // Requires Object, where many of the other conditions exclude it.
    StatusDef& d = at(S::Animate);
    d.mustBe = {S::Object};
    // The assignment runs from right to left, so both hooks hold the same function and the start
    // and per-turn cues are identical.
    d.start = d.update = [](const Character&, const Record&) {
      return Cues{text("Animate", "yellowDark")};
    };
  }
  {
    StatusDef& d = at(S::Berserk);
    d.mustNotBe = {S::IronMind, S::Object};
    d.defaults = {{"duration", 2}, {"berserkLevel", 1}};
    d.start = [](const Character&, const Record&) {
      return Cues{icon("boost-attack-white", "red"), text("Berserk", "red")};
    };
  }
  {
    StatusDef& d = at(S::Blind);
    d.mustNotBe = {S::Object};
    d.defaults = {{"movement", -1}, {"defenseFactor", kDefaultBlindDefense}};
    d.start = [](const Character& u, const Record& r) {
      Cues cues{icon("boost-blind-white", "purpleDark"), text("Blind", "purpleDark")};
      // The defence line is left out only for a unit that has both SonarVision and
      // IgnoreObstacles; one of the two is not enough. This affects the cue alone, not the factor
      // in the record.
      if (!(u.is(S::SonarVision) && u.is(S::IgnoreObstacles))) {
        const auto f = r.find("defenseFactor");
        const double factor = f != r.end() && f->is_number() ? f->get<double>() : 1.0;
        // The loss is rounded up to a whole percent: the default factor 0.75 shows -25%, and 0.745
        // shows -26%. The small subtraction absorbs floating-point error: for 0.7 the product
        // comes out just above 30, and ceil alone would give 31.
        const int lost = static_cast<int>(std::ceil(kPercent * (1 - factor) - 1e-9));
        cues.push_back(text("DEFENSE\n-" + std::to_string(lost) + "%", "red"));
      }
      return cues;
    };
    d.update = [](const Character&, const Record&) { return Cues{text("Blind", "purpleDark")}; };
  }
  {
    StatusDef& d = at(S::Bloody);
    d.mustBeOrganic = true;
    d.mustNotBe = {S::Immutable, S::Indestructible, S::Object};
    d.defaults = {{"damageRatio", 0.2}, {"damageKind", K::ORGANIC}};
    d.start = [](const Character&, const Record&) {
      return Cues{sheet(sheetOf("47", 1, -0.5, "red", 0.5, 0.5, 1)), text("Bloody", "red")};
    };
  }
  {
    StatusDef& d = at(S::Bomb);
    d.mustNotBe = {S::Immutable, S::Indestructible};
    d.defaults = {{"damage", 100}, {"damageKind", K::FIRE}};
    d.start = d.update = [](const Character&, const Record& r) {
      const std::string color = kindColor(r, K::FIRE);
      return Cues{icon("clock", color), text("Bomb", color)};
    };
  }
  {
    StatusDef& d = at(S::Burn);
    // A new Burn replaces the record, so duration and damage come from the latest make and do not
    // add up.
    d.noDupe = false;
    d.mustNotBe = {S::Immutable, S::Indestructible, S::FireResistant, S::FireImmune};
    d.defaults = {{"duration", 2}, {"damage", 100}, {"damageKind", K::FIRE}};
    d.setup = burnSetup;
    d.start = [](const Character&, const Record& r) {
      // A text "color" in the record overrides the default tint; any other value is ignored.
      const auto tint = r.find("color");
      SheetCue s = sheetOf("fire", 1, 0.5,
                           tint != r.end() && tint->is_string() ? tint->get<std::string>()
                                                                : "yellowDark",
                           0.3, 0.6, 1);
      s.neon = true;
      s.holdMs = kBurnHoldMs;
      s.shrinkMs = kBurnShrinkMs;
      // This sheet is the only start cue, and it is explicitly flagged awaited, against the
      // default of sheet(). No update hook is set, so the row has no per-turn cue.
      return Cues{sheet(s, true)};
    };
  }
  // The two share their exclusions, defaults and setup. They differ in wording and in that only
  // Charm demands an organic unit, so an Inorganic unit that is not an Object can be confused but
  // not charmed.
  for (Status s : {S::Charm, S::Confuse}) {
    StatusDef& d = at(s);
    if (s == S::Charm) d.mustBeOrganic = true;
    d.mustNotBe = {S::Immutable, S::IronMind, S::Object};
    d.defaults = {{"duration", 1}, {"damageKind", psychic}};
    d.setup = longerWhenPsychicWeak;
    // A lambda capturing s would not convert to the hook type, so each status has its own pair
    // with its name written out.
    if (s == S::Charm) {
      d.start = [](const Character& u, const Record&) {
        return withPsychicTail(u, {sheet(sheetOf("47", 1, 0.5, psychicColor(), 0.5, 0.5, 1)),
                                   text("Charm", psychicColor())});
      };
      d.update = [](const Character&, const Record&) {
        return Cues{text("Charm", psychicColor())};
      };
    } else {
      d.start = [](const Character& u, const Record&) {
        return withPsychicTail(u, {sheet(sheetOf("47", 1, 0.5, psychicColor(), 0.5, 0.5, 1)),
                                   text("Confuse", psychicColor())});
      };
      d.update = [](const Character&, const Record&) {
        return Cues{text("Confuse", psychicColor())};
      };
    }
  }
  {
    // The record holds nothing but a duration. Within this table Curse matters through Regenerate
    // and SelfRepair, which both list it in mustNotBe.
    StatusDef& d = at(S::Curse);
    d.mustNotBe = {S::Immutable, S::Undead};
    d.defaults = {{"duration", 3}};
    d.start = [](const Character&, const Record&) { return Cues{text("Curse", "purpleDark")}; };
  }
  {
    StatusDef& d = at(S::Delay);
    d.defaults = delayDefaults();
    // Shows the turns left as a bare number, and no cue once the duration is zero, negative or
    // missing. The cast to int makes 2.0 read "2" rather than "2.000000".
    d.update = [](const Character&, const Record& r) {
      const auto it = r.find("duration");
      if (it == r.end() || !it->is_number() || it->get<double>() <= 0) return Cues{};
      return Cues{text(std::to_string(static_cast<int>(it->get<double>())), "yellowDark")};
    };
    // The hook receives the removed record, so the effects list can still be read after Delay has
    // left the unit.
    d.afterEnd = makeDelayed;
  }
  {
    StatusDef& d = at(S::Dizzy);
    d.mustNotBe = {S::Object};
    d.defaults = {{"duration", 1}, {"movement", -1}};
    d.start = [](const Character&, const Record&) {
      return Cues{icon("dizzy", "purpleDark", false), text("Dizzy", "purpleDark")};
    };
  }
  {
    StatusDef& d = at(S::Hold);
    d.defaults = {{"duration", 1}};
    d.start = [](const Character&, const Record&) {
      return Cues{icon("notmove", "red"), text("Hold", "red")};
    };
  }
  {
    StatusDef& d = at(S::Explosive);
    d.mustNotBe = {S::Immutable, S::Indestructible};
    d.defaults = {{"damageKind", K::FIRE}};
    d.start = [](const Character&, const Record&) { return Cues{text("Explosive", "red")}; };
  }
  // With no hooks set, hasStart() and hasEnd() are both false; the status acts only through the
  // numbers in its record.
  at(S::ExtraDamage).defaults = {{"duration", 0}, {"damage", 50}, {"damageKind", K::NORMAL}};
  {
    StatusDef& d = at(S::Fear);
    d.mustNotBe = {S::Immutable, S::IronMind, S::Object};
    d.defaults = {{"duration", 1}};
    d.setup = longerWhenPsychicWeak;
    d.start = [](const Character& u, const Record&) {
      return withPsychicTail(u, {text("Fear", psychicColor())});
    };
  }
  {
    StatusDef& d = at(S::Haste);
    d.mustNotBe = {S::Immutable};
    // Opposites are written on both sides: Haste names Slow and Slow names Haste, as Cold and Hot
    // do. Change both rows together.
    d.opposite = {S::Slow};
    d.defaults = {{"speedFactor", 2}, {"minigameTime", 1}, {"duration", 3}};
    d.start = [](const Character&, const Record&) {
      return Cues{{PowerUpCue{"yellow"}, false}, text("Haste", "yellow")};
    };
  }
  {
    StatusDef& d = at(S::Cold);
    d.mustNotBe = {S::Immutable, S::IceResistant, S::IceImmune, S::ExtremesResistant,
                   S::ColdResistant};
    d.opposite = {S::Hot};
    // Only the slowdown is a default, and no duration is given; coldSetup adds the damage for weak
    // units.
    d.defaults = {{"name", "Frostbite"}, {"speedFactor", 0.8}};
    d.setup = coldSetup;
    d.start = [](const Character&, const Record&) {
      // The percentage is fixed text that matches the default speedFactor of 0.8. Unlike Blind, it
      // is not worked out from the record, so a changed default needs a changed text.
      return Cues{text("Frostbite", "cyan"), text("SPEED\n-20%", "cyan")};
    };
  }
  {
    StatusDef& d = at(S::Hot);
    d.mustNotBe = {S::Immutable, S::FireResistant, S::FireImmune, S::ExtremesResistant,
                   S::HotResistant};
    d.opposite = {S::Cold};
    d.defaults = {{"name", "Heatstroke"}, {"defenseFactor", 0.8}};
    d.setup = hotSetup;
    d.start = [](const Character&, const Record&) {
      // Fixed text again, tied to the defenseFactor of 0.8 above.
      return Cues{text("Heatstroke", "orange"), text("DEFENSE\n-20%", "orange")};
    };
  }
  {
    StatusDef& d = at(S::Sunstruck);
    d.noDupe = false;
    // Open to Undead units only, while Curse excludes them.
    d.mustBe = {S::Undead};
    d.defaults = {{"damageRatio", 0.2}};
    d.start = [](const Character&, const Record&) { return Cues{text("Sunstruck", "red")}; };
  }
  {
    StatusDef& d = at(S::Intoxicate);
    d.mustBeOrganic = true;
    d.mustNotBe = {S::Immutable, S::PoisonResistant, S::OrganicResistant, S::OrganicImmune,
                   S::Object};
    d.defaults = {{"duration", 1}, {"movement", -1}};
    d.start = [](const Character&, const Record&) { return Cues{text("Toxic", "greenSick")}; };
    // Dizzy is made after the Toxic cue, and the start is not complete until intoxicateDizzy calls
    // done.
    d.afterStart = intoxicateDizzy;
  }
  {
    StatusDef& d = at(S::Overload);
    d.mustBeOrganic = true;
    d.mustNotBe = {S::Immutable};
    d.defaults = {{"duration", 3}, {"overloadLevel", 1}};
    d.start = d.update = [](const Character&, const Record&) {
      // The echo uses the same sheet and scale in a darker tint, with a 250 ms delay and two loops
      // instead of three.
      SheetCue echo = sheetOf("39", 2, 1, "yellowDark", 0.25, -0.7, 0.35);
      echo.delayMs = kOverloadEchoMs;
      return Cues{sheet(sheetOf("39", 3, 1, "yellow", 0.25, -0.7, 0.35)), sheet(echo),
                  text("Overload", "yellowDark")};
    };
  }
  {
    StatusDef& d = at(S::Poison);
    d.mustBeOrganic = true;
    d.mustNotBe = {S::Immutable, S::PoisonResistant, S::OrganicResistant, S::OrganicImmune,
                   S::Object};
    d.defaults = {{"damageRatio", 0.2}, {"damageKind", K::ORGANIC}};
    d.start = [](const Character&, const Record& r) {
      const std::string color = kindColor(r, K::ORGANIC);
      EffectCue e{kPoisonEffect, color, 0.5, 0.5, 0.5, 0.8, 1};
      // The flags are the reverse of the helper's default: the text is not awaited and the effect
      // is. Both use the one colour taken from the record's kind.
      return Cues{text("Poison", color, false), {e, true}};
    };
  }
  at(S::Rebirth).mustNotBe = {S::Immutable, S::Indestructible, S::Immortal};
  {
    // Regenerate and SelfRepair heal by the same default amount but never suit the same unit: this
    // one needs an organic body, the other an Object. An Inorganic unit that is not an Object
    // qualifies for neither.
    StatusDef& d = at(S::Regenerate);
    d.mustBeOrganic = true;
    d.mustNotBe = {S::Immutable, S::Curse, S::Object};
    d.defaults = {{"healing", 25}, {"hKind", K::SERIOUS}};
    d.start = [](const Character&, const Record&) { return Cues{text("Regenerate", "green")}; };
  }
  {
    StatusDef& d = at(S::SelfRepair);
    d.mustBe = {S::Object};
    d.mustNotBe = {S::Immutable, S::Curse};
    d.defaults = {{"healing", 25}, {"hKind", K::SERIOUS}};
    d.start = [](const Character&, const Record&) { return Cues{text("Self\nRepair", "green")}; };
  }
  {
    StatusDef& d = at(S::Sleep);
    d.mustBeOrganic = true;
    d.mustNotBe = {S::Immutable, S::IronMind, S::Object};
    d.defaults = {{"duration", 3}, {"defenseFactor", 0.5}};
    d.start = [](const Character&, const Record&) { return Cues{text("Sleep", "purpleDark")}; };
    // Shown when the status ends; few conditions here have an end cue.
    d.end = [](const Character&, const Record&) { return Cues{text("Awake", "green")}; };
  }
  {
    StatusDef& d = at(S::Slow);
    d.mustNotBe = {S::Immutable};
    d.opposite = {S::Haste};
    // The speed factor is the inverse of the one in Haste, 0.5 against 2, and minigameTime has the
    // opposite sign, but the default lasts 1 turn instead of 3.
    d.defaults = {{"speedFactor", 0.5}, {"minigameTime", -1}, {"duration", 1}};
    d.start = [](const Character&, const Record&) {
      return Cues{sheet(sheetOf("39", 3, -0.5, "purple", 0.25, -0.6, 0.2)),
                  text("Slow", "purpleDark")};
    };
  }
  {
    StatusDef& d = at(S::Stun);
    d.mustNotBe = {S::Immutable};
    d.defaults = {{"defenseFactor", 0.5}, {"speedFactor", 0.9}, {"duration", 1}};
    d.start = [](const Character&, const Record&) { return Cues{text("Stun", "purpleDark")}; };
  }
  {
    StatusDef& d = at(S::Zombie);
    d.mustBeOrganic = true;
    d.mustNotBe = {S::Immutable, S::Indestructible, S::Object};
  }
  {
    StatusDef& d = at(S::BrokenShields);
    // Another break replaces the record.
    d.noDupe = false;
    d.start = [](const Character&, const Record&) {
      return Cues{{IconCue{"blades", "", IconMotion::ShieldBreak}, false},
                  text("Shield\nBreak", "red")};
    };
  }
  {
    StatusDef& d = at(S::Fallen);
    d.mustNotBe = {S::Flying};
    d.defaults = {{"speedFactor", 0.5}};
  }
  {
    StatusDef& d = at(S::Hallucinate);
    d.mustNotBe = {S::Immutable, S::IronMind, S::Object};
    d.defaults = {{"duration", 1}, {"sourceId", 0}};
    // Runs as startRule, not as setup as in Amnesia, so an inherent Hallucinate never gets the
    // extra turn, even on a PsychicWeak unit.
    d.startRule = longerWhenPsychicWeak;
    d.start = [](const Character& u, const Record&) {
      return withPsychicTail(u, {text("Hallucinate", psychicColor())});
    };
    d.update = [](const Character&, const Record&) {
      return Cues{text("Hallucinate", psychicColor())};
    };
  }
  {
    StatusDef& d = at(S::Hide);
    d.defaults = {{"defenseFactor", 2}};
    d.start = [](const Character&, const Record&) { return Cues{{Look::Hidden, false}}; };
    // Undoes the look set by the start cue; without it nothing in this row would bring the unit
    // back to Normal.
    d.end = [](const Character&, const Record&) { return Cues{{Look::Normal, false}}; };
  }
  {
    StatusDef& d = at(S::Prone);
    d.mustNotBe = {S::Immovable};
    d.defaults = {{"defenseFactor", 0.8}, {"duration", 1}};
    d.start = [](const Character&, const Record&) {
      // The last text is fixed and matches the default defenseFactor of 0.8; keep the two in step.
      return Cues{icon("notmove", "red"), text("Prone", "red"), text("DEFENSE\n-20%", "red")};
    };
  }
  {
    StatusDef& d = at(S::Hate);
    d.mustNotBe = {S::Immutable, S::IronMind, S::Object};
    d.defaults = {{"duration", 1}, {"hate", 4000}, {"defenseFactor", 0.8}, {"sourceId", 0}};
    // As with Hallucinate, an inherent record skips this rule and keeps its duration and defence
    // factor.
    d.startRule = hateOnPsychicWeak;
    d.start = [](const Character& u, const Record&) {
      return withPsychicTail(u, {text("HATE!", "purpleDark")});
    };
    d.update = [](const Character&, const Record&) { return Cues{text("HATE!", "purpleDark")}; };
  }
  {
    StatusDef& d = at(S::Illusion);
    // The same cues run at the start and on updates, so the Illusion look is set again each time.
    d.start = d.update = [](const Character&, const Record&) {
      return Cues{{Look::Illusion, false}, sheet(sheetOf("18", 1, 0.5, "green", 0.5, 0.5, 1.2)),
                  text("Illusion", "green")};
    };
  }
  {
    // Has no defaults or rules. It works as a guard: Amnesia, Berserk, Charm, Confuse, Fear,
    // Sleep, Hallucinate and Hate list it in mustNotBe, and a new mind-affecting condition would
    // need to do the same.
    StatusDef& d = at(S::IronMind);
    d.start = d.update = [](const Character&, const Record&) {
      return Cues{sheet(sheetOf("18", 1, 0.5, "green", 0.5, 0.5, 1.2)), text("Iron Mind", "green")};
    };
  }
}

}  // namespace vostrel::battle
